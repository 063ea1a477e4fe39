#pragma once
// The save data reset, opened under `Game` over the menu: asks first, and
// lets the reset be confirmed only once the "unlockbutton" animation has
// enabled the confirm button; then every key of the record takes its first-run
// value and the settings screen beneath shows them.

#include <memory>

#include "engine/scene/animation.h"
#include "engine/scene/controls.h"
#include "settings/settings_context.h"

namespace quorrin {

class SettingsSplash;

class SettingsDelSplash : public qe::Node {
public:
    explicit SettingsDelSplash(SettingsContextPtr ctx);

    void onEnterTree() override;

    void confirmPressed();
    void cancelPressed();
    void donePressed();
    // Every key back to its default, saved; sound levels and the settings
    // screen beneath follow.
    void resetSaveData();

    // The settings screen beneath, looked up when this screen is shown.
    SettingsSplash* GameMenu = nullptr;

private:
    void showQuestion(bool question);

    SettingsContextPtr ctx_;
    std::weak_ptr<void> gameMenuLife_;
    qe::Node* question_;
    qe::Node* doneMessage_;
    qe::ImageButton* confirm_;
    qe::ImageButton* cancel_;
    qe::ImageButton* done_;
    qe::Node* confirmCaption_;
    qe::Node* cancelCaption_;
    qe::Node* doneCaption_;
    qe::AnimationPlayer* player_;
};

}  // namespace quorrin
