// The pictures of the title, the main menu, the win screen and the credits,
// in ui/: menu plates, title card fan, vignette, win banner and score panel,
// sparks, credits badges and link plates.
#pragma once

#include "assetgen/jobs.h"

namespace assetgen {

void addShellArtJobs(JobList& jobs);

}  // namespace assetgen
