/*
 * Paints the headgear and the hand-held things of the court figures as cairo paths. drawHeadwear
 * and drawHeld pick a painter by enum value, and drawHeld first asks handFor where the hand is, so
 * that object and hand agree. Painters build a path, fill or stroke it, and lay later shapes over
 * earlier ones, so the order of the calls decides what covers what. Nothing is kept between calls
 * but the settings left on the cairo context, such as source colour and line width. Headgear is
 * laid out around kMid, while held things are placed from the hand.
 */
#include "assetgen/court_regalia.h"

#include <cmath>

#include "assetgen/court_paint.h"
#include "assetgen/palette.h"

namespace assetgen::court {

namespace {

// --- crowns and hats -------------------------------------------------------

// The velvet cap inside a crown, rx wide and ry high above the band.
void crownCap(cairo_t* cr, const Costume& c, double rx, double ry) {
    // Half an ellipse made from a unit circle: the arc from pi to 2 pi runs over the top because y
    // grows downwards. With rx 17 and ry 12 it spans x 48 to 82 and peaks at y 24.
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, kMid, 36);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
    // The path survives the restore but the scale does not, so the outline gets an even width
    // instead of one stretched by rx and ry.
    cairo_restore(cr);
    cairo_close_path(cr);
    shadedFill(cr, c.lining, kMid - rx, kMid + rx, 1);
}

void crownBand(cairo_t* cr, const Costume& c, double half) {
    cairo_new_path(cr);
    roundedRect(cr, kMid - half, 36, 2 * half, 9, 2);
    goldFill(cr, 36, 45);
    jewel(cr, kMid - half * 0.5, 40.5, 2.4, c.robe);
    jewel(cr, kMid, 40.5, 3, palette::kSuitRed);
    jewel(cr, kMid + half * 0.5, 40.5, 2.4, c.robe);
}

// The zigzag peaks at offsets -24, -7, 7 and 24 and dips at -13, 0 and 13. Its foot at y 42 ends
// up under the band.
void spikedCrown(cairo_t* cr, const Costume& c) {
    crownCap(cr, c, 17, 12);
    cairo_new_path(cr);
    cairo_move_to(cr, kMid - 22, 42);
    cairo_line_to(cr, kMid - 24, 24);
    cairo_line_to(cr, kMid - 13, 32);
    cairo_line_to(cr, kMid - 7, 21);
    cairo_line_to(cr, kMid, 30);
    cairo_line_to(cr, kMid + 7, 21);
    cairo_line_to(cr, kMid + 13, 32);
    cairo_line_to(cr, kMid + 24, 24);
    cairo_line_to(cr, kMid + 22, 42);
    cairo_close_path(cr);
    goldFill(cr, 21, 42);
    crownBand(cr, c, 23);
    // The offsets repeat the peaks of the outline above, and each pearl is centred one unit over
    // its peak: 23 over 24 at the outside, 20 over 21 inside. Moving a peak means moving its
    // pearl.
    for (double x : {-24.0, -7.0, 7.0, 24.0})
        pearl(cr, kMid + x, x == -24 || x == 24 ? 23 : 20, 2.6);
}

// The three arches are one outline whose curves meet at kMid - 10 and kMid + 10. A curve stays
// below its control points: the middle arch, with controls at y 23, tops out at y 25, just under
// its pearl.
void archedCrown(cairo_t* cr, const Costume& c) {
    crownCap(cr, c, 14, 11);
    cairo_new_path(cr);
    cairo_move_to(cr, kMid - 18, 42);
    cairo_curve_to(cr, kMid - 22, 33, kMid - 16, 27, kMid - 10, 31);
    cairo_curve_to(cr, kMid - 8, 23, kMid + 8, 23, kMid + 10, 31);
    cairo_curve_to(cr, kMid + 16, 27, kMid + 22, 33, kMid + 18, 42);
    cairo_close_path(cr);
    goldFill(cr, 23, 42);
    crownBand(cr, c, 19);
    pearl(cr, kMid, 21, 2.8);
    pearl(cr, kMid - 14, 28.5, 2.2);
    pearl(cr, kMid + 14, 28.5, 2.2);
}

// A tall closed crown: the cap shows between gold arches that meet under an
// orb and a cross.
void crossCrown(cairo_t* cr, const Costume& c) {
    // The lining fills the whole closed shape here, so crownCap with its half ellipse is not used.
    cairo_new_path(cr);
    cairo_move_to(cr, kMid - 21, 40);
    cairo_curve_to(cr, kMid - 23, 22, kMid - 10, 14, kMid, 14);
    cairo_curve_to(cr, kMid + 10, 14, kMid + 23, 22, kMid + 21, 40);
    cairo_close_path(cr);
    shadedFill(cr, c.lining, kMid - 21, kMid + 21, 1);
    // k mirrors the arch: -1 and 1 give the two sides, and 0 flattens the curve into the straight
    // middle rib. All three end at (kMid, 15).
    for (double k : {-1.0, 0.0, 1.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, kMid + k * 19, 40);
        cairo_curve_to(cr, kMid + k * 19, 24, kMid + k * 8, 15, kMid, 15);
        // Two strokes of one path make a rimmed strip: the gold, 2.6 wide, leaves (4.2 - 2.6) / 2
        // = 0.8 of dark gold on each side. The first stroke has to preserve the path for the
        // second.
        cairo_set_line_width(cr, 4.2);
        setColor(cr, palette::kGoldDark);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 2.6);
        setColor(cr, palette::kGold);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    // The orb reaches down to y 15.6 and so covers the point where the ribs meet.
    cairo_arc(cr, kMid, 12, 3.6, 0, 2 * M_PI);
    goldFill(cr, 8, 16, 0.9);
    cairo_new_path(cr);
    // Both bars go into one path and run the same way round, so cairo's default winding rule keeps
    // their crossing filled.
    cairo_rectangle(cr, kMid - 1.3, 1, 2.6, 8);
    cairo_rectangle(cr, kMid - 4, 3.4, 8, 2.6);
    goldFill(cr, 1, 9, 0.7);
    crownBand(cr, c, 23);
}

// Three circles in one path; cairo_new_sub_path stops cairo from joining them with straight lines.
// The top lies at y - 2r, which is 21.8 for y 29 and r 3.6.
void trefoil(cairo_t* cr, double x, double y, double r) {
    cairo_new_path(cr);
    cairo_arc(cr, x, y - r, r, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x - r * 0.95, y + r * 0.2, r, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + r * 0.95, y + r * 0.2, r, 0, 2 * M_PI);
    goldFill(cr, y - 2 * r, y + r, 0.8);
}

// The plate from y 32 carries the leaves: the outer ones reach down to 29 + 1.2 * 3.6 = 33.3 and
// overlap it. The band then covers its lower part.
void trefoilCrown(cairo_t* cr, const Costume& c) {
    crownCap(cr, c, 16, 12);
    cairo_new_path(cr);
    cairo_move_to(cr, kMid - 21, 42);
    cairo_line_to(cr, kMid - 21, 32);
    cairo_line_to(cr, kMid + 21, 32);
    cairo_line_to(cr, kMid + 21, 42);
    cairo_close_path(cr);
    goldFill(cr, 32, 42);
    trefoil(cr, kMid - 16, 29, 3.6);
    trefoil(cr, kMid, 26, 4.4);
    trefoil(cr, kMid + 16, 29, 3.6);
    crownBand(cr, c, 22);
}

void lozengeCrown(cairo_t* cr, const Costume& c) {
    crownCap(cr, c, 16, 12);
    for (double x : {-18.0, -9.0, 0.0, 9.0, 18.0}) {
        // Height falls with distance from the middle: 18 at the centre, 22 at offset 9 and 26 at
        // offset 18.
        const double top = x == 0 ? 18 : (std::abs(x) < 10 ? 22 : 26);
        cairo_new_path(cr);
        // The height 40 - top makes each bar end at y 44 wherever it starts, which is behind the
        // band. It starts at top + 4, under the lozenge that reaches down to top + 5.5.
        cairo_rectangle(cr, kMid + x - 1.4, top + 4, 2.8, 40 - top);
        goldFill(cr, top, 42, 0.7);
        cairo_new_path(cr);
        lozenge(cr, kMid + x, top, 7.5, 11);
        goldFill(cr, top - 5.5, top + 5.5, 0.9);
    }
    crownBand(cr, c, 22);
}

void tiara(cairo_t* cr, const Costume& c) {
    // A single closed shape with no cap or band: the last curve returns along a lower edge that
    // bows upwards in the middle.
    cairo_new_path(cr);
    cairo_move_to(cr, kMid - 17, 42);
    cairo_curve_to(cr, kMid - 10, 34, kMid - 6, 33, kMid, 24);
    cairo_curve_to(cr, kMid + 6, 33, kMid + 10, 34, kMid + 17, 42);
    cairo_curve_to(cr, kMid + 8, 39, kMid - 8, 39, kMid - 17, 42);
    cairo_close_path(cr);
    goldFill(cr, 24, 42, 1);
    cairo_new_path(cr);
    lozenge(cr, kMid, 33, 7, 10);
    setColor(cr, c.lining);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 0.8);
    setColor(cr, palette::kGoldDark);
    cairo_stroke(cr);
    // The pearls climb towards the centre by half a unit for each unit of x: offset 11 gives y 38,
    // offset 5.5 gives y 35.25.
    for (double x : {-11.0, -5.5, 5.5, 11.0})
        pearl(cr, kMid + x, 38.5 - (6 - std::abs(x) / 2), 1.6);
}

// The feather comes first so that the cap, painted over it, hides its root.
void featherCap(cairo_t* cr, const Costume& c) {
    // A feather sweeping back from the band.
    cairo_new_path(cr);
    cairo_move_to(cr, kMid + 10, 38);
    cairo_curve_to(cr, kMid + 22, 30, kMid + 30, 24, kMid + 30, 14);
    cairo_curve_to(cr, kMid + 37, 22, kMid + 30, 34, kMid + 12, 42);
    cairo_close_path(cr);
    fillAndLine(cr, palette::kIvory, 0.9);
    cairo_new_path(cr);
    cairo_move_to(cr, kMid + 12, 40);
    cairo_curve_to(cr, kMid + 24, 32, kMid + 31, 24, kMid + 31, 17);
    cairo_set_line_width(cr, 0.6);
    setColor(cr, kLine);
    cairo_stroke(cr);
    // The cap itself, worn at an angle.
    cairo_new_path(cr);
    cairo_move_to(cr, kMid - 20, 44);
    cairo_curve_to(cr, kMid - 24, 26, kMid - 4, 18, kMid + 12, 24);
    cairo_curve_to(cr, kMid + 24, 28, kMid + 24, 40, kMid + 18, 44);
    cairo_close_path(cr);
    shadedFill(cr, c.lining, kMid - 24, kMid + 24, 1.1);
    // The lower edge repeats the upper curve 4 units further down, which gives the band an even
    // height as it bends with the cap.
    cairo_new_path(cr);
    cairo_move_to(cr, kMid - 20, 44);
    cairo_curve_to(cr, kMid - 8, 38, kMid + 8, 38, kMid + 18, 44);
    cairo_line_to(cr, kMid + 18, 48);
    cairo_curve_to(cr, kMid + 8, 42, kMid - 8, 42, kMid - 20, 48);
    cairo_close_path(cr);
    goldFill(cr, 38, 48, 1);
    jewel(cr, kMid + 10, 42, 2.4, c.robe);
}

// A wide flat cap pulled to one side, with a button on top.
void beret(cairo_t* cr, const Costume& c) {
    cairo_new_path(cr);
    cairo_save(cr);
    // The scale is set last and so acts first on the circle: it becomes a 28 by 10 ellipse and is
    // then tilted. The negative angle lifts the right-hand side. Scaling before rotating would
    // skew the shape.
    cairo_translate(cr, kMid - 4, 36);
    cairo_rotate(cr, -0.12);
    cairo_scale(cr, 28, 10);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    shadedFill(cr, c.lining, kMid - 32, kMid + 24, 1.1);
    cairo_new_path(cr);
    cairo_move_to(cr, kMid - 18, 45);
    cairo_curve_to(cr, kMid - 8, 40, kMid + 8, 40, kMid + 18, 45);
    cairo_set_line_width(cr, 3.4);
    setColor(cr, c.trim);
    cairo_stroke(cr);
    dot(cr, kMid - 6, 26.5, 2.6, c.trim);
    // A short plume at the side.
    cairo_new_path(cr);
    cairo_move_to(cr, kMid - 22, 36);
    cairo_curve_to(cr, kMid - 34, 30, kMid - 38, 22, kMid - 34, 14);
    cairo_curve_to(cr, kMid - 30, 24, kMid - 26, 28, kMid - 18, 33);
    cairo_close_path(cr);
    fillAndLine(cr, c.robe, 0.8);
}

// A hood that falls to the shoulders on both sides of the face.
void hood(cairo_t* cr, const Costume& c) {
    // The outline runs over the outer edge and back along the inner one, so the opening for the
    // face, from y 40 down, stays unpainted.
    cairo_new_path(cr);
    cairo_move_to(cr, kMid - 24, 88);
    cairo_curve_to(cr, kMid - 28, 60, kMid - 26, 26, kMid, 24);
    cairo_curve_to(cr, kMid + 26, 26, kMid + 28, 60, kMid + 24, 88);
    cairo_line_to(cr, kMid + 16, 86);
    cairo_curve_to(cr, kMid + 18, 64, kMid + 18, 44, kMid, 40);
    cairo_curve_to(cr, kMid - 18, 44, kMid - 18, 64, kMid - 16, 86);
    cairo_close_path(cr);
    shadedFill(cr, c.lining, kMid - 28, kMid + 28, 1.1);
    // The hood's point, hanging back over one shoulder.
    cairo_new_path(cr);
    cairo_move_to(cr, kMid + 12, 27);
    cairo_curve_to(cr, kMid + 28, 26, kMid + 34, 36, kMid + 34, 50);
    cairo_curve_to(cr, kMid + 30, 40, kMid + 24, 34, kMid + 18, 33);
    cairo_close_path(cr);
    shadedFill(cr, c.lining, kMid + 12, kMid + 34, 1);
    cairo_new_path(cr);
    cairo_move_to(cr, kMid - 17, 50);
    cairo_curve_to(cr, kMid - 10, 41, kMid + 10, 41, kMid + 17, 50);
    cairo_set_line_width(cr, 2.6);
    setColor(cr, c.trim);
    cairo_stroke(cr);
}

// A round-topped hat with a wide brim, turned up at one side.
void brimmedHat(cairo_t* cr, const Costume& c) {
    cairo_new_path(cr);
    cairo_move_to(cr, kMid - 15, 40);
    cairo_curve_to(cr, kMid - 17, 22, kMid - 8, 17, kMid, 17);
    cairo_curve_to(cr, kMid + 8, 17, kMid + 17, 22, kMid + 15, 40);
    cairo_close_path(cr);
    shadedFill(cr, c.lining, kMid - 17, kMid + 17, 1.1);
    cairo_new_path(cr);
    cairo_rectangle(cr, kMid - 15, 33, 30, 5);
    setColor(cr, c.trim);
    cairo_fill(cr);
    // The brim is painted after the crown and the ribbon and covers the lower ends of both. Its
    // right end curls up to y 24.
    cairo_new_path(cr);
    cairo_move_to(cr, kMid - 30, 44);
    cairo_curve_to(cr, kMid - 20, 37, kMid + 14, 36, kMid + 26, 36);
    cairo_curve_to(cr, kMid + 32, 32, kMid + 32, 26, kMid + 28, 24);
    cairo_curve_to(cr, kMid + 34, 34, kMid + 26, 44, kMid + 16, 45);
    cairo_curve_to(cr, kMid, 44, kMid - 18, 46, kMid - 30, 44);
    cairo_close_path(cr);
    shadedFill(cr, c.lining, kMid - 30, kMid + 32, 1.1);
    jewel(cr, kMid + 24, 36, 2.4, c.robe);
}

// --- what the figures hold -------------------------------------------------

void sword(cairo_t* cr, double x) {
    // Only x can be chosen; the heights are fixed. The y of 110 that handFor gives for the sword
    // falls on the grip, which runs from 103 to 119, so the two must move together.
    cairo_new_path(cr);
    cairo_move_to(cr, x - 3, 100);
    cairo_line_to(cr, x - 3, 16);
    cairo_line_to(cr, x, 8);
    cairo_line_to(cr, x + 3, 16);
    cairo_line_to(cr, x + 3, 100);
    cairo_close_path(cr);
    shadedFill(cr, kSilver, x - 3, x + 3, 1);
    cairo_new_path(cr);
    cairo_move_to(cr, x, 18);
    cairo_line_to(cr, x, 96);
    cairo_set_line_width(cr, 0.8);
    setColor(cr, kSilverDark);
    cairo_stroke(cr);
    // The guard starts at 98 to cover the end of the blade at 100, and the pommel, from 117.5,
    // covers the end of the grip.
    cairo_new_path(cr);
    roundedRect(cr, x - 11, 98, 22, 5, 2);
    goldFill(cr, 98, 103, 1);
    cairo_new_path(cr);
    cairo_rectangle(cr, x - 2.5, 103, 5, 16);
    fillAndLine(cr, kWood, 0.9);
    cairo_new_path(cr);
    cairo_arc(cr, x, 121, 3.5, 0, 2 * M_PI);
    goldFill(cr, 117, 125, 0.9);
}

// half is half the thickness. Callers that pass kBoxH as bottom let the shaft run to the lower
// edge of the box.
void shaft(cairo_t* cr, double x, double top, double bottom, Rgb c, double half = 2) {
    cairo_new_path(cr);
    cairo_rectangle(cr, x - half, top, 2 * half, bottom - top);
    shadedFill(cr, c, x - half, x + half, 0.9);
}

// The spike reaches down to y 20 and covers the top of the shaft at 16. The blade points to the
// left and the hook to the right: at the hand's x of 110 the blade extends to 95.
void halberd(cairo_t* cr, double x) {
    shaft(cr, x, 16, kBoxH, kWood);
    cairo_new_path(cr);
    cairo_move_to(cr, x, 2);
    cairo_line_to(cr, x + 4, 14);
    cairo_line_to(cr, x, 20);
    cairo_line_to(cr, x - 4, 14);
    cairo_close_path(cr);
    shadedFill(cr, kSilver, x - 4, x + 4, 0.9);
    cairo_new_path(cr);
    cairo_move_to(cr, x - 1, 20);
    cairo_curve_to(cr, x - 8, 18, x - 14, 22, x - 15, 30);
    cairo_curve_to(cr, x - 10, 34, x - 5, 34, x - 1, 32);
    cairo_close_path(cr);
    shadedFill(cr, kSilver, x - 15, x, 0.9);
    cairo_new_path(cr);
    cairo_move_to(cr, x + 1, 21);
    cairo_line_to(cr, x + 8, 25);
    cairo_line_to(cr, x + 1, 28);
    cairo_close_path(cr);
    shadedFill(cr, kSilver, x, x + 8, 0.9);
}

// A long-handled axe with a broad curved blade facing outwards.
void axe(cairo_t* cr, double x) {
    shaft(cr, x, 10, kBoxH, kWood, 2.2);
    cairo_new_path(cr);
    // The edge bulges to about x + 20, short of its control points at x + 22. With the hand's x of
    // 108 that is 128, still inside the box, which is 130 wide.
    cairo_move_to(cr, x + 1, 14);
    cairo_curve_to(cr, x + 8, 14, x + 12, 8, x + 14, 4);
    cairo_curve_to(cr, x + 22, 14, x + 22, 34, x + 14, 44);
    cairo_curve_to(cr, x + 12, 40, x + 8, 36, x + 1, 36);
    cairo_close_path(cr);
    shadedFill(cr, kSilver, x, x + 22, 1);
    cairo_new_path(cr);
    cairo_move_to(cr, x - 1, 18);
    cairo_line_to(cr, x - 9, 25);
    cairo_line_to(cr, x - 1, 30);
    cairo_close_path(cr);
    shadedFill(cr, kSilver, x - 9, x, 0.9);
    cairo_new_path(cr);
    cairo_move_to(cr, x, 3);
    cairo_line_to(cr, x + 2.5, 11);
    cairo_line_to(cr, x - 2.5, 11);
    cairo_close_path(cr);
    shadedFill(cr, kSilver, x - 3, x + 3, 0.8);
}

// A gold rod under a fleur of three petals.
void sceptre(cairo_t* cr, double x) {
    shaft(cr, x, 26, 122, palette::kGold, 1.8);
    for (double y : {48.0, 76.0}) {
        cairo_new_path(cr);
        roundedRect(cr, x - 3.5, y, 7, 4, 1.5);
        goldFill(cr, y, y + 4, 0.8);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, x, 28);
    cairo_curve_to(cr, x - 5, 22, x - 3, 14, x, 8);
    cairo_curve_to(cr, x + 3, 14, x + 5, 22, x, 28);
    cairo_close_path(cr);
    goldFill(cr, 8, 28, 0.9);
    // side flips the x offsets, so one set of curves gives both outer petals. They overlap the
    // foot of the middle petal, and the jewel covers the place where they meet.
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, 27);
        cairo_curve_to(cr, x + side * 4, 18, x + side * 12, 16, x + side * 10, 26);
        cairo_curve_to(cr, x + side * 9, 22, x + side * 5, 24, x, 30);
        cairo_close_path(cr);
        goldFill(cr, 16, 30, 0.9);
    }
    jewel(cr, x, 31, 2.6, palette::kSuitRed);
}

// A gold orb under a cross, resting on the hand.
void orb(cairo_t* cr, double x, double y) {
    cairo_new_path(cr);
    cairo_arc(cr, x, y, 11, 0, 2 * M_PI);
    // The inner circle sits up and to the left of the centre, which puts the highlight there. The
    // outer radius of 12 goes past the ball's 11, so the rim stops just short of the darkest tone.
    auto g = radialGradient(x - 4, y - 4, 1, x, y, 12);
    addStop(g.get(), 0, palette::kGoldLight);
    addStop(g.get(), 0.6, palette::kGold);
    addStop(g.get(), 1, palette::kGoldDark);
    cairo_set_source(cr, g.get());
    cairo_fill_preserve(cr);
    outline(cr, 1);
    // The second cairo_move_to starts a separate line, so the belt and the upright strap are
    // stroked together without being joined.
    cairo_new_path(cr);
    cairo_move_to(cr, x - 11, y);
    cairo_curve_to(cr, x - 6, y + 3, x + 6, y + 3, x + 11, y);
    cairo_move_to(cr, x, y - 11);
    cairo_line_to(cr, x, y + 1.5);
    cairo_set_line_width(cr, 1.6);
    setColor(cr, palette::kGoldDark);
    cairo_stroke(cr);
    jewel(cr, x - 5, y + 5.5, 1.8, palette::kSuitRed);
    jewel(cr, x + 5, y + 5.5, 1.8, palette::kSuitRed);
    cairo_new_path(cr);
    cairo_rectangle(cr, x - 1.4, y - 21, 2.8, 10);
    cairo_rectangle(cr, x - 4.5, y - 18, 9, 2.8);
    goldFill(cr, y - 21, y - 11, 0.8);
}

// Painted from back to front: stem, leaf, petals, heart. The stem ends at (x + 3, y + 34), the
// point where the hand has to be.
void rose(cairo_t* cr, double x, double y) {
    cairo_new_path(cr);
    cairo_move_to(cr, x + 3, y + 4);
    cairo_curve_to(cr, x + 2, y + 16, x + 4, y + 26, x + 3, y + 34);
    cairo_set_line_width(cr, 2);
    setColor(cr, rgb8(46, 120, 56));
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x + 3, y + 16);
    cairo_curve_to(cr, x - 4, y + 12, x - 9, y + 16, x - 10, y + 20);
    cairo_curve_to(cr, x - 4, y + 21, x, y + 20, x + 3, y + 16);
    fillAndLine(cr, rgb8(72, 150, 70), 0.8);
    // The petals stand 72 degrees apart, the first straight up at (x, y - 4.5). Their radius of
    // 4.2 is less than their distance of 4.5 from the centre, and the heart closes the small gap
    // left there.
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * M_PI / 5 - M_PI / 2;
        cairo_new_path(cr);
        cairo_arc(cr, x + 4.5 * std::cos(a), y + 4.5 * std::sin(a), 4.2, 0, 2 * M_PI);
        fillAndLine(cr, rgb8(214, 40, 60), 0.7);
    }
    cairo_new_path(cr);
    cairo_arc(cr, x, y, 3.4, 0, 2 * M_PI);
    fillAndLine(cr, rgb8(240, 90, 100), 0.7);
}

// An open folding fan held up from the hand, in the costume's colours.
void fan(cairo_t* cr, const Costume& c, double x, double y) {
    // Angles are negative because up is negative y. They run from about -166 to -68 degrees, so
    // the fan opens upwards and leans left; with the pivot at x 26 its tip stays at about x 0.8,
    // inside the box.
    const double r = 26, a0 = -M_PI * 0.92, a1 = -M_PI * 0.38;
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_arc(cr, x, y, r, a0, a1);
    cairo_close_path(cr);
    fillAndLine(cr, palette::kIvory, 1);
    cairo_new_path(cr);
    // The outer arc goes forwards and the inner one backwards, which closes a strip between radii
    // 24 and 17.
    cairo_arc(cr, x, y, r - 2, a0, a1);
    cairo_arc_negative(cr, x, y, r - 9, a1, a0);
    cairo_close_path(cr);
    setColor(cr, c.robe);
    cairo_fill(cr);
    const int ribs = 7;
    cairo_set_line_width(cr, 0.8);
    setColor(cr, kLine);
    // The loop includes i == ribs, so seven folds get eight lines and both straight edges have
    // one.
    for (int i = 0; i <= ribs; ++i) {
        const double a = a0 + (a1 - a0) * i / ribs;
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
        cairo_stroke(cr);
    }
    dot(cr, x, y, 2.2, palette::kGoldDark);
}

// A hand mirror: a silver glass in a gold rim on a short handle.
void mirror(cairo_t* cr, double x, double y) {
    cairo_new_path(cr);
    cairo_rectangle(cr, x - 2, y - 22, 4, 24);
    goldFill(cr, y - 22, y + 2, 0.8);
    // The rim is an ellipse 10 by 13 and the glass below one of 7 by 10, so 3 units of gold show
    // all round. The rim also covers the top of the handle.
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, x, y - 34);
    cairo_scale(cr, 10, 13);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    goldFill(cr, y - 47, y - 21, 1);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, x, y - 34);
    cairo_scale(cr, 7, 10);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    // The gradient is given in plain box units, so it has to be set after the restore; under the
    // scale its points would land elsewhere.
    auto g = linearGradient(x - 7, y - 44, x + 7, y - 24);
    addStop(g.get(), 0, kWhite);
    addStop(g.get(), 0.5, kSilver);
    addStop(g.get(), 1, kSilverDark);
    cairo_set_source(cr, g.get());
    cairo_fill(cr);
}

// A torch: a wooden stick under a tall flame.
void torch(cairo_t* cr, double x) {
    cairo_new_path(cr);
    cairo_move_to(cr, x - 2.5, 124);
    cairo_line_to(cr, x - 3.5, 62);
    cairo_line_to(cr, x + 3.5, 62);
    cairo_line_to(cr, x + 2.5, 124);
    cairo_close_path(cr);
    shadedFill(cr, kWood, x - 3.5, x + 3.5, 0.9);
    cairo_new_path(cr);
    roundedRect(cr, x - 5, 58, 10, 7, 2);
    fillAndLine(cr, kSilverDark, 0.8);
    cairo_new_path(cr);
    cairo_move_to(cr, x - 6, 58);
    cairo_curve_to(cr, x - 12, 46, x - 2, 40, x - 3, 28);
    cairo_curve_to(cr, x + 4, 36, x + 2, 42, x + 5, 44);
    cairo_curve_to(cr, x + 6, 40, x + 8, 38, x + 7, 34);
    cairo_curve_to(cr, x + 14, 44, x + 10, 54, x + 6, 58);
    cairo_close_path(cr);
    setColor(cr, rgb8(240, 110, 30));
    cairo_fill_preserve(cr);
    outline(cr, 0.9);
    // The inner flame stands on the same base line, y 58, as the outer one and has no outline, so
    // it reads as light within it.
    cairo_new_path(cr);
    cairo_move_to(cr, x - 3, 58);
    cairo_curve_to(cr, x - 6, 50, x, 46, x, 40);
    cairo_curve_to(cr, x + 4, 46, x + 8, 52, x + 3, 58);
    cairo_close_path(cr);
    setColor(cr, rgb8(255, 214, 80));
    cairo_fill(cr);
}

// A staff flying a swallow-tailed pennant in ivory with a band of the
// costume's lining.
void pennant(cairo_t* cr, const Costume& c, double x) {
    shaft(cr, x, 6, kBoxH, kWood, 1.8);
    cairo_new_path(cr);
    // The cloth starts at x + 1.5, inside the edge of the staff at x + 1.8, so no gap shows. The
    // notch at x + 26 between the tips at x + 34 makes the swallow tail.
    cairo_move_to(cr, x + 1.5, 10);
    cairo_curve_to(cr, x + 14, 8, x + 24, 14, x + 34, 12);
    cairo_line_to(cr, x + 26, 22);
    cairo_line_to(cr, x + 34, 32);
    cairo_curve_to(cr, x + 24, 34, x + 14, 28, x + 1.5, 30);
    cairo_close_path(cr);
    shadedFill(cr, palette::kIvory, x, x + 34, 1);
    cairo_new_path(cr);
    cairo_move_to(cr, x + 2, 20);
    cairo_curve_to(cr, x + 12, 18, x + 20, 22, x + 27, 21);
    cairo_set_line_width(cr, 2.4);
    setColor(cr, c.lining);
    cairo_stroke(cr);
    dot(cr, x, 5, 2.6, palette::kGold);
}

// A heater shield carried in front, gold lozenges on the costume's colour.
void shield(cairo_t* cr, const Costume& c, double x, double y) {
    // The outline is needed three times, for the fill, the clip and the rim. cairo_clip consumes
    // the path, so it is rebuilt each time.
    auto path = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, x - 15, y - 18);
        cairo_line_to(cr, x + 15, y - 18);
        cairo_curve_to(cr, x + 15, y + 2, x + 8, y + 14, x, y + 22);
        cairo_curve_to(cr, x - 8, y + 14, x - 15, y + 2, x - 15, y - 18);
        cairo_close_path(cr);
    };
    path();
    shadedFill(cr, c.lining, x - 15, x + 15, 1.3);
    // The save and restore confine the clip to the stripe; without them the lozenge and the rim
    // would be clipped too.
    cairo_save(cr);
    path();
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, x - 15, y - 18, 30, 6);
    setColor(cr, c.robe);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    lozenge(cr, x, y + 2, 14, 20);
    goldFill(cr, y - 8, y + 12, 1);
    // The rim comes last, over the stripe's ends, and half of its 2.2 width falls outside the
    // shield.
    path();
    cairo_set_line_width(cr, 2.2);
    setColor(cr, palette::kGold);
    cairo_stroke(cr);
}

}  // namespace

// There is no default case, so a compiler that warns about switches can point out a new enumerator
// with no painter. A value outside the enum draws nothing.
void drawHeadwear(cairo_t* cr, Headwear h, const Costume& c) {
    switch (h) {
        case Headwear::SpikedCrown:
            return spikedCrown(cr, c);
        case Headwear::ArchedCrown:
            return archedCrown(cr, c);
        case Headwear::CrossCrown:
            return crossCrown(cr, c);
        case Headwear::TrefoilCrown:
            return trefoilCrown(cr, c);
        case Headwear::LozengeCrown:
            return lozengeCrown(cr, c);
        case Headwear::Tiara:
            return tiara(cr, c);
        case Headwear::FeatherCap:
            return featherCap(cr, c);
        case Headwear::Beret:
            return beret(cr, c);
        case Headwear::Hood:
            return hood(cr, c);
        case Headwear::BrimmedHat:
            return brimmedHat(cr, c);
    }
}

// The one table of hand positions. Side 1 goes with x from 106 to 110 and side -1 with x from 22
// to 28, so a change of side needs a new x as well.
Hand handFor(Held held) {
    switch (held) {
        case Held::Sword:
            return {1, 108, 110};
        case Held::Sceptre:
            return {1, 108, 104};
        case Held::Axe:
            return {1, 108, 108};
        case Held::Halberd:
            return {1, 110, 110};
        case Held::Mirror:
            return {1, 106, 112};
        case Held::Orb:
            return {-1, 26, 116};
        case Held::Rose:
            return {-1, 25, 112};
        case Held::Fan:
            return {-1, 26, 110};
        case Held::Torch:
            return {-1, 24, 106};
        case Held::Pennant:
            return {-1, 22, 104};
        case Held::Shield:
            return {-1, 28, 100};
    }
    // Reached only by a value with no case above, which then gets the same place as the sword.
    return {1, 108, 110};
}

// Meant to be called twice per figure, once with each value of front. A given thing is drawn in
// just one of the two passes: the long-handled ones and the sword behind, the others in front.
void drawHeld(cairo_t* cr, Held held, const Costume& c, bool front) {
    const Hand h = handFor(held);
    switch (held) {
        case Held::Sword:
            if (!front) sword(cr, h.x);
            break;
        case Held::Sceptre:
            if (!front) sceptre(cr, h.x);
            break;
        case Held::Axe:
            if (!front) axe(cr, h.x);
            break;
        case Held::Halberd:
            if (!front) halberd(cr, h.x);
            break;
        case Held::Torch:
            if (!front) torch(cr, h.x);
            break;
        case Held::Pennant:
            if (!front) pennant(cr, c, h.x);
            break;
        case Held::Mirror:
            if (front) mirror(cr, h.x, h.y);
            break;
        case Held::Orb:
            // The orb's radius is 11, so raising its centre by 14 leaves its lowest point 3 units
            // above the hand's centre.
            if (front) orb(cr, h.x, h.y - 14);
            break;
        case Held::Rose:
            // These numbers come from the hand's place: the stem ends at (22 + 3, 78 + 34) = (25,
            // 112), which is what handFor returns. Change both together.
            if (front) rose(cr, 22, 78);
            break;
        case Held::Fan:
            if (front) fan(cr, c, h.x, h.y);
            break;
        case Held::Shield:
            // The shield's top edge is 18 above its centre and so lies level with the hand at y
            // 100; its point is at y 140.
            if (front) shield(cr, c, h.x + 4, h.y + 18);
            break;
    }
}

}  // namespace assetgen::court
