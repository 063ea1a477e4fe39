#include "assetgen/cards_classic.h"

#include <cmath>
#include <string>
#include <vector>

#include "assetgen/card_frame.h"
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
    if (ink.width > maxWidth) cairo_scale(cr, maxWidth / ink.width, 1);
    drawTextCentered(cr, Face::SerifBold, size, rank, 0, 0);
    cairo_restore(cr);
    drawSuit(cr, suit, 30, 88, 34);
}

// Pip centres for values 2..10, in the layout of real cards.
struct Pip {
    double x, y;
};
std::vector<Pip> pipLayout(int value) {
    const double l = 88, c = kCx, r = kCardWidth - 88;
    const double top = 66, bottom = kCardHeight - 66, mid = kCy;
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
            p.push_back({c, top + step / 2});
            p.push_back({c, bottom - step / 2});
            break;
        default:
            break;
    }
    return p;
}

void drawPips(cairo_t* cr, Suit suit, int value) {
    const double size = value >= 9 ? 46 : 50;
    for (const Pip& pip : pipLayout(value)) {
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
        double a = i * M_PI / 12;
        setColor(cr, palette::kGold, 0.9);
        cairo_arc(cr, kCx + 77 * std::cos(a), kCy + 77 * std::sin(a), 1.8, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    drawSuit(cr, suit, kCx, kCy, 110);
}

// --- court cards -------------------------------------------------------------

constexpr double kFrameX = 60, kFrameY = 30;
constexpr double kFrameW = kCardWidth - 2 * kFrameX, kFrameH = kCardHeight - 2 * kFrameY;

void goldFill(cairo_t* cr) {
    auto g = linearGradient(0, -30, 0, 30);
    addStop(g.get(), 0, palette::kGoldLight);
    addStop(g.get(), 0.55, palette::kGold);
    addStop(g.get(), 1, palette::kGoldDark);
    cairo_set_source(cr, g.get());
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.6);
    setColor(cr, palette::kGoldDark);
    cairo_stroke(cr);
}

void jewel(cairo_t* cr, double x, double y, double r, Rgb c) {
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    setColor(cr, c);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    setColor(cr, palette::kGoldDark);
    cairo_stroke(cr);
    cairo_arc(cr, x - r * 0.3, y - r * 0.3, r * 0.3, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_fill(cr);
}

// Emblems are drawn about the origin, roughly 76 wide and 60 tall.
void kingCrown(cairo_t* cr, Rgb accent) {
    cairo_move_to(cr, -34, 16);
    cairo_line_to(cr, -38, -20);
    cairo_line_to(cr, -19, 0);
    cairo_line_to(cr, 0, -30);
    cairo_line_to(cr, 19, 0);
    cairo_line_to(cr, 38, -20);
    cairo_line_to(cr, 34, 16);
    cairo_close_path(cr);
    goldFill(cr);
    roundedRect(cr, -36, 12, 72, 14, 3);
    goldFill(cr);
    for (double x : {-38.0, 0.0, 38.0}) jewel(cr, x, x == 0 ? -31 : -21, 4.5, palette::kIvory);
    jewel(cr, -20, 19, 4, accent);
    jewel(cr, 0, 19, 5, palette::kRoyalBlue);
    jewel(cr, 20, 19, 4, accent);
}

void queenTiara(cairo_t* cr, Rgb accent) {
    cairo_move_to(cr, -38, 20);
    cairo_curve_to(cr, -40, -4, -24, -14, -14, -4);
    cairo_curve_to(cr, -10, -22, 10, -22, 14, -4);
    cairo_curve_to(cr, 24, -14, 40, -4, 38, 20);
    cairo_curve_to(cr, 12, 12, -12, 12, -38, 20);
    cairo_close_path(cr);
    goldFill(cr);
    for (int i = 0; i < 7; ++i) {
        double a = M_PI + (i + 0.5) * M_PI / 7;
        jewel(cr, 30 * std::cos(a), 10 + 24 * std::sin(a), 3.2, palette::kIvory);
    }
    cairo_save(cr);
    cairo_translate(cr, 0, 4);
    cairo_new_path(cr);
    suitPath(cr, Suit::Hearts, 0, 0, 16);
    setColor(cr, accent);
    cairo_fill(cr);
    cairo_restore(cr);
}

void jackShield(cairo_t* cr, Suit suit) {
    // Two crossed blades behind a shield bearing the suit.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int side : {-1, 1}) {
        cairo_set_line_width(cr, 4.5);
        setColor(cr, rgb8(190, 196, 206));
        cairo_move_to(cr, -34 * side, -28);
        cairo_line_to(cr, 30 * side, 28);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 5);
        setColor(cr, palette::kGoldDark);
        cairo_move_to(cr, 22 * side, 14);
        cairo_line_to(cr, 31 * side, 30);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, -22, -24);
    cairo_line_to(cr, 22, -24);
    cairo_line_to(cr, 22, 2);
    cairo_curve_to(cr, 22, 18, 8, 26, 0, 30);
    cairo_curve_to(cr, -8, 26, -22, 18, -22, 2);
    cairo_close_path(cr);
    goldFill(cr);
    cairo_move_to(cr, -16, -18);
    cairo_line_to(cr, 16, -18);
    cairo_line_to(cr, 16, 1);
    cairo_curve_to(cr, 16, 13, 6, 19, 0, 23);
    cairo_curve_to(cr, -6, 19, -16, 13, -16, 1);
    cairo_close_path(cr);
    setColor(cr, palette::kIvory);
    cairo_fill(cr);
    drawSuit(cr, suit, 0, 1, 22);
}

// One half of the double-ended court picture, drawn in the top half of the frame.
void courtHalf(cairo_t* cr, Suit suit, int value) {
    const Rgb col = suitColor(suit);
    const Rgb accent =
        suit == Suit::Hearts || suit == Suit::Diamonds ? palette::kSuitRed : palette::kRoyalBlue;
    cairo_save(cr);
    cairo_translate(cr, kCx, kFrameY + 48);
    if (value == 13) kingCrown(cr, accent);
    if (value == 12) queenTiara(cr, accent);
    if (value == 11) jackShield(cr, suit);
    cairo_restore(cr);

    // The monogram: the rank letter with a gold rim.
    const std::string letter = rankText(value);
    const double ly = kFrameY + 112;
    cairo_new_path(cr);
    textPathCentered(cr, Face::SerifBold, 60, letter, kCx, ly);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 5);
    setColor(cr, palette::kGold);
    cairo_stroke_preserve(cr);
    setColor(cr, col);
    cairo_fill(cr);
    drawSuit(cr, suit, kCx - 44, ly + 2, 22);
    drawSuit(cr, suit, kCx + 44, ly + 2, 22);
}

void drawCourt(cairo_t* cr, Suit suit, int value) {
    const Rgb col = suitColor(suit);
    // Panel: warm parchment with a faint lattice in the suit colour.
    roundedRect(cr, kFrameX, kFrameY, kFrameW, kFrameH, 6);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // Each suit's courts have a robe colour of their own.
    const Rgb robe = suit == Suit::Spades   ? rgb8(160, 186, 236)
                     : suit == Suit::Hearts ? rgb8(244, 176, 182)
                     : suit == Suit::Clubs  ? rgb8(160, 214, 164)
                                            : rgb8(250, 208, 128);
    auto g = linearGradient(0, kFrameY, 0, kFrameY + kFrameH);
    addStop(g.get(), 0, mix(robe, palette::kIvory, 0.45));
    addStop(g.get(), 0.5, robe);
    addStop(g.get(), 1, mix(robe, palette::kIvory, 0.45));
    cairo_set_source(cr, g.get());
    cairo_fill(cr);
    cairo_set_line_width(cr, 0.8);
    setColor(cr, col, 0.10);
    for (double d = -kCardHeight; d < kCardHeight + kCardWidth; d += 12) {
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d - kCardHeight, kCardHeight);
        cairo_move_to(cr, d - kCardHeight, 0);
        cairo_line_to(cr, d, kCardHeight);
    }
    cairo_stroke(cr);
    // Upper half, then the same turned about the centre.
    courtHalf(cr, suit, value);
    cairo_translate(cr, kCx, kCy);
    cairo_rotate(cr, M_PI);
    cairo_translate(cr, -kCx, -kCy);
    courtHalf(cr, suit, value);
    cairo_restore(cr);
    // Divider with a small lozenge.
    cairo_set_line_width(cr, 2);
    setColor(cr, palette::kGold);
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
            jobs.showOnSheet({"Classic (cards1)", rel, 90, 126});
            jobs.add(rel, [path = jobs.asset(rel), suit, value] { makeCard(path, suit, value); });
        }
    }
}

}  // namespace assetgen
