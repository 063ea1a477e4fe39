#include "assetgen/settings_art.h"

#include <cmath>
#include <string>

#include "assetgen/image.h"
#include "assetgen/palette.h"
#include "assetgen/text.h"
#include "assetgen/ui_kit.h"

namespace assetgen {

namespace {

struct Box {
    double x, y, w, h;
};

// The canvas places of the board, the HUD panel and the menu button in
// each layout (1 Bottom, 2 Right, 3 Left, 4 Min), in 1280 x 800 units; the
// grid is where its cards reach (beneath it, the HUD's span).
struct LayoutPlan {
    Box grid;
    Box panel;
    Box menu;
};
LayoutPlan layoutPlan(int layout) {
    switch (layout) {
        case 2:
            return {{40, 40, 1000, 720}, {1059, 40, 181, 720}, {1103, 646, 89, 102}};
        case 3:
            return {{240, 40, 1000, 720}, {40, 40, 181, 720}, {84, 646, 89, 102}};
        case 4:
            return {{88, 40, 1104, 620}, {88, 673, 1014, 80}, {1122, 673, 70, 80}};
        default:
            return {{69, 40, 1142, 520}, {69, 584, 1033, 176}, {1122, 618, 89, 102}};
    }
}

// A miniature of the whole table: felt, a grid of face-down cards, the score
// panel and the menu button where the layout puts them, in a gold frame.
void layoutPreview(const std::filesystem::path& path, int layout) {
    const int w = 280, h = 184, pad = 8;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    roundedRect(cr, 2, 4, w - 4, h - 4, 16);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    roundedRect(cr, 2, 1, w - 4, h - 5, 16);
    auto rim = linearGradient(0, 0, 0, h);
    addStop(rim.get(), 0, palette::kGoldLight);
    addStop(rim.get(), 1, palette::kGold);
    cairo_set_source(cr, rim.get());
    cairo_fill(cr);

    const double ix = pad, iy = pad - 2, iw = w - 2.0 * pad, ih = h - 2.0 * pad - 2;
    roundedRect(cr, ix, iy, iw, ih, 10);
    auto felt = radialGradient(w / 2.0, h / 2.0, 10, w / 2.0, h / 2.0, w * 0.7);
    addStop(felt.get(), 0, palette::kFeltLight);
    addStop(felt.get(), 1, palette::kFeltDark);
    cairo_set_source(cr, felt.get());
    cairo_fill(cr);

    const double sx = iw / 1280.0, sy = ih / 800.0;
    auto place = [&](Box b) { return Box{ix + b.x * sx, iy + b.y * sy, b.w * sx, b.h * sy}; };
    const LayoutPlan plan = layoutPlan(layout);

    // Cards: the Medium deck as it is dealt, 20 pairs in 4 rows of 10, the
    // outer columns at the board's edges as on the board.
    const Box g = place(plan.grid);
    const int cols = 10, rows = 4;
    const double gap = 3;
    const double cw = (g.w - gap * (cols - 1)) / cols, ch = (g.h - gap * (rows - 1)) / rows;
    const double cardW = std::min(cw, ch * 5.0 / 7.0), cardH = cardW * 7.0 / 5.0;
    const double step = (g.w - cardW) / (cols - 1);
    for (int r = 0; r < rows; ++r)
        for (int k = 0; k < cols; ++k) {
            const double x = g.x + k * step;
            const double y = g.y + r * (ch + gap) + (ch - cardH) / 2;
            roundedRect(cr, x, y, cardW, cardH, 2);
            setColor(cr, palette::kCream);
            cairo_fill(cr);
            roundedRect(cr, x + 1.5, y + 1.5, cardW - 3, cardH - 3, 1.5);
            setColor(cr, (r + k) % 2 ? palette::kSuitRed : rgb8(178, 26, 44));
            cairo_fill(cr);
        }

    // The score panel: a dark plate with three gold figures.
    const Box p = place(plan.panel);
    roundedRect(cr, p.x, p.y, p.w, p.h, 4);
    cairo_set_source_rgba(cr, 0.05, 0.12, 0.09, 0.75);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.2);
    setColor(cr, palette::kGold, 0.9);
    cairo_stroke(cr);
    const bool tall = p.h > p.w;
    for (int i = 0; i < 3; ++i) {
        double fx, fy, fw, fh;
        if (tall) {
            fw = p.w * 0.6, fh = 4;
            fx = p.x + (p.w - fw) / 2, fy = p.y + p.h * (0.15 + 0.17 * i);
        } else {
            fw = p.w * 0.2, fh = std::max(3.0, p.h * 0.22);
            fx = p.x + p.w * (0.08 + 0.3 * i), fy = p.y + (p.h - fh) / 2;
        }
        roundedRect(cr, fx, fy, fw, fh, 1.5);
        setColor(cr, palette::kGoldLight);
        cairo_fill(cr);
    }

    // The menu button.
    const Box m = place(plan.menu);
    roundedRect(cr, m.x, m.y, m.w, m.h, 2.5);
    setColor(cr, palette::kIvory);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    setColor(cr, palette::kGoldDark);
    cairo_stroke(cr);
    c.savePng(path);
}

enum class Glyph { Reset, Check };

void icon(const std::filesystem::path& path, Glyph glyph) {
    const double size = 96, cx = size / 2, cy = size / 2;
    Canvas c(static_cast<int>(size), static_cast<int>(size));
    cairo_t* cr = c.cr();
    roundIconPlate(cr, size);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 8);
    if (glyph == Glyph::Reset) {
        // An arrow running most of the way round, clockwise, its head at the top.
        setColor(cr, palette::kSuitRed);
        const double r = 21, a0 = -M_PI * 0.2, a1 = M_PI * 1.38;
        cairo_arc(cr, cx, cy, r, a0, a1);
        cairo_stroke(cr);
        const double ex = cx + r * std::cos(a1), ey = cy + r * std::sin(a1);
        const double tx = -std::sin(a1), ty = std::cos(a1);  // the way the arc runs
        const double nx = -ty, ny = tx;
        cairo_move_to(cr, ex + tx * 13, ey + ty * 13);
        cairo_line_to(cr, ex - tx * 3 + nx * 11, ey - ty * 3 + ny * 11);
        cairo_line_to(cr, ex - tx * 3 - nx * 11, ey - ty * 3 - ny * 11);
        cairo_close_path(cr);
        cairo_fill(cr);
    } else {
        setColor(cr, rgb8(20, 130, 40));
        cairo_move_to(cr, cx - 20, cy + 1);
        cairo_line_to(cr, cx - 6, cy + 16);
        cairo_line_to(cr, cx + 21, cy - 15);
        cairo_stroke(cr);
    }
    c.savePng(path);
}

// One emoji on a transparent square, 88 px: shown at 44 px, it is crisp at
// twice that (full screen on a large display).
void plateIcon(const std::filesystem::path& path, const std::string& emoji) {
    Canvas c(88, 88);
    drawEmoji(c.cr(), emoji, 44, 44, 72);
    c.savePng(path);
}

}  // namespace

void addSettingsArtJobs(JobList& jobs) {
    auto item = [&jobs](const std::string& rel, int tw, int th, auto make) {
        jobs.picture("Settings (ui)", rel, tw, th, make);
    };
    for (int layout = 1; layout <= 4; ++layout)
        item("ui/layout_" + std::to_string(layout) + ".png", 140, 92,
             [layout](const auto& p) { layoutPreview(p, layout); });
    item("ui/reset.png", 64, 64, [](const auto& p) { icon(p, Glyph::Reset); });
    item("ui/check.png", 64, 64, [](const auto& p) { icon(p, Glyph::Check); });
    // The labels of the settings plates, drawn from the colour emoji font here
    // so that the game itself never needs it.
    const struct {
        const char* name;
        const char* emoji;
    } plateIcons[] = {
        {"difficulty", "\xF0\x9F\x8E\xAF"}, {"sound", "\xF0\x9F\x94\x8A"},
        {"music", "\xF0\x9F\x8E\xB5"},      {"animations", "\xE2\x9C\xA8"},
        {"layout", "\xF0\x9F\x93\x90"},     {"faces", "\xF0\x9F\x83\x8F"},
        {"backs", "\xF0\x9F\x8E\xB4"},      {"reset", "\xF0\x9F\x94\x84"},
    };
    for (const auto& pi : plateIcons) {
        std::string rel = "ui/settings_icon_";
        rel += pi.name;
        rel += ".png";
        item(rel, 44, 44, [emoji = std::string(pi.emoji)](const auto& p) { plateIcon(p, emoji); });
    }
}

}  // namespace assetgen
