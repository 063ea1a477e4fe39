// Sound effects in sounds/: card turns, match, fly-off, purchase, win fanfare, tally tick.
#pragma once

#include "assetgen/jobs.h"

namespace assetgen {

void addSoundJobs(JobList& jobs);

}  // namespace assetgen
