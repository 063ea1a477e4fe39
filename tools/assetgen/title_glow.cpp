#include "assetgen/title_glow.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "assetgen/shell_art.h"
#include "assetgen/ui_kit.h"

namespace assetgen {

namespace {

// The light is worked out at a quarter of the size, where a blur of radius 5
// (two box blurs each way) reaches the 40 pixels of kHaloReach at full size.
constexpr int kShrink = 4;
constexpr int kRadius = 5;
constexpr int kPad = kHaloReach / kShrink;
// Light that adds less than this (of 255) is left out: at the strongest glow
// it would add less than one step.
constexpr std::uint32_t kFaint = 2;

std::uint32_t* row(const Canvas& c, int y) {
    return reinterpret_cast<std::uint32_t*>(c.data() + y * c.stride());
}

// The picture at a quarter of its size, on black with room round it for the
// blur: each small pixel the average of the picture's pixels under it, as
// they show over black (cairo's are premultiplied: as they stand).
Canvas shrunk(const Canvas& picture) {
    picture.flush();
    const int pw = picture.width(), ph = picture.height();
    const int sw = (pw + kShrink - 1) / kShrink, sh = (ph + kShrink - 1) / kShrink;
    Canvas l(sw + 2 * kPad, sh + 2 * kPad);
    l.flush();
    for (int y = 0; y < l.height(); ++y) std::fill_n(row(l, y), l.width(), 0xFF000000u);
    for (int y = 0; y < sh; ++y) {
        const int y0 = y * ph / sh, y1 = std::max(y0 + 1, (y + 1) * ph / sh);
        for (int x = 0; x < sw; ++x) {
            const int x0 = x * pw / sw, x1 = std::max(x0 + 1, (x + 1) * pw / sw);
            std::uint64_t sum[3] = {0, 0, 0};
            for (int yy = y0; yy < y1; ++yy)
                for (int xx = x0; xx < x1; ++xx)
                    for (int c = 0; c < 3; ++c) sum[c] += (row(picture, yy)[xx] >> (8 * c)) & 0xFF;
            const auto n = static_cast<std::uint64_t>((y1 - y0) * (x1 - x0));
            std::uint32_t v = 0xFF000000u;
            for (int c = 0; c < 3; ++c) v |= static_cast<std::uint32_t>(sum[c] / n) << (8 * c);
            row(l, y + kPad)[x + kPad] = v;
        }
    }
    l.markDirty();
    return l;
}

// Soft threshold on the brightest channel: below a third nothing glows, above
// four fifths everything does.
void keepBright(Canvas& l) {
    l.flush();
    for (int y = 0; y < l.height(); ++y) {
        std::uint32_t* px = row(l, y);
        for (int x = 0; x < l.width(); ++x) {
            const int r = (px[x] >> 16) & 0xFF, g = (px[x] >> 8) & 0xFF, b = px[x] & 0xFF;
            const int f = std::clamp((std::max({r, g, b}) - 85) * 256 / (204 - 85), 0, 256);
            px[x] = 0xFF000000u | static_cast<std::uint32_t>((r * f >> 8) << 16 |
                                                             (g * f >> 8) << 8 | (b * f >> 8));
        }
    }
    l.markDirty();
}

// The small light brought to full size, linearly between pixel centres, and
// cut to where it adds at least kFaint.
Halo enlarged(const Canvas& l) {
    l.flush();
    const int lw = l.width(), lh = l.height(), fw = lw * kShrink, fh = lh * kShrink;
    std::vector<std::uint32_t> px(static_cast<size_t>(fw) * static_cast<size_t>(fh));
    auto place = [](int i, int len, int& at, double& f) {
        const double u = std::clamp((i + 0.5) / kShrink - 0.5, 0.0, len - 1.0);
        at = static_cast<int>(u);
        f = u - at;
    };
    auto channel = [&](int x, int y, int c) {
        return static_cast<double>((row(l, y)[x] >> (8 * c)) & 0xFF);
    };
    int x0 = fw, y0 = fh, x1 = -1, y1 = -1;
    for (int j = 0; j < fh; ++j) {
        int sy = 0;
        double fy = 0;
        place(j, lh, sy, fy);
        const int sy1 = std::min(lh - 1, sy + 1);
        for (int i = 0; i < fw; ++i) {
            int sx = 0;
            double fx = 0;
            place(i, lw, sx, fx);
            const int sx1 = std::min(lw - 1, sx + 1);
            // Premultiplied: the light itself, with alpha its brightest channel.
            std::uint32_t v = 0, a = 0;
            for (int c = 0; c < 3; ++c) {
                const double top = channel(sx, sy, c) * (1 - fx) + channel(sx1, sy, c) * fx;
                const double bottom = channel(sx, sy1, c) * (1 - fx) + channel(sx1, sy1, c) * fx;
                const auto ch =
                    static_cast<std::uint32_t>(std::lround(top * (1 - fy) + bottom * fy));
                v |= ch << (8 * c);
                a = std::max(a, ch);
            }
            if (a < kFaint) continue;
            px[static_cast<size_t>(j) * static_cast<size_t>(fw) + static_cast<size_t>(i)] =
                a << 24 | v;
            x0 = std::min(x0, i), x1 = std::max(x1, i), y0 = std::min(y0, j), y1 = std::max(y1, j);
        }
    }
    if (x1 < 0) x0 = y0 = x1 = y1 = 0;  // nothing bright: one dark pixel
    Halo h{Canvas(x1 - x0 + 1, y1 - y0 + 1), x0 - kHaloReach, y0 - kHaloReach};
    h.picture.flush();
    for (int j = y0; j <= y1; ++j)
        std::copy_n(px.begin() + static_cast<std::ptrdiff_t>(j) * fw + x0, x1 - x0 + 1,
                    row(h.picture, j - y0));
    h.picture.markDirty();
    return h;
}

}  // namespace

Halo haloOf(const Canvas& picture) {
    Canvas l = shrunk(picture);
    keepBright(l);
    boxBlur(l, kRadius, 2);  // twice each way: close to a Gaussian
    return enlarged(l);
}

void addTitleGlowJobs(JobList& jobs) {
    auto item = [&jobs](const std::string& rel, int tw, int th, auto make) {
        jobs.picture("Title glow (ui)", rel, tw, th, make);
    };
    item("ui/title_fan_glow.png", 180, 97,
         [](const auto& p) { haloOf(titleFanPicture()).picture.savePng(p); });
    item("ui/logo_glow.png", 212, 77,
         [](const auto& p) { haloOf(logoPicture()).picture.savePng(p); });
}

}  // namespace assetgen
