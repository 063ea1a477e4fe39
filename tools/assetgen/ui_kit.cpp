/*
 * Draws the shared pictures of the interface with cairo: the logo, button plates, round icon
 * buttons, a padlock and the felt background. Small functions paint layers from back to front on a
 * context, and the picture functions wrap them in a Canvas and save it. addUiKitJobs ties each
 * picture to its file. The felt is the exception, computed pixel by pixel from seeded noise so
 * that it tiles and comes out the same on each run.
 */
#include "assetgen/ui_kit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "assetgen/image.h"
#include "assetgen/palette.h"
#include "assetgen/random.h"
#include "assetgen/suit_shapes.h"
#include "assetgen/text.h"

namespace assetgen {

// --- title logo -----------------------------------------------------------------

Canvas logoPicture() {
    const int w = 900, h = 300;
    const double cx = w / 2.0, cy = 128;
    const double size = 176;
    const std::string title = "Quorrin";

    // Soft drop shadow, drawn on its own layer and blurred.
    Canvas shadow(w, h);
    textPathCentered(shadow.cr(), Face::SerifBold, size, title, cx + 6, cy + 9);
    cairo_set_line_width(shadow.cr(), 16);
    cairo_set_line_join(shadow.cr(), CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgba(shadow.cr(), 0, 0, 0, 0.55);
    // The shadow is cast by the outlined letters, so it needs a stroke as well as a fill. Where
    // the two overlap, the opacity before the blur is about 0.80: 0.55 + 0.45 × 0.55.
    cairo_stroke_preserve(shadow.cr());
    cairo_fill(shadow.cr());
    boxBlur(shadow, 5);

    Canvas c(w, h);
    cairo_t* cr = c.cr();
    cairo_set_source_surface(cr, shadow.surface(), 0, 0);
    cairo_paint(cr);

    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    textPathCentered(cr, Face::SerifBold, size, title, cx, cy);
    // The outline is built from wide to narrow on one path. The cream stroke reaches 7.5 pixels
    // beyond the letter's edge and the dark one 3.5, which leaves a cream border of 4; the gold
    // fill then covers the inner halves of both. Another order would hide the narrower layers.
    cairo_set_line_width(cr, 15);
    setColor(cr, palette::kCream);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 7);
    setColor(cr, palette::kFeltDark);
    cairo_stroke_preserve(cr);
    // Runs from y 53 to 198, so the stop at 0.52 falls at about 128, the centre line of the
    // letters. The quick change from light to full gold just above it looks like a reflection on
    // metal.
    auto gold = linearGradient(0, cy - 75, 0, cy + 70);
    addStop(gold.get(), 0, rgb8(255, 246, 200));
    addStop(gold.get(), 0.38, palette::kGoldLight);
    addStop(gold.get(), 0.52, palette::kGold);
    addStop(gold.get(), 0.8, rgb8(176, 122, 36));
    addStop(gold.get(), 1, rgb8(232, 190, 96));
    cairo_set_source(cr, gold.get());
    // Keeps the letters' path for the clip below.
    cairo_fill_preserve(cr);
    // A glossy band across the upper half of the letters.
    cairo_save(cr);
    // Clipping uses up the path, so the band starts a fresh one. The restore below lifts the clip;
    // without it the flourish would be cut to the letters' shape.
    cairo_clip(cr);
    cairo_move_to(cr, 0, cy - 90);
    cairo_line_to(cr, w, cy - 90);
    cairo_line_to(cr, w, cy - 22);
    cairo_curve_to(cr, w * 0.7, cy - 8, w * 0.3, cy - 30, 0, cy - 12);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.28);
    cairo_fill(cr);
    cairo_restore(cr);

    // Flourish: a gold rule with the four suits on a cream ribbon.
    const double fy = 252;
    for (int side : {-1, 1}) {
        // The fade is measured from the centre, not from where the rule begins: at 118 the gold is
        // already down to about 0.64, and it reaches zero at the outer end, 330.
        auto g = linearGradient(cx, 0, cx + side * 330, 0);
        addStop(g.get(), 0, palette::kGold, 1);
        addStop(g.get(), 1, palette::kGold, 0);
        cairo_set_source(cr, g.get());
        cairo_set_line_width(cr, 3);
        cairo_move_to(cr, cx + side * 118, fy);
        cairo_line_to(cr, cx + side * 330, fy);
        cairo_stroke(cr);
        cairo_new_path(cr);
        // At size 12 the diamond is about 9 wide, so centred at 340 it stays clear of the rule's
        // end.
        suitPath(cr, Suit::Diamonds, cx + side * 340, fy, 12);
        setColor(cr, palette::kGold, 0.6);
        cairo_fill(cr);
    }
    // The radius is half the height, which makes the ends full half circles.
    roundedRect(cr, cx - 110, fy - 21, 220, 42, 21);
    setColor(cr, palette::kCream);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    setColor(cr, palette::kGold);
    cairo_stroke(cr);
    const Suit suits[] = {Suit::Spades, Suit::Hearts, Suit::Clubs, Suit::Diamonds};
    // The centres lie at -72, -24, 24 and 72 from the middle, so the row is symmetrical.
    for (int i = 0; i < 4; ++i) drawSuit(cr, suits[i], cx - 72 + i * 48, fy, 28);
    return c;
}

namespace {

// --- plates and icons ---------------------------------------------------------

enum class PlateFace { Bevelled, Flat };

// A light plate with a soft bevel: white at the top, pale grey below, a
// fine grey rim. Light so that the palette's tints show on it. A flat face
// keeps its white down to a short shade at the foot.
void plate(cairo_t* cr, double x, double y, double w, double h, double r,
           PlateFace face = PlateFace::Bevelled) {
    // The shadow starts 3 lower than the face and has the same height, so it shows as a strip
    // along the foot and the two together fill exactly h. For y 1 and h 88 the face covers 1 to 86
    // and the shadow 4 to 89.
    roundedRect(cr, x, y + 3, w, h - 3, r);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.22);
    cairo_fill(cr);
    roundedRect(cr, x, y, w, h - 3, r);
    auto g = linearGradient(0, y, 0, y + h);
    addStop(g.get(), 0, rgb8(255, 255, 255));
    if (face == PlateFace::Flat) {
        addStop(g.get(), 0.8, rgb8(252, 251, 248));
        addStop(g.get(), 1, rgb8(226, 222, 212));
    } else {
        addStop(g.get(), 0.5, rgb8(246, 244, 238));
        addStop(g.get(), 1, rgb8(218, 214, 204));
    }
    cairo_set_source(cr, g.get());
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    setColor(cr, rgb8(178, 172, 160));
    cairo_stroke(cr);
    roundedRect(cr, x + 4, y + 4, w - 8, h - 11, std::max(2.0, r - 4));
    cairo_set_line_width(cr, 1.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_stroke(cr);
}

void buttonPlate(const std::filesystem::path& path, int w, int h) {
    Canvas c(w, h);
    // The margin of one pixel holds the outer half of the rim's 2-pixel stroke, which the
    // picture's edge would otherwise cut. The corner radius follows the full height: 27 for a
    // height of 90.
    plate(c.cr(), 1, 1, w - 2, h - 2, h * 0.3);
    c.savePng(path);
}

// The pill under a setting's value, which the settings tint in its state's
// colour. Its face stays nearly white to the foot, so that the tint comes
// through at full strength and the value's ink keeps its contrast from the
// top of the face to the bottom.
void valuePill(const std::filesystem::path& path, int w, int h) {
    Canvas c(w, h);
    plate(c.cr(), 1, 1, w - 2, h - 2, h * 0.3, PlateFace::Flat);
    c.savePng(path);
}

// Expects an empty path, since cairo_arc would join a leftover point to the circle. Each fill or
// stroke without preserve clears the path again for the next arc. At size 96 the radius is 44; the
// rim reaches 45.5 from the centre and the shadow 46.5 downwards, both inside the half size of 48.
void roundPlate(cairo_t* cr, double size) {
    const double cx = size / 2, cy = size / 2, r = size / 2 - 4;
    cairo_arc(cr, cx, cy + 2.5, r, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    auto g = linearGradient(0, cy - r, 0, cy + r);
    addStop(g.get(), 0, rgb8(255, 255, 255));
    addStop(g.get(), 1, rgb8(216, 212, 200));
    cairo_set_source(cr, g.get());
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    setColor(cr, palette::kGold);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, r - 6, 0, 2 * M_PI);
    cairo_set_line_width(cr, 1.2);
    setColor(cr, palette::kGold, 0.55);
    cairo_stroke(cr);
}

enum class Icon { Back, Next, Close, Help, Records };

// A trophy cup on its foot, in the felt's green like the other icons' strokes.
void trophy(cairo_t* cr, double cx, double cy) {
    // The cup reaches from 23 above cy to 23 below it, so it sits centred on the plate.
    setColor(cr, palette::kFelt);
    // The handles.
    cairo_set_line_width(cr, 5);
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        // Half circles bulging outwards: the left one runs from 90 to 270 degrees, the right one
        // from -90 to 90. The new path before each keeps the arc from being joined to an earlier
        // point.
        cairo_arc(cr, cx + side * 17, cy - 12, 8, side < 0 ? M_PI * 0.5 : -M_PI * 0.5,
                  side < 0 ? M_PI * 1.5 : M_PI * 0.5);
        cairo_stroke(cr);
    }
    // The bowl.
    cairo_move_to(cr, cx - 19, cy - 23);
    cairo_line_to(cr, cx + 19, cy - 23);
    cairo_curve_to(cr, cx + 19, cy - 2, cx + 10, cy + 6, cx, cy + 7);
    cairo_curve_to(cr, cx - 10, cy + 6, cx - 19, cy - 2, cx - 19, cy - 23);
    cairo_close_path(cr);
    cairo_fill(cr);
    // The stem and the foot.
    cairo_rectangle(cr, cx - 4, cy + 6, 8, 10);
    cairo_fill(cr);
    roundedRect(cr, cx - 15, cy + 15, 30, 8, 3);
    cairo_fill(cr);
    // A gold star on the bowl.
    cairo_new_path(cr);
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, alternating between radius 7.5 and 3.2, make five points.
        // The first angle, -90 degrees, points straight up because y grows downwards.
        const double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? 3.2 : 7.5;
        const double x = cx + r * std::cos(a), y = cy - 10 + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    setColor(cr, palette::kGold);
    cairo_fill(cr);
}

void iconButton(const std::filesystem::path& path, Icon icon) {
    const int size = 96;
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    roundPlate(cr, size);
    const double cx = size / 2.0, cy = size / 2.0;
    // Set after the plate, for the strokes of the cross and the arrows; the round cap also shapes
    // the ends of the trophy's handles.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 9);
    setColor(cr, palette::kFelt);
    if (icon == Icon::Help) {
        setColor(cr, palette::kFelt);
        drawTextCentered(cr, Face::SerifBold, 54, "?", cx, cy);
        c.savePng(path);
        return;
    }
    if (icon == Icon::Records) {
        trophy(cr, cx, cy);
        c.savePng(path);
        return;
    }
    if (icon == Icon::Close) {
        cairo_move_to(cr, cx - 16, cy - 16);
        cairo_line_to(cr, cx + 16, cy + 16);
        cairo_move_to(cr, cx + 16, cy - 16);
        cairo_line_to(cr, cx - 16, cy + 16);
    } else {
        // Mirrors one arrow for both directions. With d = 1 the shaft runs from cx - 20 to cx + 18
        // and the tip is at cx + 19; with d = -1 the same points fall on the other side of the
        // centre.
        double d = icon == Icon::Back ? -1 : 1;
        cairo_move_to(cr, cx - 20 * d, cy);
        cairo_line_to(cr, cx + 18 * d, cy);
        cairo_move_to(cr, cx + 2 * d, cy - 17);
        cairo_line_to(cr, cx + 19 * d, cy);
        cairo_line_to(cr, cx + 2 * d, cy + 17);
    }
    cairo_stroke(cr);
    c.savePng(path);
}

void menuButton(const std::filesystem::path& path) {
    const int w = 89, h = 102;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    plate(cr, 2, 2, w - 4, h - 4, 16);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 7);
    setColor(cr, palette::kFelt);
    for (int i = 0; i < 3; ++i) {
        // The bars lie at 24, 39 and 54 and the last ends at 57.5, which leaves about 40 pixels of
        // the face free below them.
        double y = 24 + i * 15;
        cairo_move_to(cr, 24, y);
        cairo_line_to(cr, w - 24, y);
    }
    cairo_stroke(cr);
    // The word under the bars is the button's own label, in the player's language.
    c.savePng(path);
}

void lock(const std::filesystem::path& path) {
    Canvas c(120, 150);
    // At scale 1 the lock's shadow ends at 144 and its rim reaches 51.5 to either side, so it fits
    // the 120 x 150 picture.
    padlock(c.cr(), 60, 0, 1, 0.3);
    c.savePng(path);
}

// --- felt -------------------------------------------------------------------------

// Value noise on a lattice that wraps around, so the picture tiles.
class TileNoise {
public:
    // Holds one random value between -1 and 1 for each lattice point, row by row. Both cell counts
    // must be above zero, since lookups take the remainder by them. The same seed gives the same
    // lattice.
    TileNoise(int cellsX, int cellsY, std::uint64_t seed)
        : cx_(cellsX), cy_(cellsY), v_(static_cast<size_t>(cellsX * cellsY)) {
        Rng rng(seed);
        for (auto& x : v_) x = rng.range(-1, 1);
    }
    double at(double u, double v) const {  // u, v in cells
        int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
        double fx = u - x0, fy = v - y0;
        // Smoothstep: the slope is zero at both ends of a cell, so neighbouring cells meet without
        // a visible crease. A quarter of the way across, 0.25 becomes about 0.16.
        fx = fx * fx * (3 - 2 * fx);
        fy = fy * fy * (3 - 2 * fy);
        auto g = [&](int x, int y) {
            // The second remainder brings negative indices into range, as C++ keeps the sign: with
            // 8 cells, -1 becomes 7. Index 8 becomes 0, so the last cell blends into the first and
            // the edges match.
            return v_[static_cast<size_t>(((y % cy_ + cy_) % cy_) * cx_ + ((x % cx_ + cx_) % cx_))];
        };
        // Blends along x on the upper and lower lattice rows, then along y between the two
        // results.
        double a = g(x0, y0) + (g(x0 + 1, y0) - g(x0, y0)) * fx;
        double b = g(x0, y0 + 1) + (g(x0 + 1, y0 + 1) - g(x0, y0 + 1)) * fx;
        return a + (b - a) * fy;
    }

private:
    int cx_, cy_;
    std::vector<double> v_;
};

}  // namespace

Canvas feltPicture() {
    const int w = 1280, h = 800;
    Canvas c(w, h);
    // Cell sizes that divide both 1280 and 800 keep every octave tileable.
    const int cells[] = {160, 80, 40, 20, 10, 5};
    const double amps[] = {0.9, 0.7, 0.5, 0.45, 0.5, 0.6};
    std::vector<TileNoise> octaves;
    // The coarsest octave has 8 x 5 cells, the finest 256 x 160. Each gets its own seed, so that
    // their patterns do not line up.
    for (int i = 0; i < 6; ++i) octaves.emplace_back(w / cells[i], h / cells[i], 100 + i);
    Rng grain(7);
    // The pixels are written directly, so cairo has to finish its drawing first and be told of the
    // change afterwards.
    c.flush();
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(c.data() + y * c.stride());
        for (int x = 0; x < w; ++x) {
            double n = 0;
            for (int i = 0; i < 6; ++i) {
                n +=
                    amps[i] * octaves[static_cast<size_t>(i)].at(static_cast<double>(x) / cells[i],
                                                                 static_cast<double>(y) / cells[i]);
            }
            // The amplitudes add up to 3.65, so the noise moves a channel by at most about 9.5 and
            // the grain by 2.2 more. The grain is drawn once per pixel, in row order, which makes
            // the result depend on the order of the loops.
            n = n * 2.6 + grain.range(-2.2, 2.2);
            auto ch = [&](double base) {
                return static_cast<std::uint32_t>(std::clamp(std::lround(base + n), 0L, 255L));
            };
            // The same offset goes to red, green and blue, so the felt varies in brightness and
            // hardly in hue. Each pixel is opaque.
            row[x] = 0xff000000u | (ch(41) << 16) | (ch(82) << 8) | ch(61);
        }
    }
    c.markDirty();
    return c;
}

// Draws a padlock about 100 wide and 140 high at scale 1, with cx its middle and top the upper
// edge of its space. The shackle comes first, so that the body covers its cut ends: they reach
// down to 72 and the body begins at 64.
void padlock(cairo_t* cr, double cx, double top, double scale, double shadowAlpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, top);
    cairo_scale(cr, scale, scale);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_move_to(cr, -30, 72);
    cairo_line_to(cr, -30, 46);
    // With y downwards, the angles from pi to 2 pi pass over the top, from the left leg to the
    // right one.
    cairo_arc(cr, 0, 46, 30, M_PI, 2 * M_PI);
    cairo_line_to(cr, 30, 72);
    cairo_set_line_width(cr, 15);
    setColor(cr, rgb8(90, 92, 100));
    // The dark stroke of 15 stays visible for 2.5 on each side of the steel stroke of 10 drawn
    // over it.
    cairo_stroke_preserve(cr);
    // Spans -38 to 38, just past the shackle's outer edge at 37.5, so the shine runs across both
    // legs as on one round bar.
    auto steel = linearGradient(-38, 0, 38, 0);
    addStop(steel.get(), 0, rgb8(150, 154, 164));
    addStop(steel.get(), 0.35, rgb8(246, 248, 252));
    addStop(steel.get(), 0.7, rgb8(176, 180, 190));
    addStop(steel.get(), 1, rgb8(120, 124, 134));
    cairo_set_source(cr, steel.get());
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    // Narrower than the body by 2 on each side and 4 lower, so the shadow shows just under the
    // foot.
    roundedRect(cr, -48, 68, 96, 76, 14);
    cairo_set_source_rgba(cr, 0, 0, 0, shadowAlpha);
    cairo_fill(cr);
    roundedRect(cr, -50, 64, 100, 76, 14);
    auto g = linearGradient(0, 64, 0, 140);
    addStop(g.get(), 0, palette::kGoldLight);
    addStop(g.get(), 0.45, palette::kGold);
    addStop(g.get(), 1, palette::kGoldDark);
    cairo_set_source(cr, g.get());
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    setColor(cr, rgb8(110, 74, 20));
    cairo_stroke(cr);
    roundedRect(cr, -43, 70, 86, 22, 8);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
    cairo_fill(cr);
    cairo_arc(cr, 0, 98, 10, 0, 2 * M_PI);
    cairo_move_to(cr, -5, 102);
    cairo_line_to(cr, -8, 124);
    cairo_line_to(cr, 8, 124);
    cairo_line_to(cr, 5, 102);
    cairo_close_path(cr);
    setColor(cr, rgb8(60, 38, 10));
    cairo_fill(cr);
    cairo_restore(cr);
}

// Gives other pictures the same plate as the icon buttons here; the path must be empty on entry.
void roundIconPlate(cairo_t* cr, double size) {
    roundPlate(cr, size);
}

void addUiKitJobs(JobList& jobs) {
    auto item = [&jobs](const std::string& rel, int tw, int th, auto make) {
        jobs.picture("Interface kit (ui)", rel, tw, th, make);
    };
    // The numbers beside a path are not the drawn size. The logo, plates, pill and lock are drawn
    // at twice them, the round icons at 96 for 64, the menu button one to one and the felt at five
    // times. A change to a drawn size should keep the proportions in step.
    item("ui/logo.png", 450, 150, [](const auto& p) { logoPicture().savePng(p); });
    item("ui/button_plate.png", 180, 45, [](const auto& p) { buttonPlate(p, 360, 90); });
    item("ui/button_plate_small.png", 100, 35, [](const auto& p) { buttonPlate(p, 200, 70); });
    item("ui/value_pill.png", 100, 35, [](const auto& p) { valuePill(p, 200, 70); });
    item("ui/lock.png", 60, 75, [](const auto& p) { lock(p); });
    item("ui/arrow_back.png", 64, 64, [](const auto& p) { iconButton(p, Icon::Back); });
    item("ui/arrow_next.png", 64, 64, [](const auto& p) { iconButton(p, Icon::Next); });
    item("ui/close.png", 64, 64, [](const auto& p) { iconButton(p, Icon::Close); });
    item("ui/help.png", 64, 64, [](const auto& p) { iconButton(p, Icon::Help); });
    item("ui/records.png", 64, 64, [](const auto& p) { iconButton(p, Icon::Records); });
    item("ui/menu_button.png", 89, 102, [](const auto& p) { menuButton(p); });
    // Saved as JPEG, which has no alpha; the felt loses nothing by that, being opaque throughout.
    item("ui/felt.jpg", 256, 160, [](const auto& p) { feltPicture().saveJpeg(p, kFeltQuality); });
}

}  // namespace assetgen
