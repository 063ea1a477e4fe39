#include "shell/window_pause.h"

#include "engine/scene/controls.h"
#include "engine/scene/scene_tree.h"
#include "match/game_manager.h"
#include "shell/shell.h"

namespace quorrin {

WindowPause::WindowPause(Shell& shell) : qe::Node("WindowPause"), shell_(shell) {
    setProcessMode(qe::ProcessMode::Always);
}

WindowPause::~WindowPause() {
    disconnect();
}

void WindowPause::onEnterTree() {
    if (focusFrom_) return;
    focusFrom_ = tree();
    focusConnection_ = focusFrom_->windowFocusChanged.connect([this](bool focused) {
        if (!focused) pauseIfAway();
    });
    if (qe::ImageButton* button = shell_.gm().menuButton) {
        button_ = button;
        buttonLife_ = button->lifeToken();
        buttonConnection_ = button->disabledChanged.connect([this](bool disabled) {
            // Looked at in the next frame: the step that enables the button
            // may disable it again at once (the last pair) or open a screen.
            if (!disabled && tree()) tree()->after(*this, 0, [this] { pauseIfAway(); });
        });
    }
}

void WindowPause::onExitTree() {
    disconnect();
}

void WindowPause::disconnect() {
    if (focusFrom_) focusFrom_->windowFocusChanged.disconnect(focusConnection_);
    focusFrom_ = nullptr;
    if (button_ && !buttonLife_.expired()) button_->disabledChanged.disconnect(buttonConnection_);
    button_ = nullptr;
    buttonLife_.reset();
}

void WindowPause::pauseIfAway() {
    // Under any screen that lies over the running board, too.
    if (!tree() || tree()->windowFocused() || !shell_.gm().is_Game_Running) return;
    shell_.pauseRunningGame();
}

}  // namespace quorrin
