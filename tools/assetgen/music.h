// The background music, music/smooth_jazz.ogg: a seamless loop of smooth jazz.
#pragma once

#include "assetgen/jobs.h"

namespace assetgen {

void addMusicJobs(JobList& jobs);

}  // namespace assetgen
