// Series G: sixteen generative pieces, from flat geometric tilings on page 3
// to glowing fractals as the dearest pictures of page 4.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <vector>

#include "assetgen/gallery_art.h"
#include "assetgen/random.h"

namespace assetgen {

namespace {

// The pieces that write pixels directly loop over this size without checking the canvas, so the
// canvas passed in must be at least this large.
constexpr int W = 1280, H = 800;

using Palette = std::vector<Rgb>;
// Read through pick(), so neighbouring entries need not match. The three palettes below go through
// ramp(), which blends neighbours, and there the order matters.
const Palette kBauhaus = {rgb8(236, 180, 60), rgb8(32, 120, 130), rgb8(228, 96, 74),
                          rgb8(30, 42, 80), rgb8(244, 232, 208)};
const Palette kOcean = {rgb8(8, 40, 80), rgb8(20, 90, 140), rgb8(40, 160, 180), rgb8(140, 220, 210),
                        rgb8(250, 240, 210)};
const Palette kSunset = {rgb8(40, 20, 70), rgb8(120, 30, 90), rgb8(220, 70, 80), rgb8(250, 150, 70),
                         rgb8(255, 220, 130)};
const Palette kForest = {rgb8(20, 50, 40), rgb8(41, 82, 61), rgb8(110, 150, 90), rgb8(214, 170, 76),
                         rgb8(250, 240, 210)};

// Uses up one draw from rng, so adding or removing a call changes whatever the piece draws at
// random afterwards. The palette must not be empty.
Rgb pick(const Palette& p, Rng& rng) {
    return p[static_cast<size_t>(rng.below(static_cast<int>(p.size())))];
}

// Smooth colour ramp through a palette, t in [0, 1].
Rgb ramp(const Palette& p, double t) {
    // Five colours make four segments: t = 0.6 becomes 2.4, which is 0.4 of the way from p[2] to
    // p[3]. At t = 1 the index is held at 3 and the fraction is 1, giving the last colour without
    // reading past it. Needs at least two colours.
    t = std::clamp(t, 0.0, 1.0) * (p.size() - 1);
    size_t i = std::min(static_cast<size_t>(t), p.size() - 2);
    return mix(p[i], p[i + 1], t - i);
}

// The gradient runs from the top left corner to the bottom right one, not straight down.
void background(cairo_t* cr, Rgb top, Rgb bottom) {
    auto g = linearGradient(0, 0, W, H);
    addStop(g.get(), 0, top);
    addStop(g.get(), 1, bottom);
    cairo_set_source(cr, g.get());
    cairo_paint(cr);
}

// Smooth 2-D value noise (not tiled), for fields and colour drift.
class Noise {
public:
    // Fills a 256 by 256 lattice with values from -1 to 1; the same seed gives the same field.
    explicit Noise(std::uint64_t seed) : v_(256 * 256) {
        Rng rng(seed);
        for (auto& x : v_) x = rng.range(-1, 1);
    }
    // Blends the four lattice values around the point, first along x on two rows and then along y
    // between them, so the result stays within the lattice's range.
    double at(double x, double y) const {
        // floor keeps the fraction between 0 and 1 for negative input too: -0.3 gives cell -1 and
        // fraction 0.7, where a plain cast would give cell 0.
        int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
        double fx = x - x0, fy = y - y0;
        // This easing has zero slope at 0 and 1, so no creases show along the lattice lines.
        fx = fx * fx * (3 - 2 * fx);
        fy = fy * fy * (3 - 2 * fy);
        // The mask wraps the lattice every 256 cells and turns -1 into 255, so any cell number is
        // a valid index.
        auto g = [&](int a, int b) { return v_[static_cast<size_t>((b & 255) * 256 + (a & 255))]; };
        double a = g(x0, y0) + (g(x0 + 1, y0) - g(x0, y0)) * fx;
        double b = g(x0, y0 + 1) + (g(x0 + 1, y0 + 1) - g(x0, y0 + 1)) * fx;
        return a + (b - a) * fy;
    }
    // Three layers of rising detail. The weights add up to 1, so the sum keeps the range -1 to 1
    // that callers map to a colour or an angle.
    double fractal(double x, double y) const {
        return 0.6 * at(x, y) + 0.3 * at(x * 2.1, y * 2.1) + 0.1 * at(x * 4.3, y * 4.3);
    }

private:
    std::vector<double> v_;
};

// --- page 3 --------------------------------------------------------------------

void bauhausTiles(Canvas& c, Rng& rng) {
    // Tiles of 160 fit exactly, 8 across and 5 down, so none is cut off.
    cairo_t* cr = c.cr();
    const int s = 160;
    for (int ty = 0; ty < H / s; ++ty) {
        for (int tx = 0; tx < W / s; ++tx) {
            double x = tx * s, y = ty * s;
            // fg is drawn again until it differs from bg in red or green. The five palette colours
            // all have different reds, so only the same entry is turned down.
            Rgb bg = pick(kBauhaus, rng), fg = pick(kBauhaus, rng);
            while (fg.r == bg.r && fg.g == bg.g) fg = pick(kBauhaus, rng);
            cairo_rectangle(cr, x, y, s, s);
            setColor(cr, bg);
            cairo_fill(cr);
            int kind = rng.below(4), rot = rng.below(4);
            cairo_save(cr);
            // Turns the tile about its centre: the origin goes to the middle, rotates, and moves
            // back to a corner. The shapes below can then use plain coordinates from 0 to s.
            cairo_translate(cr, x + s / 2.0, y + s / 2.0);
            cairo_rotate(cr, rot * M_PI / 2);
            cairo_translate(cr, -s / 2.0, -s / 2.0);
            setColor(cr, fg);
            // The four shapes are a quarter disc in a corner, a half disc standing on one side, a
            // full disc and a corner triangle. The fill closes open outlines by itself.
            if (kind == 0) {
                cairo_move_to(cr, 0, 0);
                cairo_arc(cr, 0, 0, s, 0, M_PI / 2);
                cairo_close_path(cr);
            } else if (kind == 1) {
                cairo_arc(cr, s / 2.0, s, s / 2.0, M_PI, 2 * M_PI);
            } else if (kind == 2) {
                cairo_arc(cr, s / 2.0, s / 2.0, s * 0.36, 0, 2 * M_PI);
            } else {
                cairo_move_to(cr, 0, 0);
                cairo_line_to(cr, s, 0);
                cairo_line_to(cr, 0, s);
                cairo_close_path(cr);
            }
            cairo_fill(cr);
            // A small disc in the ground colour, painted on about three tiles in ten, looks like a
            // hole in the shape.
            if (rng.uniform() < 0.3) {
                cairo_arc(cr, s / 2.0, s / 2.0, s * 0.14, 0, 2 * M_PI);
                setColor(cr, bg);
                cairo_fill(cr);
            }
            cairo_restore(cr);
        }
    }
}

void truchet(Canvas& c, Rng& rng) {
    cairo_t* cr = c.cr();
    background(cr, rgb8(20, 40, 60), rgb8(40, 20, 60));
    const int s = 64;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    // All the dark, wider strokes go down before the coloured ones, so no tile's shadow falls on a
    // neighbour's ribbon.
    for (int pass = 0; pass < 2; ++pass) {
        // Seeded afresh with the same number in each pass, so both passes flip the same tiles and
        // shadow and ribbon line up. The rng passed in is not used, so this picture does not
        // depend on it.
        Rng local(99);
        // 800 / 64 is 12.5, cut to 12 by the integer division; the extra row covers the half tile
        // at the bottom.
        for (int ty = 0; ty < H / s + 1; ++ty) {
            for (int tx = 0; tx < W / s + 1; ++tx) {
                double x = tx * s, y = ty * s;
                bool flip = local.uniform() < 0.5;
                double u = static_cast<double>(tx) / (W / s), v = static_cast<double>(ty) / (H / s);
                Rgb col = mix(rgb8(255, 120, 100), rgb8(90, 220, 230),
                              0.5 + 0.5 * std::sin(3 * u + 2 * v));
                cairo_set_line_width(cr, pass == 0 ? 22 : 12);
                if (pass == 0) {
                    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
                } else {
                    setColor(cr, col);
                }
                // Both variants are quarter circles of radius s / 2 about two opposite corners.
                // They end at the middle of the tile's sides, so the ribbons join whichever way
                // the neighbours are turned.
                if (flip) {
                    cairo_arc(cr, x, y, s / 2.0, 0, M_PI / 2);
                    cairo_new_sub_path(cr);
                    cairo_arc(cr, x + s, y + s, s / 2.0, M_PI, 1.5 * M_PI);
                } else {
                    cairo_arc(cr, x + s, y, s / 2.0, M_PI / 2, M_PI);
                    cairo_new_sub_path(cr);
                    cairo_arc(cr, x, y + s, s / 2.0, 1.5 * M_PI, 2 * M_PI);
                }
                cairo_stroke(cr);
            }
        }
    }
    (void)rng;
}

void opWaves(Canvas& c, Rng& rng) {
    cairo_t* cr = c.cr();
    background(cr, rgb8(250, 244, 230), rgb8(240, 230, 210));
    double f1 = rng.range(2, 3), f2 = rng.range(3, 5);
    for (int i = 0; i < 90; ++i) {
        // The lines start at -40 and end at 850, beyond both edges, so that the bending does not
        // leave bare strips at the top or bottom.
        double base = -40 + i * 10;
        Rgb col = ramp(kSunset, static_cast<double>(i) / 90);
        cairo_move_to(cr, 0, base);
        for (int x = 0; x <= W; x += 6) {
            double u = static_cast<double>(x) / W, v = base / H;
            // sin(pi * u) lets the larger wave die out towards the left and right edges. The two
            // terms together move a line by at most 40 + 25 = 65.
            double d = 40 * std::sin(2 * M_PI * (f1 * u + v)) * std::sin(M_PI * u) +
                       25 * std::sin(2 * M_PI * (f2 * v - u * 0.7));
            cairo_line_to(cr, x, base + d);
        }
        cairo_set_line_width(cr, 5);
        setColor(cr, col);
        cairo_stroke(cr);
    }
}

void hexMosaic(Canvas& c, Rng& rng) {
    cairo_t* cr = c.cr();
    Noise n(rng.next());
    // Hexagons standing on a corner: with r = 34 they are about 58.9 wide, and rows lie 1.5 * r =
    // 51 apart so that they interlock.
    const double r = 34, hw = r * std::sqrt(3.0);
    for (int row = -1; row * r * 1.5 < H + r; ++row) {
        for (int col = -1; col * hw < W + hw; ++col) {
            // Every other row shifts by half a width. Row -1 gives a remainder of -1, which still
            // counts as true, so the pattern holds above the top edge.
            double x = col * hw + (row % 2 ? hw / 2 : 0), y = row * r * 1.5;
            double t = 0.5 + 0.5 * n.fractal(x / 260, y / 260);
            Rgb base = ramp(kOcean, t);
            cairo_new_path(cr);
            for (int k = 0; k < 6; ++k) {
                double a = M_PI / 6 + k * M_PI / 3;
                // Corners drawn 2 units short of r leave a thin joint between neighbouring tiles.
                cairo_line_to(cr, x + (r - 2) * std::cos(a), y + (r - 2) * std::sin(a));
            }
            cairo_close_path(cr);
            auto g = linearGradient(x, y - r, x, y + r);
            addStop(g.get(), 0, mix(base, rgb8(255, 255, 255), 0.18));
            addStop(g.get(), 1, mix(base, rgb8(0, 0, 0), 0.15));
            cairo_set_source(cr, g.get());
            cairo_fill(cr);
        }
    }
}

void lowPoly(Canvas& c, Rng& rng) {
    cairo_t* cr = c.cr();
    const int cols = 20, rows = 13;
    // One more point than cells each way: 21 * 14 = 294, stored row by row.
    std::vector<double> px((cols + 1) * (rows + 1)), py(px.size());
    for (int j = 0; j <= rows; ++j) {
        for (int i = 0; i <= cols; ++i) {
            size_t k = static_cast<size_t>(j * (cols + 1) + i);
            // Points on the border do not move off it, so the mesh still reaches the picture's
            // edges. Inside, two neighbours can close in by 0.7 of a cell at most, so they never
            // swap places.
            double jx = (i > 0 && i < cols) ? rng.range(-0.35, 0.35) : 0;
            double jy = (j > 0 && j < rows) ? rng.range(-0.35, 0.35) : 0;
            px[k] = (i + jx) * W / cols;
            py[k] = (j + jy) * H / rows;
        }
    }
    auto tri = [&](size_t a, size_t b, size_t d) {
        double cx = (px[a] + px[b] + px[d]) / 3, cy = (py[a] + py[b] + py[d]) / 3;
        // Mostly height, a little x and some noise to set neighbours apart. The noise can push t
        // past 0 or 1, which ramp() clamps.
        double t = 0.75 * cy / H + 0.25 * cx / W + rng.range(-0.06, 0.06);
        Rgb col = ramp(kSunset, 1 - t);
        cairo_move_to(cr, px[a], py[a]);
        cairo_line_to(cr, px[b], py[b]);
        cairo_line_to(cr, px[d], py[d]);
        cairo_close_path(cr);
        setColor(cr, col);
        // The thin stroke in the fill's own colour covers the hairline seams that antialiasing
        // leaves between touching triangles.
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    };
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < cols; ++i) {
            size_t a = static_cast<size_t>(j * (cols + 1) + i), b = a + 1, d = a + cols + 1,
                   e = d + 1;
            // a and b are the cell's upper corners, d and e the lower ones. The dividing diagonal
            // alternates like a chessboard, which keeps the mesh from showing one slant.
            if ((i + j) % 2) {
                tri(a, b, e);
                tri(a, e, d);
            } else {
                tri(a, b, d);
                tri(b, e, d);
            }
        }
    }
}

void circlePacking(Canvas& c, Rng& rng) {
    cairo_t* cr = c.cr();
    background(cr, rgb8(30, 42, 80), rgb8(20, 28, 56));
    struct Circle {
        double x, y, r;
    };
    std::vector<Circle> placed;
    // Two limits: once the picture fills up most tries fail, so the attempt count ends the loop
    // even if 900 circles are never reached.
    for (int attempt = 0; attempt < 30000 && placed.size() < 900; ++attempt) {
        Circle k{rng.range(0, W), rng.range(0, H), 0};
        // Squaring favours small circles: a draw of 0.5 gives 120 * 0.25 + 5 = 35, not 65.
        double maxR = 120 * std::pow(rng.uniform(), 2) + 5;
        double r = maxR;
        for (const Circle& o : placed) {
            // The largest radius that leaves a gap of 3 to circle o: a centre 60 away from one of
            // radius 30 may have 27. Inside another circle the value is negative, and anything
            // under 4 is dropped.
            double d = std::hypot(o.x - k.x, o.y - k.y) - o.r - 3;
            r = std::min(r, d);
            if (r < 4) break;
        }
        if (r < 4) continue;
        k.r = r;
        placed.push_back(k);
    }
    for (const Circle& k : placed) {
        Rgb col = pick(kBauhaus, rng);
        cairo_arc(cr, k.x, k.y, k.r, 0, 2 * M_PI);
        setColor(cr, col);
        cairo_fill(cr);
        // At most two lighter rings, at 0.7 and 0.45 of the radius; a circle of radius 5 gets only
        // the first, as 2.25 is not above 3.
        for (double f = 0.7; f > 0.2 && k.r * f > 3; f -= 0.25) {
            cairo_arc(cr, k.x, k.y, k.r * f, 0, 2 * M_PI);
            setColor(cr, mix(col, rgb8(255, 255, 255), 0.25), 0.5);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
    }
}

void spirograph(Canvas& c, Rng& rng) {
    cairo_t* cr = c.cr();
    background(cr, rgb8(8, 8, 20), rgb8(20, 10, 30));
    // With ADD the curves brighten where one crosses another. A curve crossing itself does not,
    // since each is laid down as one stroke. The operator is set back to OVER at the end.
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    const double cxs[] = {360, 920, 640};
    const double cys[] = {320, 480, 400};
    for (int s = 0; s < 3; ++s) {
        // The curve of a pen fixed to a wheel of radius r rolling inside a ring of radius R. d is
        // the pen's distance from the wheel's centre; beyond r it makes loops.
        double R = rng.range(210, 260), r = R * rng.range(0.2, 0.45), d = r * rng.range(0.8, 1.6);
        Rgb col = hsv(200 + s * 60, 0.7, 1);
        cairo_new_path(cr);
        // t runs to 120 radians, about 19 trips round the ring, in steps short enough to look
        // curved.
        for (int i = 0; i <= 12000; ++i) {
            double t = i * 0.01;
            double x = (R - r) * std::cos(t) + d * std::cos((R - r) / r * t);
            double y = (R - r) * std::sin(t) - d * std::sin((R - r) / r * t);
            cairo_line_to(cr, cxs[s] + x, cys[s] + y);
        }
        cairo_set_line_width(cr, 1.8);
        setColor(cr, col, 0.75);
        cairo_stroke(cr);
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void stainedGlass(Canvas& c, Rng& rng) {
    struct Site {
        double x, y;
        Rgb col;
    };
    std::vector<Site> sites;
    for (int i = 0; i < 140; ++i) {
        double x = rng.range(0, W), y = rng.range(0, H);
        double hue = 20 + 300 * (x / W) + rng.range(-30, 30);
        sites.push_back({x, y, hsv(hue, rng.range(0.55, 0.85), rng.range(0.65, 0.95))});
    }
    // The pixels are written straight into memory, so pending cairo drawing is flushed first and
    // the canvas is marked dirty afterwards.
    c.flush();
    for (int y = 0; y < H; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(c.data() + y * c.stride());
        for (int x = 0; x < W; ++x) {
            double d1 = 1e18, d2 = 1e18;
            const Site* best = &sites[0];
            for (const Site& s : sites) {
                double d = (s.x - x) * (s.x - x) + (s.y - y) * (s.y - y);
                // Keeps the two smallest squared distances. When a nearer site turns up, the old
                // nearest becomes the second; dropping that step would put the lead lines in the
                // wrong place.
                if (d < d1) {
                    d2 = d1;
                    d1 = d;
                    best = &s;
                } else if (d < d2) {
                    d2 = d;
                }
            }
            // The difference is 0 on the border between two cells and grows away from it. Up to 3
            // the pixel is all lead, from 5 on all glass, with a soft step between: 4 gives 0.5.
            double edge = std::sqrt(d2) - std::sqrt(d1);
            double lead = std::clamp((edge - 3) / 2, 0.0, 1.0);
            // Brightest at the site itself, 1.0, fading towards 0.75; at 60 pixels away it is
            // about 0.84.
            double light = 0.75 + 0.25 * std::exp(-std::sqrt(d1) / 60);
            auto ch = [&](double v) {
                return static_cast<std::uint32_t>(
                    std::lround(255 * std::clamp(v * light * lead + 0.08 * (1 - lead), 0.0, 1.0)));
            };
            // Packs alpha, red, green and blue into one word. Alpha is full, so the colours need
            // no premultiplying.
            row[x] =
                0xff000000u | (ch(best->col.r) << 16) | (ch(best->col.g) << 8) | ch(best->col.b);
        }
    }
    c.markDirty();
}

void flowField(Canvas& c, Rng& rng) {
    cairo_t* cr = c.cr();
    background(cr, rgb8(250, 246, 236), rgb8(236, 228, 210));
    Noise n(rng.next());
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 2600; ++i) {
        // Starting up to 50 outside the picture keeps the borders from looking sparse, since
        // strokes drift in from there as well.
        double x = rng.range(-50, W + 50), y = rng.range(-50, H + 50);
        Rgb col = ramp(kForest, std::clamp(y / H + rng.range(-0.1, 0.1), 0.0, 1.0));
        cairo_move_to(cr, x, y);
        for (int s = 0; s < 60; ++s) {
            // Dividing by 300 makes the noise change slowly, so nearby strokes run almost
            // parallel. Sixty steps of 4 make each path 240 long.
            double a = n.fractal(x / 300, y / 300) * 2 * M_PI;
            x += 4 * std::cos(a);
            y += 4 * std::sin(a);
            cairo_line_to(cr, x, y);
        }
        cairo_set_line_width(cr, rng.range(1, 3.5));
        setColor(cr, col, 0.6);
        cairo_stroke(cr);
    }
}

// --- page 4 ------------------------------------------------------------------------

void mondrian(Canvas& c, Rng& rng) {
    cairo_t* cr = c.cr();
    struct Rect {
        double x, y, w, h;
    };
    std::vector<Rect> todo = {{0, 0, W, H}}, done;
    while (!todo.empty()) {
        Rect r = todo.back();
        todo.pop_back();
        // Rectangles up to 220 each way are finished. Larger ones are split while fewer than 26
        // others exist, and after that with a chance of 0.4. A cut leaves at most 0.7 of the
        // longer side, so the loop ends.
        bool split =
            (r.w > 220 || r.h > 220) && (done.size() + todo.size() < 26 || rng.uniform() < 0.4);
        if (!split) {
            done.push_back(r);
            continue;
        }
        if (r.w > r.h) {
            double s = r.w * rng.range(0.3, 0.7);
            todo.push_back({r.x, r.y, s, r.h});
            todo.push_back({r.x + s, r.y, r.w - s, r.h});
        } else {
            double s = r.h * rng.range(0.3, 0.7);
            todo.push_back({r.x, r.y, r.w, s});
            todo.push_back({r.x, r.y + s, r.w, r.h - s});
        }
    }
    const Rgb cols[] = {rgb8(220, 40, 40), rgb8(30, 70, 170), rgb8(250, 210, 40), rgb8(41, 82, 61)};
    for (const Rect& r : done) {
        Rgb col = rng.uniform() < 0.35 ? cols[rng.below(4)] : rgb8(246, 242, 232);
        // The 12-wide border straddles the edge. A neighbour painted later covers half of it with
        // its fill and then strokes the shared edge again, so the bars come out whole.
        cairo_rectangle(cr, r.x, r.y, r.w, r.h);
        setColor(cr, col);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 12);
        setColor(cr, rgb8(20, 20, 24));
        cairo_stroke(cr);
    }
}

void moire(Canvas& c, Rng& rng) {
    cairo_t* cr = c.cr();
    background(cr, rgb8(255, 236, 200), rgb8(250, 200, 180));
    const double ox[] = {430, 850}, oy[] = {330, 470};
    const Rgb cols[] = {rgb8(30, 60, 130), rgb8(170, 40, 80)};
    // Two sets of rings, 8 wide and 20 apart, about centres some 443 apart. The partly clear ink
    // lets both show where they cross, and that overlap makes the pattern.
    for (int k = 0; k < 2; ++k) {
        for (double r = 8; r < 1200; r += 20) {
            cairo_arc(cr, ox[k] + rng.range(-0.5, 0.5), oy[k], r, 0, 2 * M_PI);
            cairo_set_line_width(cr, 8);
            setColor(cr, cols[k], 0.7);
            cairo_stroke(cr);
        }
    }
}

// Draws one limb and calls itself for the limbs growing from its end, storing the end points at
// depth 0 in tips. It strokes with whatever colour the caller has set.
void branch(cairo_t* cr, Rng& rng, double x, double y, double angle, double len, int depth,
            std::vector<std::pair<double, double>>& tips) {
    double ex = x + len * std::cos(angle), ey = y + len * std::sin(angle);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, ex, ey);
    // Thickness follows depth: 22 for the trunk at depth 10, and the lower limit of 1 for the last
    // twigs, where depth is 0.
    cairo_set_line_width(cr, std::max(1.0, depth * 2.2));
    cairo_stroke(cr);
    if (depth == 0) {
        tips.emplace_back(ex, ey);
        return;
    }
    // The four thickest levels, depth 10 to 7, fork in two; below them a third limb is possible.
    // That gives between 1024 and 11664 tips.
    int kids = depth > 6 ? 2 : (rng.uniform() < 0.3 ? 3 : 2);
    for (int k = 0; k < kids; ++k) {
        // Centres the fan on the parent's direction: two limbs start from -0.375 and 0.375, three
        // from -0.75, 0 and 0.75, each then shifted by up to 0.2.
        double a = angle + rng.range(-0.2, 0.2) + (k - (kids - 1) / 2.0) * 0.75;
        branch(cr, rng, ex, ey, a, len * rng.range(0.68, 0.8), depth - 1, tips);
    }
}

void fractalTree(Canvas& c, Rng& rng) {
    cairo_t* cr = c.cr();
    auto g = linearGradient(0, 0, 0, H);
    addStop(g.get(), 0, rgb8(30, 30, 80));
    addStop(g.get(), 0.55, rgb8(220, 100, 110));
    addStop(g.get(), 0.8, rgb8(255, 190, 120));
    addStop(g.get(), 1, rgb8(255, 220, 160));
    cairo_set_source(cr, g.get());
    cairo_paint(cr);
    // The glow ends fully transparent at radius 300, and cairo carries the last stop outwards, so
    // painting the whole canvas leaves the sky beyond it as it was.
    auto sun = radialGradient(640, 640, 0, 640, 640, 300);
    cairo_pattern_add_color_stop_rgba(sun.get(), 0, 1, 0.95, 0.8, 0.9);
    cairo_pattern_add_color_stop_rgba(sun.get(), 1, 1, 0.8, 0.6, 0);
    cairo_set_source(cr, sun.get());
    cairo_paint(cr);
    // Limbs are stroked one by one, and round caps fill the notches where they meet at an angle.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgb(cr, 0.12, 0.06, 0.1);
    std::vector<std::pair<double, double>> tips;
    branch(cr, rng, 640, 800, -M_PI / 2, 175, 10, tips);
    // The blossoms wait until the whole tree is drawn; otherwise later limbs would cross over
    // them.
    for (auto [x, y] : tips) {
        cairo_arc(cr, x, y, rng.range(2, 6), 0, 2 * M_PI);
        setColor(cr, mix(rgb8(255, 140, 180), rgb8(255, 230, 240), rng.uniform()), 0.85);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 0, 780, W, 20);
    cairo_set_source_rgb(cr, 0.12, 0.06, 0.1);
    cairo_fill(cr);
}

void isoCubes(Canvas& c, Rng& rng) {
    cairo_t* cr = c.cr();
    const double s = 48, dx = s * std::sqrt(3.0);
    Noise n(rng.next());
    for (int row = -1; row * s * 1.5 < H + s; ++row) {
        for (int col = -1; col * dx < W + dx; ++col) {
            double x = col * dx + (row % 2 ? dx / 2 : 0), y = row * s * 1.5;
            double hue = 180 + 140 * (0.5 + 0.5 * n.fractal(x / 400, y / 400));
            const double shades[] = {0.95, 0.7, 0.45};
            for (int f = 0; f < 3; ++f) {
                cairo_new_path(cr);
                // Each hexagon is split into three rhombi that share its centre, each taking three
                // neighbouring corners. Face 0 lies to the upper right, 1 at the bottom and 2 to
                // the upper left, and their brightness makes the cube.
                double a0 = -M_PI / 2 + f * 2 * M_PI / 3;
                cairo_move_to(cr, x, y);
                for (int k = 0; k < 3; ++k) {
                    double a = a0 + k * M_PI / 3;
                    cairo_line_to(cr, x + s * std::cos(a), y + s * std::sin(a));
                }
                cairo_close_path(cr);
                setColor(cr, hsv(hue, 0.55, shades[f]));
                cairo_fill(cr);
            }
        }
    }
}

// Expects the origin at the centre of the picture and uses the operator set by the caller. With
// ADD, overlapping rings brighten each other.
void mandalaLayer(cairo_t* cr, Rng& rng) {
    for (int ring = 13; ring >= 0; --ring) {
        // Neighbouring rings have different petal counts, 8, 12, 16 and 20 in turn.
        int petals = 8 + 4 * (ring % 4);
        double r0 = 16 + ring * 30, r1 = r0 + rng.range(40, 80), wdt = rng.range(0.35, 0.8);
        Rgb col = hsv(ring * 27 + 170, 0.8, 1.0);
        for (int p = 0; p < petals; ++p) {
            // The rotation acts while the petal's points are added, and the restore undoes it but
            // keeps the path. The ring's petals thus gather in one path, filled and stroked once
            // with a gradient about the centre.
            cairo_save(cr);
            cairo_rotate(cr, (p + (ring % 2) * 0.5) * 2 * M_PI / petals);
            cairo_move_to(cr, r0, 0);
            cairo_curve_to(cr, r0 + (r1 - r0) * 0.3, -wdt * (r1 - r0), r1 - (r1 - r0) * 0.2,
                           -wdt * (r1 - r0) * 0.6, r1, 0);
            cairo_curve_to(cr, r1 - (r1 - r0) * 0.2, wdt * (r1 - r0) * 0.6, r0 + (r1 - r0) * 0.3,
                           wdt * (r1 - r0), r0, 0);
            cairo_restore(cr);
        }
        auto g = radialGradient(0, 0, r0, 0, 0, r1);
        addStop(g.get(), 0, col, 0.15);
        addStop(g.get(), 1, mix(col, rgb8(255, 255, 255), 0.3), 0.55);
        cairo_set_source(cr, g.get());
        cairo_fill_preserve(cr);
        setColor(cr, mix(col, rgb8(255, 255, 255), 0.6), 0.8);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        // Two dots per petal, set 3% beyond the tips so that they stand clear of them.
        for (int p = 0; p < petals * 2; ++p) {
            double a = p * M_PI / petals;
            cairo_arc(cr, r1 * 1.03 * std::cos(a), r1 * 1.03 * std::sin(a), 2.6, 0, 2 * M_PI);
            setColor(cr, rgb8(255, 232, 170), 0.85);
            cairo_fill(cr);
        }
    }
    auto core = radialGradient(0, 0, 0, 0, 0, 130);
    addStop(core.get(), 0, rgb8(255, 246, 220), 1.0);
    addStop(core.get(), 0.4, rgb8(255, 190, 100), 0.6);
    addStop(core.get(), 1, rgb8(255, 120, 60), 0);
    cairo_set_source(cr, core.get());
    cairo_arc(cr, 0, 0, 130, 0, 2 * M_PI);
    cairo_fill(cr);
}

void mandala(Canvas& c, Rng& rng) {
    cairo_t* cr = c.cr();
    auto bg = radialGradient(640, 400, 0, 640, 400, 760);
    addStop(bg.get(), 0, rgb8(50, 24, 70));
    addStop(bg.get(), 1, rgb8(6, 4, 14));
    cairo_set_source(cr, bg.get());
    cairo_paint(cr);
    // The pattern once sharp and once blurred underneath, for a neon glow.
    Canvas layer(W, H);
    cairo_translate(layer.cr(), 640, 400);
    cairo_set_operator(layer.cr(), CAIRO_OPERATOR_ADD);
    mandalaLayer(layer.cr(), rng);
    // The blur needs a canvas of its own, because the sharp layer is used again at the end.
    Canvas halo(W, H);
    cairo_set_source_surface(halo.cr(), layer.surface(), 0, 0);
    cairo_paint(halo.cr());
    boxBlur(halo, 9);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    cairo_set_source_surface(cr, halo.surface(), 0, 0);
    // The halo is added twice to double its light. The sharp pattern then goes on top with OVER,
    // so the glow does not wash out its lines.
    cairo_paint(cr);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_set_source_surface(cr, layer.surface(), 0, 0);
    cairo_paint(cr);
}

// Escape-time fractal with smooth colouring, rendered in rows on this thread.
template <typename Step>
void escapePicture(Canvas& c, const Palette& pal, int maxIter, double cycle, Step start) {
    // start turns a picture position into the first z and the constant k, which is what makes the
    // result a Julia or a Mandelbrot picture. The loop itself is the same for both.
    c.flush();
    for (int y = 0; y < H; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(c.data() + y * c.stride());
        for (int x = 0; x < W; ++x) {
            double acc[3] = {0, 0, 0};
            // 2x2 supersampling keeps the fine filaments smooth.
            for (int sy = 0; sy < 2; ++sy) {
                for (int sx = 0; sx < 2; ++sx) {
                    std::complex<double> z, k;
                    start(x + 0.25 + 0.5 * sx, y + 0.25 + 0.5 * sy, z, k);
                    int i = 0;
                    double m = 0;
                    for (; i < maxIter; ++i) {
                        z = z * z + k;
                        m = std::norm(z);
                        // m is the squared length, so the limit is |z| > 16. It also keeps log2(m)
                        // above 8, so both logarithms below are defined.
                        if (m > 256) break;
                    }
                    Rgb col = rgb8(4, 4, 12);
                    if (i < maxIter) {
                        // Removes the jump between step counts: escaping at step i with m just
                        // over 256 gives i + 1 - 2 = i - 1. A point just under the limit reaches
                        // about 65536 at step i + 1 and gets i + 2 - 3, the same value.
                        double nu = i + 1 - std::log2(std::log2(m) / 2);
                        // One trip through the palette and back takes cycle steps. Going there and
                        // back avoids a hard edge where the colours start again.
                        double t = std::fmod(nu / cycle, 1.0);
                        col = ramp(pal, t < 0.5 ? t * 2 : 2 - t * 2);
                    }
                    acc[0] += col.r;
                    acc[1] += col.g;
                    acc[2] += col.b;
                }
            }
            // Dividing by 4 averages the four samples of the pixel.
            auto ch = [](double v) {
                return static_cast<std::uint32_t>(std::lround(255 * std::clamp(v / 4, 0.0, 1.0)));
            };
            row[x] = 0xff000000u | (ch(acc[0]) << 16) | (ch(acc[1]) << 8) | ch(acc[2]);
        }
    }
    c.markDirty();
}

void juliaGlow(Canvas& c, Rng&) {
    const Palette pal = {rgb8(6, 10, 40), rgb8(20, 60, 140), rgb8(60, 170, 220),
                         rgb8(250, 230, 160), rgb8(255, 150, 60)};
    const std::complex<double> k(-0.8, 0.156);
    escapePicture(c, pal, 300, 40,
                  [&](double x, double y, std::complex<double>& z, std::complex<double>& kk) {
                      // Both axes use the same divisor, 800 * 0.42 = 336, so the shape is not
                      // stretched. The view covers about 1.9 either side across and 1.19 up and
                      // down.
                      z = {(x - W / 2.0) / (H * 0.42), (y - H / 2.0) / (H * 0.42)};
                      kk = k;
                  });
}

void mandelbrotDeep(Canvas& c, Rng&) {
    const Palette pal = {rgb8(10, 2, 30), rgb8(90, 20, 110), rgb8(220, 60, 90), rgb8(255, 180, 60),
                         rgb8(255, 250, 220)};
    // span is the width of the view: 0.012 over 1280 pixels. The height is divided by W as well,
    // which keeps pixels square and makes the view 0.0075 high.
    const double cx = -0.7435, cy = 0.1314, span = 0.012;
    escapePicture(c, pal, 900, 60,
                  [&](double x, double y, std::complex<double>& z, std::complex<double>& kk) {
                      z = 0;
                      kk = {cx + (x - W / 2.0) * span / W, cy + (y - H / 2.0) * span / W};
                  });
}

using Piece = void (*)(Canvas&, Rng&);
// The position is the picture's slot: 0 to 8 fill page 3 and 9 to 15 page 4. The shared signature
// allows a plain table, so pieces that need no random numbers take an Rng too.
const Piece kPieces[16] = {
    bauhausTiles, truchet,      opWaves,   hexMosaic,      lowPoly, circlePacking,
    spirograph,   stainedGlass, flowField, mondrian,       moire,   fractalTree,
    isoCubes,     mandala,      juliaGlow, mandelbrotDeep,
};

}  // namespace

void paintGenerative(Canvas& canvas, int index) {
    // Each slot has its own seed, so a picture comes out the same whichever others are painted and
    // in whatever order. Moving a piece to another slot changes its seed too.
    Rng rng(static_cast<std::uint64_t>(2000 + index));
    // The remainder wraps indexes of 16 and up, but a negative one would stay negative, so index
    // must be 0 or more.
    kPieces[index % 16](canvas, rng);
}

}  // namespace assetgen
