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

// The text a node shows and its style: a label's or a button's; null when
// the node shows none.
const std::string* shownText(const Node& node, const TextStyle** style);

}  // namespace qe
