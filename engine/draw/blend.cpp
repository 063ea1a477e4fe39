#include "engine/draw/blend.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qe {

namespace {

// c / 255, rounded, for c up to 255 * 255.
constexpr uint32_t div255(uint32_t c) {
    c += 128;
    return (c + (c >> 8)) >> 8;
}

#if defined(__SSE2__)
__m128i div255(__m128i v) {
    v = _mm_add_epi16(v, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
}
#endif

}  // namespace

void addLight(uint32_t* dst, int dstStride, const uint32_t* src, int srcStride, int w, int h,
              int alpha) {
    const uint32_t a = static_cast<uint32_t>(std::clamp(alpha, 0, 255));
    if (a == 0) return;
    for (int y = 0; y < h; ++y) {
        uint32_t* d = dst + static_cast<std::ptrdiff_t>(y) * dstStride;
        const uint32_t* s = src + static_cast<std::ptrdiff_t>(y) * srcStride;
        int x = 0;
#if defined(__SSE2__)
        // Four pixels at a time, the same sums.
        const __m128i m = _mm_set1_epi16(static_cast<short>(a));
        const __m128i rgb = _mm_set1_epi32(0x00FFFFFF);
        const __m128i zero = _mm_setzero_si128();
        for (; x + 4 <= w; x += 4) {
            __m128i v =
                _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x)), rgb);
            const __m128i lo = div255(_mm_mullo_epi16(_mm_unpacklo_epi8(v, zero), m));
            const __m128i hi = div255(_mm_mullo_epi16(_mm_unpackhi_epi8(v, zero), m));
            __m128i* to = reinterpret_cast<__m128i*>(d + x);
            _mm_storeu_si128(to, _mm_adds_epu8(_mm_loadu_si128(to), _mm_packus_epi16(lo, hi)));
        }
#endif
        for (; x < w; ++x) {
            const uint32_t v = s[x], o = d[x];
            uint32_t out = o & 0xFF000000u;
            for (int sh = 0; sh <= 16; sh += 8) {
                const uint32_t c =
                    std::min<uint32_t>(255, ((o >> sh) & 0xFF) + div255(((v >> sh) & 0xFF) * a));
                out |= c << sh;
            }
            d[x] = out;
        }
    }
}

void blendOver(uint32_t* dst, int dstStride, const uint32_t* src, int srcStride, int w, int h,
               int alpha) {
    const uint32_t m = static_cast<uint32_t>(std::clamp(alpha, 0, 255));
    if (m == 0) return;
    for (int y = 0; y < h; ++y) {
        uint32_t* d = dst + static_cast<std::ptrdiff_t>(y) * dstStride;
        const uint32_t* s = src + static_cast<std::ptrdiff_t>(y) * srcStride;
        int x = 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        const __m128i full = _mm_set1_epi16(255);
        const __m128i top = _mm_set1_epi32(static_cast<int>(0xFF000000u));
        const __m128i mm = _mm_set1_epi32(static_cast<int>(m));
        for (; x + 4 <= w; x += 4) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
            // Each pixel's alpha times the tint's, in 32-bit lanes.
            __m128i a = _mm_srli_epi32(v, 24);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xFFFF) continue;
            a = div255(_mm_mullo_epi16(a, mm));                    // below 2^16: 16-bit lanes serve
            const __m128i a16 = _mm_packs_epi32(a, a);             // a0 a1 a2 a3 a0 a1 a2 a3
            const __m128i pairs = _mm_unpacklo_epi16(a16, a16);    // a0 a0 a1 a1 a2 a2 a3 a3
            const __m128i alo = _mm_unpacklo_epi32(pairs, pairs);  // a0 x4, a1 x4
            const __m128i ahi = _mm_unpackhi_epi32(pairs, pairs);  // a2 x4, a3 x4
            const __m128i c = _mm_or_si128(v, top);                // the top byte heads for 255
            __m128i* to = reinterpret_cast<__m128i*>(d + x);
            const __m128i o = _mm_loadu_si128(to);
            const __m128i lo = div255(_mm_add_epi16(
                _mm_mullo_epi16(_mm_unpacklo_epi8(c, zero), alo),
                _mm_mullo_epi16(_mm_unpacklo_epi8(o, zero), _mm_sub_epi16(full, alo))));
            const __m128i hi = div255(_mm_add_epi16(
                _mm_mullo_epi16(_mm_unpackhi_epi8(c, zero), ahi),
                _mm_mullo_epi16(_mm_unpackhi_epi8(o, zero), _mm_sub_epi16(full, ahi))));
            _mm_storeu_si128(to, _mm_packus_epi16(lo, hi));
        }
#endif
        for (; x < w; ++x) {
            const uint32_t v = s[x] | 0xFF000000u, o = d[x];
            const uint32_t a = div255((s[x] >> 24) * m);
            if (a == 0) continue;
            uint32_t out = 0;
            for (int sh = 0; sh <= 24; sh += 8)
                out |= div255(((v >> sh) & 0xFF) * a + ((o >> sh) & 0xFF) * (255 - a)) << sh;
            d[x] = out;
        }
    }
}

namespace {

// Where output pixel i of n falls among `len` source pixels: the source pixel
// on its left and how far towards the next (0 to 255).
void samplePlaces(int n, int len, int from, int count, std::vector<int>& at,
                  std::vector<uint32_t>& frac) {
    at.resize(static_cast<size_t>(count));
    frac.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int64_t u = (int64_t{2 * (from + i) + 1} * len * 65536) / (2 * int64_t{n}) - 32768;
        const int64_t c = std::clamp<int64_t>(u, 0, int64_t{len - 1} * 65536);
        at[static_cast<size_t>(i)] = static_cast<int>(c >> 16);
        frac[static_cast<size_t>(i)] = static_cast<uint32_t>((c >> 8) & 0xFF);
    }
}

// a * (256 - f) + b * f, over 256, for the four channels at once.
inline uint32_t lerp(uint32_t a, uint32_t b, uint32_t f) {
    const uint32_t g = 256 - f;
    const uint32_t rb = (((a & 0xFF00FFu) * g + (b & 0xFF00FFu) * f) >> 8) & 0xFF00FFu;
    const uint32_t ag = (((a >> 8) & 0xFF00FFu) * g + ((b >> 8) & 0xFF00FFu) * f) & 0xFF00FF00u;
    return rb | ag;
}

}  // namespace

void blendScaled(uint32_t* dst, int dstStride, int dw, int dh, int cx, int cy, int cw, int ch,
                 const uint32_t* src, int sw, int sh, int alpha) {
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0 || cw <= 0 || ch <= 0 || alpha <= 0) return;
    std::vector<int> xs, ys;
    std::vector<uint32_t> fxs, fys;
    samplePlaces(dw, sw, cx, cw, xs, fxs);
    samplePlaces(dh, sh, cy, ch, ys, fys);
    // Each output row: two source rows mixed, then sampled along.
    std::vector<uint32_t> mixed(static_cast<size_t>(sw)), row(static_cast<size_t>(cw));
    const int lo = xs.front(), hi = std::min(sw - 1, xs.back() + 1);
    for (int j = 0; j < ch; ++j) {
        const int y0 = ys[static_cast<size_t>(j)], y1 = std::min(sh - 1, y0 + 1);
        const uint32_t fy = fys[static_cast<size_t>(j)];
        const uint32_t* r0 = src + static_cast<std::ptrdiff_t>(y0) * sw;
        const uint32_t* r1 = src + static_cast<std::ptrdiff_t>(y1) * sw;
        for (int x = lo; x <= hi; ++x) mixed[static_cast<size_t>(x)] = lerp(r0[x], r1[x], fy);
        for (int i = 0; i < cw; ++i) {
            const int x0 = xs[static_cast<size_t>(i)];
            row[static_cast<size_t>(i)] = lerp(mixed[static_cast<size_t>(x0)],
                                               mixed[static_cast<size_t>(std::min(sw - 1, x0 + 1))],
                                               fxs[static_cast<size_t>(i)]);
        }
        blendOver(dst + static_cast<std::ptrdiff_t>(j) * dstStride, dstStride, row.data(), cw, cw,
                  1, alpha);
    }
}

#if defined(__SSE2__)
namespace {

// v / 255 rounded down, as SDL divides, for v up to 255 * 255: exact there.
__m128i div255Down(__m128i v) {
    return _mm_srli_epi16(_mm_mulhi_epu16(v, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}

// Two pixels, one 16-bit lane a channel (b g r a, b g r a), through the steps
// of the loop below.
__m128i tintedPair(__m128i s, __m128i d, __m128i mod, __m128i alphaLanes, bool dstAlpha) {
    const __m128i full = _mm_set1_epi16(255);
    s = div255Down(_mm_mullo_epi16(s, mod));  // the colour and the alpha modulated
    __m128i a = _mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3));
    a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
    // The colour times its alpha; the alpha itself times 255 over 255.
    const __m128i by =
        _mm_or_si128(_mm_andnot_si128(alphaLanes, a), _mm_and_si128(alphaLanes, full));
    s = div255Down(_mm_mullo_epi16(s, by));
    __m128i out = _mm_add_epi16(s, div255Down(_mm_mullo_epi16(_mm_sub_epi16(full, a), d)));
    if (!dstAlpha) out = _mm_andnot_si128(alphaLanes, out);
    return out;
}

}  // namespace
#endif

void blendTinted(uint32_t* dst, const uint32_t* src, int n, uint32_t tint, bool dstAlpha) {
    const uint32_t ma = tint >> 24, mr = (tint >> 16) & 255, mg = (tint >> 8) & 255,
                   mb = tint & 255;
    const bool modColor = (mr & mg & mb) != 255, modAlpha = ma != 255;
    int i = 0;
#if defined(__SSE2__)
    // Four pixels at a time. Each step of the loop below is one multiplication
    // and one division rounded down per channel; a step the loop leaves out
    // (no tint, an opaque pixel) multiplies by 255 and divides by 255 here,
    // which changes nothing.
    const __m128i zero = _mm_setzero_si128();
    const __m128i top = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i mod =
        _mm_set_epi16(static_cast<short>(ma), static_cast<short>(mr), static_cast<short>(mg),
                      static_cast<short>(mb), static_cast<short>(ma), static_cast<short>(mr),
                      static_cast<short>(mg), static_cast<short>(mb));
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    for (; i + 4 <= n; i += 4) {
        const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i clear = _mm_cmpeq_epi32(_mm_and_si128(sp, top), zero);
        if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
        __m128i* to = reinterpret_cast<__m128i*>(dst + i);
        const __m128i dp = _mm_loadu_si128(to);
        const __m128i lo = tintedPair(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero), mod,
                                      alphaLanes, dstAlpha);
        const __m128i hi = tintedPair(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero), mod,
                                      alphaLanes, dstAlpha);
        const __m128i out = _mm_packus_epi16(lo, hi);
        // Fully clear source pixels keep what was there.
        _mm_storeu_si128(to, _mm_or_si128(_mm_and_si128(clear, dp), _mm_andnot_si128(clear, out)));
    }
#endif
    for (; i < n; ++i) {
        const uint32_t sp = src[i];
        uint32_t sa = sp >> 24;
        if (sa == 0) continue;  // adds nothing, and changes nothing
        uint32_t sr = (sp >> 16) & 255, sg = (sp >> 8) & 255, sb = sp & 255;
        const uint32_t dp = dst[i];
        const uint32_t da = dstAlpha ? dp >> 24 : 255;
        const uint32_t dr = (dp >> 16) & 255, dg = (dp >> 8) & 255, db = dp & 255;
        // SDL's own steps and roundings, one by one.
        if (modColor) sr = sr * mr / 255, sg = sg * mg / 255, sb = sb * mb / 255;
        if (modAlpha) sa = sa * ma / 255;
        if (sa < 255) sr = sr * sa / 255, sg = sg * sa / 255, sb = sb * sa / 255;
        const uint32_t k = 255 - sa;
        const uint32_t r = sr + k * dr / 255, g = sg + k * dg / 255, b = sb + k * db / 255;
        dst[i] = (dstAlpha ? (sa + k * da / 255) << 24 : 0) | r << 16 | g << 8 | b;
    }
}

void fillBlended(uint32_t* dst, int dstStride, int w, int h, uint32_t color, bool dstAlpha) {
    const uint32_t a = color >> 24, k = 255 - a;
    const uint32_t r = ((color >> 16) & 255) * a / 255, g = ((color >> 8) & 255) * a / 255,
                   b = (color & 255) * a / 255;
    const uint32_t keep = dstAlpha ? 0xFFFFFFFFu : 0x00FFFFFFu;
    const uint32_t add = (dstAlpha ? a << 24 : 0) | r << 16 | g << 8 | b;
    for (int y = 0; y < h; ++y) {
        uint32_t* d = dst + static_cast<std::ptrdiff_t>(y) * dstStride;
        int x = 0;
#if defined(__SSE2__)
        // Four pixels at a time, the same steps in each lane.
        const __m128i zero = _mm_setzero_si128();
        const __m128i kk = _mm_set1_epi16(static_cast<short>(k));
        const __m128i plus = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(add)), zero);
        const __m128i mask = _mm_set1_epi32(static_cast<int>(keep));
        auto part = [&](__m128i v) {
            return _mm_add_epi16(div255Down(_mm_mullo_epi16(v, kk)), plus);
        };
        for (; x + 4 <= w; x += 4) {
            __m128i* to = reinterpret_cast<__m128i*>(d + x);
            const __m128i o = _mm_loadu_si128(to);
            const __m128i out = _mm_packus_epi16(part(_mm_unpacklo_epi8(o, zero)),
                                                 part(_mm_unpackhi_epi8(o, zero)));
            _mm_storeu_si128(to, _mm_and_si128(out, mask));
        }
#endif
        for (; x < w; ++x) {
            const uint32_t o = d[x];
            uint32_t out = 0;
            for (int sh = 0; sh <= 24; sh += 8) out |= (((o >> sh) & 255) * k / 255) << sh;
            d[x] = (out + add) & keep;
        }
    }
}

}  // namespace qe
