#pragma once
// The six colours every screen shares, and the one way buttons answer the
// pointer: pressed while held, hover while the pointer is in or a press has
// just ended, standard once it leaves.

#include <initializer_list>
#include <vector>

#include "engine/draw/types.h"
#include "engine/scene/button.h"

namespace quorrin {

struct Palette {
    static constexpr qe::Color boardColor{0.16f, 0.32f, 0.24f, 1.f};
    static constexpr qe::Color boardTransparentColor{0.f, 0.f, 0.f, 0.86f};
    static constexpr qe::Color btnColorHover{1.f, 0.39f, 0.96f, 1.f};
    static constexpr qe::Color btnColorPressed{0.97f, 0.17f, 1.f, 1.f};
    static constexpr qe::Color btnColorStandard{1.f, 1.f, 1.f, 1.f};
    static constexpr qe::Color invisibleColor{0.f, 0.f, 0.f, 0.f};
};

// Hooks the four pointer events of `button` to tint every target.
void giveFeedback(qe::Button& button, std::initializer_list<qe::Node*> targets);
void giveFeedback(qe::Button& button, const std::vector<qe::Node*>& targets);

}  // namespace quorrin
