// The painters behind the gallery: one landscape per slot of pages 1-2, one
// generative piece per slot of pages 3-4. `index` counts from 0 over the two
// pages of a series (0..17 for landscapes, 0..15 for generative art).
#pragma once

#include "assetgen/image.h"

namespace assetgen {

void paintLandscape(Canvas& canvas, int index);
void paintGenerative(Canvas& canvas, int index);

}  // namespace assetgen
