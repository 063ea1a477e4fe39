/*
 * Arranges thumbnails by section and paints them on one PNG in two passes. The first works out
 * where each title and picture goes and so how tall the sheet must be. The second creates a canvas
 * of that height and paints at the stored positions.
 */
#include "assetgen/contact_sheet.h"

#include <algorithm>
#include <map>
#include <string>

#include "assetgen/image.h"
#include "assetgen/palette.h"
#include "assetgen/text.h"

namespace assetgen {

namespace {

constexpr int kSheetWidth = 1280;
constexpr int kMargin = 16;
constexpr int kGap = 6;
constexpr int kTitleHeight = 30;

struct Placed {
    // Points into the caller's vector, which must stay unchanged until the painting loop is done.
    const SheetEntry* entry;
    int x, y;
};

}  // namespace

void writeContactSheet(const std::filesystem::path& assetDir,
                       const std::vector<SheetEntry>& entries, const std::filesystem::path& out) {
    // Lay out: sections in first-seen order, each starting on a new row.
    std::vector<std::string> order;
    for (const auto& e : entries) {
        if (std::find(order.begin(), order.end(), e.section) == order.end()) {
            order.push_back(e.section);
        }
    }
    std::vector<Placed> placed;
    std::vector<std::pair<std::string, int>> titles;
    int y = kMargin;
    for (const auto& section : order) {
        titles.emplace_back(section, y);
        y += kTitleHeight;
        int x = kMargin, rowHeight = 0;
        for (const auto& e : entries) {
            if (e.section != section) continue;
            // The right limit is 1280 - 16 = 1264: a picture 200 wide still fits at x = 1064 and
            // wraps at 1065.
            if (x + e.thumbWidth > kSheetWidth - kMargin) {
                x = kMargin;
                y += rowHeight + kGap;
                rowHeight = 0;
            }
            placed.push_back({&e, x, y});
            x += e.thumbWidth + kGap;
            rowHeight = std::max(rowHeight, e.thumbHeight);
        }
        y += rowHeight + kMargin;
    }

    // By now y is the bottom of the last section plus a margin, or just 16 when there are no
    // entries.
    Canvas sheet(kSheetWidth, y);
    cairo_t* cr = sheet.cr();
    setColor(cr, palette::kFelt);
    cairo_paint(cr);
    for (const auto& [title, ty] : titles) {
        setColor(cr, palette::kCream);
        cairo_set_font_face(cr, font(Face::SansBold));
        cairo_set_font_size(cr, 18);
        cairo_move_to(cr, kMargin, ty + 20);
        cairo_show_text(cr, title.c_str());
    }
    for (const Placed& p : placed) {
        SurfacePtr img = loadImage(assetDir / p.entry->path);
        paintFitted(cr, img.get(), p.x, p.y, p.entry->thumbWidth, p.entry->thumbHeight);
    }
    sheet.savePng(out);
}

}  // namespace assetgen
