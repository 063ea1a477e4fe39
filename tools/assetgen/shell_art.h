// The pictures of the title, the main menu, the win screen and the credits,
// in ui/: menu plates, title card fan, vignette, win banner and score panel,
// sparks, credits badges and link plates.
#pragma once

#include "assetgen/image.h"
#include "assetgen/jobs.h"

namespace assetgen {

void addShellArtJobs(JobList& jobs);
// The title's fan of five cards, 760 x 430, with their shadow.
Canvas titleFanPicture();

}  // namespace assetgen
