// Series L: eighteen landscapes from layered ridges, skies, water and light.
// The dearest (page 2, slots 5-9) are the night and fire scenes.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "assetgen/gallery_art.h"
#include "assetgen/random.h"

namespace assetgen {

namespace {

// Paints one of eighteen landscapes in a fixed 1280 by 800 coordinate space. paintLandscape seeds
// a random generator from the picture index and passes it with the canvas to the matching scene in
// kScenes. A scene works back to front: an opaque sky, then lights and clouds, then land that
// covers the feet of what lies behind it. Scenes and helpers share the cairo context, so a colour,
// operator or unfinished path left by one call carries into the next. reflect reads finished
// pixels, so whatever should be mirrored must be painted before it and whatever should not, after
// it. Adding or removing a random draw changes everything drawn later in that scene.
constexpr double W = 1280, H = 800;

// One gradient colour; `at` runs from 0 at the gradient's start to 1 at its end, so in a default
// sky 0.55 lies at y = 440.
struct Stop {
    double at;
    Rgb c;
};

// cairo_paint covers the whole surface, not just y0 to y1, so this wipes out earlier drawing and
// has to come first in a scene. Beyond y0 and y1 the end colours simply continue.
void sky(cairo_t* cr, std::initializer_list<Stop> stops, double y0 = 0, double y1 = H) {
    auto g = linearGradient(0, y0, 0, y1);
    for (const Stop& s : stops) addStop(g.get(), s.at, s.c);
    cairo_set_source(cr, g.get());
    cairo_paint(cr);
}

// A 1-D fractal profile over the width (midpoint displacement), values ~[-1, 1].
std::vector<double> profile(Rng& rng, double roughness, int levels = 9) {
    // A power of two plus one keeps every midpoint on a whole index: 9 levels give 513 points,
    // whose 512 intervals halve evenly down to 1.
    const int n = (1 << levels) + 1;
    std::vector<double> p(static_cast<size_t>(n), 0.0);
    p.front() = rng.range(-0.5, 0.5);
    p.back() = rng.range(-0.5, 0.5);
    double amp = 1.0;
    // Each pass fills the points halfway between those already set. With 513 points the first pass
    // sets 256 from 0 and 512, the next sets 128 and 384, and so on until neighbours are 1 apart.
    for (int step = n - 1; step > 1; step /= 2) {
        for (int i = step / 2; i < n; i += step) {
            p[static_cast<size_t>(i)] =
                (p[static_cast<size_t>(i - step / 2)] + p[static_cast<size_t>(i + step / 2)]) / 2 +
                rng.range(-amp, amp);
        }
        // Finer detail gets smaller shifts. A roughness of 0.5 gives 1, 0.5, 0.25 and so on, while
        // values nearer 1 keep the small steps large and the outline jagged.
        amp *= roughness;
    }
    // Scaling by the largest magnitude makes at least one point reach exactly 1 or -1, so a
    // caller's amplitude is the true limit of the outline. The fallback to 1 avoids dividing by
    // zero on an all-zero profile.
    double m = 0;
    for (double v : p) m = std::max(m, std::fabs(v));
    for (double& v : p) v /= (m > 0 ? m : 1);
    return p;
}

// Fills a ridge: the profile around baseY, with the given height, shaded
// from `top` at its crest line to `bottom` at the foot.
void ridgeStops(cairo_t* cr, Rng& rng, double baseY, double amp, double rough,
                std::initializer_list<Stop> stops, double footY = H) {
    auto p = profile(rng, rough);
    const size_t n = p.size();
    cairo_move_to(cr, 0, footY);
    for (size_t i = 0; i < n; ++i) {
        // Dividing by n - 1 puts the last point exactly on the right edge. The profile is
        // subtracted because y grows downwards, so positive values become peaks.
        cairo_line_to(cr, W * static_cast<double>(i) / (n - 1), baseY - amp * p[i]);
    }
    cairo_line_to(cr, W, footY);
    cairo_close_path(cr);
    // The gradient starts at the highest level a peak can reach, not at the local crest. Stops
    // therefore mark fixed heights in the picture, and a low stretch of the ridge begins part way
    // through the colours.
    auto g = linearGradient(0, baseY - amp, 0, footY);
    for (const Stop& s : stops) addStop(g.get(), s.at, s.c);
    cairo_set_source(cr, g.get());
    cairo_fill(cr);
}

// The two-colour form of ridgeStops, with the same outline method and the same number of random
// draws. footY sets both the bottom of the shape and the end of the gradient, so scenes with water
// pass their horizon to finish the shading at the shore.
void ridge(cairo_t* cr, Rng& rng, double baseY, double amp, double rough, Rgb top, Rgb bottom,
           double footY = H) {
    auto p = profile(rng, rough);
    const size_t n = p.size();
    cairo_move_to(cr, 0, footY);
    for (size_t i = 0; i < n; ++i) {
        cairo_line_to(cr, W * static_cast<double>(i) / (n - 1), baseY - amp * p[i]);
    }
    cairo_line_to(cr, W, footY);
    cairo_close_path(cr);
    auto g = linearGradient(0, baseY - amp, 0, footY);
    addStop(g.get(), 0, top);
    addStop(g.get(), 1, bottom);
    cairo_set_source(cr, g.get());
    cairo_fill(cr);
}

// Smooth rolling hill: a sum of a few sines.
void hill(cairo_t* cr, Rng& rng, double baseY, double amp, Rgb top, Rgb bottom) {
    // f1 and f2 count waves across the full width, and the phases slide them sideways so that
    // successive hills do not line up.
    double f1 = rng.range(1, 2.2), f2 = rng.range(2.5, 4.5), ph1 = rng.range(0, 6),
           ph2 = rng.range(0, 6);
    cairo_move_to(cr, 0, H);
    // The width is a multiple of 8, so the last sample falls exactly on x = 1280 and the outline
    // reaches the right edge before it drops to the corner.
    for (int x = 0; x <= W; x += 8) {
        double u = x / W;
        // The weights 0.65 and 0.35 add up to 1, which keeps the crest within amp of baseY on
        // either side.
        double y = baseY - amp * (0.65 * std::sin(2 * M_PI * f1 * u + ph1) +
                                  0.35 * std::sin(2 * M_PI * f2 * u + ph2));
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, W, H);
    cairo_close_path(cr);
    // The bottom colour is reached 2.5 amplitudes below baseY, not at the foot of the picture. For
    // baseY 430 and amp 40 the shading runs from y = 390 to 530 and is flat below that.
    auto g = linearGradient(0, baseY - amp, 0, baseY + amp * 2.5);
    addStop(g.get(), 0, top);
    addStop(g.get(), 1, bottom);
    cairo_set_source(cr, g.get());
    cairo_fill(cr);
}

// The outer stop keeps the same colour at zero alpha, so the light fades out at radius r and the
// full-surface paint adds nothing beyond it.
void glow(cairo_t* cr, double x, double y, double r, Rgb c, double alpha) {
    auto g = radialGradient(x, y, 0, x, y, r);
    addStop(g.get(), 0, c, alpha);
    addStop(g.get(), 1, c, 0);
    cairo_set_source(cr, g.get());
    cairo_paint(cr);
}

// Expects no open path, because cairo_arc would join an existing current point to the circle with
// a line. The colour stays set afterwards, and lavenderFields uses that for its tree trunk.
void disk(cairo_t* cr, double x, double y, double r, Rgb c) {
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    setColor(cr, c);
    cairo_fill(cr);
}

void stars(cairo_t* cr, Rng& rng, int count, double yMax, double bright) {
    for (int i = 0; i < count; ++i) {
        // The exponent 1.3 pulls stars upwards: a draw of 0.5 lands at about 0.41 of yMax instead
        // of halfway.
        double x = rng.range(0, W), y = std::pow(rng.uniform(), 1.3) * yMax;
        // The sixth power makes large stars rare. A draw of 0.5 gives a radius of about 0.43, and
        // only draws close to 1 approach the maximum of 2.2.
        double r = std::pow(rng.uniform(), 6) * 1.8 + 0.4;
        // Stars dim towards the horizon, down to 40 percent of their drawn brightness at yMax.
        double a = bright * rng.range(0.25, 1.0) * (1 - 0.6 * y / yMax);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 1, 1, rng.range(0.85, 1), a);
        cairo_fill(cr);
    }
}

// Soft clouds: clusters of ellipses on their own layer, blurred.
void clouds(Canvas& c, Rng& rng, int count, double y0, double y1, Rgb col, double alpha,
            double scale = 1) {
    // The separate layer lets the blur soften the clouds without smearing the sky and sun already
    // on the canvas.
    Canvas layer(c.width(), c.height());
    cairo_t* l = layer.cr();
    for (int i = 0; i < count; ++i) {
        double cx = rng.range(-50, W + 50), cy = rng.range(y0, y1);
        double w = rng.range(120, 300) * scale;
        for (int k = 0; k < 7; ++k) {
            double ex = cx + rng.range(-w / 2, w / 2), ey = cy + rng.range(-12, 6) * scale;
            double rx = rng.range(w * 0.18, w * 0.35), ry = rx * rng.range(0.35, 0.55);
            // The transform applies only while the arc is added. cairo stores the path already
            // transformed, so the ellipse keeps its shape after the restore and each puff starts
            // again from plain coordinates.
            cairo_save(l);
            cairo_translate(l, ex, ey);
            cairo_scale(l, rx, ry);
            cairo_arc(l, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(l);
            // The alpha applies to each puff, not to the whole cloud, so overlaps build up: two
            // layers at 0.5 cover 75 percent. This gives dense middles and thin edges.
            setColor(l, col, alpha);
            cairo_fill(l);
        }
    }
    // The blur radius follows the cloud size: 8 at scale 1, 10 at 1.4 and 11 at 1.6.
    boxBlur(layer, static_cast<int>(6 * scale) + 2);
    cairo_set_source_surface(c.cr(), layer.surface(), 0, 0);
    cairo_paint(c.cr());
}

void mist(cairo_t* cr, double y, double h, Rgb c, double alpha) {
    // The alpha peaks at y and falls to zero at both edges of the band, so the rectangle filled
    // below shows no border.
    auto g = linearGradient(0, y - h, 0, y + h);
    addStop(g.get(), 0, c, 0);
    addStop(g.get(), 0.5, c, alpha);
    addStop(g.get(), 1, c, 0);
    cairo_rectangle(cr, 0, y - h, W, 2 * h);
    cairo_set_source(cr, g.get());
    cairo_fill(cr);
}

// A pine silhouette standing on (x, y).
void pine(cairo_t* cr, double x, double y, double h) {
    // Only adds shapes to the current path. The caller sets the colour and fills, which lets many
    // trees share a single fill.
    const double w = h * 0.36;
    cairo_rectangle(cr, x - h * 0.02, y - h * 0.12, h * 0.04, h * 0.14);
    for (int t = 0; t < 4; ++t) {
        // Tiers grow wider and overlap downwards. For h = 100 the top one spans 100 to 46 above
        // the foot with a half width of about 9, and the lowest spans 40 to 10 with a half width
        // of 18. All parts run the same way round, so overlaps stay solid under cairo's default
        // winding rule.
        double top = y - h + t * h * 0.2, bottom = y - h * 0.1 - (3 - t) * h * 0.12;
        double half = w * (0.35 + 0.65 * (t + 1) / 4.0) / 2;
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x + half, bottom);
        cairo_line_to(cr, x - half, bottom);
        cairo_close_path(cr);
    }
}

void pineRow(cairo_t* cr, Rng& rng, double baseY, double hMin, double hMax, double spacing, Rgb c) {
    // Starting and ending 20 units outside the picture lets trees be cut by its edges. The spacing
    // must be positive or the loop would never finish.
    for (double x = -20; x < W + 20; x += spacing * rng.range(0.5, 1.3)) {
        double yy = baseY + rng.range(-8, 8);
        pine(cr, x, yy, rng.range(hMin, hMax));
    }
    // The ground joins the same path as the trees, so one fill merges them into a single
    // silhouette. It is solid down to the bottom edge and hides everything painted there before.
    cairo_rectangle(cr, 0, baseY, W, H - baseY);
    setColor(cr, c);
    cairo_fill(cr);
}

void palm(cairo_t* cr, double x, double y, double h, double lean, Rgb c) {
    setColor(cr, c);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // lean is a share of the height: with h = 200 and lean = 0.35 the crown sits 70 to the right
    // of the foot and 200 above it.
    double tx = x + lean * h, ty = y - h;
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + lean * h * 0.2, y - h * 0.5, tx - lean * h * 0.3, ty + h * 0.2, tx, ty);
    cairo_set_line_width(cr, h * 0.045);
    cairo_stroke(cr);
    for (int i = 0; i < 7; ++i) {
        // Seven fronds fan out in steps of 0.5 radians around straight up, which is frond 3, and
        // the whole fan tilts slightly with the trunk.
        double a = -M_PI / 2 + (i - 3) * 0.5 + lean * 0.3;
        double len = h * 0.5;
        // The constant drop of 0.35 len makes the fronds droop. On an upright palm the middle tip
        // ends 0.25 len above the crown, while the outermost tips hang about 0.31 len below it.
        double ex = tx + len * std::cos(a) * 1.1, ey = ty + len * std::sin(a) * 0.6 + len * 0.35;
        cairo_move_to(cr, tx, ty);
        cairo_curve_to(cr, tx + len * 0.5 * std::cos(a), ty + len * 0.5 * std::sin(a) - 10, ex,
                       ey - len * 0.2, ex, ey);
        cairo_set_line_width(cr, h * 0.03);
        cairo_stroke(cr);
    }
}

void birds(cairo_t* cr, Rng& rng, int n, double x0, double y0, double spread, Rgb c) {
    setColor(cr, c, 0.8);
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < n; ++i) {
        double x = x0 + rng.range(-spread, spread), y = y0 + rng.range(-spread * 0.4, spread * 0.4);
        double s = rng.range(6, 12);
        // Each bird is two curves that meet at (x, y), with the wing tips raised by 0.3 s to give
        // a shallow V.
        cairo_move_to(cr, x - s, y - s * 0.3);
        cairo_curve_to(cr, x - s * 0.5, y - s * 0.6, x - s * 0.2, y - s * 0.3, x, y);
        cairo_curve_to(cr, x + s * 0.2, y - s * 0.3, x + s * 0.5, y - s * 0.6, x + s, y - s * 0.3);
        cairo_stroke(cr);
    }
}

// Mirrors everything above `horizon` into the water below it, with ripples
// and a tint towards the water's own colour.
void reflect(Canvas& c, double horizon, Rgb water, double tint, double ripple, std::uint64_t seed) {
    // The pixels are read and written directly from here on, so pending drawing has to reach
    // memory first. The markDirty call at the end is the other half, announcing that memory
    // changed outside cairo.
    c.flush();
    const int h0 = static_cast<int>(horizon);
    const int stride = c.stride();
    std::vector<std::uint32_t> copy(static_cast<size_t>(c.height()) * c.width());
    for (int y = 0; y < c.height(); ++y) {
        std::copy_n(reinterpret_cast<const std::uint32_t*>(c.data() + y * stride), c.width(),
                    copy.begin() + static_cast<long>(y) * c.width());
    }
    // The ripples use their own generator, so calling this does not shift the scene's random
    // sequence, and the same seed repeats the same ripple phases.
    Rng rng(seed);
    std::vector<double> phase(static_cast<size_t>(c.height()));
    // Each row gets its own phase, so neighbouring rows shift by unrelated amounts and the mirror
    // image breaks into horizontal ripples.
    for (auto& p : phase) p = rng.range(0, 2 * M_PI);
    for (int y = h0; y < c.height(); ++y) {
        double depth = static_cast<double>(y - h0) / (c.height() - h0);
        auto* row = reinterpret_cast<std::uint32_t*>(c.data() + y * stride);
        // The water colour gains weight towards the viewer. A tint of 0.25 starts at 0.25 on the
        // horizon and approaches 0.25 + 0.75 * 0.6 = 0.7 at the bottom edge.
        double t = tint + (1 - tint) * depth * 0.6;
        for (int x = 0; x < c.width(); ++x) {
            // The sway grows with depth, from 0.3 to nearly 2.3 times `ripple`, so reflections are
            // steady near the shore and more broken close to the viewer.
            double wob = ripple * (0.3 + depth * 2) *
                         std::sin(x * 0.02 + phase[static_cast<size_t>(y)] + y * 0.3);
            // Rows mirror around the horizon: with h0 = 520, row 600 samples row 440 before the
            // sway. The clamp keeps samples above the waterline and inside the image even when the
            // sway overshoots. It needs a horizon of at least 1, or its upper limit would fall
            // below its lower one.
            int sy = std::clamp(static_cast<int>(2 * h0 - y + wob), 0, h0 - 1);
            int sx = std::clamp(static_cast<int>(x + wob * 0.6), 0, c.width() - 1);
            std::uint32_t p = copy[static_cast<size_t>(sy) * c.width() + sx];
            auto ch = [&](int shift, double w) {
                double v = ((p >> shift) & 255) / 255.0;
                return static_cast<std::uint32_t>(std::lround(255 * (v * (1 - t) + w * t)));
            };
            // Channels are packed as alpha, red, green and blue from the top byte down. The result
            // is always fully opaque, whatever alpha the sampled pixel had.
            row[x] = 0xff000000u | (ch(16, water.r) << 16) | (ch(8, water.g) << 8) | ch(0, water.b);
        }
    }
    c.markDirty();
}

// Glitter on the water: short bright dashes, denser under the light.
void glitter(cairo_t* cr, Rng& rng, double horizon, double lightX, Rgb c, int count, double width) {
    for (int i = 0; i < count; ++i) {
        // The exponent 1.5 crowds dashes towards the horizon: a draw of 0.5 gives a depth of about
        // 0.35.
        double d = std::pow(rng.uniform(), 1.5);
        double y = horizon + 4 + d * (H - horizon);
        // The sideways scatter grows from 0.3 to 1.3 times the width as dashes approach the
        // viewer, so the path of light fans out. Length and thickness grow with the same depth
        // value.
        double x = lightX + rng.gauss() * width * (0.3 + d);
        double len = rng.range(6, 30) * (0.4 + d);
        cairo_move_to(cr, x - len / 2, y);
        cairo_line_to(cr, x + len / 2, y);
        setColor(cr, c, rng.range(0.3, 0.9) * (1 - d * 0.5));
        cairo_set_line_width(cr, 1 + d * 2);
        cairo_stroke(cr);
    }
}

// Curtains of polar light: additive vertical streaks along a wavy band.
void aurora(Canvas& c, Rng& rng, double yTop, double yBottom) {
    Canvas layer(c.width(), c.height());
    cairo_t* l = layer.cr();
    // Adding instead of covering makes the light build up where curtains cross.
    cairo_set_operator(l, CAIRO_OPERATOR_ADD);
    for (int band = 0; band < 3; ++band) {
        double ph = rng.range(0, 6), amp = rng.range(40, 90), f = rng.range(1.2, 2.2);
        double offset = band * 55;
        for (double x = -40; x < W + 40; x += 3) {
            double u = x / W;
            // This is the lower edge of a streak, which follows a slow wave plus a finer one. Each
            // further band sits 55 units higher.
            double y = yBottom - offset + amp * std::sin(2 * M_PI * f * u + ph) +
                       30 * std::sin(9 * u + ph * 2);
            // yTop is used only for the length scale and is not a limit. With 40 and 430 a streak
            // can be up to 390 long, so one that starts high may run off the top of the picture.
            double len =
                (yBottom - yTop) * rng.range(0.5, 1.0) * (0.6 + 0.4 * std::sin(5 * u + ph));
            double k = 0.5 + 0.5 * std::sin(3 * u + band);
            auto g = linearGradient(0, y - len, 0, y);
            Rgb top = band == 2 ? rgb8(180, 80, 220) : rgb8(60, 140, 255);
            Rgb mid = mix(rgb8(40, 255, 160), rgb8(90, 255, 220), k);
            addStop(g.get(), 0, top, 0);
            addStop(g.get(), 0.55, mix(top, mid, 0.6), 0.05);
            // The brightest point lies close to the foot, giving a fairly crisp lower edge and a
            // long fade upwards. The strips are 3.5 wide at a spacing of 3, so the small overlap
            // leaves no gaps.
            addStop(g.get(), 0.92, mid, 0.16);
            addStop(g.get(), 1, mid, 0);
            cairo_rectangle(l, x, y - len, 3.5, len);
            cairo_set_source(l, g.get());
            cairo_fill(l);
        }
    }
    boxBlur(layer, 3);
    cairo_set_operator(c.cr(), CAIRO_OPERATOR_ADD);
    cairo_set_source_surface(c.cr(), layer.surface(), 0, 0);
    cairo_paint(c.cr());
    // The normal operator must come back here, because the drawing that follows on this canvas
    // expects to cover what lies below it instead of brightening it.
    cairo_set_operator(c.cr(), CAIRO_OPERATOR_OVER);
}

void sunRays(cairo_t* cr, double x, double y, int n, Rgb c, double alpha, Rng& rng) {
    for (int i = 0; i < n; ++i) {
        // w is half the wedge's angle, so rays open by 0.04 to 0.14 radians.
        double a = rng.range(0, 2 * M_PI), w = rng.range(0.02, 0.07);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 1600 * std::cos(a - w), y + 1600 * std::sin(a - w));
        cairo_line_to(cr, x + 1600 * std::cos(a + w), y + 1600 * std::sin(a + w));
        cairo_close_path(cr);
        // The light ends at 900, well before the wedge does at 1600, so the straight outer end of
        // a ray is never visible.
        auto g = radialGradient(x, y, 0, x, y, 900);
        addStop(g.get(), 0, c, alpha);
        addStop(g.get(), 1, c, 0);
        cairo_set_source(cr, g.get());
        cairo_fill(cr);
    }
}

// --- the eighteen scenes -----------------------------------------------------------

void morningHills(Canvas& c, Rng& rng) {
    cairo_t* cr = c.cr();
    sky(cr, {{0, rgb8(96, 160, 230)}, {0.55, rgb8(190, 222, 246)}, {1, rgb8(240, 246, 230)}});
    // The halo goes down before the disc so that the disc keeps a sharp edge, and the clouds come
    // after both so that they can drift across the sun.
    glow(cr, 1000, 150, 260, rgb8(255, 250, 220), 0.8);
    disk(cr, 1000, 150, 44, rgb8(255, 253, 235));
    clouds(c, rng, 9, 80, 300, rgb8(255, 255, 255), 0.55);
    hill(cr, rng, 430, 40, rgb8(150, 190, 170), rgb8(170, 205, 180));
    hill(cr, rng, 500, 50, rgb8(120, 180, 100), rgb8(150, 200, 110));
    hill(cr, rng, 580, 60, rgb8(90, 160, 70), rgb8(120, 180, 80));
    hill(cr, rng, 690, 70, rgb8(60, 130, 50), rgb8(90, 150, 50));
    birds(cr, rng, 5, 420, 200, 60, rgb8(60, 70, 90));
}

void alpineLake(Canvas& c, Rng& rng) {
    cairo_t* cr = c.cr();
    sky(cr, {{0, rgb8(40, 90, 170)}, {0.6, rgb8(150, 196, 235)}, {1, rgb8(220, 236, 248)}});
    clouds(c, rng, 6, 60, 200, rgb8(255, 255, 255), 0.5);
    // Here the gradient runs from y = 110 to 800, so the pale snow stops at 0.22, about y = 262,
    // and bare rock starts at 0.34, about y = 345. Peaks above that are white, and lower crests
    // show no snow.
    ridgeStops(cr, rng, 300, 190, 0.62,
               {{0, rgb8(255, 255, 255)},
                {0.22, rgb8(226, 234, 246)},
                {0.34, rgb8(130, 146, 176)},
                {1, rgb8(90, 106, 130)}});
    ridge(cr, rng, 430, 70, 0.5, rgb8(110, 130, 150), rgb8(70, 90, 100));
    pineRow(cr, rng, 520, 40, 80, 14, rgb8(30, 60, 50));
    // Must come last: it mirrors the finished mountains and trees, and replaces the solid ground
    // that pineRow filled below y = 520.
    reflect(c, 520, rgb8(40, 90, 110), 0.25, 2.5, 11);
}

void desertDunes(Canvas& c, Rng& rng) {
    cairo_t* cr = c.cr();
    sky(cr, {{0, rgb8(120, 180, 230)}, {0.5, rgb8(230, 220, 200)}, {1, rgb8(250, 220, 170)}});
    glow(cr, 300, 120, 240, rgb8(255, 255, 240), 0.7);
    disk(cr, 300, 120, 38, rgb8(255, 255, 245));
    // Dunes with a gentle windward slope lit by the sun and a steep lee
    // face in shadow, drawn in narrow strips shaded by their slope.
    const Rgb lit[] = {rgb8(246, 206, 150), rgb8(240, 186, 120), rgb8(230, 166, 96),
                       rgb8(218, 144, 74)};
    const Rgb shade[] = {rgb8(200, 140, 110), rgb8(180, 112, 84), rgb8(160, 88, 62),
                         rgb8(136, 66, 44)};
    for (int i = 0; i < 4; ++i) {
        const double base = 430 + i * 95, amp = 50 + i * 14;
        const double f = rng.range(1.2, 2.0) + i * 0.3, ph = rng.range(0, 6);
        auto crest = [&](double x) {
            double th = 2 * M_PI * f * x / W + ph;
            // The wave is mapped to 0 to 1, so crests stay between base - amp and base. Feeding a
            // sine into the phase of the other distorts the wave and makes its two flanks unequal.
            return base - amp * (0.5 + 0.5 * std::sin(th + 0.7 * std::sin(th)));
        };
        const double step = 2;
        for (double x = 0; x < W; x += step) {
            double y = crest(x), slope = (crest(x + step) - y) / step;
            // y grows downwards, so a positive slope means the crest falls to the right. Level
            // ground gives 0.5, and slopes of 0.3125 either way already reach full shade or full
            // light.
            double t = std::clamp(0.5 + slope * 1.6, 0.0, 1.0);  // 1: lee face going down
            // The smoothing curve flattens both ends, for example 0.25 becomes about 0.16, so
            // light and shade merge without a hard line.
            t = t * t * (3 - 2 * t);
            // The face's light fades into the body of the dune below its crest.
            Rgb top = mix(lit[i], shade[i], t), body = mix(lit[i], shade[i], 0.55);
            auto g = linearGradient(0, y, 0, y + amp * 1.6);
            addStop(g.get(), 0, top);
            addStop(g.get(), 1, body);
            // The extra 0.6 makes each strip overlap the next one, hiding seams. Strips run to the
            // bottom edge, so each nearer dune covers the body of the one behind it.
            cairo_rectangle(cr, x, y, step + 0.6, H - y);
            cairo_set_source(cr, g.get());
            cairo_fill(cr);
        }
        // Wind ripples on the nearer dunes.
        if (i >= 2) {
            // The ripples are drawn before the next dune, which then hides those that would lie on
            // its own surface.
            cairo_set_line_width(cr, 1.2);
            for (int r = 0; r < 18; ++r) {
                double x0 = rng.range(0, W), y0 = crest(x0) + rng.range(15, 120);
                cairo_move_to(cr, x0, y0);
                cairo_curve_to(cr, x0 + 30, y0 - 4, x0 + 60, y0 + 3, x0 + 90, y0 - 2);
                setColor(cr, rgb8(255, 230, 190), 0.25);
                cairo_stroke(cr);
            }
        }
    }
    // A caravan far away.
    setColor(cr, rgb8(90, 50, 30));
    // The rectangles of all four animals collect in one path, and the single fill after the loop
    // paints them together.
    for (int i = 0; i < 4; ++i) {
        double x = 820 + i * 26, y = 470;
        cairo_rectangle(cr, x, y - 10, 14, 6);
        cairo_rectangle(cr, x + 2, y - 4, 2, 8);
        cairo_rectangle(cr, x + 10, y - 4, 2, 8);
        cairo_rectangle(cr, x + 12, y - 16, 3, 8);
    }
    cairo_fill(cr);
}

void seaSunset(Canvas& c, Rng& rng) {
    cairo_t* cr = c.cr();
    const double hz = 480;
    // The stop at 0.6 falls at y = 480, exactly on the horizon, so the warmest band of the sky
    // meets the water.
    sky(cr, {{0, rgb8(60, 40, 110)},
             {0.35, rgb8(200, 80, 110)},
             {0.55, rgb8(250, 150, 80)},
             {0.6, rgb8(255, 200, 110)},
             {1, rgb8(255, 220, 150)}});
    clouds(c, rng, 8, 150, 380, rgb8(255, 150, 140), 0.35);
    glow(cr, 640, hz, 380, rgb8(255, 210, 120), 0.8);
    // The disc is centred just above the waterline and reaches 60 below it. reflect overwrites
    // that lower part, which leaves the sun half sunk in the sea.
    disk(cr, 640, hz - 10, 70, rgb8(255, 236, 170));
    reflect(c, hz, rgb8(70, 40, 90), 0.45, 3, 12);
    // Glitter and birds follow the reflection on purpose: the dashes would be overwritten by it,
    // and birds drawn earlier could appear a second time in the water.
    glitter(cr, rng, hz, 640, rgb8(255, 220, 150), 900, 70);
    birds(cr, rng, 4, 360, 260, 50, rgb8(60, 30, 60));
}

void mistyPines(Canvas& c, Rng& rng) {
    cairo_t* cr = c.cr();
    sky(cr, {{0, rgb8(150, 170, 190)}, {1, rgb8(226, 230, 232)}});
    glow(cr, 850, 260, 300, rgb8(255, 250, 235), 0.6);
    const Rgb cols[] = {rgb8(160, 176, 186), rgb8(120, 140, 152), rgb8(86, 106, 118),
                        rgb8(52, 72, 80), rgb8(24, 40, 44)};
    for (int i = 0; i < 5; ++i) {
        // Each nearer row is lower, taller, more widely spaced and darker. Heights go from 60 to
        // 110 in the first row up to 160 to 270 in the last. cols needs one entry for each pass of
        // the loop.
        pineRow(cr, rng, 380 + i * 90, 60 + i * 25, 110 + i * 40, 18 + i * 6, cols[i]);
        // The mist is centred on the row's ground line, softening the solid edge there before the
        // next row is painted over it. The nearest row stays clear.
        if (i < 4) mist(cr, 380 + i * 90, 40, rgb8(230, 234, 236), 0.55);
    }
}

void autumnValley(Canvas& c, Rng& rng) {
    cairo_t* cr = c.cr();
    sky(cr, {{0, rgb8(120, 160, 210)}, {0.6, rgb8(246, 214, 170)}, {1, rgb8(250, 200, 140)}});
    clouds(c, rng, 6, 80, 250, rgb8(255, 240, 220), 0.5);
    const Rgb cols[] = {rgb8(190, 150, 140), rgb8(210, 120, 60), rgb8(190, 80, 40),
                        rgb8(150, 50, 30), rgb8(100, 40, 25)};
    for (int i = 0; i < 5; ++i) {
        // Each hill fades into a darker mix of its own colour, so the lighter crest of the next
        // one stands out against it.
        hill(cr, rng, 400 + i * 85, 50 + i * 8, cols[i], mix(cols[i], rgb8(60, 30, 20), 0.4));
        if (i < 3) mist(cr, 430 + i * 85, 50, rgb8(255, 230, 200), 0.18);
    }
    // Round autumn trees in the foreground, back to front.
    std::vector<std::array<double, 3>> trees;
    for (int i = 0; i < 22; ++i)
        trees.push_back({rng.range(-20, W + 20), rng.range(700, 790), rng.range(18, 40)});
    // A smaller y means further away, so sorting on it lets nearer trees overlap those behind.
    // Leaf colours are drawn after the sort and therefore follow the painting order.
    std::sort(trees.begin(), trees.end(), [](const auto& a, const auto& b) { return a[1] < b[1]; });
    for (const auto& [x, y, r] : trees) {
        cairo_rectangle(cr, x - r * 0.1, y - r * 0.4, r * 0.2, r * 1.1);
        setColor(cr, rgb8(60, 30, 20));
        cairo_fill(cr);
        Rgb leaf = mix(rgb8(240, 150, 40), rgb8(190, 50, 30), rng.uniform());
        // The first puff is darker and the three after it partly cover it, leaving shadow showing
        // between the leaves. The pale disc after the loop adds a highlight at the upper left.
        for (int k = 0; k < 4; ++k) {
            disk(cr, x + rng.range(-r * 0.5, r * 0.5), y - r * 0.9 + rng.range(-r * 0.4, r * 0.3),
                 r * rng.range(0.5, 0.75), k == 0 ? mix(leaf, rgb8(80, 20, 10), 0.3) : leaf);
        }
        disk(cr, x - r * 0.2, y - r * 1.1, r * 0.35, mix(leaf, rgb8(255, 220, 120), 0.35));
    }
}

void moonlitPeaks(Canvas& c, Rng& rng) {
    cairo_t* cr = c.cr();
    sky(cr, {{0, rgb8(6, 10, 30)}, {0.6, rgb8(20, 40, 80)}, {1, rgb8(50, 80, 120)}});
    // Stars come before the moon, so its opaque disc hides any that fall behind it, and the ridges
    // then cover those near the horizon.
    stars(cr, rng, 700, 520, 1.0);
    glow(cr, 900, 200, 260, rgb8(200, 220, 255), 0.45);
    disk(cr, 900, 200, 56, rgb8(240, 244, 255));
    disk(cr, 884, 190, 10, rgb8(220, 226, 240));
    disk(cr, 915, 215, 7, rgb8(222, 228, 242));
    ridge(cr, rng, 420, 160, 0.55, rgb8(70, 90, 130), rgb8(30, 40, 70));
    mist(cr, 520, 50, rgb8(120, 140, 180), 0.25);
    ridge(cr, rng, 560, 90, 0.5, rgb8(30, 44, 76), rgb8(14, 20, 40));
    ridge(cr, rng, 690, 60, 0.45, rgb8(12, 18, 34), rgb8(6, 8, 18));
}

void lavenderFields(Canvas& c, Rng& rng) {
    cairo_t* cr = c.cr();
    const double hz = 430;
    sky(cr, {{0, rgb8(120, 120, 200)},
             {0.45, rgb8(250, 170, 170)},
             {0.55, rgb8(255, 210, 160)},
             {1, rgb8(255, 220, 180)}});
    glow(cr, 420, hz - 20, 300, rgb8(255, 230, 170), 0.8);
    disk(cr, 420, hz - 24, 40, rgb8(255, 240, 200));
    hill(cr, rng, hz, 14, rgb8(150, 120, 150), rgb8(140, 110, 140));
    // Rows running to a vanishing point on the horizon.
    cairo_rectangle(cr, 0, hz, W, H - hz);
    setColor(cr, rgb8(80, 110, 60));
    cairo_fill(cr);
    const double vx = 700;
    // The 61 strips are 2 apart and 1 wide at the horizon but 90 apart and 56 wide at the bottom.
    // Strip 1 starts at x = 702 and ends centred on 790, and the outer ones leave the picture
    // sideways.
    for (int i = -30; i <= 30; ++i) {
        double xb = vx + i * 90;
        cairo_move_to(cr, vx + i * 2.0, hz);
        cairo_line_to(cr, xb - 28, H);
        cairo_line_to(cr, xb + 28, H);
        cairo_line_to(cr, vx + i * 2.0 + 1, hz);
        cairo_close_path(cr);
        auto g = linearGradient(0, hz, 0, H);
        addStop(g.get(), 0, rgb8(150, 110, 180));
        addStop(g.get(), 1, rgb8(120, 60, 180));
        cairo_set_source(cr, g.get());
        cairo_fill(cr);
    }
    // Blossom flecks nearest the viewer.
    for (int i = 0; i < 2500; ++i) {
        // An exponent below 1 pushes flecks towards the viewer: a draw of 0.5 lands about 0.66 of
        // the way down. Their radius grows along the same depth, from 0.5 to 4.
        double y = hz + std::pow(rng.uniform(), 0.6) * (H - hz);
        double x = rng.range(0, W);
        double s = 0.5 + 3.5 * (y - hz) / (H - hz);
        cairo_arc(cr, x, y, s, 0, 2 * M_PI);
        setColor(cr, mix(rgb8(170, 120, 230), rgb8(220, 180, 255), rng.uniform()), 0.7);
        cairo_fill(cr);
    }
    // A lone tree on the horizon.
    disk(cr, 1040, hz - 36, 30, rgb8(60, 60, 70));
    disk(cr, 1066, hz - 28, 22, rgb8(60, 60, 70));
    // No colour is set for the trunk; it takes the one left by the disk call above.
    cairo_rectangle(cr, 1046, hz - 20, 6, 24);
    cairo_fill(cr);
}

void tropicalIsland(Canvas& c, Rng& rng) {
    cairo_t* cr = c.cr();
    const double hz = 450;
    sky(cr, {{0, rgb8(40, 140, 220)}, {0.55, rgb8(150, 210, 240)}, {1, rgb8(220, 240, 250)}});
    clouds(c, rng, 8, 100, 360, rgb8(255, 255, 255), 0.65);
    auto sea = linearGradient(0, hz, 0, H);
    addStop(sea.get(), 0, rgb8(20, 120, 170));
    addStop(sea.get(), 0.5, rgb8(30, 190, 200));
    addStop(sea.get(), 1, rgb8(120, 230, 210));
    cairo_rectangle(cr, 0, hz, W, H - hz);
    cairo_set_source(cr, sea.get());
    cairo_fill(cr);
    glitter(cr, rng, hz, 640, rgb8(255, 255, 255), 500, 400);
    // Island: a sandy mound with a green crown and palms.
    cairo_save(cr);
    cairo_translate(cr, 720, hz + 40);
    cairo_scale(cr, 320, 60);
    // With y pointing down, the arc from pi to 2 pi is the upper half of the circle, and filling
    // closes it along a flat base. Scaled, it is a mound from x = 400 to 1040 that rises 60 above
    // y = 490.
    cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
    cairo_restore(cr);
    setColor(cr, rgb8(240, 220, 160));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 740, hz + 20);
    cairo_scale(cr, 220, 50);
    cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
    cairo_restore(cr);
    setColor(cr, rgb8(60, 150, 70));
    cairo_fill(cr);
    palm(cr, 660, hz + 2, 200, 0.35, rgb8(30, 70, 40));
    palm(cr, 780, hz - 2, 240, -0.2, rgb8(24, 60, 34));
    palm(cr, 880, hz + 8, 150, 0.45, rgb8(36, 80, 44));
}

void winterDusk(Canvas& c, Rng& rng) {
    cairo_t* cr = c.cr();
    sky(cr, {{0, rgb8(60, 60, 130)},
             {0.45, rgb8(200, 140, 190)},
             {0.65, rgb8(255, 190, 180)},
             {1, rgb8(255, 220, 200)}});
    stars(cr, rng, 120, 200, 0.6);
    disk(cr, 260, 180, 26, rgb8(255, 250, 240));
    glow(cr, 260, 180, 120, rgb8(255, 240, 240), 0.4);
    hill(cr, rng, 450, 40, rgb8(230, 220, 240), rgb8(190, 180, 220));
    pineRow(cr, rng, 560, 50, 90, 22, rgb8(40, 50, 80));
    hill(cr, rng, 600, 50, rgb8(250, 246, 255), rgb8(200, 200, 230));
    hill(cr, rng, 720, 40, rgb8(255, 255, 255), rgb8(210, 214, 236));
    // pine only extends the path, so all six foreground trees wait for the colour and the single
    // fill that follow.
    for (int i = 0; i < 6; ++i) pine(cr, rng.range(0, W), rng.range(700, 780), rng.range(100, 160));
    setColor(cr, rgb8(30, 40, 70));
    cairo_fill(cr);
}

void redCanyon(Canvas& c, Rng& rng) {
    cairo_t* cr = c.cr();
    sky(cr, {{0, rgb8(60, 130, 210)}, {0.6, rgb8(180, 210, 240)}, {1, rgb8(250, 220, 190)}});
    clouds(c, rng, 5, 60, 220, rgb8(255, 255, 255), 0.5);
    // Mesas: flat tops with steep stepped walls, banded in reds and ochres.
    const Rgb cols[] = {rgb8(220, 150, 120), rgb8(200, 100, 60), rgb8(170, 70, 40),
                        rgb8(120, 46, 30)};
    for (int layer = 0; layer < 4; ++layer) {
        double base = 380 + layer * 110;
        cairo_move_to(cr, 0, H);
        double x = 0, y = base;
        cairo_line_to(cr, 0, y);
        // The outline alternates a level top with a steep wall. Heights are always measured from
        // base, so they never drift away, and the range shrinks for nearer layers: from 120 up and
        // 60 down at the back to 66 up and 33 down at the front.
        while (x < W) {
            double flat = rng.range(60, 260);
            cairo_line_to(cr, x + flat, y);
            x += flat;
            double ny = base + rng.range(-120, 60) * (1 - layer * 0.15);
            double wall = rng.range(10, 40);
            cairo_line_to(cr, x + wall, ny);
            x += wall;
            y = ny;
        }
        // The loop may end beyond the right edge. The closing line then runs back to the corner
        // outside the picture, so no gap appears.
        cairo_line_to(cr, W, H);
        cairo_close_path(cr);
        auto g = linearGradient(0, base - 120, 0, H);
        addStop(g.get(), 0, cols[layer]);
        addStop(g.get(), 0.4, mix(cols[layer], rgb8(255, 200, 150), 0.25));
        addStop(g.get(), 1, mix(cols[layer], rgb8(60, 20, 10), 0.5));
        cairo_set_source(cr, g.get());
        cairo_fill(cr);
        mist(cr, base + 60, 30, rgb8(250, 200, 170), 0.2);
    }
}

void stormySea(Canvas& c, Rng& rng) {
    cairo_t* cr = c.cr();
    const double hz = 470;
    sky(cr, {{0, rgb8(30, 34, 44)}, {0.6, rgb8(80, 90, 104)}, {1, rgb8(120, 130, 140)}});
    clouds(c, rng, 14, 40, 360, rgb8(20, 22, 30), 0.5, 1.6);
    glow(cr, 760, 260, 300, rgb8(200, 210, 255), 0.35);
    // Lightning: a jagged bolt with a glow around it.
    Canvas bolt(c.width(), c.height());
    double x = 780, y = 160;
    cairo_move_to(bolt.cr(), x, y);
    // y grows by at least 15 per step, so the walk always ends, and the last point is held at the
    // horizon so the bolt stops at the water.
    while (y < hz) {
        x += rng.range(-30, 30);
        y += rng.range(15, 40);
        cairo_line_to(bolt.cr(), x, std::min(y, hz));
    }
    cairo_set_source_rgba(bolt.cr(), 0.8, 0.85, 1, 1);
    cairo_set_line_width(bolt.cr(), 10);
    // Preserving the path allows the same bolt to be stroked twice. The wide stroke is blurred
    // into a halo, and the thin white one is added after the blur so that it stays sharp.
    cairo_stroke_preserve(bolt.cr());
    boxBlur(bolt, 8);
    cairo_set_source_rgba(bolt.cr(), 1, 1, 1, 1);
    cairo_set_line_width(bolt.cr(), 3);
    cairo_stroke(bolt.cr());
    cairo_set_source_surface(cr, bolt.surface(), 0, 0);
    cairo_paint(cr);
    auto sea = linearGradient(0, hz, 0, H);
    addStop(sea.get(), 0, rgb8(50, 64, 74));
    addStop(sea.get(), 1, rgb8(16, 26, 34));
    cairo_rectangle(cr, 0, hz, W, H - hz);
    cairo_set_source(cr, sea.get());
    cairo_fill(cr);
    // Rolling swells: long wavy crest lines, closer together near the horizon.
    for (int row = 0; row < 40; ++row) {
        // The exponent packs rows near the horizon: row 19 is halfway through the loop but only
        // about a third of the way down. Amplitude, line width and opacity all grow with d.
        double d = std::pow((row + 1) / 40.0, 1.6);
        double wy = hz + 6 + d * (H - hz - 6);
        // Dividing by 0.4 + d lengthens the waves towards the viewer: k is at most about 0.035 at
        // the horizon and at most 0.01 at the bottom.
        double amp = 2 + 14 * d, k = rng.range(0.008, 0.014) / (0.4 + d), ph = rng.range(0, 6);
        cairo_move_to(cr, 0, wy);
        for (int x = 0; x <= W; x += 6) {
            cairo_line_to(
                cr, x,
                wy - amp * std::fabs(std::sin(k * x + ph)) + amp * 0.3 * std::sin(0.05 * x + ph));
        }
        cairo_set_line_width(cr, 1 + 3 * d);
        setColor(cr, rgb8(150, 166, 176), 0.16 + 0.2 * d);
        cairo_stroke(cr);
    }
    // Foam flecks.
    for (int i = 0; i < 500; ++i) {
        double d = std::pow(rng.uniform(), 0.8);
        double wy = hz + d * (H - hz), wx = rng.range(0, W);
        double len = 3 + 20 * d;
        cairo_move_to(cr, wx, wy);
        cairo_line_to(cr, wx + len, wy - 1);
        cairo_set_line_width(cr, 1 + 1.5 * d);
        setColor(cr, rgb8(220, 228, 236), rng.range(0.15, 0.5));
        cairo_stroke(cr);
    }
}

void blossomHills(Canvas& c, Rng& rng) {
    cairo_t* cr = c.cr();
    sky(cr, {{0, rgb8(160, 200, 240)}, {0.6, rgb8(250, 226, 236)}, {1, rgb8(255, 240, 240)}});
    disk(cr, 640, 180, 50, rgb8(255, 250, 250));
    glow(cr, 640, 180, 240, rgb8(255, 255, 255), 0.5);
    hill(cr, rng, 450, 40, rgb8(210, 200, 230), rgb8(200, 190, 220));
    hill(cr, rng, 540, 50, rgb8(170, 200, 150), rgb8(150, 190, 130));
    hill(cr, rng, 680, 60, rgb8(120, 170, 100), rgb8(90, 150, 80));
    // Cherry trees: a dark trunk under a cloud of pink blossoms.
    for (int t = 0; t < 3; ++t) {
        // Trees step right by about 430, and each is set 20 higher and 15 percent smaller than the
        // last, so they recede into the distance.
        double tx = 200 + t * 430 + rng.range(-40, 40), ty = 700 - t * 20, s = 1.0 - t * 0.15;
        setColor(cr, rgb8(80, 50, 50));
        cairo_move_to(cr, tx - 8 * s, ty);
        cairo_curve_to(cr, tx - 6 * s, ty - 80 * s, tx + 10 * s, ty - 120 * s, tx + 2 * s,
                       ty - 180 * s);
        cairo_line_to(cr, tx + 14 * s, ty - 180 * s);
        cairo_curve_to(cr, tx + 20 * s, ty - 120 * s, tx + 10 * s, ty - 80 * s, tx + 10 * s, ty);
        cairo_fill(cr);
        for (int i = 0; i < 260; ++i) {
            // The square root spreads blossoms evenly over the crown's area; without it they would
            // crowd at the centre. A draw of 0.25 lands at half the radius.
            double a = rng.range(0, 2 * M_PI), r = std::sqrt(rng.uniform()) * 130 * s;
            double bx = tx + r * std::cos(a) * 1.3, by = ty - 200 * s + r * std::sin(a) * 0.7;
            cairo_arc(cr, bx, by, rng.range(6, 16) * s, 0, 2 * M_PI);
            setColor(cr, mix(rgb8(255, 170, 200), rgb8(255, 225, 235), rng.uniform()), 0.8);
            cairo_fill(cr);
        }
    }
    for (int i = 0; i < 180; ++i) {
        cairo_save(cr);
        cairo_translate(cr, rng.range(0, W), rng.range(0, H));
        cairo_rotate(cr, rng.range(0, M_PI));
        cairo_scale(cr, 5, 3);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        // The transform is dropped before filling, but the petal already in the path keeps its
        // position, turn and oval shape.
        cairo_restore(cr);
        setColor(cr, rgb8(255, 190, 210), 0.8);
        cairo_fill(cr);
    }
}

void auroraLake(Canvas& c, Rng& rng) {
    cairo_t* cr = c.cr();
    const double hz = 540;
    sky(cr, {{0, rgb8(4, 8, 24)},
             {0.5, rgb8(10, 30, 60)},
             {0.68, rgb8(20, 60, 80)},
             {1, rgb8(20, 60, 80)}});
    stars(cr, rng, 900, hz, 1.0);
    // The lights go in before the ridge and trees so that land hides their lower parts, and before
    // reflect so that they show up in the lake.
    aurora(c, rng, 40, 430);
    ridge(cr, rng, 470, 110, 0.55, rgb8(20, 34, 50), rgb8(8, 14, 24), hz);
    pineRow(cr, rng, hz, 30, 70, 11, rgb8(4, 8, 14));
    reflect(c, hz, rgb8(8, 20, 36), 0.3, 1.5, 14);
    // Ice floes catching the light.
    for (int i = 0; i < 26; ++i) {
        // The range keeps floes between 30 below the horizon and 10 above the bottom edge. Their
        // size factor rises from about 0.5 to 1.5 with depth.
        double y = hz + 30 + std::pow(rng.uniform(), 0.8) * (H - hz - 40);
        double x = rng.range(0, W), w = rng.range(40, 180) * (0.5 + (y - hz) / (H - hz));
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, w, w * 0.09);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, rgb8(150, 220, 210), 0.18);
        cairo_fill(cr);
    }
}

void volcanoNight(Canvas& c, Rng& rng) {
    cairo_t* cr = c.cr();
    sky(cr, {{0, rgb8(10, 6, 16)},
             {0.5, rgb8(60, 16, 20)},
             {0.75, rgb8(150, 40, 20)},
             {1, rgb8(60, 14, 10)}});
    stars(cr, rng, 250, 300, 0.7);
    const double peakX = 640, peakY = 300;
    // Ash plume lit from below.
    clouds(c, rng, 10, 80, 280, rgb8(90, 30, 26), 0.5, 1.4);
    // The glow is painted over the plume to light it from below, and the cone is filled afterwards
    // so that its slopes stay dark.
    glow(cr, peakX, peakY, 380, rgb8(255, 120, 30), 0.6);
    // The cone.
    cairo_move_to(cr, 80, H);
    cairo_curve_to(cr, 350, 600, 520, 330, peakX - 60, peakY);
    cairo_line_to(cr, peakX + 60, peakY);
    cairo_curve_to(cr, 760, 330, 930, 600, 1200, H);
    cairo_close_path(cr);
    auto g = linearGradient(0, peakY, 0, H);
    addStop(g.get(), 0, rgb8(50, 20, 18));
    addStop(g.get(), 1, rgb8(10, 6, 8));
    cairo_set_source(cr, g.get());
    cairo_fill(cr);
    // Lava streams with glow.
    Canvas lava(c.width(), c.height());
    cairo_t* l = lava.cr();
    for (int i = 0; i < 6; ++i) {
        double x = peakX + rng.range(-50, 50), y = peakY + 2;
        cairo_move_to(l, x, y);
        double dir = x < peakX ? -1 : 1;
        while (y < H) {
            // Each stream drifts away from the peak, by 15 a step on average, while the jitter of
            // up to 12 can briefly push it back. y rises by at least 20 each time, so the stream
            // always reaches the bottom.
            x += dir * rng.range(5, 25) + rng.range(-12, 12);
            y += rng.range(20, 40);
            cairo_line_to(l, x, y);
        }
        cairo_set_line_width(l, rng.range(4, 9));
        cairo_set_source_rgba(l, 1, 0.45, 0.08, 1);
        cairo_stroke(l);
    }
    Canvas lavaGlow(c.width(), c.height());
    // The copy is taken before blurring, so the original stays sharp. The blurred copy is added as
    // light, and the crisp streams then go over it with the normal operator.
    cairo_set_source_surface(lavaGlow.cr(), lava.surface(), 0, 0);
    cairo_paint(lavaGlow.cr());
    boxBlur(lavaGlow, 10);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    cairo_set_source_surface(cr, lavaGlow.surface(), 0, 0);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_set_source_surface(cr, lava.surface(), 0, 0);
    cairo_paint(cr);
    // Crater glow and flying sparks.
    glow(cr, peakX, peakY, 90, rgb8(255, 220, 120), 0.9);
    for (int i = 0; i < 300; ++i) {
        // Negative angles point upwards because y grows downwards. Sparks therefore fly within a
        // fan that stops 18 degrees short of level on both sides, up to 260 from the crater.
        double a = rng.range(-M_PI * 0.9, -M_PI * 0.1), r = std::pow(rng.uniform(), 0.7) * 260;
        double x = peakX + r * std::cos(a), y = peakY + r * std::sin(a);
        cairo_arc(cr, x, y, rng.range(0.8, 2.5), 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 1, rng.range(0.5, 0.9), 0.2, rng.range(0.4, 1));
        cairo_fill(cr);
    }
}

void ringedPlanet(Canvas& c, Rng& rng) {
    cairo_t* cr = c.cr();
    const double hz = 520;
    sky(cr, {{0, rgb8(14, 6, 36)},
             {0.5, rgb8(60, 20, 90)},
             {0.8, rgb8(200, 80, 130)},
             {1, rgb8(250, 150, 120)}});
    stars(cr, rng, 600, hz, 1.0);
    const double px = 800, py = 300, pr = 190;
    const double tilt = -0.35;
    // Draws one half of the rings at a time. The back half is painted before the planet and the
    // front half after it, so the planet appears to sit inside them.
    auto ring = [&](bool back) {
        cairo_save(cr);
        cairo_translate(cr, px, py);
        cairo_rotate(cr, tilt);
        cairo_scale(cr, 1, 0.24);
        for (int k = 0; k < 30; ++k) {
            double r = pr * (1.3 + k * 0.03);
            if (back) {
                cairo_arc(cr, 0, 0, r, M_PI, 2 * M_PI);
            } else {
                cairo_arc(cr, 0, 0, r, 0, M_PI);
            }
            cairo_save(cr);
            // The arc is already in the path, so resetting the matrix leaves its shape alone but
            // keeps the pen round. Otherwise the 0.24 scale would also flatten the line and vary
            // its thickness around the ring.
            cairo_identity_matrix(cr);
            cairo_set_line_width(cr, 3.2);
            Rgb col = mix(rgb8(255, 220, 180), rgb8(200, 150, 200), (k % 7) / 7.0);
            // Every fifth ring, starting with k = 2, is nearly transparent and reads as a gap.
            setColor(cr, col, (k % 5 == 2) ? 0.15 : 0.55);
            cairo_stroke(cr);
            cairo_restore(cr);
        }
        cairo_restore(cr);
    };
    ring(true);
    // The planet: banded, lit from the lower left.
    cairo_save(cr);
    cairo_arc(cr, px, py, pr, 0, 2 * M_PI);
    // The clip trims the rectangular bands and the shading to the planet's disc. It lasts until
    // the matching restore, which must run before the front rings are drawn.
    cairo_clip(cr);
    for (int b = 0; b < 14; ++b) {
        double y = py - pr + b * 2 * pr / 14;
        // The extra unit of height overlaps the next band, so no sky shows through at the joins.
        cairo_rectangle(cr, px - pr, y, 2 * pr, 2 * pr / 14 + 1);
        setColor(cr, mix(rgb8(240, 170, 110), rgb8(190, 90, 120), 0.5 + 0.5 * std::sin(b * 1.7)));
        cairo_fill(cr);
    }
    auto shade = radialGradient(px - 80, py + 60, pr * 0.2, px, py, pr * 1.1);
    cairo_pattern_add_color_stop_rgba(shade.get(), 0, 1, 1, 1, 0.15);
    cairo_pattern_add_color_stop_rgba(shade.get(), 0.7, 0, 0, 0, 0.1);
    cairo_pattern_add_color_stop_rgba(shade.get(), 1, 0, 0, 0.1, 0.75);
    cairo_set_source(cr, shade.get());
    cairo_paint(cr);
    cairo_restore(cr);
    ring(false);
    // Two small moons.
    disk(cr, 260, 160, 28, rgb8(220, 220, 240));
    // A darker disc shifted up and to the right covers most of the moon, leaving a crescent lit
    // from the lower left like the planet.
    disk(cr, 270, 152, 26, rgb8(60, 30, 90));
    disk(cr, 420, 90, 12, rgb8(255, 230, 200));
    reflect(c, hz, rgb8(40, 14, 60), 0.35, 3, 15);
    // Dark rock spires on both sides.
    setColor(cr, rgb8(16, 6, 24));
    for (double x0 : {60.0, 140.0, 1150.0, 1230.0}) {
        double h = rng.range(200, 360);
        cairo_move_to(cr, x0 - 50, hz + 10);
        cairo_line_to(cr, x0 - 10, hz - h);
        cairo_line_to(cr, x0 + 6, hz - h + 20);
        cairo_line_to(cr, x0 + 50, hz + 10);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 0, hz, W, 12);
    cairo_fill(cr);
}

void milkyWay(Canvas& c, Rng& rng) {
    cairo_t* cr = c.cr();
    sky(cr, {{0, rgb8(4, 6, 18)},
             {0.7, rgb8(16, 24, 50)},
             {0.85, rgb8(60, 50, 80)},
             {1, rgb8(140, 80, 70)}});
    // The band: a glow along a diagonal with dust lanes and dense stars.
    Canvas band(c.width(), c.height());
    cairo_t* b = band.cr();
    // This transform stays in force for the whole layer: x runs along the band and y across it,
    // with the origin at the picture's centre and the band rising to the right. A range of 800
    // each way passes the corners, which are about 755 from the centre.
    cairo_translate(b, 640, 400);
    cairo_rotate(b, -0.6);
    for (int i = 0; i < 60; ++i) {
        double x = rng.range(-800, 800), y = rng.gauss() * 40;
        double r = rng.range(40, 120);
        auto g = radialGradient(x, y, 0, x, y, r);
        Rgb col = mix(rgb8(160, 170, 255), rgb8(255, 210, 180), rng.uniform());
        addStop(g.get(), 0, col, 0.32);
        addStop(g.get(), 1, col, 0);
        cairo_set_source(b, g.get());
        cairo_arc(b, x, y, r, 0, 2 * M_PI);
        cairo_fill(b);
    }
    for (int i = 0; i < 14; ++i) {
        // The dust scatters by a factor of 14 across the band against 40 for the glow, so the dark
        // lanes stay near its middle.
        double x = rng.range(-700, 700), y = rng.gauss() * 14;
        cairo_save(b);
        cairo_translate(b, x, y);
        cairo_scale(b, rng.range(60, 160), rng.range(6, 14));
        cairo_arc(b, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(b);
        cairo_set_source_rgba(b, 0.02, 0.02, 0.06, 0.5);
        cairo_fill(b);
    }
    // The blur merges glow and dust, so the band's stars are added only afterwards to remain sharp
    // points.
    boxBlur(band, 6);
    for (int i = 0; i < 5000; ++i) {
        double x = rng.range(-800, 800), y = rng.gauss() * 60;
        cairo_arc(b, x, y, rng.range(0.3, 1.1), 0, 2 * M_PI);
        cairo_set_source_rgba(b, 1, 1, 1, rng.range(0.2, 0.8));
        cairo_fill(b);
    }
    stars(cr, rng, 1200, 620, 1.0);
    cairo_set_source_surface(cr, band.surface(), 0, 0);
    cairo_paint(cr);
    glow(cr, 900, 760, 500, rgb8(255, 140, 90), 0.25);
    ridge(cr, rng, 640, 90, 0.6, rgb8(26, 20, 30), rgb8(10, 8, 12));
    ridge(cr, rng, 730, 50, 0.5, rgb8(8, 6, 10), rgb8(4, 4, 6));
    // A lonely cactus and a campfire glow.
    setColor(cr, rgb8(4, 4, 6));
    cairo_rectangle(cr, 300, 600, 16, 160);
    cairo_rectangle(cr, 276, 640, 12, 40);
    cairo_rectangle(cr, 276, 672, 30, 10);
    cairo_rectangle(cr, 328, 620, 12, 50);
    cairo_rectangle(cr, 310, 660, 30, 10);
    cairo_fill(cr);
}

void goldenSunset(Canvas& c, Rng& rng) {
    cairo_t* cr = c.cr();
    const double hz = 560, sx = 640, sy = 420;
    sky(cr, {{0, rgb8(50, 30, 90)},
             {0.3, rgb8(190, 70, 90)},
             {0.5, rgb8(250, 140, 60)},
             {0.7, rgb8(255, 200, 90)},
             {1, rgb8(255, 220, 140)}});
    // Rays are added as light so that overlaps brighten. The normal operator must return before
    // the clouds, since clouds paints with whichever operator is current.
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    sunRays(cr, sx, sy, 26, rgb8(255, 190, 90), 0.16, rng);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    clouds(c, rng, 10, 120, 330, rgb8(255, 120, 110), 0.35);
    glow(cr, sx, sy, 420, rgb8(255, 230, 150), 0.9);
    disk(cr, sx, sy, 60, rgb8(255, 250, 220));
    const Rgb layers[] = {rgb8(200, 110, 120), rgb8(150, 70, 110), rgb8(100, 40, 90),
                          rgb8(60, 20, 60)};
    for (int i = 0; i < 4; ++i) {
        // Each ridge starts 34 lower, is 10 less tall and is darker than the one behind, and the
        // mist drawn after each one separates it from the next.
        ridge(cr, rng, 440 + i * 34, 90 - i * 10, 0.55, layers[i],
              mix(layers[i], rgb8(30, 10, 30), 0.3), hz);
        mist(cr, 470 + i * 34, 20, rgb8(255, 180, 120), 0.25);
    }
    // This replaces everything below the horizon, including the part of the last mist band that
    // reaches past it.
    reflect(c, hz, rgb8(60, 20, 50), 0.3, 2.5, 18);
    glitter(cr, rng, hz, sx, rgb8(255, 230, 160), 1200, 60);
    birds(cr, rng, 7, 360, 240, 80, rgb8(40, 10, 30));
}

using Scene = void (*)(Canvas&, Rng&);
// A scene's position matters twice: it selects the function and, through paintLandscape, the seed.
// Moving an entry therefore also changes the random details of its picture.
const Scene kScenes[18] = {
    morningHills, alpineLake,     desertDunes,    seaSunset,    mistyPines, autumnValley,
    moonlitPeaks, lavenderFields, tropicalIsland, winterDusk,   redCanyon,  stormySea,
    blossomHills, auroraLake,     volcanoNight,   ringedPlanet, milkyWay,   goldenSunset,
};

}  // namespace

void paintLandscape(Canvas& canvas, int index) {
    // The seed uses the full index while the scene uses the remainder. Index 0 and 18 both paint
    // morningHills, but with seeds 1000 and 1018, so the details differ. The index must not be
    // negative, because the remainder would then be negative too.
    Rng rng(static_cast<std::uint64_t>(1000 + index));
    kScenes[index % 18](canvas, rng);
}

}  // namespace assetgen
