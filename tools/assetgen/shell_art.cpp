/*
 * Draws the title, menu, win screen and credits pictures with cairo and hands each to the job list
 * as an output name and a function that makes it. A picture is built on a canvas of fixed size
 * from back to front, shadow first, then saved to the path the job passes in. The path helpers
 * only lay down an outline, which the caller fills or strokes. The vignette and the title's felt
 * are worked out pixel by pixel instead, from one shared darkness formula. No state is kept from
 * one picture to the next.
 */
#include "assetgen/shell_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "assetgen/image.h"
#include "assetgen/palette.h"
#include "assetgen/random.h"
#include "assetgen/suit_shapes.h"
#include "assetgen/text.h"
#include "assetgen/ui_kit.h"

namespace assetgen {

namespace {

// --- plates -------------------------------------------------------------------------

enum class PlateState { Normal, Hover, Pressed };

// An ivory plate with a gold rim, inset by `pad` on every side so that the
// hover glow has room around it.
void ivoryPlate(const std::filesystem::path& path, int w, int h, int pad, PlateState state,
                bool ornaments) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // The plate sits 2 px above the middle, which leaves more room below for the shadow. For the
    // menu plate (420 x 96, pad 12) this gives x 12, y 10, 396 x 72.
    const double x = pad, y = pad - 2, pw = w - 2.0 * pad, ph = h - 2.0 * pad;
    // The corner radius follows the height up to a limit: a plate 72 high gets 23.04, the link
    // plate, 104 high, would get 33.28 and is held at 24.
    const double r = std::min(24.0, ph * 0.32);
    // Pressing moves the plate down 2 px while its shadow stays at y + 4, so only 2 px of shadow
    // show below it instead of 4 and the plate seems to go in.
    const double sink = state == PlateState::Pressed ? 2 : 0;

    if (state == PlateState::Hover) {
        // The glow has a canvas of its own because the blur works on a whole canvas; blurred
        // there, it leaves the plate's own edges sharp. The radius, pad / 2, is a whole-number
        // division: 6 for a pad of 12.
        Canvas glow(w, h);
        roundedRect(glow.cr(), x - 2, y - 2, pw + 4, ph + 4, r + 2);
        setColor(glow.cr(), palette::kGoldLight);
        cairo_fill(glow.cr());
        boxBlur(glow, pad / 2);
        cairo_set_source_surface(cr, glow.surface(), 0, 0);
        cairo_paint_with_alpha(cr, 0.95);
    }
    roundedRect(cr, x, y + 4, pw, ph, r);
    cairo_set_source_rgba(cr, 0, 0, 0, state == PlateState::Pressed ? 0.18 : 0.32);
    cairo_fill(cr);

    roundedRect(cr, x, y + sink, pw, ph, r);
    // The gradient starts from the sunk position too, so the colours move with the plate rather
    // than sliding across it.
    auto body = linearGradient(0, y + sink, 0, y + sink + ph);
    switch (state) {
        case PlateState::Normal:
            addStop(body.get(), 0, palette::kIvory);
            addStop(body.get(), 0.55, rgb8(248, 241, 222));
            addStop(body.get(), 1, rgb8(232, 220, 190));
            break;
        case PlateState::Hover:
            addStop(body.get(), 0, rgb8(255, 252, 236));
            addStop(body.get(), 0.55, rgb8(253, 238, 196));
            addStop(body.get(), 1, rgb8(242, 214, 150));
            break;
        case PlateState::Pressed:
            addStop(body.get(), 0, rgb8(226, 214, 184));
            addStop(body.get(), 1, rgb8(244, 236, 214));
            break;
    }
    cairo_set_source(cr, body.get());
    // The path is kept for the rim. The stroke is centred on it, so half its width, 2 px on hover,
    // lies outside the plate and has to fit in the pad as well.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, state == PlateState::Hover ? 4 : 3);
    setColor(cr, state == PlateState::Hover ? palette::kGold : rgb8(190, 148, 64));
    cairo_stroke(cr);
    // The radius shrinks by the same 6 px as the inset, so the inner line keeps an even distance
    // from the rim round the corners; the floor of 3 keeps it from vanishing or going negative on
    // a low plate.
    roundedRect(cr, x + 6, y + sink + 6, pw - 12, ph - 12, std::max(3.0, r - 6));
    cairo_set_line_width(cr, 1.2);
    setColor(cr, palette::kGold, 0.6);
    cairo_stroke(cr);
    // A gloss on the upper half.
    roundedRect(cr, x + 8, y + sink + 4, pw - 16, ph * 0.38, std::max(3.0, r - 8));
    cairo_set_source_rgba(cr, 1, 1, 1, state == PlateState::Pressed ? 0.12 : 0.45);
    cairo_fill(cr);
    if (ornaments) {
        for (double ox : {x + 30, x + pw - 30}) {
            cairo_new_path(cr);
            suitPath(cr, Suit::Diamonds, ox, y + sink + ph / 2, 16);
            setColor(cr, palette::kGold);
            cairo_fill(cr);
        }
    }
    c.savePng(path);
}

// --- title ---------------------------------------------------------------------------

void cardShape(cairo_t* cr, double w, double h) {
    // Centred on the origin, so a caller places and turns a card through the cairo transform
    // alone.
    roundedRect(cr, -w / 2, -h / 2, w, h, 14);
}

// Draws an ace about the origin, in whatever transform is set. In the fan each card covers the
// right part of the one before it, so the suit mark is put only under the top left letter, the
// corner that stays in sight.
void faceCard(cairo_t* cr, Suit suit, double w, double h) {
    cardShape(cr, w, h);
    auto g = linearGradient(0, -h / 2, 0, h / 2);
    addStop(g.get(), 0, palette::kIvory);
    addStop(g.get(), 1, rgb8(240, 232, 212));
    cairo_set_source(cr, g.get());
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    setColor(cr, rgb8(170, 160, 140));
    cairo_stroke(cr);
    roundedRect(cr, -w / 2 + 9, -h / 2 + 9, w - 18, h - 18, 8);
    cairo_set_line_width(cr, 1.5);
    setColor(cr, palette::kGold, 0.8);
    cairo_stroke(cr);
    drawSuit(cr, suit, 0, 8, 96);
    setColor(cr, suitColor(suit));
    drawTextCentered(cr, Face::SerifBold, 30, "A", -w / 2 + 26, -h / 2 + 32);
    drawSuit(cr, suit, -w / 2 + 26, -h / 2 + 62, 20);
    // Set again after drawSuit, so the letter's colour does not depend on the source that call
    // leaves behind.
    setColor(cr, suitColor(suit));
    drawTextCentered(cr, Face::SerifBold, 30, "A", w / 2 - 26, h / 2 - 32);
}

// The card's back, about the origin like faceCard and with the same outline, so both fit the one
// shadow shape in titleFanPicture.
void backCard(cairo_t* cr, double w, double h) {
    cardShape(cr, w, h);
    auto g = linearGradient(0, -h / 2, 0, h / 2);
    addStop(g.get(), 0, palette::kFeltLight);
    addStop(g.get(), 1, palette::kFeltDark);
    cairo_set_source(cr, g.get());
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    setColor(cr, palette::kCream);
    cairo_stroke(cr);
    roundedRect(cr, -w / 2 + 10, -h / 2 + 10, w - 20, h - 20, 8);
    cairo_set_line_width(cr, 2);
    setColor(cr, palette::kGold);
    cairo_stroke(cr);
    cairo_arc(cr, 0, 0, 42, 0, 2 * M_PI);
    // The inner circle lies up and to the left of the centre, which puts the medal's highlight
    // there as if lit from that side.
    auto m = radialGradient(-10, -12, 4, 0, 0, 44);
    addStop(m.get(), 0, palette::kGoldLight);
    addStop(m.get(), 0.7, palette::kGold);
    addStop(m.get(), 1, palette::kGoldDark);
    cairo_set_source(cr, m.get());
    cairo_fill(cr);
    setColor(cr, palette::kFeltDark);
    drawTextCentered(cr, Face::SerifBold, 52, "Q", 0, 0);
}

}  // namespace

// Fans five cards out of one pivot: each is moved to the pivot, turned, then pushed 420 px up its
// own axis, an order that must stay or the cards would turn about their own centres. The middle
// card's centre lands at (380, 200), the one at 28 degrees at about (577, 249), which keeps its
// far corner inside the 760 x 430 canvas. Cards are drawn left to right, the middle one showing
// its back, and neighbours are about 102 px apart, so that much of each 170 px card shows.
Canvas titleFanPicture() {
    const int w = 760, h = 430;
    const double cw = 170, ch = 240;
    const double px = w / 2.0, py = 620;  // the cards turn about a point below the fan
    const double angles[] = {-28, -14, 0, 14, 28};
    const Suit suits[] = {Suit::Spades, Suit::Diamonds, Suit::Spades, Suit::Clubs, Suit::Hearts};

    // All the shadows are drawn and blurred together and painted before the first card, so no card
    // darkens its neighbour. Where two overlap the shadow deepens, from 0.35 to about 0.58 before
    // the blur.
    Canvas shadow(w, h);
    for (double a : angles) {
        cairo_t* s = shadow.cr();
        cairo_save(s);
        cairo_translate(s, px + 8, py + 10);
        cairo_rotate(s, a * M_PI / 180);
        cairo_translate(s, 0, -420);
        cardShape(s, cw, ch);
        cairo_set_source_rgba(s, 0, 0, 0, 0.35);
        cairo_fill(s);
        cairo_restore(s);
    }
    boxBlur(shadow, 8);

    Canvas c(w, h);
    cairo_t* cr = c.cr();
    cairo_set_source_surface(cr, shadow.surface(), 0, 0);
    cairo_paint(cr);
    for (int i = 0; i < 5; ++i) {
        cairo_save(cr);
        cairo_translate(cr, px, py);
        cairo_rotate(cr, angles[i] * M_PI / 180);
        cairo_translate(cr, 0, -420);
        if (i == 2)
            backCard(cr, cw, ch);
        else
            faceCard(cr, suits[i], cw, ch);
        cairo_restore(cr);
    }
    return c;
}

namespace {

// The darkness (alpha, 0 to 255) of the vignette at (x, y) in a w x h
// picture: none in the middle, rising towards the corners.
std::uint32_t vignetteAlpha(int x, int y, int w, int h) {
    // Distances are taken as fractions of the width and height, so the shade is an ellipse that
    // fits a picture of any size. At the left edge halfway down, d is 0.806 and k 0.648, which
    // gives an alpha of 76; in the corners k is clamped to 1 and the alpha is 158. Up to d = 0.45,
    // about 357 px to either side at a width of 1280, it is 0.
    const double dx = (x - w / 2.0) / (w * 0.62), dy = (y - h / 2.0) / (h * 0.62);
    const double d = std::sqrt(dx * dx + dy * dy);
    const double k = std::clamp((d - 0.45) / 0.55, 0.0, 1.0);
    return static_cast<std::uint32_t>(std::lround(std::pow(k, 1.7) * 0.62 * 255));
}

// Dark corners over the felt, so the middle of a screen draws the eye.
void vignette(const std::filesystem::path& path) {
    const int w = 1280, h = 800;
    Canvas c(w, h);
    // Cairo wants its surface flushed before the pixels are touched directly and marked dirty
    // afterwards, or it may go on using what it had; the two calls must stay around the loop.
    c.flush();
    for (int y = 0; y < h; ++y) {
        // The stride counts bytes and may be more than four times the width, so the row is found
        // in bytes first and cast to pixels after.
        auto* row = reinterpret_cast<std::uint32_t*>(c.data() + y * c.stride());
        for (int x = 0; x < w; ++x)
            row[x] = vignetteAlpha(x, y, w, h) << 24;  // premultiplied black
    }
    c.markDirty();
    c.savePng(path);
}

// The title's ground: the felt with the vignette already laid over it, one
// opaque picture where other screens draw the two, since the title redraws
// most of the window for every frame of its fades.
void titleFelt(const std::filesystem::path& path) {
    Canvas c = feltPicture();
    c.flush();
    for (int y = 0; y < c.height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(c.data() + y * c.stride());
        for (int x = 0; x < c.width(); ++x) {
            // The same formula as the separate vignette, so this ground is darkened just as the
            // two layers would be.
            const std::uint32_t a = vignetteAlpha(x, y, c.width(), c.height());
            auto ch = [&](int shift) {
                const std::uint32_t v = row[x] >> shift & 0xffu;
                // Black laid over the felt leaves 255 - a parts of each channel, and the 127
                // rounds the division to the nearest. A channel of 82 under an alpha of 158
                // becomes (82 * 97 + 127) / 255 = 31. The division binds tighter than the shift,
                // so the finished value is what moves back into place.
                return (v * (255 - a) + 127) / 255 << shift;
            };
            // The three channels are read from the old pixel before it is replaced. Alpha is set
            // to full, as JPEG cannot hold any.
            row[x] = 0xff000000u | ch(16) | ch(8) | ch(0);
        }
    }
    c.markDirty();
    c.saveJpeg(path, kFeltQuality);
}

// --- win screen ------------------------------------------------------------------------

void starPath(cairo_t* cr, double cx, double cy, double r) {
    // Ten points 36 degrees apart, by turns on the outer radius and at 0.45 of it: 28 and 12.6 for
    // the big star of the banner. The first is at -90 degrees, which is straight up because y
    // grows downwards.
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double rr = i % 2 ? r * 0.45 : r;
        if (i == 0)
            cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        else
            cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
}

// The shadow is the same star 3 px lower. The gradient runs from cy - r to cy + r, so a star of
// any size shows the full range from pale to dark gold.
void goldStar(cairo_t* cr, double cx, double cy, double r) {
    starPath(cr, cx, cy + 3, r);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
    starPath(cr, cx, cy, r);
    auto g = linearGradient(0, cy - r, 0, cy + r);
    addStop(g.get(), 0, rgb8(255, 246, 200));
    addStop(g.get(), 0.5, palette::kGold);
    addStop(g.get(), 1, palette::kGoldDark);
    cairo_set_source(cr, g.get());
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    setColor(cr, rgb8(120, 80, 20));
    cairo_stroke(cr);
}

// An arched band whose long edges are cubic curves with control points at the thirds, raised by
// `lift`. Such a curve rises three quarters of that at its middle: a lift of 52 brings the
// banner's top edge from 100 up to 61. The lower edge is traced back from right to left with the
// same lift, so the band is equally high all along.
void bandPath(cairo_t* cr, double x0, double x1, double top, double bottom, double lift) {
    const double a = x0 + (x1 - x0) / 3, b = x0 + 2 * (x1 - x0) / 3;
    cairo_move_to(cr, x0, top);
    cairo_curve_to(cr, a, top - lift, b, top - lift, x1, top);
    cairo_line_to(cr, x1, bottom);
    cairo_curve_to(cr, b, bottom - lift, a, bottom - lift, x0, bottom);
    cairo_close_path(cr);
}

void winBanner(const std::filesystem::path& path) {
    const int w = 960, h = 250;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    const Rgb red = rgb8(196, 32, 50), redDark = rgb8(118, 14, 30);
    // Tails behind the band, with a notch at the far ends.
    for (int side : {-1, 1}) {
        // The side's sign mirrors the tail about the middle: the left one runs from x 180 out to
        // 30, the right one from 780 to 930. The band starts at 130 and is painted later, so it
        // hides the 50 px by which each tail reaches under it.
        const double inner = w / 2.0 + side * 300, outer = w / 2.0 + side * 450;
        cairo_move_to(cr, inner, 122);
        cairo_line_to(cr, outer, 122);
        cairo_line_to(cr, outer - side * 40, 172);
        cairo_line_to(cr, outer, 222);
        cairo_line_to(cr, inner, 222);
        cairo_close_path(cr);
        setColor(cr, redDark);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 3);
        setColor(cr, palette::kGoldDark);
        cairo_stroke(cr);
        // The fold where the tail goes behind the band.
        const double fold = w / 2.0 + side * 330;
        // On the left this triangle spans x 150 to 180. The band's lower edge passes there at
        // about y 196 to 190, so the fold shows just beneath it.
        cairo_move_to(cr, fold, 196);
        cairo_line_to(cr, inner, 222);
        cairo_line_to(cr, inner, 196);
        cairo_close_path(cr);
        setColor(cr, rgb8(70, 6, 16));
        cairo_fill(cr);
    }
    // The band's shadow comes after the tails so that it falls on them as well.
    bandPath(cr, 130 + 8, w - 130 + 8, 100 + 8, 200 + 8, 52);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
    bandPath(cr, 130, w - 130, 100, 200, 52);
    // The gradient starts at 60 because the arch reaches up to 61, though the band's ends are at
    // 100.
    auto g = linearGradient(0, 60, 0, 200);
    addStop(g.get(), 0, rgb8(236, 72, 84));
    addStop(g.get(), 0.5, red);
    addStop(g.get(), 1, rgb8(140, 18, 34));
    cairo_set_source(cr, g.get());
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 5);
    setColor(cr, palette::kGold);
    cairo_stroke(cr);
    // Inset by 12 px at the ends and 10 above and below, with the same lift, so this line follows
    // the arch of the band.
    bandPath(cr, 142, w - 142, 110, 190, 52);
    cairo_set_line_width(cr, 1.5);
    setColor(cr, palette::kGoldLight, 0.8);
    cairo_stroke(cr);

    // The words on the band are the screen's own label, in the player's language.
    goldStar(cr, w / 2.0, 34, 28);
    // The side stars sit 16 px lower than the middle one, to go with the arch falling away beneath
    // them.
    goldStar(cr, w / 2.0 - 78, 50, 18);
    goldStar(cr, w / 2.0 + 78, 50, 18);
    c.savePng(path);
}

// An ivory card in a gold frame with a suit in each corner: the ground of
// the win screen's figures, and, plain, of the records and how to play.
void panelCard(cairo_t* cr, int w, int h) {
    // The shadow ends at h - 4 and the card at h - 10, so 6 px of it show along the bottom.
    // Frames, radii and suits are all set in pixels from the edges, so the corners look the same
    // whatever the size of the panel.
    roundedRect(cr, 8, 14, w - 16, h - 18, 28);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    cairo_fill(cr);
    roundedRect(cr, 6, 6, w - 12, h - 16, 28);
    auto g = linearGradient(0, 6, 0, h);
    addStop(g.get(), 0, palette::kIvory);
    addStop(g.get(), 1, rgb8(238, 228, 202));
    cairo_set_source(cr, g.get());
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 5);
    setColor(cr, palette::kGold);
    cairo_stroke(cr);
    roundedRect(cr, 18, 18, w - 36, h - 40, 18);
    cairo_set_line_width(cr, 1.5);
    setColor(cr, palette::kGoldDark, 0.7);
    cairo_stroke(cr);
    const Suit suits[] = {Suit::Spades, Suit::Hearts, Suit::Clubs, Suit::Diamonds};
    // The two arrays go together by index: top left, top right, bottom left, bottom right.
    const double cx[] = {40, w - 40.0, 40, w - 40.0}, cy[] = {40, 40, h - 54.0, h - 54.0};
    for (int i = 0; i < 4; ++i) {
        cairo_new_path(cr);
        suitPath(cr, suits[i], cx[i], cy[i], 16);
        setColor(cr, palette::kGold, 0.8);
        cairo_fill(cr);
    }
}

void scorePanel(const std::filesystem::path& path) {
    const int w = 640, h = 400;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    panelCard(cr, w, h);
    // Dotted leaders between the four figures, a double rule above the bank.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // With round caps a dash of almost no length becomes a dot as wide as the line, so this draws
    // 3 px dots, one every 9.1 px.
    const double dash[] = {0.1, 9};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 3);
    setColor(cr, palette::kGoldDark, 0.45);
    for (int i = 1; i < 4; ++i) {
        // The leaders fall at 91, 149 and 207, and are stroked together after the loop.
        const double y = 33 + i * 58;
        cairo_move_to(cr, 48, y);
        cairo_line_to(cr, w - 48, y);
    }
    cairo_stroke(cr);
    // The dash pattern stays set on the context; without this reset the double rule would come out
    // dotted too.
    cairo_set_dash(cr, nullptr, 0, 0);
    for (double y : {276.0, 282.0}) {
        cairo_move_to(cr, 40, y);
        cairo_line_to(cr, w - 40, y);
    }
    cairo_set_line_width(cr, 2);
    setColor(cr, palette::kGold);
    cairo_stroke(cr);
    c.savePng(path);
}

// The plain card, for screens to stretch by its nine parts (corners of 64).
void plainPanel(const std::filesystem::path& path) {
    // The suits' centres are 40 px from the sides and the top and 54 from the bottom, within the
    // 64 px corners, which nine-part stretching leaves at their own size.
    const int w = 320, h = 320;
    Canvas c(w, h);
    panelCard(c.cr(), w, h);
    c.savePng(path);
}

void spark(const std::filesystem::path& path) {
    const int s = 64;
    Canvas c(s, s);
    cairo_t* cr = c.cr();
    // The last stop, at the radius of 32, has no alpha, so the glow fades out just at the sides
    // and the square picture shows no edge.
    auto g = radialGradient(s / 2.0, s / 2.0, 0, s / 2.0, s / 2.0, s / 2.0);
    addStop(g.get(), 0, rgb8(255, 255, 255), 1);
    addStop(g.get(), 0.18, rgb8(255, 244, 200), 0.9);
    addStop(g.get(), 0.45, palette::kGold, 0.35);
    addStop(g.get(), 1, palette::kGold, 0);
    cairo_set_source(cr, g.get());
    cairo_paint(cr);
    // A four-point glint across the middle.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 2.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    cairo_move_to(cr, s / 2.0, 6);
    cairo_line_to(cr, s / 2.0, s - 6.0);
    cairo_move_to(cr, 6, s / 2.0);
    cairo_line_to(cr, s - 6.0, s / 2.0);
    // Both lines are one path and one stroke, so their crossing is covered once and is no brighter
    // than the arms.
    cairo_stroke(cr);
    c.savePng(path);
}

// --- credits -----------------------------------------------------------------------------

enum class Badge { Sdl, Fonts, Emoji };

// A round badge in two steps: the first switch chooses the colours of the disc, the second, after
// the rings, the sign on top. A new Badge value needs a case in both, as a gradient without stops
// paints nothing.
void badge(const std::filesystem::path& path, Badge kind) {
    const int s = 128;
    Canvas c(s, s);
    cairo_t* cr = c.cr();
    const double cx = s / 2.0, cy = s / 2.0, r = 56;
    cairo_arc(cr, cx, cy + 3, r, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    auto g = linearGradient(0, cy - r, 0, cy + r);
    switch (kind) {
        case Badge::Sdl:
            addStop(g.get(), 0, rgb8(70, 110, 200));
            addStop(g.get(), 1, rgb8(22, 40, 100));
            break;
        case Badge::Fonts:
            addStop(g.get(), 0, palette::kIvory);
            addStop(g.get(), 1, rgb8(232, 222, 196));
            break;
        case Badge::Emoji:
            addStop(g.get(), 0, palette::kFeltLight);
            addStop(g.get(), 1, palette::kFeltDark);
            break;
    }
    cairo_set_source(cr, g.get());
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    setColor(cr, palette::kGold);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, r - 8, 0, 2 * M_PI);
    cairo_set_line_width(cr, 1.2);
    setColor(cr, palette::kGold, 0.6);
    cairo_stroke(cr);
    switch (kind) {
        case Badge::Sdl:
            setColor(cr, rgb8(255, 255, 255));
            drawTextCentered(cr, Face::SansBold, 38, "SDL", cx, cy);
            break;
        case Badge::Fonts:
            setColor(cr, palette::kInk);
            drawTextCentered(cr, Face::SerifBold, 52, "Aa", cx, cy + 2);
            break;
        case Badge::Emoji:
            drawEmoji(cr, "\xF0\x9F\xA6\x8A", cx, cy + 1, 70);
            break;
    }
    c.savePng(path);
}

void divider(const std::filesystem::path& path) {
    const int w = 560, h = 32;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    const double cy = h / 2.0;
    for (int side : {-1, 1}) {
        // The gradient runs from the middle outwards on either side, so each line fades towards
        // its own far end, at x 10 and 550.
        auto g = linearGradient(w / 2.0, 0, w / 2.0 + side * 270, 0);
        addStop(g.get(), 0, palette::kGold, 1);
        addStop(g.get(), 1, palette::kGold, 0);
        cairo_set_source(cr, g.get());
        cairo_set_line_width(cr, 2.5);
        // The line starts 22 px from the middle, to leave room for the diamond drawn there last.
        cairo_move_to(cr, w / 2.0 + side * 22, cy);
        cairo_line_to(cr, w / 2.0 + side * 270, cy);
        cairo_stroke(cr);
        cairo_arc(cr, w / 2.0 + side * 34, cy, 3.5, 0, 2 * M_PI);
        setColor(cr, palette::kGoldLight);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    suitPath(cr, Suit::Diamonds, w / 2.0, cy, 22);
    setColor(cr, palette::kGold);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.2);
    setColor(cr, palette::kGoldDark);
    cairo_stroke(cr);
    c.savePng(path);
}

}  // namespace

void addShellArtJobs(JobList& jobs) {
    // `make` is called with the path to write to. The lambdas below capture nothing and carry
    // their sizes as constants, so they do not depend on this function's locals. The two numbers
    // in each entry are not the size drawn: the menu plates are listed as 210 x 48 and drawn at
    // 420 x 96.
    auto item = [&jobs](const std::string& rel, int tw, int th, auto make) {
        jobs.picture("Title, menu, win screen and credits (ui)", rel, tw, th, make);
    };
    item("ui/menu_plate.png", 210, 48,
         [](const auto& p) { ivoryPlate(p, 420, 96, 12, PlateState::Normal, true); });
    item("ui/menu_plate_hover.png", 210, 48,
         [](const auto& p) { ivoryPlate(p, 420, 96, 12, PlateState::Hover, true); });
    item("ui/menu_plate_pressed.png", 210, 48,
         [](const auto& p) { ivoryPlate(p, 420, 96, 12, PlateState::Pressed, true); });
    item("ui/link_plate.png", 300, 40,
         [](const auto& p) { ivoryPlate(p, 900, 124, 10, PlateState::Normal, false); });
    item("ui/title_fan.png", 380, 215, [](const auto& p) { titleFanPicture().savePng(p); });
    item("ui/vignette.png", 160, 100, [](const auto& p) { vignette(p); });
    item("ui/title_felt.jpg", 256, 160, [](const auto& p) { titleFelt(p); });
    item("ui/win_banner.png", 480, 125, [](const auto& p) { winBanner(p); });
    item("ui/score_panel.png", 320, 200, [](const auto& p) { scorePanel(p); });
    item("ui/panel.png", 160, 160, [](const auto& p) { plainPanel(p); });
    item("ui/spark.png", 32, 32, [](const auto& p) { spark(p); });
    item("ui/credit_sdl.png", 64, 64, [](const auto& p) { badge(p, Badge::Sdl); });
    item("ui/credit_fonts.png", 64, 64, [](const auto& p) { badge(p, Badge::Fonts); });
    item("ui/credit_emoji.png", 64, 64, [](const auto& p) { badge(p, Badge::Emoji); });
    item("ui/divider.png", 280, 16, [](const auto& p) { divider(p); });
}

}  // namespace assetgen
