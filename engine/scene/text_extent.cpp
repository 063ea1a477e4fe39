/*
 * Measures texts with the cached fonts and shrinks a style until its text fits a box. textExtent
 * splits a text at its line breaks and hands each paragraph to wrappedLines; fittedStyle measures
 * once per trial size through textExtent; TextFit::style keeps the last result and calls
 * fittedStyle again only when the text, face, size, wrapping or box has changed.
 */
#include "engine/scene/text_extent.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/scene/services.h"

namespace qe {

namespace {

// A failed measurement counts as zero width.
int widthOf(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    return TTF_SizeUTF8(font, s.c_str(), &w, &h) == 0 ? w : 0;
}

// The lines a paragraph breaks into at `wrap` pixels: as many words on each
// as fit; a word wider than that stands alone.
int wrappedLines(TTF_Font* font, const std::string& paragraph, int wrap, int& widest) {
    int lines = 0;
    std::string line;
    std::size_t from = 0;
    // With <= an empty paragraph still gets one pass, so a blank line counts as a line.
    while (from <= paragraph.size()) {
        std::size_t space = paragraph.find(' ', from);
        if (space == std::string::npos) space = paragraph.size();
        const std::string word = paragraph.substr(from, space - from);
        const std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && widthOf(font, longer) > wrap) {
            widest = std::max(widest, widthOf(font, line));
            ++lines;
            line = word;
        } else {
            line = longer;
        }
        from = space + 1;
    }
    // The last line is still pending when the loop ends: it is measured here and counted by the +
    // 1.
    widest = std::max(widest, widthOf(font, line));
    return lines + 1;
}

}  // namespace

Vec2 textExtent(const std::string& text, const TextStyle& style, float boxWidth) {
    if (text.empty()) return {0, 0};
    // Holding the shared pointer keeps the font open while it is measured.
    const std::shared_ptr<TTF_Font> held = services().fonts.get(style.face, style.size);
    TTF_Font* font = held.get();
    if (!font) return {0, 0};
    if (!style.wrap)
        return {static_cast<float>(widthOf(font, text)), static_cast<float>(TTF_FontHeight(font))};
    const int wrap = std::max(1, static_cast<int>(boxWidth));
    int lines = 0, widest = 0;
    std::size_t from = 0;
    while (from <= text.size()) {
        std::size_t nl = text.find('\n', from);
        if (nl == std::string::npos) nl = text.size();
        lines += wrappedLines(font, text.substr(from, nl - from), wrap, widest);
        from = nl + 1;
    }
    // The first line takes the font's full height, each further one a line skip: three lines at
    // height 20 and skip 24 give 20 + 2 * 24 = 68.
    const int height = TTF_FontHeight(font) + (lines - 1) * TTF_FontLineSkip(font);
    return {static_cast<float>(widest), static_cast<float>(height)};
}

TextStyle fittedStyle(const std::string& text, const TextStyle& style, Vec2 box) {
    TextStyle fitted = style;
    if (text.empty() || style.face == "emoji") return fitted;
    // Three quarters, rounded up: size 10 gives 33 / 4 = 8, so 10 and 9 are measured and 8 is
    // returned without a check.
    const int smallest = (style.size * 3 + 3) / 4;
    for (; fitted.size > smallest; --fitted.size) {
        const Vec2 ext = textExtent(text, fitted, box.x);
        if (ext.x == 0 && ext.y == 0) break;  // no font: nothing to measure
        if (style.wrap ? ext.y <= box.y + 0.5f : ext.x <= box.x + 0.5f) break;
    }
    return fitted;
}

// The reference is to a member that the next call overwrites, so a caller that needs the style
// longer must copy it.
const TextStyle& TextFit::style(const std::string& text, const TextStyle& asked, Vec2 box) {
    if (text != text_ || asked.face != face_ || asked.size != size_ || asked.wrap != wrap_ ||
        box.x != box_.x || box.y != box_.y) {
        fitted_ = fittedStyle(text, asked, box);
        text_ = text;
        face_ = asked.face;
        size_ = asked.size;
        wrap_ = asked.wrap;
        box_ = box;
    } else {
        // The rest of the style (colours, alignment) as asked now.
        const int size = fitted_.size;
        fitted_ = asked;
        fitted_.size = size;
    }
    return fitted_;
}

// `*style` is left untouched when null is returned.
const std::string* shownText(const Node& node, const TextStyle** style) {
    if (const auto* label = dynamic_cast<const Label*>(&node)) {
        *style = &label->style();
        return &label->text();
    }
    if (const auto* button = dynamic_cast<const ImageButton*>(&node)) {
        *style = &button->textStyle();
        return &button->text();
    }
    return nullptr;
}

}  // namespace qe
