/*
 * Draws the card backs and queues one job for each. A job ends in makeBack, which takes a blank
 * ivory card, picks a pattern by its code, adds the edge line and saves the picture. The patterns
 * share one inset field, so the ivory stays visible as a margin around it. Drawing runs from back
 * to front: field, clipped pattern, then border and emblem, with the clip dropped before the parts
 * that must not be cut by it.
 */
#include "assetgen/card_backs.h"

#include <cmath>
#include <string>
#include <vector>

#include "assetgen/card_frame.h"
#include "assetgen/palette.h"
#include "assetgen/random.h"
#include "assetgen/suit_shapes.h"
#include "assetgen/text.h"

namespace assetgen {

namespace {

constexpr double kInset = 13;
// With 13 taken off both sides, the field is 224 by 324 on a card of 250 by 350.
constexpr double kFieldW = kCardWidth - 2 * kInset;
constexpr double kFieldH = kCardHeight - 2 * kInset;
constexpr double kCx = kCardWidth / 2.0, kCy = kCardHeight / 2.0;

void fieldPath(cairo_t* cr) {
    roundedRect(cr, kInset, kInset, kFieldW, kFieldH, 9);
}

void fillField(cairo_t* cr, Rgb top, Rgb bottom) {
    fieldPath(cr);
    // The gradient runs over the field's height, not the card's, so both end colours are reached
    // inside the visible area.
    auto g = linearGradient(0, kInset, 0, kInset + kFieldH);
    addStop(g.get(), 0, top);
    addStop(g.get(), 1, bottom);
    cairo_set_source(cr, g.get());
    cairo_fill(cr);
}

void fieldBorder(cairo_t* cr, Rgb line, double alpha) {
    // Lies 6 inside the field, 19 from the card's edge, and leaves the colour set to the line's.
    roundedRect(cr, kInset + 6, kInset + 6, kFieldW - 12, kFieldH - 12, 6);
    cairo_set_line_width(cr, 1.6);
    setColor(cr, line, alpha);
    cairo_stroke(cr);
}

// An eight-petalled rosette inside a ringed medallion.
void medallion(cairo_t* cr, Rgb base, Rgb light, double r) {
    cairo_arc(cr, kCx, kCy, r, 0, 2 * M_PI);
    setColor(cr, base);
    // Keeps the circle in the path so that the ring below can stroke the same outline.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    setColor(cr, light);
    cairo_stroke(cr);
    cairo_arc(cr, kCx, kCy, r - 6, 0, 2 * M_PI);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    for (int i = 0; i < 8; ++i) {
        // Cairo transforms points as they are added, and save/restore does not cover the path. The
        // turned petals therefore gather in one path that outlives the restores.
        cairo_save(cr);
        cairo_translate(cr, kCx, kCy);
        cairo_rotate(cr, i * M_PI / 4);
        cairo_move_to(cr, 0, 0);
        // The petal's tip is at 0.78 r: for r = 46 that is about 36, short of the inner ring at
        // 40.
        cairo_curve_to(cr, r * 0.3, -r * 0.25, r * 0.3, -r * 0.62, 0, -r * 0.78);
        cairo_curve_to(cr, -r * 0.3, -r * 0.62, -r * 0.3, -r * 0.25, 0, 0);
        cairo_restore(cr);
    }
    setColor(cr, light, 0.9);
    // One fill for the whole rosette. The petals wind the same way, so where neighbours overlap
    // they merge instead of showing a denser patch of the 0.9 alpha.
    cairo_fill(cr);
    cairo_arc(cr, kCx, kCy, r * 0.16, 0, 2 * M_PI);
    setColor(cr, base);
    cairo_fill(cr);
}

void redBack(cairo_t* cr) {
    const Rgb base = rgb8(168, 22, 38), light = rgb8(255, 196, 196);
    fillField(cr, rgb8(190, 32, 48), rgb8(140, 14, 30));
    // The clip holds the pattern inside the field; the matching restore lifts it before the border
    // and medallion are drawn.
    cairo_save(cr);
    fieldPath(cr);
    cairo_clip(cr);
    // Diamond lattice with dots where the lines cross.
    const double s = 15;
    cairo_set_line_width(cr, 1);
    setColor(cr, light, 0.45);
    // Lines lean 262.5 sideways over the card's height, so the starts must reach far past both
    // sides. The first right-leaning line, from -350, ends at -87.5; the last left-leaning ones
    // still end right of the card. A narrower range would leave bare corners.
    for (double d = -kCardHeight; d < kCardWidth + kCardHeight; d += s) {
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d + kCardHeight * 0.75, kCardHeight);
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d - kCardHeight * 0.75, kCardHeight);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    fieldBorder(cr, light, 0.9);
    medallion(cr, base, light, 46);
}

void blueBack(cairo_t* cr) {
    const Rgb base = rgb8(26, 58, 138), light = rgb8(196, 218, 255);
    fillField(cr, rgb8(36, 74, 160), rgb8(20, 44, 112));
    cairo_save(cr);
    fieldPath(cr);
    cairo_clip(cr);
    // Overlapping scallops of concentric arcs, row by row.
    const double r = 18;
    // Rows are 9 apart but the scallops are 18 high, so a row covers the lower half of the one
    // above. Drawing from top to bottom is what makes them overlap like scales.
    for (int row = 0; row * r * 0.5 < kCardHeight + 2 * r; ++row) {
        double y = row * r * 0.5;
        // Odd rows move by 18, half the 36 between neighbours, which puts a scallop under the gap
        // between two above.
        double off = (row % 2) * r;
        for (double x = -r + off; x < kCardWidth + 2 * r; x += 2 * r) {
            // Goes from the largest arc inwards, with radii 18, 13.5, 9 and 4.5. The filled one
            // has to come first or it would hide the others.
            for (int k = 4; k >= 1; --k) {
                cairo_arc(cr, x, y, r * k / 4.0, M_PI, 2 * M_PI);
                cairo_close_path(cr);
                if (k == 4) {
                    auto g = linearGradient(0, y - r, 0, y);
                    addStop(g.get(), 0, rgb8(44, 86, 176));
                    addStop(g.get(), 1, rgb8(24, 50, 124));
                    cairo_set_source(cr, g.get());
                    cairo_fill_preserve(cr);
                }
                cairo_set_line_width(cr, 1);
                setColor(cr, light, 0.55);
                // Drops the closed shape so that the curve alone is stroked, without a straight
                // line along its base.
                cairo_new_path(cr);
                cairo_arc(cr, x, y, r * k / 4.0, M_PI, 2 * M_PI);
                cairo_stroke(cr);
            }
        }
    }
    cairo_restore(cr);
    fieldBorder(cr, light, 0.9);
    medallion(cr, base, light, 46);
}

void logoBack(cairo_t* cr) {
    fieldPath(cr);
    auto g = radialGradient(kCx, kCy, 10, kCx, kCy, kCardHeight * 0.6);
    addStop(g.get(), 0, palette::kFeltLight);
    addStop(g.get(), 0.6, palette::kFelt);
    addStop(g.get(), 1, palette::kFeltDark);
    cairo_set_source(cr, g.get());
    cairo_fill(cr);
    // Fine felt grain.
    cairo_save(cr);
    fieldPath(cr);
    cairo_clip(cr);
    // A fixed seed, so the grain does not depend on the run or on the other cards.
    Rng rng(31);
    for (int i = 0; i < 1800; ++i) {
        double x = rng.range(0, kCardWidth), y = rng.range(0, kCardHeight);
        // Half a turn is enough, as a stroke looks the same from either end.
        double a = rng.range(0, M_PI);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 3 * std::cos(a), y + 3 * std::sin(a));
    }
    cairo_set_line_width(cr, 0.6);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.05);
    // The strokes are one path, so the faint white does not build up where they cross.
    cairo_stroke(cr);
    cairo_restore(cr);
    // The field is the felt's own green, so a gold band with a dark line
    // inside it rims the field: the card reads as a card on the board, not
    // as a window onto the felt beneath.
    cairo_save(cr);
    fieldPath(cr);
    cairo_clip(cr);
    // cairo_clip used up the first outline, so it is added again for the stroke.
    fieldPath(cr);
    // The line is centred on the field's edge and the clip removes its outer half, leaving a gold
    // band 7 wide. The dark line below then sits on that band's inner rim.
    cairo_set_line_width(cr, 14);
    setColor(cr, palette::kGold);
    cairo_stroke(cr);
    roundedRect(cr, kInset + 7, kInset + 7, kFieldW - 14, kFieldH - 14, 4);
    cairo_set_line_width(cr, 2);
    setColor(cr, palette::kGoldDark);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Double gold frame with suit pips in the corners.
    roundedRect(cr, kInset + 11, kInset + 11, kFieldW - 22, kFieldH - 22, 6);
    cairo_set_line_width(cr, 2.5);
    setColor(cr, palette::kGold);
    cairo_stroke(cr);
    roundedRect(cr, kInset + 16, kInset + 16, kFieldW - 32, kFieldH - 32, 4);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    const Suit suits[] = {Suit::Spades, Suit::Hearts, Suit::Clubs, Suit::Diamonds};
    // The three arrays run in parallel: top left, top right, bottom left, bottom right. The pips
    // sit 43 from the card's edges, and i >= 2 picks out the bottom pair.
    const double cx[] = {kInset + 30, kCardWidth - kInset - 30, kInset + 30,
                         kCardWidth - kInset - 30};
    const double cy[] = {kInset + 30, kInset + 30, kCardHeight - kInset - 30,
                         kCardHeight - kInset - 30};
    for (int i = 0; i < 4; ++i) {
        cairo_new_path(cr);
        suitPath(cr, suits[i], cx[i], cy[i], 18, i >= 2);
        setColor(cr, palette::kGold);
        cairo_fill(cr);
    }
    // The emblem: a gold coin with a Q.
    auto coin = radialGradient(kCx - 18, kCy - 26, 6, kCx, kCy - 10, 64);
    addStop(coin.get(), 0, palette::kGoldLight);
    addStop(coin.get(), 0.7, palette::kGold);
    addStop(coin.get(), 1, palette::kGoldDark);
    cairo_arc(cr, kCx, kCy - 14, 58, 0, 2 * M_PI);
    cairo_set_source(cr, coin.get());
    cairo_fill(cr);
    cairo_arc(cr, kCx, kCy - 14, 50, 0, 2 * M_PI);
    cairo_set_line_width(cr, 1.5);
    setColor(cr, palette::kGoldDark, 0.8);
    cairo_stroke(cr);
    setColor(cr, palette::kFeltDark);
    drawTextCentered(cr, Face::SerifBold, 74, "Q", kCx, kCy - 10);
    setColor(cr, palette::kGoldLight);
    drawTextCentered(cr, Face::SerifBold, 22, "QUORRIN", kCx, kCy + 72);
}

void emojiBack(cairo_t* cr, const std::vector<std::string>& pictures, Rgb top, Rgb bottom, Rgb line,
               std::uint64_t seed) {
    fillField(cr, top, bottom);
    cairo_save(cr);
    fieldPath(cr);
    cairo_clip(cr);
    Rng rng(seed);
    const double step = 46;
    int k = 0;
    // Rows are 36.8 apart and go on past the card's lower edge, so that no bare strip is left; the
    // clip trims the excess.
    for (int row = 0; row * step * 0.8 < kCardHeight + step; ++row) {
        double y = kInset + 8 + row * step * 0.8;
        double off = (row % 2) * step / 2;
        // Even rows start at x = -4 and odd ones at 19, which staggers the pictures by half a
        // step.
        for (double x = kInset + 6 + off - step / 2; x < kCardWidth + step; x += step) {
            cairo_save(cr);
            cairo_translate(cr, x, y);
            // Tilts by up to about 26 degrees either way. The angles are drawn in grid order, so a
            // change to the grid also changes the tilts that follow.
            cairo_rotate(cr, rng.range(-0.45, 0.45));
            // The counter runs on across rows: with 7 pictures to a row and 10 in the list, the
            // second row starts at the eighth. The list must not be empty, since its size is the
            // divisor.
            drawEmoji(cr, pictures[static_cast<size_t>(k++ % static_cast<int>(pictures.size()))], 0,
                      0, 32);
            cairo_restore(cr);
        }
    }
    cairo_restore(cr);
    fieldBorder(cr, line, 0.95);
}

void makeBack(const std::filesystem::path& path, int code) {
    Canvas card = newCard(palette::kIvory, rgb8(244, 240, 230));
    cairo_t* cr = card.cr();
    switch (code) {
        case 1:
            redBack(cr);
            break;
        case 2:
            blueBack(cr);
            break;
        case 3:
            logoBack(cr);
            break;
        case 4:
            emojiBack(cr,
                      {"\U0001F9F8", "\U0001FA80", "\U0001F3B2", "\U0001FA81", "\U0001F682",
                       "\U0001F388", "\U0001F9E9", "\U0001F680", "\U0001FA86", "\U0001F3A8"},
                      rgb8(255, 226, 130), rgb8(255, 178, 96), rgb8(255, 255, 255), 4);
            break;
        // Code 6 arrives here, as would a code that has no case of its own.
        default:
            emojiBack(cr,
                      {"\U0001F34E", "\U0001F34B", "\U0001F347", "\U0001F353", "\U0001F34A",
                       "\U0001F349", "\U0001F352", "\U0001F350", "\U0001F34D", "\U0001F95D"},
                      rgb8(214, 246, 206), rgb8(150, 214, 150), rgb8(255, 255, 255), 6);
            break;
    }
    // Has to follow the pattern, so that the edge line lies on top of it.
    finishCard(card);
    card.savePng(path);
}

}  // namespace

void addCardBackJobs(JobList& jobs) {
    // The loop below repeats this list, so a new code belongs in both and in makeBack.
    for (int code : {1, 2, 3, 4, 6}) {
        std::string rel = "cardsBack/cardBack" + std::to_string(code) + ".png";
        jobs.showOnSheet({"Card backs (cardsBack)", rel, 90, 126});
        // The job holds its own path and code, so it does not depend on this loop's variables.
        jobs.add(rel, [path = jobs.asset(rel), code] { makeBack(path, code); });
    }
    // The same backs at full size, to judge the patterns.
    for (int code : {1, 2, 3, 4, 6}) {
        // Adds a second sheet entry for a picture already queued above, without a second job.
        jobs.showOnSheet({"Card backs (cardsBack)",
                          "cardsBack/cardBack" + std::to_string(code) + ".png", 140, 196});
    }
}

}  // namespace assetgen
