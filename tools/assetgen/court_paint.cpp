/*
 * Supplies the fills, outlines and small ornaments that the court pictures are built from. The
 * outline and fill helpers work on cairo's current path and leave it empty. The round ornaments
 * begin a path of their own, dropping whatever was pending.
 */
#include "assetgen/court_paint.h"

#include <cmath>

#include "assetgen/palette.h"

namespace assetgen::court {

void outline(cairo_t* cr, double width) {
    // The width is in the units of the current scale. The round join and cap stay set on the
    // context afterwards.
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, kLine);
    cairo_stroke(cr);
}

void fillAndLine(cairo_t* cr, Rgb c, double width) {
    setColor(cr, c);
    cairo_fill_preserve(cr);
    outline(cr, width);
}

void shadedFill(cairo_t* cr, Rgb c, double x0, double x1, double width) {
    // Only x matters here. With the robe's 20 to 110, the plain colour falls at 20 + 0.45 * 90 =
    // 60.5.
    auto g = linearGradient(x0, 0, x1, 0);
    addStop(g.get(), 0, mix(c, palette::kIvory, 0.28));
    addStop(g.get(), 0.45, c);
    addStop(g.get(), 1, mix(c, kLine, 0.35));
    cairo_set_source(cr, g.get());
    cairo_fill_preserve(cr);
    outline(cr, width);
}

void goldFill(cairo_t* cr, double y0, double y1, double width) {
    auto g = linearGradient(0, y0, 0, y1);
    addStop(g.get(), 0, palette::kGoldLight);
    addStop(g.get(), 0.5, palette::kGold);
    addStop(g.get(), 1, palette::kGoldDark);
    cairo_set_source(cr, g.get());
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Edged in dark gold instead of the usual line colour, so outline is not used.
    setColor(cr, palette::kGoldDark);
    cairo_stroke(cr);
}

void dot(cairo_t* cr, double x, double y, double r, Rgb c) {
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    setColor(cr, c);
    cairo_fill(cr);
}

void pearl(cairo_t* cr, double x, double y, double r) {
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    fillAndLine(cr, palette::kIvory, 0.8);
    // Set up and to the left, matching the light in shadedFill.
    dot(cr, x - r * 0.35, y - r * 0.35, r * 0.35, kWhite);
}

void jewel(cairo_t* cr, double x, double y, double r, Rgb c) {
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    setColor(cr, c);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 0.8);
    setColor(cr, palette::kGoldDark);
    cairo_stroke(cr);
    dot(cr, x - r * 0.3, y - r * 0.3, r * 0.3, kWhite);
}

void lozenge(cairo_t* cr, double x, double y, double w, double h) {
    // Neither starts a path nor paints, so a caller can gather several and fill them once.
    cairo_move_to(cr, x, y - h / 2);
    cairo_line_to(cr, x + w / 2, y);
    cairo_line_to(cr, x, y + h / 2);
    cairo_line_to(cr, x - w / 2, y);
    cairo_close_path(cr);
}

}  // namespace assetgen::court
