/*
 * Turns drawing code into picture files and back: a canvas pairs a cairo image surface with a
 * context to draw on it, and helpers supply gradients, rounded shapes, fitted pictures, blur and
 * colour arithmetic. Finished pixels leave as PNG or JPEG; loaded pictures come in through
 * SDL_image and are converted to cairo's premultiplied ARGB words. Code that touches pixels
 * directly must flush cairo's pending drawing first and mark the surface dirty after writing.
 * Failures to load or save are thrown as runtime errors.
 */
#include "assetgen/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "assetgen/png_pack.h"

namespace assetgen {

Canvas::Canvas(int width, int height)
    : Canvas(SurfacePtr(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height))) {}

// The context and both sizes are read from surface_, not from the moved-out parameter, so surface_
// has to be declared ahead of them in the class.
Canvas::Canvas(SurfacePtr surface)
    : surface_(std::move(surface)),
      context_(cairo_create(surface_.get())),
      width_(cairo_image_surface_get_width(surface_.get())),
      height_(cairo_image_surface_get_height(surface_.get())) {
    // Cairo reports a failed creation through the surface's status rather than a null pointer, and
    // its calls accept such a surface, so the check can wait until the members are set.
    if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot create an image surface");
    }
}

void Canvas::savePng(const std::filesystem::path& path) const {
    flush();
    // Cairo chooses the colour type (RGB for an opaque picture) and turns
    // its premultiplied pixels into the file's; the file is then stored as
    // the game decodes it quickest.
    std::vector<std::uint8_t> png;
    // Cairo delivers the encoded PNG in chunks. The lambda captures nothing so that it converts to
    // cairo's C callback type; the vector arrives through the closure pointer instead.
    auto append = [](void* to, const unsigned char* data, unsigned int n) {
        auto* v = static_cast<std::vector<std::uint8_t>*>(to);
        v->insert(v->end(), data, data + n);
        return CAIRO_STATUS_SUCCESS;
    };
    if (cairo_surface_write_to_png_stream(surface_.get(), append, &png) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + path.string());
    }
    writeQuickPng(png, path);
}

// Dropping alpha from premultiplied pixels amounts to laying the picture over black:
// half-transparent white, stored as 0x80808080, is written as grey 128.
void Canvas::saveJpeg(const std::filesystem::path& path, int quality) const {
    flush();
    // Cairo keeps premultiplied 0xAARRGGBB words; a JPEG has no alpha, so the
    // picture is taken as opaque and repacked as RGB bytes.
    std::vector<std::uint8_t> rgb(static_cast<size_t>(width_) * height_ * 3);
    for (int y = 0; y < height_; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data() + y * stride());
        for (int x = 0; x < width_; ++x) {
            std::uint32_t p = row[x];
            size_t i = (static_cast<size_t>(y) * width_ + x) * 3;
            rgb[i] = static_cast<std::uint8_t>(p >> 16);
            rgb[i + 1] = static_cast<std::uint8_t>(p >> 8);
            rgb[i + 2] = static_cast<std::uint8_t>(p);
        }
    }
    // The SDL surface only borrows the pixels, so rgb must outlive it. Rows are packed without
    // padding, hence a pitch of three bytes per pixel.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), width_, height_, 24, width_ * 3,
                                                        SDL_PIXELFORMAT_RGB24);
    if (s == nullptr) throw std::runtime_error(std::string("SDL surface: ") + SDL_GetError());
    int rc = IMG_SaveJPG(s, path.c_str(), quality);
    // Freed before the result is tested, so that the throw doesn't leak the surface.
    SDL_FreeSurface(s);
    if (rc != 0) throw std::runtime_error("cannot write " + path.string() + ": " + IMG_GetError());
}

SurfacePtr loadImage(const std::filesystem::path& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) throw std::runtime_error("cannot read " + path.string());
    // ARGB8888 has the same word layout as cairo's ARGB32, which leaves only the premultiplication
    // to do.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (argb == nullptr) throw std::runtime_error("cannot convert " + path.string());
    SurfacePtr out(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, argb->w, argb->h));
    cairo_surface_flush(out.get());
    unsigned char* dst = cairo_image_surface_get_data(out.get());
    int dstStride = cairo_image_surface_get_stride(out.get());
    for (int y = 0; y < argb->h; ++y) {
        const auto* src = reinterpret_cast<const std::uint32_t*>(
            static_cast<unsigned char*>(argb->pixels) + y * argb->pitch);
        auto* d = reinterpret_cast<std::uint32_t*>(dst + y * dstStride);
        for (int x = 0; x < argb->w; ++x) {
            std::uint32_t p = src[x];
            std::uint32_t a = p >> 24;
            // Rounds to the nearest level: 200 at alpha 128 becomes (25600 + 127) / 255 = 100. A
            // full 255 gives exactly the alpha, so no channel exceeds it, as premultiplied pixels
            // require.
            auto pm = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            d[x] =
                (a << 24) | (pm((p >> 16) & 255) << 16) | (pm((p >> 8) & 255) << 8) | pm(p & 255);
        }
    }
    cairo_surface_mark_dirty(out.get());
    SDL_FreeSurface(argb);
    return out;
}

PatternPtr linearGradient(double x0, double y0, double x1, double y1) {
    return PatternPtr(cairo_pattern_create_linear(x0, y0, x1, y1));
}

// Cairo pads gradients beyond their last stop, so a glow ending in alpha 0 can be painted over the
// whole canvas without changing what lies outside it.
PatternPtr radialGradient(double cx0, double cy0, double r0, double cx1, double cy1, double r1) {
    return PatternPtr(cairo_pattern_create_radial(cx0, cy0, r0, cx1, cy1, r1));
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side so that the corners can't overlap: a 20 by 10 box
    // with radius 8 gets 5.
    r = std::min({r, w / 2, h / 2});
    // Without a new sub-path, cairo would draw a line from the current point to the first arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void paintFitted(cairo_t* cr, cairo_surface_t* src, double x, double y, double w, double h) {
    double sw = cairo_image_surface_get_width(src);
    double sh = cairo_image_surface_get_height(src);
    double scale = std::min(w / sw, h / sh);
    // Cairo's bilinear filter skips source pixels when shrinking a lot; halve
    // the source first until the last step is at most a factor of two.
    SurfacePtr work(cairo_surface_reference(src));
    // A 1000 by 600 source in a 100 by 100 box starts at scale 0.1 and is halved to 500, 250 and
    // 125 wide, ending at 0.8; it is drawn 100 by 60, 20 down from the top.
    while (scale < 0.5) {
        int nw = std::max(1, static_cast<int>(std::lround(sw / 2)));
        int nh = std::max(1, static_cast<int>(std::lround(sh / 2)));
        SurfacePtr half(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, nw, nh));
        ContextPtr c(cairo_create(half.get()));
        cairo_scale(c.get(), nw / sw, nh / sh);
        cairo_set_source_surface(c.get(), work.get(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(c.get()), CAIRO_FILTER_GOOD);
        cairo_paint(c.get());
        work = std::move(half);
        // Uses the real width ratio, since rounding makes 5 shrink to 3; sw * scale thus stays the
        // final width.
        scale *= sw / nw;
        sw = nw;
        sh = nh;
    }
    cairo_save(cr);
    double dw = sw * scale, dh = sh * scale;
    cairo_translate(cr, x + (w - dw) / 2, y + (h - dh) / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, work.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

// Averages each pixel with its neighbours along rows, then columns, using a running sum, so the
// cost per pixel doesn't grow with the radius. Averaging premultiplied channels keeps transparent
// pixels from bleeding colour.
void boxBlur(Canvas& canvas, int radius, int passes) {
    if (radius <= 0) return;
    canvas.flush();
    const int w = canvas.width(), h = canvas.height(), stride = canvas.stride();
    unsigned char* base = canvas.data();
    std::vector<std::uint32_t> line(static_cast<size_t>(std::max(w, h)));
    auto pass = [&](bool horizontal) {
        int n = horizontal ? w : h;
        int lines = horizontal ? h : w;
        for (int l = 0; l < lines; ++l) {
            auto px = [&](int i) -> std::uint32_t& {
                int x = horizontal ? i : l, y = horizontal ? l : i;
                return reinterpret_cast<std::uint32_t*>(base + y * stride)[x];
            };
            // Results overwrite the canvas in place, so the window reads from this untouched copy.
            for (int i = 0; i < n; ++i) line[i] = px(i);
            int sum[4] = {0, 0, 0, 0};
            auto add = [&](std::uint32_t p, int sign) {
                for (int c = 0; c < 4; ++c) sum[c] += sign * static_cast<int>((p >> (8 * c)) & 255);
            };
            // Positions past an end repeat the edge pixel, so the divisor is the same everywhere.
            // With radius 1, the values 0, 0, 90, 0 become 0, 30, 30, 30.
            for (int i = -radius; i <= radius; ++i) add(line[std::clamp(i, 0, n - 1)], 1);
            int span = 2 * radius + 1;
            for (int i = 0; i < n; ++i) {
                std::uint32_t out = 0;
                for (int c = 0; c < 4; ++c)
                    out |= static_cast<std::uint32_t>(sum[c] / span) << (8 * c);
                px(i) = out;
                add(line[std::clamp(i - radius, 0, n - 1)], -1);
                add(line[std::clamp(i + radius + 1, 0, n - 1)], 1);
            }
        }
    };
    for (int k = 0; k < passes; ++k) {
        pass(true);
        pass(false);
    }
    canvas.markDirty();
}

// t isn't clamped: 0 gives a, 1 gives b, and values outside that range extrapolate.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb hsv(double h, double s, double v) {
    // fmod keeps the sign of its input, so a turn is added and the remainder taken again: -30
    // becomes 330, then 5.5, which is sector 5 with f = 0.5.
    h = std::fmod(std::fmod(h, 360.0) + 360.0, 360.0) / 60.0;
    int i = static_cast<int>(h);
    double f = h - i, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0:
            return {v, t, p};
        case 1:
            return {q, v, p};
        case 2:
            return {p, v, t};
        case 3:
            return {p, q, v};
        case 4:
            return {t, p, v};
        default:
            return {v, p, q};
    }
}

// The colour is passed unmultiplied, unlike the stored pixels; cairo applies the alpha itself.
void addStop(cairo_pattern_t* p, double offset, Rgb c, double a) {
    cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, a);
}

}  // namespace assetgen
