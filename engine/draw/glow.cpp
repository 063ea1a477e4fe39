#include "engine/draw/glow.h"

#include <algorithm>

namespace qe {

namespace {

// Soft threshold on the brightest channel: below a third nothing glows, above
// four fifths everything does.
void brightPass(std::vector<uint32_t>& px) {
    for (uint32_t& v : px) {
        int r = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
        int m = std::max({r, g, b});
        int f = std::clamp((m - 85) * 256 / (204 - 85), 0, 256);
        v = 0xFF000000u | static_cast<uint32_t>((r * f >> 8) << 16) |
            static_cast<uint32_t>((g * f >> 8) << 8) | static_cast<uint32_t>(b * f >> 8);
    }
}

// One box blur along rows (step 1) or columns (step w), with a running sum.
void boxPass(std::vector<uint32_t>& px, std::vector<uint32_t>& tmp, int lines, int len,
             int lineStep, int step, int radius) {
    const int span = 2 * radius + 1;
    for (int l = 0; l < lines; ++l) {
        const size_t base = static_cast<size_t>(l) * static_cast<size_t>(lineStep);
        auto at = [&](int i) {
            return px[base + static_cast<size_t>(std::clamp(i, 0, len - 1) * step)];
        };
        int sr = 0, sg = 0, sb = 0;
        for (int i = -radius; i <= radius; ++i) {
            uint32_t v = at(i);
            sr += (v >> 16) & 0xFF, sg += (v >> 8) & 0xFF, sb += v & 0xFF;
        }
        for (int i = 0; i < len; ++i) {
            tmp[base + static_cast<size_t>(i * step)] =
                0xFF000000u | static_cast<uint32_t>(sr / span) << 16 |
                static_cast<uint32_t>(sg / span) << 8 | static_cast<uint32_t>(sb / span);
            uint32_t out = at(i - radius), in = at(i + radius + 1);
            sr += static_cast<int>((in >> 16) & 0xFF) - static_cast<int>((out >> 16) & 0xFF);
            sg += static_cast<int>((in >> 8) & 0xFF) - static_cast<int>((out >> 8) & 0xFF);
            sb += static_cast<int>(in & 0xFF) - static_cast<int>(out & 0xFF);
        }
    }
    px.swap(tmp);
}

}  // namespace

void brightBlur(std::vector<uint32_t>& px, int w, int h, int radius) {
    if (w <= 0 || h <= 0 || px.size() < static_cast<size_t>(w) * static_cast<size_t>(h)) return;
    brightPass(px);
    std::vector<uint32_t> tmp(px.size());
    // Two box blurs each way come close to a Gaussian.
    for (int pass = 0; pass < 2; ++pass) {
        boxPass(px, tmp, h, w, w, 1, radius);
        boxPass(px, tmp, w, h, 1, w, radius);
    }
}

}  // namespace qe
