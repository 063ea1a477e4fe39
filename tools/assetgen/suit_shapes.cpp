/*
 * Builds the suit symbols as cairo paths in a unit box, from -0.5 to 0.5 on both axes with y
 * pointing down. unitPath holds the outlines, suitPath scales, turns and moves them into the
 * caller's path, and drawSuit fills the result in the suit's colour.
 */
#include "assetgen/suit_shapes.h"

#include <cmath>

#include "assetgen/palette.h"

namespace assetgen {

// A number outside 1 to 4 does not fail: 0 or 7 gives Diamonds, just as 4 does.
Suit suitOfNumber(int number) {
    switch (number) {
        case 1:
            return Suit::Spades;
        case 2:
            return Suit::Hearts;
        case 3:
            return Suit::Clubs;
        default:
            return Suit::Diamonds;
    }
}

Rgb suitColor(Suit suit) {
    return suit == Suit::Hearts || suit == Suit::Diamonds ? palette::kSuitRed : palette::kSuitBlack;
}

namespace {

// The stem shared by spades and clubs, from the body down to the foot.
void stem(cairo_t* cr) {
    cairo_move_to(cr, -0.05, 0.12);
    cairo_curve_to(cr, -0.06, 0.32, -0.12, 0.44, -0.24, 0.5);
    cairo_line_to(cr, 0.24, 0.5);
    cairo_curve_to(cr, 0.12, 0.44, 0.06, 0.32, 0.05, 0.12);
    cairo_close_path(cr);
}

void unitPath(cairo_t* cr, Suit suit) {
    switch (suit) {
        case Suit::Hearts:
            cairo_move_to(cr, 0, 0.5);
            cairo_curve_to(cr, -0.12, 0.3, -0.5, 0.08, -0.5, -0.2);
            cairo_curve_to(cr, -0.5, -0.46, -0.18, -0.56, 0, -0.3);
            cairo_curve_to(cr, 0.18, -0.56, 0.5, -0.46, 0.5, -0.2);
            cairo_curve_to(cr, 0.5, 0.08, 0.12, 0.3, 0, 0.5);
            cairo_close_path(cr);
            break;
        case Suit::Diamonds:
            cairo_move_to(cr, 0, -0.5);
            cairo_curve_to(cr, 0.1, -0.32, 0.24, -0.14, 0.38, 0);
            cairo_curve_to(cr, 0.24, 0.14, 0.1, 0.32, 0, 0.5);
            cairo_curve_to(cr, -0.1, 0.32, -0.24, 0.14, -0.38, 0);
            cairo_curve_to(cr, -0.24, -0.14, -0.1, -0.32, 0, -0.5);
            cairo_close_path(cr);
            break;
        case Suit::Spades:
            cairo_move_to(cr, 0, -0.5);
            cairo_curve_to(cr, 0.14, -0.3, 0.5, -0.12, 0.5, 0.12);
            cairo_curve_to(cr, 0.5, 0.36, 0.18, 0.42, 0.02, 0.22);
            cairo_line_to(cr, -0.02, 0.22);
            cairo_curve_to(cr, -0.18, 0.42, -0.5, 0.36, -0.5, 0.12);
            cairo_curve_to(cr, -0.5, -0.12, -0.14, -0.3, 0, -0.5);
            cairo_close_path(cr);
            stem(cr);
            break;
        case Suit::Clubs:
            // Without a new sub-path, cairo_arc would draw a straight line from the current point
            // to the circle.
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, -0.26, 0.22, 0, 2 * M_PI);
            cairo_new_sub_path(cr);
            cairo_arc(cr, -0.265, 0.1, 0.22, 0, 2 * M_PI);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0.265, 0.1, 0.22, 0, 2 * M_PI);
            cairo_new_sub_path(cr);
            // Joins the three leaves: its centre is about 0.28 from each of theirs, less than 0.14
            // + 0.22, while the leaves themselves stay just clear of each other.
            cairo_arc(cr, 0, 0.02, 0.14, 0, 2 * M_PI);
            stem(cr);
            break;
    }
}

}  // namespace

void suitPath(cairo_t* cr, Suit suit, double cx, double cy, double size, bool flipped) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size, size);
    // The half turn is about the symbol's own centre, so it stays on (cx, cy).
    if (flipped) cairo_rotate(cr, M_PI);
    unitPath(cr, suit);
    // Restoring undoes the transform but not the path, which cairo keeps outside the saved state.
    cairo_restore(cr);
}

void drawSuit(cairo_t* cr, Suit suit, double cx, double cy, double size, bool flipped) {
    // suitPath adds to the current path, so anything left there would be filled too.
    cairo_new_path(cr);
    suitPath(cr, suit, cx, cy, size, flipped);
    setColor(cr, suitColor(suit));
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
}

}  // namespace assetgen
