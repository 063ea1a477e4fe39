// Fonts and lettering for the asset generator: DejaVu faces and Noto Color
// Emoji, found through fontconfig (one set per worker thread, since a
// FreeType face must not be shared between threads).
#pragma once

#include <cairo.h>

#include <string>

namespace assetgen {

enum class Face { Sans, SansBold, Serif, SerifBold, Mono, Emoji };

// The cairo face for `face` on the calling thread. Throws if its file is missing.
cairo_font_face_t* font(Face face);

// The file each face is read from (for the README and error messages); empty
// when the font is not installed.
const char* fontFile(Face face);

// Draws `text` with its ink box centred on (cx, cy).
void drawTextCentered(cairo_t* cr, Face face, double size, const std::string& text, double cx,
                      double cy);

// Adds the outline of `text` to the current path, ink box centred on (cx, cy).
void textPathCentered(cairo_t* cr, Face face, double size, const std::string& text, double cx,
                      double cy);

// Ink extents of `text` (width, height) at `size`.
struct InkSize {
    double width, height;
};
InkSize measureText(cairo_t* cr, Face face, double size, const std::string& text);

// Draws one emoji so that its visible pixels fill a square box of side
// `box` centred on (cx, cy), keeping the glyph's aspect ratio.
void drawEmoji(cairo_t* cr, const std::string& emoji, double cx, double cy, double box,
               double alpha = 1.0);

}  // namespace assetgen
