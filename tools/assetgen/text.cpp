/*
 * Sets text and emoji with cairo, using FreeType faces that are opened on first use and kept for
 * each thread. The font file names are looked up once and shared by the threads, while the
 * FreeType library, its faces and the cropped emoji pictures belong to one thread's ThreadFonts.
 * The lettering functions go through extents, which selects the font and measures the ink, and
 * then place the text by its ink box.
 */
#include "assetgen/text.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <stdexcept>

#include "assetgen/image.h"
#include "engine/platform/font_files.h"

namespace assetgen {

namespace {

// The fontconfig pattern of each face, in the order of Face.
const std::array<const char*, 6> kFacePatterns = {
    "DejaVu Sans:style=Book",  "DejaVu Sans:style=Bold",      "DejaVu Serif:style=Book",
    "DejaVu Serif:style=Bold", "DejaVu Sans Mono:style=Bold", "Noto Color Emoji",
};

// Drops one reference when the unique_ptr goes; a cairo context that has the face set holds a
// reference of its own.
struct FaceDeleter {
    void operator()(cairo_font_face_t* f) const { cairo_font_face_destroy(f); }
};

// One FreeType library with its faces, owned by one thread.
class ThreadFonts {
public:
    ThreadFonts() {
        if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("FreeType init failed");
    }
    ~ThreadFonts() {
        // Cairo keeps the FT_Face until its font face is gone; drop ours first.
        for (auto& f : faces_) f.reset();
        emojiCache_.clear();
        // Faces that were not asked for are still null.
        for (FT_Face ft : ftFaces_) {
            if (ft != nullptr) FT_Done_Face(ft);
        }
        // Last, because the faces belong to the library.
        FT_Done_FreeType(library_);
    }
    ThreadFonts(const ThreadFonts&) = delete;
    ThreadFonts& operator=(const ThreadFonts&) = delete;

    // Opens a face the first time it is asked for. The enum's value indexes the patterns, the
    // files and both face arrays, so their orders must agree. The result stays owned by this
    // object, and callers must not destroy it. If opening throws, the slot stays empty and the
    // next call tries again.
    cairo_font_face_t* get(Face face) {
        auto i = static_cast<size_t>(face);
        if (!faces_[i]) {
            FT_Face ft = nullptr;
            // Tested before opening, so that the error names the missing font's pattern and not an
            // empty path.
            if (*fontFile(face) == '\0')
                throw std::runtime_error(std::string("no font installed for ") +
                                         kFacePatterns[static_cast<size_t>(face)]);
            if (FT_New_Face(library_, fontFile(face), 0, &ft) != 0) {
                throw std::runtime_error(std::string("cannot open font ") + fontFile(face));
            }
            ftFaces_[i] = ft;
            int flags = face == Face::Emoji ? FT_LOAD_COLOR : FT_LOAD_TARGET_LIGHT;
            faces_[i].reset(cairo_ft_font_face_create_for_ft_face(ft, flags));
        }
        return faces_[i].get();
    }

    // An emoji rendered once at its native strike and cropped to its ink.
    cairo_surface_t* emoji(const std::string& text) {
        // The key is the whole string, so a sequence of several code points has one entry.
        auto it = emojiCache_.find(text);
        if (it != emojiCache_.end()) return it->second.get();
        const int side = 192;
        Canvas c(side, side);
        cairo_set_font_face(c.cr(), get(Face::Emoji));
        cairo_set_font_size(c.cr(), 109);
        cairo_move_to(c.cr(), 20, 150);
        cairo_show_text(c.cr(), text.c_str());
        c.flush();
        // The box starts inside out, so the first inked pixel sets all four sides, and x1 stays -1
        // if there is none.
        int x0 = side, y0 = side, x1 = -1, y1 = -1;
        for (int y = 0; y < side; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(c.data() + y * c.stride());
            for (int x = 0; x < side; ++x) {
                // Alpha is the top byte; values up to 8 of 255 count as empty, so a faint fringe
                // does not widen the crop.
                if ((row[x] >> 24) > 8) {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
            }
        }
        if (x1 < 0) throw std::runtime_error("emoji has no glyph: " + text);
        // Both ends are inked pixels, hence the + 1: ink from column 20 to 155 is 136 wide.
        SurfacePtr crop(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, x1 - x0 + 1, y1 - y0 + 1));
        ContextPtr cc(cairo_create(crop.get()));
        cairo_set_source_surface(cc.get(), c.surface(), -x0, -y0);
        cairo_paint(cc.get());
        // Taken before the move empties crop. The surface stays in the map until the thread's
        // fonts are destroyed, so the pointer remains good that long.
        auto* raw = crop.get();
        emojiCache_.emplace(text, std::move(crop));
        return raw;
    }

private:
    FT_Library library_ = nullptr;
    std::array<FT_Face, 6> ftFaces_{};
    std::array<std::unique_ptr<cairo_font_face_t, FaceDeleter>, 6> faces_;
    std::map<std::string, SurfacePtr> emojiCache_;
};

ThreadFonts& threadFonts() {
    thread_local ThreadFonts fonts;
    return fonts;
}

// Leaves the face and size set on the context; the callers rely on this when they show or trace
// the text afterwards.
void extents(cairo_t* cr, Face face, double size, const std::string& text,
             cairo_text_extents_t* e) {
    cairo_set_font_face(cr, font(face));
    cairo_set_font_size(cr, size);
    cairo_text_extents(cr, text.c_str(), e);
}

}  // namespace

// The static is filled on the first call, which C++ guards against several threads at once, and
// the returned pointer holds for the rest of the run.
const char* fontFile(Face face) {
    static const std::array<std::string, 6> files = [] {
        std::array<std::string, 6> out;
        for (size_t i = 0; i < out.size(); ++i) out[i] = qe::fontFileFor(kFacePatterns[i]);
        return out;
    }();
    return files[static_cast<size_t>(face)].c_str();
}

cairo_font_face_t* font(Face face) {
    return threadFonts().get(face);
}

void drawTextCentered(cairo_t* cr, Face face, double size, const std::string& text, double cx,
                      double cy) {
    cairo_text_extents_t e;
    extents(cr, face, size, text, &e);
    // The bearings lead from the text origin to the ink. With x_bearing 2, width 40 and cx 100 the
    // origin is 78, so the ink runs from 80 to 120.
    cairo_move_to(cr, cx - e.x_bearing - e.width / 2, cy - e.y_bearing - e.height / 2);
    cairo_show_text(cr, text.c_str());
}

void textPathCentered(cairo_t* cr, Face face, double size, const std::string& text, double cx,
                      double cy) {
    cairo_text_extents_t e;
    extents(cr, face, size, text, &e);
    cairo_move_to(cr, cx - e.x_bearing - e.width / 2, cy - e.y_bearing - e.height / 2);
    cairo_text_path(cr, text.c_str());
}

InkSize measureText(cairo_t* cr, Face face, double size, const std::string& text) {
    cairo_text_extents_t e;
    extents(cr, face, size, text, &e);
    return {e.width, e.height};
}

void drawEmoji(cairo_t* cr, const std::string& emoji, double cx, double cy, double box,
               double alpha) {
    cairo_surface_t* glyph = threadFonts().emoji(emoji);
    double w = cairo_image_surface_get_width(glyph);
    double h = cairo_image_surface_get_height(glyph);
    // The longer side fills the box: a 128 x 100 glyph in a box of 64 is scaled by 0.5 and drawn
    // 64 x 50.
    double s = box / std::max(w, h);
    cairo_save(cr);
    cairo_translate(cr, cx - w * s / 2, cy - h * s / 2);
    cairo_scale(cr, s, s);
    cairo_set_source_surface(cr, glyph, 0, 0);
    // The filter belongs to the source pattern, so it must be set after the source.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

}  // namespace assetgen
