/*
 * Draws the classic deck, one job per suit and value. makeCard sends the ace, the pip cards and
 * the court cards to their own painters, then adds the corner index twice, the second time with
 * the page turned half round. The court panel relies on the same half turn, so its ground, lattice
 * and slanting cut are laid out to match themselves when turned about the card's centre. Later
 * drawing covers earlier drawing, which is why indexes and frames come after the pictures.
 */
#include "assetgen/cards_classic.h"

#include <cmath>
#include <string>
#include <vector>

#include "assetgen/card_frame.h"
#include "assetgen/court_figures.h"
#include "assetgen/palette.h"
#include "assetgen/suit_shapes.h"
#include "assetgen/text.h"

namespace assetgen {

namespace {

constexpr double kCx = kCardWidth / 2.0;
constexpr double kCy = kCardHeight / 2.0;

std::string rankText(int value) {
    switch (value) {
        case 1:
            return "A";
        case 11:
            return "J";
        case 12:
            return "Q";
        case 13:
            return "K";
        default:
            return std::to_string(value);
    }
}

// Everything in the top-left corner; the caller rotates for the other one.
void drawIndex(cairo_t* cr, Suit suit, int value) {
    const std::string rank = rankText(value);
    const double size = 50;
    setColor(cr, suitColor(suit));
    InkSize ink = measureText(cr, Face::SerifBold, size, rank);
    const double maxWidth = 44;
    cairo_save(cr);
    cairo_translate(cr, 30, 38);
    // Squeezes a wide rank sideways and keeps its height: ink 55 wide is scaled by 0.8 to fit 44.
    // The origin is already at the rank's centre, so it stays in place.
    if (ink.width > maxWidth) cairo_scale(cr, maxWidth / ink.width, 1);
    drawTextCentered(cr, Face::SerifBold, size, rank, 0, 0);
    // Ends the squeeze before the small pip is drawn, which would otherwise be narrowed too.
    cairo_restore(cr);
    drawSuit(cr, suit, 30, 88, 34);
}

// Pip centres for values 2..10, in the layout of real cards.
struct Pip {
    double x, y;
};
std::vector<Pip> pipLayout(int value) {
    // The columns are at x = 88, 125 and 162.
    const double l = 88, c = kCx, r = kCardWidth - 88;
    const double top = 66, bottom = kCardHeight - 66, mid = kCy;
    // A third of the height from 66 to 284, about 72.7, so that 9 and 10 get four even rows in the
    // outer columns.
    const double step = (bottom - top) / 3;
    std::vector<Pip> p;
    auto pairAt = [&](double y) {
        p.push_back({l, y});
        p.push_back({r, y});
    };
    switch (value) {
        case 2:
            p = {{c, top}, {c, bottom}};
            break;
        case 3:
            p = {{c, top}, {c, mid}, {c, bottom}};
            break;
        case 4:
            pairAt(top);
            pairAt(bottom);
            break;
        case 5:
            pairAt(top);
            pairAt(bottom);
            p.push_back({c, mid});
            break;
        case 6:
            pairAt(top);
            pairAt(mid);
            pairAt(bottom);
            break;
        case 7:
            pairAt(top);
            pairAt(mid);
            pairAt(bottom);
            // The extra pip sits halfway between the first two rows, at y = 120.5.
            p.push_back({c, (top + mid) / 2});
            break;
        case 8:
            pairAt(top);
            pairAt(mid);
            pairAt(bottom);
            p.push_back({c, (top + mid) / 2});
            p.push_back({c, (mid + bottom) / 2});
            break;
        case 9:
            for (int i = 0; i < 4; ++i) pairAt(top + i * step);
            p.push_back({c, mid});
            break;
        case 10:
            for (int i = 0; i < 4; ++i) pairAt(top + i * step);
            // Half a step puts the centre pips midway between the outer rows, at about 102.3 and
            // 247.7.
            p.push_back({c, top + step / 2});
            p.push_back({c, bottom - step / 2});
            break;
        // Aces and court cards have no layout here and would get an empty list; makeCard paints
        // them elsewhere.
        default:
            break;
    }
    return p;
}

void drawPips(cairo_t* cr, Suit suit, int value) {
    // Four rows stand closer together than three, so 9 and 10 take smaller pips.
    const double size = value >= 9 ? 46 : 50;
    for (const Pip& pip : pipLayout(value)) {
        // The flag marks pips in the lower half. The margin of 1 keeps the middle row, which lies
        // at kCy itself, out of it.
        drawSuit(cr, suit, pip.x, pip.y, size, pip.y > kCy + 1);
    }
}

void drawAce(cairo_t* cr, Suit suit) {
    Rgb col = suitColor(suit);
    // A fine double ring behind the big pip.
    cairo_set_line_width(cr, 1.6);
    setColor(cr, palette::kGold, 0.9);
    cairo_arc(cr, kCx, kCy, 74, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 0.8);
    setColor(cr, col, 0.45);
    cairo_arc(cr, kCx, kCy, 80, 0, 2 * M_PI);
    cairo_stroke(cr);
    for (int i = 0; i < 24; ++i) {
        // Beads every 15 degrees, at radius 77, midway between the rings at 74 and 80. With a
        // radius of 1.8 they touch neither line.
        double a = i * M_PI / 12;
        setColor(cr, palette::kGold, 0.9);
        cairo_arc(cr, kCx + 77 * std::cos(a), kCy + 77 * std::sin(a), 1.8, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    drawSuit(cr, suit, kCx, kCy, 110);
}

// --- court cards -------------------------------------------------------------

constexpr double kFrameX = 58, kFrameY = 30;
// The panel is 134 by 290, centred on the card, as the half turn requires.
constexpr double kFrameW = kCardWidth - 2 * kFrameX, kFrameH = kCardHeight - 2 * kFrameY;

void drawCourt(cairo_t* cr, Suit suit, int value) {
    const Rgb col = suitColor(suit);
    // Panel: warm parchment with a faint lattice in the suit colour.
    roundedRect(cr, kFrameX, kFrameY, kFrameW, kFrameH, 6);
    cairo_save(cr);
    // Keeps the rectangle in the path so that the gradient below can fill it. The clip lasts until
    // the outer restore.
    cairo_clip_preserve(cr);
    // Behind the figure a pale ground in the hue of the suit's costume.
    const Rgb ground = mix(costumeOf(suit).robe, palette::kIvory, 0.7);
    auto g = linearGradient(0, kFrameY, 0, kFrameY + kFrameH);
    // The first and last stops match, so the ground looks the same upside down.
    addStop(g.get(), 0, mix(ground, palette::kIvory, 0.5));
    addStop(g.get(), 0.5, ground);
    addStop(g.get(), 1, mix(ground, palette::kIvory, 0.5));
    cairo_set_source(cr, g.get());
    cairo_fill(cr);
    // A lattice with lines through the centre, so that it too is the same
    // turned about it.
    cairo_set_line_width(cr, 0.8);
    setColor(cr, col, 0.10);
    for (int k = -50; k <= 50; ++k) {
        // With k = 0 both lines pass through the centre. A half turn takes k to -k, and the range
        // is symmetric, so the lattice lands on itself. Offsets up to 600 reach well beyond the
        // panel in both directions.
        const double sum = kCx + kCy + 12.0 * k, diff = kCx - kCy + 12.0 * k;  // x + y, x - y
        cairo_move_to(cr, sum, 0);
        cairo_line_to(cr, sum - kCardHeight, kCardHeight);
        cairo_move_to(cr, diff, 0);
        cairo_line_to(cr, diff + kCardHeight, kCardHeight);
    }
    cairo_stroke(cr);
    // Upper half, then the same turned about the centre, each cut off at the
    // slanting divider.
    for (int half = 0; half < 2; ++half) {
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, kFrameX, kFrameY);
        cairo_line_to(cr, kFrameX + kFrameW, kFrameY);
        // The cut falls from y = 169 on the right to 181 on the left. Turned half round, one end
        // lands on the other, so the two halves share this edge without gap or overlap.
        cairo_line_to(cr, kFrameX + kFrameW, kCy - 6);
        cairo_line_to(cr, kFrameX, kCy + 6);
        cairo_close_path(cr);
        cairo_clip(cr);
        // The figure's box reaches down to y = 183, just past the lowest point of the cut, so the
        // figure is trimmed by the clip and not by its own box.
        drawCourtFigure(cr, suit, value, kFrameX, kFrameY, kFrameW, kCy + 8 - kFrameY);
        cairo_restore(cr);
        // Comes after the inner restore on purpose: the turn must survive into the second pass,
        // while the first half's clip must not. The outer restore undoes the turns.
        cairo_translate(cr, kCx, kCy);
        cairo_rotate(cr, M_PI);
        cairo_translate(cr, -kCx, -kCy);
    }
    cairo_restore(cr);
    // Divider with a small lozenge.
    cairo_set_line_width(cr, 2);
    setColor(cr, palette::kGold);
    // Follows the cut closely and hides the seam between the halves.
    cairo_move_to(cr, kFrameX + 4, kCy + 6);
    cairo_line_to(cr, kFrameX + kFrameW - 4, kCy - 6);
    cairo_stroke(cr);
    cairo_new_path(cr);
    suitPath(cr, Suit::Diamonds, kCx, kCy, 18);
    setColor(cr, palette::kGold);
    cairo_fill(cr);
    // Frame: suit colour outside, gold inside.
    roundedRect(cr, kFrameX, kFrameY, kFrameW, kFrameH, 6);
    cairo_set_line_width(cr, 3);
    setColor(cr, col);
    cairo_stroke(cr);
    roundedRect(cr, kFrameX + 4, kFrameY + 4, kFrameW - 8, kFrameH - 8, 4);
    cairo_set_line_width(cr, 1.5);
    setColor(cr, palette::kGold);
    cairo_stroke(cr);
}

void makeCard(const std::filesystem::path& path, int suitNumber, int value) {
    const Suit suit = suitOfNumber(suitNumber);
    Canvas card = newCard(palette::kIvory, rgb8(247, 243, 232));
    cairo_t* cr = card.cr();
    if (value == 1) {
        drawAce(cr, suit);
    } else if (value >= 11) {
        drawCourt(cr, suit, value);
    } else {
        drawPips(cr, suit, value);
    }
    drawIndex(cr, suit, value);
    cairo_save(cr);
    // Moving to the far corner and turning by 180 degrees sends (x, y) to (250 - x, 350 - y), so
    // the rank centred at (30, 38) reappears at (220, 312).
    cairo_translate(cr, kCardWidth, kCardHeight);
    cairo_rotate(cr, M_PI);
    drawIndex(cr, suit, value);
    cairo_restore(cr);
    finishCard(card);
    card.savePng(path);
}

}  // namespace

void addClassicCardJobs(JobList& jobs) {
    for (int suit = 1; suit <= 4; ++suit) {
        for (int value = 1; value <= 13; ++value) {
            std::string rel =
                "cards1/card-" + std::to_string(suit) + "-" + std::to_string(value) + ".png";
            // At the board's smallest size (Compact), court cards beside the numbers.
            jobs.showOnSheet({"Classic (cards1), at the smallest board size", rel, 70, 98});
            jobs.add(rel, [path = jobs.asset(rel), suit, value] { makeCard(path, suit, value); });
        }
    }
}

}  // namespace assetgen
