#pragma once
// Where the board, the side panel and the menu button go in each of the four
// layouts (stored codes 1 Bottom, 2 Right, 3 Left, 4 Min), in pixels of the
// 1280 x 800 canvas. The board and the side panel are anchored to all four
// edges (right and bottom margins count in from those edges); the menu button
// is anchored to the top-left corner.

#include <array>
#include <optional>

#include "engine/draw/types.h"

namespace quorrin {

enum class HudPanel { Bottom, Side, Min };

struct BoardLayout {
    std::array<float, 4> gridMargins;
    qe::Vec2 gridMinSize;
    std::optional<float> gridHeight;  // set outright in the Min layout
    HudPanel panel;
    std::optional<std::array<float, 4>> sideMargins;
    std::array<float, 4> buttonMargins;
    qe::Vec2 buttonMinSize;
};

// The canvas the layouts are given in.
constexpr float kLayoutCanvasWidth = 1280.f;

// Empty for a code other than 1 to 4: such a value changes nothing.
std::optional<BoardLayout> boardLayout(int layout);

}  // namespace quorrin
