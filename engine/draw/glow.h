#pragma once
// The glow's picture work, done on a small copy of what glows: keep what is
// bright, then blur it wide. The halos are made of the result.

#include <cstdint>
#include <vector>

namespace qe {

// `px` holds w * h pixels as 0xAARRGGBB. Dark pixels go black, bright ones keep
// their colour, and the whole is blurred with a radius of `radius` pixels.
void brightBlur(std::vector<uint32_t>& px, int w, int h, int radius);

}  // namespace qe
