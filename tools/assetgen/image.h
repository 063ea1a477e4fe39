// Raster images for the asset generator: owned cairo surfaces and contexts,
// file output (PNG, JPEG), loading back, and a few drawing shortcuts.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <memory>

namespace assetgen {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct PatternDeleter {
    void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using ContextPtr = std::unique_ptr<cairo_t, ContextDeleter>;
using PatternPtr = std::unique_ptr<cairo_pattern_t, PatternDeleter>;

// An ARGB32 image with a drawing context on it.
class Canvas {
public:
    Canvas(int width, int height);
    explicit Canvas(SurfacePtr surface);

    cairo_t* cr() const { return context_.get(); }
    cairo_surface_t* surface() const { return surface_.get(); }
    int width() const { return width_; }
    int height() const { return height_; }

    // Direct pixel access (premultiplied ARGB, native endian); call flush()
    // before and markDirty() after touching the pixels.
    unsigned char* data() const { return cairo_image_surface_get_data(surface_.get()); }
    int stride() const { return cairo_image_surface_get_stride(surface_.get()); }
    void flush() const { cairo_surface_flush(surface_.get()); }
    void markDirty() const { cairo_surface_mark_dirty(surface_.get()); }

    void savePng(const std::filesystem::path& path) const;
    void saveJpeg(const std::filesystem::path& path, int quality) const;

private:
    SurfacePtr surface_;
    ContextPtr context_;
    int width_;
    int height_;
};

// Reads a PNG or JPEG back (for the contact sheet). Throws on failure.
SurfacePtr loadImage(const std::filesystem::path& path);

PatternPtr linearGradient(double x0, double y0, double x1, double y1);
PatternPtr radialGradient(double cx0, double cy0, double r0, double cx1, double cy1, double r1);

// Adds a rounded rectangle to the current path.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);

// Paints `src` scaled into the box (x, y, w, h), keeping its aspect ratio and
// centring it; good quality for strong reductions.
void paintFitted(cairo_t* cr, cairo_surface_t* src, double x, double y, double w, double h);

// Blurs the whole canvas in place: `passes` box blurs each way (three make a
// near-Gaussian).
void boxBlur(Canvas& canvas, int radius, int passes = 3);

struct Rgb {
    double r, g, b;
};
inline Rgb rgb8(int r, int g, int b) {
    return {r / 255.0, g / 255.0, b / 255.0};
}
inline void setColor(cairo_t* cr, Rgb c, double a = 1.0) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
}
Rgb mix(Rgb a, Rgb b, double t);
Rgb hsv(double hueDegrees, double s, double v);
void addStop(cairo_pattern_t* p, double offset, Rgb c, double a = 1.0);

}  // namespace assetgen
