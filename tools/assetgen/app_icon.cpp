#include "assetgen/app_icon.h"

#include <cairo-svg.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>

#include "assetgen/image.h"
#include "assetgen/palette.h"
#include "assetgen/suit_shapes.h"
#include "assetgen/text.h"

namespace assetgen {

namespace {

// One card of the pair, centred on the origin, w x h.
void cardOutline(cairo_t* cr, double w, double h) {
    roundedRect(cr, -w / 2, -h / 2, w, h, w * 0.12);
}

void backCard(cairo_t* cr, double w, double h, bool small) {
    cardOutline(cr, w, h);
    auto g = linearGradient(0, -h / 2, 0, h / 2);
    addStop(g.get(), 0, palette::kFeltLight);
    addStop(g.get(), 1, palette::kFeltDark);
    cairo_set_source(cr, g.get());
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, w * 0.06);
    setColor(cr, palette::kCream);
    cairo_stroke(cr);
    const double r = w * 0.28;
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    auto m = radialGradient(-r * 0.25, -r * 0.3, r * 0.1, 0, 0, r);
    addStop(m.get(), 0, palette::kGoldLight);
    addStop(m.get(), 0.7, palette::kGold);
    addStop(m.get(), 1, palette::kGoldDark);
    cairo_set_source(cr, m.get());
    cairo_fill(cr);
    // Below 32 px the letter is a smudge: the gold medal alone reads better.
    if (!small) {
        setColor(cr, palette::kFeltDark);
        drawTextCentered(cr, Face::SerifBold, r * 1.25, "Q", 0, 0);
    }
}

void faceCard(cairo_t* cr, double w, double h) {
    cardOutline(cr, w, h);
    auto g = linearGradient(0, -h / 2, 0, h / 2);
    addStop(g.get(), 0, palette::kIvory);
    addStop(g.get(), 1, palette::kCream);
    cairo_set_source(cr, g.get());
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, w * 0.035);
    setColor(cr, rgb8(150, 140, 120));
    cairo_stroke(cr);
    drawSuit(cr, Suit::Hearts, 0, h * 0.03, w * 0.62);
}

// The icon on a square of side `size`, transparent around the cards.
void drawIcon(cairo_t* cr, double size) {
    const bool small = size < 32;
    const double w = size * 0.50, h = size * 0.70;
    const struct {
        double dx, angle;
        bool face;
    } cards[] = {{-0.15, -14, false}, {0.15, 12, true}};
    for (const auto& c : cards) {
        cairo_save(cr);
        cairo_translate(cr, size / 2 + c.dx * size, size * 0.52);
        cairo_rotate(cr, c.angle * M_PI / 180);
        // A soft shadow to the lower right, a few layers of growing blur.
        if (!small) {
            for (int i = 3; i >= 1; --i) {
                cairo_save(cr);
                cairo_translate(cr, size * 0.012 * i, size * 0.018 * i);
                cardOutline(cr, w + size * 0.01 * i, h + size * 0.01 * i);
                cairo_set_source_rgba(cr, 0, 0, 0, 0.10);
                cairo_fill(cr);
                cairo_restore(cr);
            }
        }
        if (c.face)
            faceCard(cr, w, h);
        else
            backCard(cr, w, h, small);
        cairo_restore(cr);
    }
}

void writePng(const std::filesystem::path& path, int size) {
    Canvas c(size, size);
    drawIcon(c.cr(), size);
    c.savePng(path);
}

cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Cairo names the drawing's group after the surface's number in the process
// ("surface1124"), which depends on how many surfaces the other threads made
// first: it is given one fixed name, so that every build writes the same file.
void nameSurfaceGroup(std::string& svg) {
    const std::string prefix = "id=\"surface";
    const auto at = svg.find(prefix);
    if (at == std::string::npos) return;
    const auto digits = at + prefix.size();
    const auto end = svg.find_first_not_of("0123456789", digits);
    if (end == std::string::npos || svg[end] != '"') return;
    svg.replace(digits, end - digits, "1");
}

void writeSvg(const std::filesystem::path& path) {
    const double size = 256;
    std::string svg;
    SurfacePtr s(cairo_svg_surface_create_for_stream(appendTo, &svg, size, size));
    ContextPtr cr(cairo_create(s.get()));
    drawIcon(cr.get(), size);
    cr.reset();
    cairo_surface_finish(s.get());
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot draw " + path.string());
    nameSurfaceGroup(svg);
    std::ofstream out(path, std::ios::binary);
    out << svg;
    if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

void addAppIconJobs(JobList& jobs) {
    for (int size : kAppIconSizes) {
        std::string name = "icons/quorrin-";
        name += std::to_string(size);
        name += ".png";
        jobs.picture("Icons", name, std::max(size, 48), std::max(size, 48),
                     [size](const std::filesystem::path& p) { writePng(p, size); });
    }
    jobs.add("icons/quorrin.svg", [path = jobs.asset("icons/quorrin.svg")] { writeSvg(path); });
}

}  // namespace assetgen
