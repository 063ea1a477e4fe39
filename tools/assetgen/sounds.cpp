#include "assetgen/sounds.h"

namespace assetgen {

void addSoundJobs(JobList&) {}

}  // namespace assetgen
