// The interface kit in ui/: title logo, button plates, lock, icon buttons, menu button, felt.
#pragma once

#include <cairo.h>

#include "assetgen/jobs.h"

namespace assetgen {

void addUiKitJobs(JobList& jobs);
// The round ivory plate with a gold rim under every icon button, `size` across.
void roundIconPlate(cairo_t* cr, double size);

}  // namespace assetgen
