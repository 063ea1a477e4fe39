#pragma once
// How to play: one page on the rules, the award, the bank, and the keys and
// buttons, over whatever screen is up. F1 opens it from any screen where the
// keyboard acts, and the main menu's "?" button; its button, Escape or F1
// close it. Over the board it opens on the pause menu (the shell pauses the
// game first); over any other screen it pauses nothing more than that screen.
// Its figures come from the game's own rules, a column for each difficulty.

#include <memory>

#include "engine/scene/controls.h"
#include "engine/scene/screen_kit.h"

namespace quorrin {

class Shell;

class HowToPlaySplash : public qe::Node {
public:
    HowToPlaySplash(const qe::Template& tmpl, const qe::Template& column, Shell& shell);

    void onEnterTree() override;
    void closePressed();

private:
    Shell& shell_;
    qe::ImageButton* close_;
    // Where the keyboard focus was, to give it back on closing.
    qe::Button* focusBefore_ = nullptr;
    std::weak_ptr<void> focusBeforeLife_;
    bool focusWasVisible_ = false;
};

}  // namespace quorrin
