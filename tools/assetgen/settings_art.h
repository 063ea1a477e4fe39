// The pictures of the settings screens, in ui/: a miniature board for each
// of the four layouts, and the reset screen's reset and done icons.
#pragma once

#include "assetgen/jobs.h"

namespace assetgen {

void addSettingsArtJobs(JobList& jobs);

}  // namespace assetgen
