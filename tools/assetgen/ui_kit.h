// The interface kit in ui/: title logo, button plates, lock, icon buttons, menu button, felt.
#pragma once

#include "assetgen/jobs.h"

namespace assetgen {

void addUiKitJobs(JobList& jobs);

}  // namespace assetgen
