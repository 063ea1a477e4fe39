/*
 * Gives card pictures a common start and end: newCard leaves its clip in force while the caller
 * draws, and finishCard lifts it for the edge line.
 */
#include "assetgen/card_frame.h"

namespace assetgen {

void cardOutline(cairo_t* cr, double inset) {
    roundedRect(cr, inset, inset, kCardWidth - 2 * inset, kCardHeight - 2 * inset,
                kCardRadius - inset * 0.6);
}

Canvas newCard(Rgb top, Rgb bottom) {
    Canvas card(kCardWidth, kCardHeight);
    cairo_t* cr = card.cr();
    cardOutline(cr, 0.5);
    cairo_clip(cr);
    auto g = linearGradient(0, 0, 0, kCardHeight);
    addStop(g.get(), 0, top);
    addStop(g.get(), 1, bottom);
    cairo_set_source(cr, g.get());
    cairo_paint(cr);
    return card;
}

void finishCard(Canvas& card, Rgb edge) {
    cairo_t* cr = card.cr();
    // The line covers 0 to 2.5 from the edge; the clip at 0.5 would shave its outer rim.
    cairo_reset_clip(cr);
    cardOutline(cr, 1.25);
    cairo_set_line_width(cr, 2.5);
    setColor(cr, edge);
    cairo_stroke(cr);
}

}  // namespace assetgen
