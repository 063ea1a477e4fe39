#pragma once
// Blending done by hand, straight onto the pixels the software renderer draws
// into, where its own blending (a pixel at a time, through a tint) costs many
// times more: the glow's light added, a fading picture laid over. Every
// output pixel's result depends only on the pixels at that place, so a frame
// drawn in parts gets the same pixels as one drawn whole.

#include <cstdint>

namespace qe {

// Adds w x h pixels of light (`src`, 0x..RRGGBB, rows `srcStride` pixels
// apart) times alpha / 255 onto `dst` (32-bit 0xAARRGGBB, rows `dstStride`
// apart), each channel stopping at 255; the top byte of `dst` is kept.
void addLight(uint32_t* dst, int dstStride, const uint32_t* src, int srcStride, int w, int h,
              int alpha);

// Lays w x h pixels of a picture (`src`, 0xAARRGGBB, not premultiplied) over
// `dst` with its alpha times alpha / 255, as alpha blending does: each
// channel becomes dst + (src - dst) * a, and the top byte of `dst` moves
// towards 255 likewise.
void blendOver(uint32_t* dst, int dstStride, const uint32_t* src, int srcStride, int w, int h,
               int alpha);

// The same with the picture (`src`, sw x sh pixels, rows `sw` apart) drawn at
// dw x dh pixels, sampled between its pixels; only the part `cx, cy, cw, ch`
// of that drawn rectangle is written, `dst` being its pixel (cx, cy).
void blendScaled(uint32_t* dst, int dstStride, int dw, int dh, int cx, int cy, int cw, int ch,
                 const uint32_t* src, int sw, int sh, int alpha);

// Lays n pixels of a tinted picture (`src`, 0xAARRGGBB, not premultiplied)
// over `dst` exactly as SDL's software renderer blends a texture whose colour
// and alpha are modulated by `tint` (0xAARRGGBB), with its roundings step for
// step. Fully clear source pixels leave `dst` as it is. Without `dstAlpha`
// the top byte of `dst` is written 0, as SDL writes it there.
void blendTinted(uint32_t* dst, const uint32_t* src, int n, uint32_t tint, bool dstAlpha);

// Lays a colour (0xAARRGGBB, not premultiplied) over w x h pixels of `dst`
// exactly as SDL's software renderer fills a rectangle blending: the colour
// premultiplied by its alpha, and each channel of `dst` times 255 - alpha
// over 255, both rounded down. Without `dstAlpha` the top byte of `dst` is
// written 0, as SDL writes it there.
void fillBlended(uint32_t* dst, int dstStride, int w, int h, uint32_t color, bool dstAlpha);

}  // namespace qe
