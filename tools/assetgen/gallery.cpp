#include "assetgen/gallery.h"

namespace assetgen {

void addGalleryJobs(JobList&) {}

}  // namespace assetgen
