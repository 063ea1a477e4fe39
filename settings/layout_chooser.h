#pragma once
// The layout chooser, opened under `Game` over the menu: stores the board
// layout and places the board at once, even under a paused game.

#include "engine/node.h"
#include "settings/settings_context.h"

namespace quorrin {

class SettingsLaySplash : public qe::Node {
public:
    explicit SettingsLaySplash(SettingsContextPtr ctx);

    void onEnterTree() override;

    // Either button of an option.
    void optionPressed(int code);
    void backPressed();

private:
    SettingsContextPtr ctx_;
    qe::Node* firstFocus_ = nullptr;
};

}  // namespace quorrin
