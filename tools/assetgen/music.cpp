#include "assetgen/music.h"

namespace assetgen {

void addMusicJobs(JobList&) {}

}  // namespace assetgen
