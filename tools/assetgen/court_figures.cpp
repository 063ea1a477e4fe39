/*
 * Draws one half of a court card as layered cairo shapes in a fixed box of drawing units, which
 * drawCourtFigure scales and places in the caller's rectangle. Suit and rank select a Look, while
 * the suit alone selects the costume and robe pattern; drawFigure then paints from back to front,
 * so the order of its calls decides what covers what. Head parts are drawn between beginHead and
 * endHead, which enlarge them about the neck. The path helpers only add to cairo's current path,
 * and filling with an outline uses that path up, so a shape needed again has to be built again.
 */
#include "assetgen/court_figures.h"

#include <algorithm>
#include <cmath>

#include "assetgen/court_paint.h"
#include "assetgen/court_regalia.h"
#include "assetgen/palette.h"

namespace assetgen {

using namespace court;

namespace {

enum class Rank { Jack, Queen, King };
enum class Beard { None, Long, Trimmed, Forked, Pointed };
enum class Collar { Ermine, Chain, Lace, Ruff, Pearls, Pointed, Yoke };
// The pattern down the front of the robe: one a suit.
enum class Pattern { Chevrons, Dots, Checks, Lozenges };

// What sets one court figure apart from the others of its rank.
struct Look {
    // lookOf fills these fields by position, so their order here must match its lists. Fields left
    // off the end keep their defaults: the queen of clubs stops at the collar and so gets no veil.
    Headwear headwear;
    Held held;
    Rgb hair;
    Beard beard = Beard::None;
    bool moustache = false;
    // Has no default but follows fields that do, so each list in lookOf spells out beard and
    // moustache to reach it.
    Collar collar;
    bool veil = false;
    // Read only when veil is true. The queen of hearts leaves it out and so wears white.
    Rgb veilColor = kWhite;
};

const Rgb kWhiteHair = rgb8(236, 230, 218);
const Rgb kBrownHair = rgb8(120, 74, 40);
const Rgb kDarkHair = rgb8(58, 44, 40);
const Rgb kAuburnHair = rgb8(178, 94, 40);
const Rgb kGoldenHair = rgb8(232, 186, 84);
const Rgb kGingerHair = rgb8(204, 110, 46);

// Diamonds shares its branch with default in each inner switch, and Jack does in the outer one, so
// an unexpected value still returns a complete Look.
Look lookOf(Suit suit, Rank rank) {
    switch (rank) {
        case Rank::King:
            switch (suit) {
                case Suit::Spades:
                    return {Headwear::SpikedCrown, Held::Sword, kWhiteHair,
                            Beard::Long,           true,        Collar::Ermine};
                case Suit::Hearts:
                    return {Headwear::CrossCrown, Held::Sceptre, kBrownHair,
                            Beard::Trimmed,       true,          Collar::Ermine};
                case Suit::Clubs:
                    return {Headwear::TrefoilCrown, Held::Orb, kDarkHair,
                            Beard::Forked,          true,      Collar::Chain};
                case Suit::Diamonds:
                default:
                    return {Headwear::LozengeCrown, Held::Axe, kGingerHair,
                            Beard::Pointed,         true,      Collar::Yoke};
            }
        case Rank::Queen:
            switch (suit) {
                case Suit::Spades:
                    return {
                        Headwear::SpikedCrown, Held::Sceptre, kDarkHair,       Beard::None, false,
                        Collar::Lace,          true,          rgb8(40, 40, 52)};
                case Suit::Hearts:
                    return {Headwear::ArchedCrown, Held::Rose, kAuburnHair, Beard::None, false,
                            Collar::Lace,          true};
                case Suit::Clubs:
                    return {Headwear::TrefoilCrown, Held::Fan, kGoldenHair, Beard::None, false,
                            Collar::Pearls};
                case Suit::Diamonds:
                default:
                    return {Headwear::Tiara, Held::Mirror, kBrownHair,
                            Beard::None,     false,        Collar::Ruff};
            }
        case Rank::Jack:
        default:
            switch (suit) {
                case Suit::Spades:
                    return {Headwear::FeatherCap, Held::Halberd, kBrownHair,
                            Beard::None,          false,         Collar::Pointed};
                case Suit::Hearts:
                    return {Headwear::Beret, Held::Torch, kGoldenHair,
                            Beard::None,     true,        Collar::Yoke};
                case Suit::Clubs:
                    return {Headwear::Hood, Held::Pennant, kDarkHair,
                            Beard::None,    false,         Collar::Pointed};
                case Suit::Diamonds:
                default:
                    return {Headwear::BrimmedHat, Held::Shield, kGingerHair,
                            Beard::None,          false,        Collar::Ruff};
            }
    }
}

// Depends on the suit alone, so the jack, queen and king of a suit share one pattern.
Pattern patternOf(Suit suit) {
    switch (suit) {
        case Suit::Spades:
            return Pattern::Chevrons;
        case Suit::Hearts:
            return Pattern::Dots;
        case Suit::Clubs:
            return Pattern::Checks;
        case Suit::Diamonds:
        default:
            return Pattern::Lozenges;
    }
}

// --- the body ------------------------------------------------------------

// Shoulders and chest down to the bottom of the box.
void bodyPath(cairo_t* cr) {
    // Adds the silhouette to the current path without starting a new one or painting; robe uses it
    // in turn to fill, to clip and to outline. The fixed x values mirror about 65 (34 with 96, 38
    // with 92), so moving one side means moving the other.
    cairo_move_to(cr, 34, kBoxH);
    cairo_curve_to(cr, 26, 128, 20, 104, 38, 95);
    cairo_curve_to(cr, 48, 90, 56, 87, kMid, 87);
    cairo_curve_to(cr, 74, 87, 82, 90, 92, 95);
    cairo_curve_to(cr, 110, 104, 104, 128, 96, kBoxH);
    cairo_close_path(cr);
}

// The band of trim down the front of the robe, patterned by the suit.
void frontBand(cairo_t* cr, const Costume& c, Pattern p) {
    const double x0 = kMid - 9, w = 18, top = 88;
    cairo_new_path(cr);
    cairo_rectangle(cr, x0, top, w, kBoxH - top);
    setColor(cr, c.trim);
    cairo_fill_preserve(cr);
    outline(cr, 1);
    cairo_save(cr);
    // outline has stroked the path and so cleared it, which is why the rectangle is built a second
    // time for the clip.
    cairo_rectangle(cr, x0, top, w, kBoxH - top);
    // Narrows the clip that robe has already set to the body, so marks that overrun the band or
    // the waist are cut off. The restore at the end brings back robe's clip for the sleeves.
    cairo_clip(cr);
    cairo_new_path(cr);
    // Applies to the chevrons, checks and lozenges; dot sets a colour of its own.
    setColor(cr, c.lining, 0.85);
    switch (p) {
        case Pattern::Chevrons:
            cairo_set_line_width(cr, 1.6);
            // Each chevron starts with a move, so they are separate pieces of one path and a
            // single stroke after the loop draws them all.
            for (double y = 96; y < kBoxH; y += 9) {
                cairo_move_to(cr, x0, y);
                cairo_line_to(cr, kMid, y + 5);
                cairo_line_to(cr, x0 + w, y);
            }
            cairo_stroke(cr);
            break;
        case Pattern::Dots:
            for (double y = 98; y < kBoxH; y += 8)
                for (double dx : {-4.5, 4.5}) dot(cr, kMid + dx, y, 1.8, c.lining);
            break;
        case Pattern::Checks:
            // Three columns of 6 fill the band's width of 18. A square is added where row plus
            // column is even: row 0 at y = 94 gets columns 0 and 2, row 1 at y = 100 gets column
            // 1.
            for (double y = 94; y < kBoxH; y += 6)
                for (int k = 0; k < 3; ++k)
                    if ((static_cast<int>((y - 94) / 6) + k) % 2 == 0)
                        cairo_rectangle(cr, x0 + k * 6, y, 6, 6);
            cairo_fill(cr);
            break;
        case Pattern::Lozenges:
            // Lozenges 10 high at a spacing of 12 leave gaps of 2: the first covers y 95 to 105
            // and the next starts at 107.
            for (double y = 100; y < kBoxH; y += 12) lozenge(cr, kMid, y, 10, 10);
            cairo_fill(cr);
            break;
    }
    cairo_restore(cr);
}

void robe(cairo_t* cr, const Costume& c, Pattern p) {
    cairo_new_path(cr);
    bodyPath(cr);
    shadedFill(cr, c.robe, 20, 110);
    cairo_save(cr);
    cairo_new_path(cr);
    // The fill has used up the path, so it is laid again as a clip that holds the band and the
    // sleeves inside the silhouette.
    bodyPath(cr);
    cairo_clip(cr);
    frontBand(cr, c, p);
    // Sleeves at the sides in the lining colour.
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        const double sx = side < 0 ? 30 : 100;
        cairo_move_to(cr, sx, kBoxH);
        // Each sleeve is drawn much wider than what shows. The left one runs from x = 30 out to 6
        // at the shoulder and 0 at the waist, and the clip trims it to the body's edge.
        cairo_curve_to(cr, sx - side * 2, 120, sx + side * 4, 104, sx + side * 24, 96);
        cairo_line_to(cr, sx + side * 30, kBoxH);
        cairo_close_path(cr);
        shadedFill(cr, c.lining, sx - 10, sx + 30, 1);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    // The silhouette is outlined last and outside the clip. Inside it, the outer half of the line
    // would be cut away, and drawn earlier it would lie under the sleeves.
    bodyPath(cr);
    outline(cr, 1.4);
}

// An arm in the lining colour from the shoulder on `side` to the hand at
// (hx, hy), and the hand.
void arm(cairo_t* cr, const Costume& c, int side, double hx, double hy) {
    const double sx = kMid + side * 27, sy = 98;
    // A stroke clears the path, so the curve is kept as a lambda and laid once for each of the two
    // strokes.
    auto path = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, sx, sy);
        cairo_curve_to(cr, sx + side * 8, sy + 10, hx - side * 2, hy + 6, hx - side * 4, hy + 2);
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    path();
    // The arm is a thick line, not a filled shape. A dark stroke of 12.5 under a coloured one of
    // 10 leaves an edge of 1.25 on each side.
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
    // The hand comes after the cuff so that it overlaps it; (hx, hy) is the centre of the hand.
    cairo_arc(cr, hx, hy, 5.2, 0, 2 * M_PI);
    fillAndLine(cr, kSkin, 1);
}

// The suit's symbol on a round plate on the chest, clear of the card's
// middle so that the other half's stands whole beside it.
constexpr double kMedallionY = 117;

void medallion(cairo_t* cr, Suit suit) {
    const double cy = kMedallionY;
    cairo_new_path(cr);
    // A gold disc of radius 14 under an ivory one of 11 leaves a gold rim 3 wide. The plate covers
    // y 103 to 131.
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
    // Both ends are meant to be covered. The enlarged face reaches down to about y = 77 and so
    // hides the top at 70, and the collar, drawn next, goes over the base.
    cairo_rectangle(cr, kMid - 8, 70, 16, 22);
    setColor(cr, kSkinShade);
    cairo_fill(cr);
}

// --- collars ---------------------------------------------------------------

void ermineCollar(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 24, 100);
    cairo_curve_to(cr, 34, 88, 48, 84, kMid, 86);
    cairo_curve_to(cr, 82, 84, 96, 88, 106, 100);
    cairo_curve_to(cr, 96, 106, 82, 102, kMid, 104);
    cairo_curve_to(cr, 48, 102, 34, 106, 24, 100);
    cairo_close_path(cr);
    fillAndLine(cr, rgb8(250, 248, 242), 1.1);
    for (double x = 32; x < 100; x += 10) {
        // Sets the seven tails on a shallow curve that follows the fur: y is 95 in the middle, and
        // a tail 33 units to the side sits about 2.2 lower.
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

// A chain of office: heavy gold links across the shoulders.
void chainCollar(cairo_t* cr, const Costume& c) {
    cairo_new_path(cr);
    cairo_move_to(cr, 36, 94);
    cairo_curve_to(cr, 50, 88, 80, 88, 94, 94);
    cairo_line_to(cr, 90, 100);
    cairo_curve_to(cr, 78, 95, 52, 95, 40, 100);
    cairo_close_path(cr);
    fillAndLine(cr, c.lining, 1);
    for (int i = 0; i <= 8; ++i) {
        // Nine links spaced 6.25 apart from x = 40 to 90 hang along half a sine wave: y is 101 at
        // both ends and 110 at the middle link. The medallion is painted later and covers the
        // lowest ones.
        const double t = i / 8.0, x = 40 + t * 50;
        const double y = 101 + 9 * std::sin(t * M_PI);
        cairo_new_path(cr);
        // The circle is scaled into an ellipse while the path is built, and the scale is undone
        // before painting. Stroking under the uneven scale would make the line thicker across than
        // down.
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 3.4, 2.4);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        goldFill(cr, y - 2.4, y + 2.4, 0.8);
    }
}

void laceCollar(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 38, 96);
    for (int i = 0; i < 9; ++i) {
        const double x0 = 38 + i * 6, x1 = x0 + 6;
        // Height at which a scallop ends. The sine takes it from about 97.4 at the first to 104 at
        // the fifth and back, so the nine scallops, each 6 wide from x = 38 to 92, hang lower in
        // the middle.
        const double y = 96 + 8 * std::sin((i + 0.5) / 9 * M_PI);
        cairo_curve_to(cr, x0, y + 5, x1, y + 5, x1, y);
    }
    cairo_line_to(cr, 92, 96);
    cairo_curve_to(cr, 82, 88, 48, 88, 38, 96);
    cairo_close_path(cr);
    fillAndLine(cr, palette::kIvory, 0.9);
    for (int i = 0; i < 7; ++i) {
        // Dividing by 8 with i + 1 leaves out both ends, so the seven pearls run from x = 49.25 to
        // 80.75 and keep off the corners.
        const double t = (i + 1) / 8.0;
        pearl(cr, 44 + t * 42, 99 + 7 * std::sin(t * M_PI), 1.6);
    }
}

// A pleated white ruff all round the neck.
void ruff(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, kMid, 90);
    cairo_scale(cr, 26, 9);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    fillAndLine(cr, kWhite, 1.1);
    cairo_set_line_width(cr, 0.7);
    setColor(cr, kSilverDark);
    for (int i = -5; i <= 5; ++i) {
        const double x = kMid + i * 4.4;
        // Half the ellipse's height at this pleat, from the ellipse equation. The outermost pleat
        // is 22 of 26 units out, giving h of about 4.8, and 0.8 of that keeps the line inside the
        // rim. The max keeps the root from going negative if pleats are added or spread wider.
        const double h = 9 * std::sqrt(std::max(0.0, 1 - (i * 4.4 / 26) * (i * 4.4 / 26)));
        cairo_new_path(cr);
        cairo_move_to(cr, x, 90 - h * 0.8);
        cairo_curve_to(cr, x - 1.5, 90, x + 1.5, 90, x, 90 + h * 0.8);
        cairo_stroke(cr);
    }
}

// Two strands of pearls over a plain neckline.
void pearlCollar(cairo_t* cr, const Costume& c) {
    cairo_new_path(cr);
    cairo_move_to(cr, 40, 94);
    cairo_curve_to(cr, 52, 88, 78, 88, 90, 94);
    cairo_curve_to(cr, 80, 104, 50, 104, 40, 94);
    cairo_close_path(cr);
    fillAndLine(cr, c.lining, 1);
    for (int strand = 0; strand < 2; ++strand) {
        // The loop below includes n, so the strands have 10 and 12 pearls. Both start at (42, 96)
        // and end at (88, 96); the second sags by up to 11 instead of 6 and needs more pearls for
        // its longer curve.
        const int n = 9 + strand * 2;
        for (int i = 0; i <= n; ++i) {
            const double t = static_cast<double>(i) / n;
            pearl(cr, 42 + t * 46, 96 + (6 + strand * 5) * std::sin(t * M_PI), 1.7);
        }
    }
}

void pointedCollar(cairo_t* cr, const Costume& c) {
    cairo_new_path(cr);
    cairo_move_to(cr, 40, 94);
    cairo_curve_to(cr, 50, 86, 80, 86, 90, 94);
    cairo_line_to(cr, kMid, 108);
    cairo_close_path(cr);
    fillAndLine(cr, c.trim, 1);
    // A smaller ivory shape over the first, with its point at 102 instead of 108, leaves the trim
    // showing as a border.
    cairo_new_path(cr);
    cairo_move_to(cr, 48, 93);
    cairo_curve_to(cr, 56, 89, 74, 89, 82, 93);
    cairo_line_to(cr, kMid, 102);
    cairo_close_path(cr);
    fillAndLine(cr, palette::kIvory, 0.8);
}

// A square gold yoke across the chest, studded with jewels.
void yoke(cairo_t* cr, const Costume& c) {
    cairo_new_path(cr);
    cairo_move_to(cr, 36, 96);
    cairo_curve_to(cr, 48, 88, 82, 88, 94, 96);
    cairo_line_to(cr, 88, 104);
    cairo_line_to(cr, 42, 104);
    cairo_close_path(cr);
    goldFill(cr, 88, 104, 1.1);
    // The neckline is not cut out of the gold but painted over it in the neck's colour, so it has
    // to follow the gold fill.
    cairo_new_path(cr);
    cairo_move_to(cr, 50, 93);
    cairo_curve_to(cr, 58, 89, 72, 89, 80, 93);
    cairo_line_to(cr, kMid, 99);
    cairo_close_path(cr);
    fillAndLine(cr, kSkinShade, 0.8);
    // The gap between 54 and 76 leaves the middle free for the neckline's point and the medallion
    // below it.
    for (double x : {44.0, 54.0, 76.0, 86.0}) jewel(cr, x, 100, 1.9, c.lining);
}

// Has no default, so a new Collar value draws nothing until it gets a case here.
void collar(cairo_t* cr, Collar k, const Costume& c) {
    switch (k) {
        case Collar::Ermine:
            return ermineCollar(cr);
        case Collar::Chain:
            return chainCollar(cr, c);
        case Collar::Lace:
            return laceCollar(cr);
        case Collar::Ruff:
            return ruff(cr);
        case Collar::Pearls:
            return pearlCollar(cr, c);
        case Collar::Pointed:
            return pointedCollar(cr, c);
        case Collar::Yoke:
            return yoke(cr, c);
    }
}

// --- the head ------------------------------------------------------------

void facePath(cairo_t* cr) {
    // Adds an ellipse 28 wide and 34 high to the path, covering y 41 to 75. The scale is undone
    // before returning so that it does not distort the caller's outline.
    cairo_save(cr);
    cairo_translate(cr, kMid, 58);
    cairo_scale(cr, 14, 17);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// Despite its name, lashes changes only the brows, making them thinner and raising their left end
// by 0.5; drawFigure sets it for queens.
void face(cairo_t* cr, bool lashes) {
    cairo_new_path(cr);
    facePath(cr);
    // The light centre lies up and to the left of the face's middle, in keeping with shadedFill,
    // which is lightest on the left.
    auto g = radialGradient(kMid - 4, 52, 2, kMid, 58, 18);
    addStop(g.get(), 0, mix(kSkin, palette::kIvory, 0.4));
    addStop(g.get(), 1, kSkin);
    cairo_set_source(cr, g.get());
    cairo_fill_preserve(cr);
    outline(cr, 1.2);
    // Eyes, brows, nose and mouth, looking a little to the side as court
    // figures do.
    for (int side : {-1, 1}) {
        // The extra 1 moves both eyes to the right, to 4.5 left and 6.5 right of the middle, and
        // the pupils sit a further 0.9 over. Cheeks, mouth and moustache lean the same way, so
        // change them together.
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
    // Mirrors about kMid + 1, not kMid, to sit under the shifted features: its tips are at -11 and
    // +13.
    cairo_move_to(cr, kMid + 1, 65.5);
    cairo_curve_to(cr, kMid - 4, 63, kMid - 10, 65.5, kMid - 11, 69.5);
    cairo_curve_to(cr, kMid - 6, 67.5, kMid - 3, 68, kMid + 1, 67.4);
    cairo_curve_to(cr, kMid + 5, 68, kMid + 8, 67.5, kMid + 13, 69.5);
    cairo_curve_to(cr, kMid + 12, 65.5, kMid + 6, 63, kMid + 1, 65.5);
    cairo_close_path(cr);
    fillAndLine(cr, c, 0.8);
}

// Expects the shape as the current path and uses it up. The shading runs downwards from y0 to y1,
// unlike shadedFill's, which runs from left to right.
void hairFill(cairo_t* cr, Rgb hair, double y0, double y1) {
    auto g = linearGradient(0, y0, 0, y1);
    addStop(g.get(), 0, hair);
    addStop(g.get(), 1, mix(hair, kLine, 0.3));
    cairo_set_source(cr, g.get());
    cairo_fill_preserve(cr);
    outline(cr, 1.1);
}

void strands(cairo_t* cr, Rgb hair, double top, double bottom) {
    cairo_set_line_width(cr, 0.7);
    setColor(cr, mix(hair, kLine, 0.5));
    // Each strand starts dx from the middle and ends at 0.4 dx + 0.5, so the outer pair draws in
    // from -7 and 7 to -2.3 and 3.3, following the beard as it narrows.
    for (double dx : {-7.0, -2.5, 2.5, 7.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, kMid + dx, top);
        cairo_curve_to(cr, kMid + dx * 0.9, (top + bottom) / 2, kMid + dx * 0.6, bottom - 4,
                       kMid + dx * 0.4 + 0.5, bottom);
        cairo_stroke(cr);
    }
}

// Hair at the temples and a beard from ear to ear, in one of four cuts.
void beard(cairo_t* cr, Beard b, Rgb hair) {
    // Needed before the switch below, whose default would otherwise give a clean-shaven figure the
    // pointed cut.
    if (b == Beard::None) return;
    cairo_new_path(cr);
    cairo_move_to(cr, kMid - 15, 46);
    cairo_curve_to(cr, kMid - 19, 58, kMid - 16, 70, kMid - 12, 76);
    // Each cut continues the outline from (kMid - 12, 76) and has to end at (kMid + 14, 76), where
    // the shared right side takes over. A cut that ended elsewhere would bend that side out of
    // shape.
    switch (b) {
        case Beard::Long:
            cairo_curve_to(cr, kMid - 8, 90, kMid - 2, 96, kMid + 1, 100);
            cairo_curve_to(cr, kMid + 4, 96, kMid + 10, 90, kMid + 14, 76);
            break;
        case Beard::Trimmed:
            cairo_curve_to(cr, kMid - 8, 83, kMid + 8, 83, kMid + 14, 76);
            break;
        case Beard::Forked:
            cairo_curve_to(cr, kMid - 10, 86, kMid - 8, 92, kMid - 7, 97);
            cairo_curve_to(cr, kMid - 3, 90, kMid - 1, 86, kMid + 1, 84);
            cairo_curve_to(cr, kMid + 3, 86, kMid + 5, 90, kMid + 9, 97);
            cairo_curve_to(cr, kMid + 10, 92, kMid + 12, 86, kMid + 14, 76);
            break;
        case Beard::Pointed:
        default:
            cairo_curve_to(cr, kMid - 7, 82, kMid - 2, 88, kMid + 1, 96);
            cairo_curve_to(cr, kMid + 4, 88, kMid + 9, 82, kMid + 14, 76);
            break;
    }
    cairo_curve_to(cr, kMid + 18, 70, kMid + 20, 58, kMid + 16, 46);
    // The way back follows the inside of the beard, passing below the mouth at y 72 to 74, so that
    // cheeks and lips stay uncovered.
    cairo_curve_to(cr, kMid + 14, 60, kMid + 12, 70, kMid + 8, 72);
    cairo_curve_to(cr, kMid + 3, 74, kMid - 2, 74, kMid - 7, 72);
    cairo_curve_to(cr, kMid - 11, 70, kMid - 13, 60, kMid - 15, 46);
    cairo_close_path(cr);
    hairFill(cr, hair, 46, 100);
    if (b == Beard::Long) strands(cr, hair, 76, 95);
}

// A queen's hair, falling to her shoulders.
void longHair(cairo_t* cr, Rgb hair) {
    cairo_new_path(cr);
    // One closed shape, with an inner edge rising to (kMid, 46) behind the face. drawFigure paints
    // it before the robe, which therefore covers the ends at the shoulders.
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

// Hair put up in a round bun at each side of the head.
void bunHair(cairo_t* cr, Rgb hair) {
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        // The bun reaches from 10 to 26 units off the middle. The face is about 14 wide to each
        // side there and is drawn later, so it hides the inner part.
        cairo_arc(cr, kMid + side * 18, 56, 8, 0, 2 * M_PI);
        shadedFill(cr, hair, kMid + side * 18 - 8, kMid + side * 18 + 8, 1);
        cairo_new_path(cr);
        cairo_arc(cr, kMid + side * 18, 56, 4, 0, 2 * M_PI);
        cairo_set_line_width(cr, 0.7);
        setColor(cr, mix(hair, kLine, 0.5));
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, kMid - 16, 56);
    cairo_curve_to(cr, kMid - 18, 38, kMid + 18, 38, kMid + 16, 56);
    cairo_curve_to(cr, kMid + 10, 46, kMid - 10, 46, kMid - 16, 56);
    cairo_close_path(cr);
    shadedFill(cr, hair, kMid - 18, kMid + 18, 1);
}

// A jack's hair, cut to the jaw with a curl at each end.
void bobHair(cairo_t* cr, Rgb hair) {
    cairo_new_path(cr);
    cairo_move_to(cr, kMid - 15, 44);
    cairo_curve_to(cr, kMid - 20, 56, kMid - 20, 70, kMid - 14, 78);
    cairo_curve_to(cr, kMid - 11, 74, kMid - 12, 60, kMid - 9, 48);
    cairo_line_to(cr, kMid + 9, 48);
    cairo_curve_to(cr, kMid + 12, 60, kMid + 11, 74, kMid + 14, 78);
    cairo_curve_to(cr, kMid + 20, 70, kMid + 20, 56, kMid + 15, 44);
    cairo_close_path(cr);
    shadedFill(cr, hair, kMid - 20, kMid + 20, 1);
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        // The curls are drawn after the main shape so that they cover its pointed ends at y = 78.
        cairo_arc(cr, kMid + side * 15, 77, 4, 0, 2 * M_PI);
        fillAndLine(cr, hair, 0.9);
    }
}

void veil(cairo_t* cr, Rgb c) {
    cairo_new_path(cr);
    cairo_move_to(cr, kMid - 14, 30);
    cairo_curve_to(cr, kMid - 32, 40, kMid - 34, 80, kMid - 40, 104);
    cairo_line_to(cr, kMid + 40, 104);
    cairo_curve_to(cr, kMid + 34, 80, kMid + 32, 40, kMid + 14, 30);
    cairo_close_path(cr);
    // Partly see-through, so what is already on the card shows faintly. The veil has to be the
    // first layer, since anything painted before it would be tinted.
    setColor(cr, c, 0.75);
    cairo_fill_preserve(cr);
    outline(cr, 0.9);
}

// The head and what it wears, drawn larger than the body as on old court
// cards, about the neck.
constexpr double kHeadScale = 1.25;
constexpr double kNeckY = 90;

// Must be paired with endHead, which undoes the save. A point at height y lands at 96 + 1.25 (y -
// 90): the chin at 75 goes to 77.25 and the tip of the long beard at 100 to 108.5. Line widths
// grow by the same factor, so 1.2 becomes 1.5.
void beginHead(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, kMid, kNeckY + 6);
    cairo_scale(cr, kHeadScale, kHeadScale);
    cairo_translate(cr, -kMid, -kNeckY);
}

void endHead(cairo_t* cr) {
    cairo_restore(cr);
}

// --- the whole figure --------------------------------------------------------

void drawFigure(cairo_t* cr, Suit suit, Rank rank) {
    const Costume c = costumeOf(suit);
    const Look look = lookOf(suit, rank);
    const Hand hand = handFor(look.held);
    const bool queen = rank == Rank::Queen;
    if (look.veil) {
        beginHead(cr);
        veil(cr, look.veilColor);
        endHead(cr);
    }
    // The crown stands in for a choice of hairstyle: only the queen of clubs has the trefoil one,
    // and she gets buns further down. Giving another queen that crown would change her hair too.
    if (queen && look.headwear != Headwear::TrefoilCrown) {
        beginHead(cr);
        longHair(cr, look.hair);
        endHead(cr);
    }
    // Called twice with a different last argument. What this call paints ends up behind the robe,
    // while the call at the end paints over the arm and hand.
    drawHeld(cr, look.held, c, false);
    robe(cr, c, patternOf(suit));
    neck(cr);
    collar(cr, look.collar, c);
    // After the collar, so the plate lies on top of it, and before the head, so a long beard can
    // hang over the plate's upper edge.
    medallion(cr, suit);
    beginHead(cr);
    // Hair goes under the face, which covers its inner edges. The jack of clubs wears a hood and
    // gets none.
    if (rank == Rank::Jack && look.headwear != Headwear::Hood) bobHair(cr, look.hair);
    if (queen && look.headwear == Headwear::TrefoilCrown) bunHair(cr, look.hair);
    face(cr, queen);
    beard(cr, look.beard, look.hair);
    // Painted over the beard and mixed slightly towards the line colour, so that it does not blend
    // into a beard of the same hair.
    if (look.moustache) moustache(cr, mix(look.hair, kLine, 0.1));
    drawHeadwear(cr, look.headwear, c);
    endHead(cr);
    // Drawn after endHead because the hand's position is in plain box units; under the head's
    // scale the arm would miss it.
    arm(cr, c, hand.side, hand.x, hand.y);
    drawHeld(cr, look.held, c, true);
}

}  // namespace

// The values are robe, lining and trim in that order. The robe of diamonds is itself golden, so
// its trim is a dark red where the other suits use gold.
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
    // A margin above, so that crowns, plumes and blades stand whole inside
    // the frame.
    constexpr double kTop = 7;
    // One factor for both directions keeps the proportions. The margin of 7 is in the caller's
    // units and is taken off first, so h has to be greater than 7; a scale of zero puts the cairo
    // context into an error state.
    const double k = std::min(w / kBoxW, (h - kTop) / kBoxH);
    // Centred across but set against the top. When height is the tighter limit the bust ends
    // exactly at y + h; when width is, it ends higher.
    cairo_translate(cr, x + (w - kBoxW * k) / 2, y + kTop);
    cairo_scale(cr, k, k);
    const Rank rank = value == 13 ? Rank::King : value == 12 ? Rank::Queen : Rank::Jack;
    // The line above turns any value but 12 and 13 into a jack, so this check is what keeps a 10,
    // say, from being drawn as one.
    if (value >= 11 && value <= 13) drawFigure(cr, suit, rank);
    cairo_restore(cr);
}

}  // namespace assetgen
