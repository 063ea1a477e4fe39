#pragma once
// The card face chooser, opened under `Game` over the menu: stores the face
// set that the next deal draws its cards from.

#include "engine/node.h"
#include "settings/settings_context.h"

namespace quorrin {

class SettingsCfSplash : public qe::Node {
public:
    explicit SettingsCfSplash(SettingsContextPtr ctx);

    void onEnterTree() override;

    // Either button of an option.
    void optionPressed(int code);
    void backPressed();

private:
    SettingsContextPtr ctx_;
    qe::Node* firstFocus_ = nullptr;
};

}  // namespace quorrin
