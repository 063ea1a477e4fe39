#pragma once
// How large a text is in the style it is drawn in, in canvas units, measured
// through the font cache without drawing it: for checking that every text
// fits its box.

#include <string>

#include "engine/scene/controls.h"

namespace qe {

// The extent of `text` in `style`; a text that wraps is broken into lines at
// spaces (and at its line breaks) to fit `boxWidth`, as it is drawn, and a
// word longer than that makes it wider. Zero when the font cannot be opened.
Vec2 textExtent(const std::string& text, const TextStyle& style, float boxWidth);

// The style `text` fits `box` in: `style` itself when it fits, else its font
// a point smaller at a time, down to three quarters of its size (a text still
// too long for that spills over, and a test says so). A wrapped text must fit
// the box's height, any other its width.
TextStyle fittedStyle(const std::string& text, const TextStyle& style, Vec2 box);

// The text a node shows and the style it asks for: a label's or a button's;
// null when the node shows none.
const std::string* shownText(const Node& node, const TextStyle** style);

}  // namespace qe
