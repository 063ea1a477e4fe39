#pragma once
// A game running on the board pauses when its window loses the keyboard or
// goes out of sight, exactly as a press on the menu button would pause it, so
// a hidden window does not drain the bonus. While that button is disabled (a
// pair leaving, the win pending) the pause waits until it is enabled again,
// if the window is still away then. Over the title, the win screen or the
// menu nothing happens.

#include <memory>

#include "engine/scene/button.h"

namespace quorrin {

class Shell;

class WindowPause : public qe::Node {
public:
    explicit WindowPause(Shell& shell);
    ~WindowPause() override;

    void onEnterTree() override;
    void onExitTree() override;

private:
    void pauseIfAway();
    void disconnect();

    Shell& shell_;
    qe::SceneTree* focusFrom_ = nullptr;
    int focusConnection_ = 0;
    qe::Button* button_ = nullptr;
    std::weak_ptr<void> buttonLife_;
    int buttonConnection_ = 0;
};

}  // namespace quorrin
