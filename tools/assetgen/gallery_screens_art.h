// The pictures of the gallery's own screens, in ui/: the gold frame around
// every picture, the locked-slot tiles and the price tag.
#pragma once

#include "assetgen/jobs.h"

namespace assetgen {

void addGalleryScreenJobs(JobList& jobs);

}  // namespace assetgen
