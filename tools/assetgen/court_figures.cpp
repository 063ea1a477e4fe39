#include "assetgen/court_figures.h"

#include <algorithm>
#include <cmath>

#include "assetgen/palette.h"

namespace assetgen {

namespace {

// The figure is drawn in a box of this size and scaled to the card's; its
// bottom edge lies a little past the card's middle, where the other half
// covers it.
constexpr double kBoxW = 130;
constexpr double kBoxH = 153;
constexpr double kMid = kBoxW / 2;

const Rgb kSkin = rgb8(250, 218, 186);
const Rgb kSkinShade = rgb8(226, 178, 142);
const Rgb kLine = rgb8(52, 36, 30);
const Rgb kSilver = rgb8(206, 212, 222);
const Rgb kSilverDark = rgb8(118, 126, 142);
const Rgb kWood = rgb8(124, 78, 38);
const Rgb kErmine = rgb8(250, 248, 242);

void outline(cairo_t* cr, double width = 1.3) {
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, kLine);
    cairo_stroke(cr);
}

void fillAndLine(cairo_t* cr, Rgb c, double width = 1.3) {
    setColor(cr, c);
    cairo_fill_preserve(cr);
    outline(cr, width);
}

// Fills the current path with a colour lit from the upper left.
void shadedFill(cairo_t* cr, Rgb c, double x0, double x1, double width = 1.3) {
    auto g = linearGradient(x0, 0, x1, 0);
    addStop(g.get(), 0, mix(c, palette::kIvory, 0.28));
    addStop(g.get(), 0.45, c);
    addStop(g.get(), 1, mix(c, kLine, 0.35));
    cairo_set_source(cr, g.get());
    cairo_fill_preserve(cr);
    outline(cr, width);
}

void goldFill(cairo_t* cr, double y0, double y1, double width = 1.2) {
    auto g = linearGradient(0, y0, 0, y1);
    addStop(g.get(), 0, palette::kGoldLight);
    addStop(g.get(), 0.5, palette::kGold);
    addStop(g.get(), 1, palette::kGoldDark);
    cairo_set_source(cr, g.get());
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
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
    dot(cr, x - r * 0.35, y - r * 0.35, r * 0.35, rgb8(255, 255, 255));
}

void jewel(cairo_t* cr, double x, double y, double r, Rgb c) {
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    setColor(cr, c);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 0.8);
    setColor(cr, palette::kGoldDark);
    cairo_stroke(cr);
    dot(cr, x - r * 0.3, y - r * 0.3, r * 0.3, rgb8(255, 255, 255));
}

// --- the body ------------------------------------------------------------

// Shoulders and chest down to the bottom of the box.
void bodyPath(cairo_t* cr) {
    cairo_move_to(cr, 34, kBoxH);
    cairo_curve_to(cr, 26, 128, 20, 104, 38, 95);
    cairo_curve_to(cr, 48, 90, 56, 87, kMid, 87);
    cairo_curve_to(cr, 74, 87, 82, 90, 92, 95);
    cairo_curve_to(cr, 110, 104, 104, 128, 96, kBoxH);
    cairo_close_path(cr);
}

void robe(cairo_t* cr, const Costume& c) {
    cairo_new_path(cr);
    bodyPath(cr);
    shadedFill(cr, c.robe, 20, 110);
    // A band of the trim down the front, as on the old court cards.
    cairo_save(cr);
    cairo_new_path(cr);
    bodyPath(cr);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, kMid - 9, 88, 18, kBoxH - 88);
    setColor(cr, c.trim);
    cairo_fill_preserve(cr);
    outline(cr, 1);
    for (double y = 100; y < kBoxH; y += 11) {
        cairo_new_path(cr);
        cairo_move_to(cr, kMid - 9, y);
        cairo_line_to(cr, kMid + 9, y + 6);
        cairo_set_line_width(cr, 1);
        setColor(cr, c.lining, 0.8);
        cairo_stroke(cr);
    }
    // Sleeves at the sides in the lining colour.
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        const double sx = side < 0 ? 30 : 100;
        cairo_move_to(cr, sx, kBoxH);
        cairo_curve_to(cr, sx - side * 2, 120, sx + side * 4, 104, sx + side * 24, 96);
        cairo_line_to(cr, sx + side * 30, kBoxH);
        cairo_close_path(cr);
        shadedFill(cr, c.lining, sx - 10, sx + 30, 1);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    bodyPath(cr);
    outline(cr, 1.4);
}

// An arm in the lining colour from the shoulder on `side` to the hand at
// (hx, hy), and the hand.
void arm(cairo_t* cr, const Costume& c, int side, double hx, double hy) {
    const double sx = kMid + side * 27, sy = 98;
    auto path = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, sx, sy);
        cairo_curve_to(cr, sx + side * 8, sy + 10, hx - side * 2, hy + 6, hx - side * 4, hy + 2);
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    path();
    cairo_set_line_width(cr, 12.5);
    setColor(cr, kLine);
    cairo_stroke(cr);
    path();
    cairo_set_line_width(cr, 10);
    setColor(cr, c.lining);
    cairo_stroke(cr);
    // A cuff of the trim at the wrist.
    cairo_new_path(cr);
    cairo_arc(cr, hx - side * 3.5, hy + 1.5, 5.6, 0, 2 * M_PI);
    fillAndLine(cr, c.trim, 0.9);
    cairo_new_path(cr);
    cairo_arc(cr, hx, hy, 5.2, 0, 2 * M_PI);
    fillAndLine(cr, kSkin, 1);
}

// The suit's symbol on a round plate on the chest.
void medallion(cairo_t* cr, Suit suit, double cy) {
    cairo_new_path(cr);
    cairo_arc(cr, kMid, cy, 14, 0, 2 * M_PI);
    goldFill(cr, cy - 14, cy + 14, 1);
    cairo_new_path(cr);
    cairo_arc(cr, kMid, cy, 11, 0, 2 * M_PI);
    setColor(cr, palette::kIvory);
    cairo_fill(cr);
    drawSuit(cr, suit, kMid, cy + 0.5, 16);
}

void neck(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_rectangle(cr, kMid - 8, 70, 16, 22);
    setColor(cr, kSkinShade);
    cairo_fill(cr);
}

// --- the head ------------------------------------------------------------

void facePath(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, kMid, 58);
    cairo_scale(cr, 14, 17);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

void face(cairo_t* cr, bool lashes) {
    cairo_new_path(cr);
    facePath(cr);
    auto g = radialGradient(kMid - 4, 52, 2, kMid, 58, 18);
    addStop(g.get(), 0, mix(kSkin, palette::kIvory, 0.4));
    addStop(g.get(), 1, kSkin);
    cairo_set_source(cr, g.get());
    cairo_fill_preserve(cr);
    outline(cr, 1.2);
    // Eyes, brows, nose and mouth, looking a little to the side as court
    // figures do.
    for (int side : {-1, 1}) {
        const double ex = kMid + side * 5.5 + 1;
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, ex, 55);
        cairo_scale(cr, 2.6, 1.7);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, palette::kIvory);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 0.7);
        setColor(cr, kLine);
        cairo_stroke(cr);
        dot(cr, ex + 0.9, 55.2, 1.3, rgb8(40, 52, 80));
        cairo_new_path(cr);
        cairo_move_to(cr, ex - 3, 51.5 - (lashes ? 0.5 : 0));
        cairo_curve_to(cr, ex - 1, 50, ex + 1, 50, ex + 3.2, 51.2);
        cairo_set_line_width(cr, lashes ? 0.9 : 1.3);
        setColor(cr, kLine);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, kMid + 1.5, 56);
    cairo_curve_to(cr, kMid + 3.5, 61, kMid + 3, 63, kMid + 0.5, 63.5);
    cairo_set_line_width(cr, 0.9);
    setColor(cr, kSkinShade);
    cairo_stroke(cr);
    // Cheeks.
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        cairo_arc(cr, kMid + side * 8 + 1, 63, 3.2, 0, 2 * M_PI);
        setColor(cr, rgb8(240, 150, 140), 0.45);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, kMid - 3, 68);
    cairo_curve_to(cr, kMid - 1, 69.6, kMid + 3, 69.6, kMid + 5, 67.8);
    cairo_curve_to(cr, kMid + 3, 71.5, kMid - 1, 71.5, kMid - 3, 68);
    cairo_close_path(cr);
    setColor(cr, rgb8(196, 54, 62));
    cairo_fill(cr);
}

void moustache(cairo_t* cr, Rgb c) {
    cairo_new_path(cr);
    cairo_move_to(cr, kMid + 1, 65.5);
    cairo_curve_to(cr, kMid - 4, 63, kMid - 10, 65.5, kMid - 11, 69.5);
    cairo_curve_to(cr, kMid - 6, 67.5, kMid - 3, 68, kMid + 1, 67.4);
    cairo_curve_to(cr, kMid + 5, 68, kMid + 8, 67.5, kMid + 13, 69.5);
    cairo_curve_to(cr, kMid + 12, 65.5, kMid + 6, 63, kMid + 1, 65.5);
    cairo_close_path(cr);
    fillAndLine(cr, c, 0.8);
}

// The head and what it wears, drawn larger than the body as on old court
// cards, about the neck.
constexpr double kHeadScale = 1.25;
constexpr double kNeckY = 90;

void beginHead(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, kMid, kNeckY + 6);
    cairo_scale(cr, kHeadScale, kHeadScale);
    cairo_translate(cr, -kMid, -kNeckY);
}

void endHead(cairo_t* cr) {
    cairo_restore(cr);
}

// --- the king ------------------------------------------------------------

void kingSword(cairo_t* cr) {
    const double x = 108;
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

void kingBeard(cairo_t* cr) {
    const Rgb hair = rgb8(236, 230, 218);
    // Hair at the temples and a full beard from ear to ear.
    cairo_new_path(cr);
    cairo_move_to(cr, kMid - 15, 46);
    cairo_curve_to(cr, kMid - 19, 58, kMid - 16, 70, kMid - 12, 78);
    cairo_curve_to(cr, kMid - 8, 90, kMid - 2, 96, kMid + 1, 100);
    cairo_curve_to(cr, kMid + 4, 96, kMid + 10, 90, kMid + 14, 78);
    cairo_curve_to(cr, kMid + 18, 70, kMid + 20, 58, kMid + 16, 46);
    cairo_curve_to(cr, kMid + 14, 60, kMid + 12, 70, kMid + 8, 72);
    cairo_curve_to(cr, kMid + 3, 74, kMid - 2, 74, kMid - 7, 72);
    cairo_curve_to(cr, kMid - 11, 70, kMid - 13, 60, kMid - 15, 46);
    cairo_close_path(cr);
    auto g = linearGradient(0, 46, 0, 100);
    addStop(g.get(), 0, hair);
    addStop(g.get(), 1, mix(hair, rgb8(150, 140, 130), 0.5));
    cairo_set_source(cr, g.get());
    cairo_fill_preserve(cr);
    outline(cr, 1.1);
    // Strands.
    cairo_set_line_width(cr, 0.7);
    setColor(cr, rgb8(150, 140, 130));
    for (double dx : {-8.0, -3.0, 2.0, 7.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, kMid + dx, 76);
        cairo_curve_to(cr, kMid + dx * 0.8, 84, kMid + dx * 0.5, 90, kMid + dx * 0.3 + 1, 95);
        cairo_stroke(cr);
    }
}

void kingCrown(cairo_t* cr, const Costume& c) {
    // Velvet cap inside the crown.
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, kMid, 36);
    cairo_scale(cr, 17, 12);
    cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
    cairo_restore(cr);
    cairo_close_path(cr);
    shadedFill(cr, c.lining, kMid - 17, kMid + 17, 1);
    // Five points on a band.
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
    cairo_new_path(cr);
    roundedRect(cr, kMid - 23, 36, 46, 9, 2);
    goldFill(cr, 36, 45);
    for (double x : {-24.0, -7.0, 7.0, 24.0})
        pearl(cr, kMid + x, x == -24 || x == 24 ? 23 : 20, 2.6);
    jewel(cr, kMid - 12, 40.5, 2.6, c.robe);
    jewel(cr, kMid, 40.5, 3.2, palette::kSuitRed);
    jewel(cr, kMid + 12, 40.5, 2.6, c.robe);
}

void ermineCollar(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 24, 100);
    cairo_curve_to(cr, 34, 88, 48, 84, kMid, 86);
    cairo_curve_to(cr, 82, 84, 96, 88, 106, 100);
    cairo_curve_to(cr, 96, 106, 82, 102, kMid, 104);
    cairo_curve_to(cr, 48, 102, 34, 106, 24, 100);
    cairo_close_path(cr);
    fillAndLine(cr, kErmine, 1.1);
    for (double x = 32; x < 100; x += 10) {
        const double y = 95 + 0.002 * (x - kMid) * (x - kMid);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y - 2.5);
        cairo_line_to(cr, x - 1.6, y + 2);
        cairo_line_to(cr, x + 1.6, y + 2);
        cairo_close_path(cr);
        setColor(cr, kLine);
        cairo_fill(cr);
    }
}

void drawKing(cairo_t* cr, Suit suit, const Costume& c) {
    kingSword(cr);
    robe(cr, c);
    ermineCollar(cr);
    medallion(cr, suit, 124);
    neck(cr);
    beginHead(cr);
    face(cr, false);
    kingBeard(cr);
    moustache(cr, rgb8(222, 214, 200));
    kingCrown(cr, c);
    endHead(cr);
    arm(cr, c, 1, 108, 110);
}

// --- the queen -----------------------------------------------------------

void queenHair(cairo_t* cr) {
    const Rgb hair = rgb8(196, 128, 52);
    cairo_new_path(cr);
    cairo_move_to(cr, kMid, 36);
    cairo_curve_to(cr, kMid - 20, 36, kMid - 22, 54, kMid - 21, 66);
    cairo_curve_to(cr, kMid - 20, 78, kMid - 26, 86, kMid - 24, 96);
    cairo_line_to(cr, kMid - 10, 92);
    cairo_curve_to(cr, kMid - 13, 80, kMid - 12, 60, kMid, 46);
    cairo_curve_to(cr, kMid + 12, 60, kMid + 13, 80, kMid + 10, 92);
    cairo_line_to(cr, kMid + 24, 96);
    cairo_curve_to(cr, kMid + 26, 86, kMid + 20, 78, kMid + 21, 66);
    cairo_curve_to(cr, kMid + 22, 54, kMid + 20, 36, kMid, 36);
    cairo_close_path(cr);
    shadedFill(cr, hair, kMid - 24, kMid + 24, 1.1);
    cairo_set_line_width(cr, 0.7);
    setColor(cr, mix(hair, kLine, 0.5));
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        cairo_move_to(cr, kMid + side * 16, 56);
        cairo_curve_to(cr, kMid + side * 17, 70, kMid + side * 20, 80, kMid + side * 18, 92);
        cairo_stroke(cr);
    }
}

void queenVeil(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, kMid - 14, 30);
    cairo_curve_to(cr, kMid - 32, 40, kMid - 34, 80, kMid - 40, 104);
    cairo_line_to(cr, kMid + 40, 104);
    cairo_curve_to(cr, kMid + 34, 80, kMid + 32, 40, kMid + 14, 30);
    cairo_close_path(cr);
    setColor(cr, rgb8(255, 255, 255), 0.75);
    cairo_fill_preserve(cr);
    outline(cr, 0.9);
}

void queenCrown(cairo_t* cr, const Costume& c) {
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, kMid, 36);
    cairo_scale(cr, 14, 11);
    cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
    cairo_restore(cr);
    cairo_close_path(cr);
    shadedFill(cr, c.lining, kMid - 14, kMid + 14, 1);
    // Three rounded arches over a band, a cross of pearls on top.
    cairo_new_path(cr);
    cairo_move_to(cr, kMid - 18, 42);
    cairo_curve_to(cr, kMid - 22, 33, kMid - 16, 27, kMid - 10, 31);
    cairo_curve_to(cr, kMid - 8, 23, kMid + 8, 23, kMid + 10, 31);
    cairo_curve_to(cr, kMid + 16, 27, kMid + 22, 33, kMid + 18, 42);
    cairo_close_path(cr);
    goldFill(cr, 23, 42);
    cairo_new_path(cr);
    roundedRect(cr, kMid - 19, 37, 38, 7, 2);
    goldFill(cr, 37, 44);
    pearl(cr, kMid, 21, 2.8);
    pearl(cr, kMid - 14, 28.5, 2.2);
    pearl(cr, kMid + 14, 28.5, 2.2);
    jewel(cr, kMid, 40.5, 2.8, c.robe);
    jewel(cr, kMid - 11, 40.5, 2, palette::kSuitRed);
    jewel(cr, kMid + 11, 40.5, 2, palette::kSuitRed);
}

void queenRose(cairo_t* cr) {
    const double x = 22, y = 78;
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

void laceCollar(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 38, 96);
    for (int i = 0; i < 9; ++i) {
        const double x0 = 38 + i * 6, x1 = x0 + 6;
        const double y = 96 + 8 * std::sin((i + 0.5) / 9 * M_PI);
        cairo_curve_to(cr, x0, y + 5, x1, y + 5, x1, y);
    }
    cairo_line_to(cr, 92, 96);
    cairo_curve_to(cr, 82, 88, 48, 88, 38, 96);
    cairo_close_path(cr);
    fillAndLine(cr, palette::kIvory, 0.9);
    for (int i = 0; i < 7; ++i) {
        const double t = (i + 1) / 8.0;
        pearl(cr, 44 + t * 42, 99 + 7 * std::sin(t * M_PI), 1.6);
    }
}

void drawQueen(cairo_t* cr, Suit suit, const Costume& c) {
    beginHead(cr);
    queenVeil(cr);
    queenHair(cr);
    endHead(cr);
    robe(cr, c);
    laceCollar(cr);
    medallion(cr, suit, 126);
    neck(cr);
    beginHead(cr);
    face(cr, true);
    queenCrown(cr, c);
    endHead(cr);
    arm(cr, c, -1, 25, 112);
    queenRose(cr);
}

// --- the jack ------------------------------------------------------------

void jackHalberd(cairo_t* cr) {
    const double x = 110;
    cairo_new_path(cr);
    cairo_rectangle(cr, x - 2, 16, 4, kBoxH - 16);
    shadedFill(cr, kWood, x - 2, x + 2, 0.9);
    // Spear point and axe blade.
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

void jackHair(cairo_t* cr) {
    const Rgb hair = rgb8(120, 74, 40);
    cairo_new_path(cr);
    cairo_move_to(cr, kMid - 15, 44);
    cairo_curve_to(cr, kMid - 20, 56, kMid - 20, 70, kMid - 14, 78);
    cairo_curve_to(cr, kMid - 11, 74, kMid - 12, 60, kMid - 9, 48);
    cairo_line_to(cr, kMid + 9, 48);
    cairo_curve_to(cr, kMid + 12, 60, kMid + 11, 74, kMid + 14, 78);
    cairo_curve_to(cr, kMid + 20, 70, kMid + 20, 56, kMid + 15, 44);
    cairo_close_path(cr);
    shadedFill(cr, hair, kMid - 20, kMid + 20, 1);
    // Curls at the ends.
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        cairo_arc(cr, kMid + side * 15, 77, 4, 0, 2 * M_PI);
        fillAndLine(cr, hair, 0.9);
    }
}

void jackCap(cairo_t* cr, const Costume& c) {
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
    cairo_new_path(cr);
    cairo_move_to(cr, kMid - 20, 44);
    cairo_curve_to(cr, kMid - 8, 38, kMid + 8, 38, kMid + 18, 44);
    cairo_line_to(cr, kMid + 18, 48);
    cairo_curve_to(cr, kMid + 8, 42, kMid - 8, 42, kMid - 20, 48);
    cairo_close_path(cr);
    goldFill(cr, 38, 48, 1);
    jewel(cr, kMid + 10, 42, 2.4, c.robe);
}

void jackCollar(cairo_t* cr, const Costume& c) {
    cairo_new_path(cr);
    cairo_move_to(cr, 40, 94);
    cairo_curve_to(cr, 50, 86, 80, 86, 90, 94);
    cairo_line_to(cr, kMid, 108);
    cairo_close_path(cr);
    fillAndLine(cr, c.trim, 1);
    cairo_new_path(cr);
    cairo_move_to(cr, 48, 93);
    cairo_curve_to(cr, 56, 89, 74, 89, 82, 93);
    cairo_line_to(cr, kMid, 102);
    cairo_close_path(cr);
    fillAndLine(cr, palette::kIvory, 0.8);
}

void drawJack(cairo_t* cr, Suit suit, const Costume& c) {
    jackHalberd(cr);
    robe(cr, c);
    neck(cr);
    jackCollar(cr, c);
    medallion(cr, suit, 126);
    beginHead(cr);
    jackHair(cr);
    face(cr, false);
    jackCap(cr, c);
    endHead(cr);
    arm(cr, c, 1, 110, 110);
}

}  // namespace

Costume costumeOf(Suit suit) {
    switch (suit) {
        case Suit::Spades:
            return {rgb8(44, 84, 178), rgb8(30, 30, 38), palette::kGold};
        case Suit::Hearts:
            return {rgb8(204, 36, 52), rgb8(40, 64, 150), palette::kGold};
        case Suit::Clubs:
            return {rgb8(36, 136, 72), rgb8(190, 40, 48), palette::kGold};
        case Suit::Diamonds:
        default:
            return {rgb8(238, 168, 36), rgb8(150, 34, 44), rgb8(110, 30, 40)};
    }
}

void drawCourtFigure(cairo_t* cr, Suit suit, int value, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, w / kBoxW, h / kBoxH);
    const Costume c = costumeOf(suit);
    if (value == 13) drawKing(cr, suit, c);
    if (value == 12) drawQueen(cr, suit, c);
    if (value == 11) drawJack(cr, suit, c);
    cairo_restore(cr);
}

}  // namespace assetgen
