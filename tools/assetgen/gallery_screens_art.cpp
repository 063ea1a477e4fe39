#include "assetgen/gallery_screens_art.h"

#include <cmath>
#include <string>

#include "assetgen/image.h"
#include "assetgen/palette.h"
#include "assetgen/ui_kit.h"

namespace assetgen {

namespace {

// A gold rim of `rim` pixels around a dark mat; drawn as a nine-patch under a
// picture, so only the rim and the mat's edge show.
void frame(const std::filesystem::path& path) {
    const int s = 64, rim = 8;
    Canvas c(s, s);
    cairo_t* cr = c.cr();
    roundedRect(cr, 0, 0, s, s, 6);
    auto g = linearGradient(0, 0, s, s);
    addStop(g.get(), 0, palette::kGoldLight);
    addStop(g.get(), 0.45, palette::kGold);
    addStop(g.get(), 1, palette::kGoldDark);
    cairo_set_source(cr, g.get());
    cairo_fill(cr);
    // A bevel: light on the outer edge, shade on the inner one.
    roundedRect(cr, 1.5, 1.5, s - 3, s - 3, 5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_rectangle(cr, rim, rim, s - 2 * rim, s - 2 * rim);
    setColor(cr, rgb8(18, 30, 24));
    cairo_fill(cr);
    cairo_rectangle(cr, rim - 1, rim - 1, s - 2 * rim + 2, s - 2 * rim + 2);
    setColor(cr, rgb8(96, 66, 18));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    c.savePng(path);
}

// A locked slot: deep green velvet with a quilted pattern, a gold rim and the
// padlock; the price tag sits on its lower part.
void lockTile(const std::filesystem::path& path, int w, int h) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    roundedRect(cr, 2, 2, w - 4, h - 4, 16);
    auto body = radialGradient(w / 2.0, h * 0.38, 10, w / 2.0, h * 0.45, h * 0.75);
    addStop(body.get(), 0, palette::kFeltLight);
    addStop(body.get(), 0.5, palette::kFeltDark);
    addStop(body.get(), 1, rgb8(10, 22, 16));
    cairo_set_source(cr, body.get());
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    // Quilting: thin diagonal lines both ways.
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.06);
    for (int d = -h; d < w + h; d += 22) {
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d + h, h);
        cairo_move_to(cr, d, h);
        cairo_line_to(cr, d + h, 0);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // Gold double rim.
    roundedRect(cr, 4, 4, w - 8, h - 8, 14);
    auto rim = linearGradient(0, 0, w, h);
    addStop(rim.get(), 0, palette::kGoldLight);
    addStop(rim.get(), 0.5, palette::kGold);
    addStop(rim.get(), 1, palette::kGoldDark);
    cairo_set_source(cr, rim.get());
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    roundedRect(cr, 13, 13, w - 26, h - 26, 9);
    setColor(cr, palette::kGold, 0.55);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // A soft glow behind the lock.
    auto glow = radialGradient(w / 2.0, 118, 0, w / 2.0, 118, 90);
    addStop(glow.get(), 0, palette::kGoldLight, 0.35);
    addStop(glow.get(), 1, palette::kGoldLight, 0);
    cairo_set_source(cr, glow.get());
    cairo_paint(cr);
    padlock(cr, w / 2.0, 34, 1.05, 0.35);
    c.savePng(path);
}

// A gold price tag with its string hole on the left.
void tag(const std::filesystem::path& path) {
    const int w = 160, h = 50;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    auto shape = [&](double dy) {
        cairo_new_path(cr);
        cairo_move_to(cr, 4, h / 2.0 + dy);
        cairo_line_to(cr, 24, 4 + dy);
        cairo_line_to(cr, w - 12, 4 + dy);
        cairo_arc(cr, w - 12, 12 + dy, 8, -M_PI / 2, 0);
        cairo_line_to(cr, w - 4, h - 12 + dy);
        cairo_arc(cr, w - 12, h - 12 + dy, 8, 0, M_PI / 2);
        cairo_line_to(cr, 24, h - 4 + dy);
        cairo_close_path(cr);
    };
    shape(2);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
    shape(0);
    auto g = linearGradient(0, 4, 0, h - 4);
    addStop(g.get(), 0, rgb8(255, 236, 170));
    addStop(g.get(), 0.5, palette::kGoldLight);
    addStop(g.get(), 1, palette::kGold);
    cairo_set_source(cr, g.get());
    cairo_fill_preserve(cr);
    setColor(cr, rgb8(120, 82, 22));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_arc(cr, 20, h / 2.0, 4.5, 0, 2 * M_PI);
    setColor(cr, rgb8(60, 38, 10));
    cairo_fill(cr);
    c.savePng(path);
}

}  // namespace

void addGalleryScreenJobs(JobList& jobs) {
    auto item = [&jobs](const std::string& rel, int tw, int th, auto make) {
        jobs.picture("Gallery screens (ui)", rel, tw, th, make);
    };
    item("ui/gallery_frame.png", 64, 64, [](const auto& p) { frame(p); });
    item("ui/gallery_lock_tile.png", 120, 150, [](const auto& p) { lockTile(p, 240, 300); });
    item("ui/gallery_lock_tile_wide.png", 150, 150, [](const auto& p) { lockTile(p, 300, 300); });
    item("ui/gallery_tag.png", 160, 50, [](const auto& p) { tag(p); });
}

}  // namespace assetgen
