// The interface kit in ui/: title logo, button plates, lock, icon buttons, menu button, felt.
#pragma once

#include <cairo.h>

#include "assetgen/image.h"
#include "assetgen/jobs.h"

namespace assetgen {

void addUiKitJobs(JobList& jobs);
// The title's logo, 900 x 300: "Quorrin" in gold over the flourish of the four suits.
Canvas logoPicture();
// The felt under every screen, 1280 x 800, opaque and tileable.
Canvas feltPicture();
// The JPEG quality of the felt grounds: high enough to keep the grain, and
// the file decodes in under half the time of a PNG of it.
constexpr int kFeltQuality = 97;
// The round ivory plate with a gold rim under every icon button, `size` across.
void roundIconPlate(cairo_t* cr, double size);
// The gold padlock with its steel shackle, 100 x 140 at scale 1, centred on cx
// with its shackle's top at `top`; `shadowAlpha` darkens the drop shadow.
void padlock(cairo_t* cr, double cx, double top, double scale, double shadowAlpha);

}  // namespace assetgen
