/*
 * Tints a set of nodes as the pointer presses, releases, enters or leaves a button.
 */
#include "match/palette.h"

namespace quorrin {

void giveFeedback(qe::Button& button, const std::vector<qe::Node*>& targets) {
    // Each handler copies the pointers and uses them unchecked: targets must be non-null and
    // outlive the button's events.
    auto tint = [targets](qe::Color c) {
        return [targets, c] {
            for (qe::Node* t : targets) t->setModulate(c);
        };
    };
    button.buttonDown.connect(tint(Palette::btnColorPressed));
    button.buttonUp.connect(tint(Palette::btnColorHover));
    button.mouseEntered.connect(tint(Palette::btnColorHover));
    button.mouseExited.connect(tint(Palette::btnColorStandard));
}

void giveFeedback(qe::Button& button, std::initializer_list<qe::Node*> targets) {
    giveFeedback(button, std::vector<qe::Node*>(targets));
}

}  // namespace quorrin
