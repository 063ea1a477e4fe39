#pragma once
// The card back chooser, opened under `Game` over the menu: stores the back
// that the next deal puts on every card.

#include "engine/node.h"
#include "settings/settings_context.h"

namespace quorrin {

class SettingsCbSplash : public qe::Node {
public:
    explicit SettingsCbSplash(SettingsContextPtr ctx);

    void onEnterTree() override;

    // Either button of an option.
    void optionPressed(int code);
    void backPressed();

private:
    SettingsContextPtr ctx_;
    qe::Node* firstFocus_ = nullptr;
};

}  // namespace quorrin
