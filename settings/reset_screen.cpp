/*
 * Asks before putting the record back to its defaults, then shows a message in place of the
 * question. One screen holds both states and showQuestion swaps them, so the visibility of the
 * buttons is the state, and the press handlers test it before they act. Confirm is disabled again
 * whenever the screen enters the tree. Cancel and done close the screen through the same call.
 */
#include "settings/reset_screen.h"

#include <string>

#include "engine/scene/scene_tree.h"
#include "match/game_manager.h"
#include "match/palette.h"
#include "persistence/save_file.h"
#include "settings/button_wiring.h"
#include "settings/settings_splash.h"

namespace quorrin {

namespace {
constexpr const char* kUnlock = "unlockbutton";
constexpr const char* kFocusBack = "MainMenu/SettingsSplash/ButtonDel";
}  // namespace

SettingsDelSplash::SettingsDelSplash(SettingsContextPtr ctx)
    : qe::Node("SettingsDelSplash"), ctx_(std::move(ctx)) {
    const qe::Template& t = *ctx_->settingsDelSplash;
    const qe::Parts parts = qe::buildScreen(*this, t);
    question_ = &parts.get<qe::Label>("Question");
    doneMessage_ = &parts.get<qe::Label>("DoneMessage");
    confirm_ = &parts.get<qe::ImageButton>("ConfirmButton");
    cancel_ = &parts.get<qe::ImageButton>("CancelButton");
    done_ = &parts.get<qe::ImageButton>("DoneButton");
    confirmCaption_ = &parts.get<qe::Label>("Captions/ConfirmCaption");
    cancelCaption_ = &parts.get<qe::Label>("Captions/CancelCaption");
    doneCaption_ = &parts.get<qe::Label>("Captions/DoneCaption");
    player_ = &parts.player("AnimationPlayer", kUnlock);

    giveFeedback(*confirm_, {confirmCaption_});
    giveFeedback(*cancel_, {cancelCaption_});
    giveFeedback(*done_, {doneCaption_, done_});
    confirm_->pressed.connect([this] { confirmPressed(); });
    cancel_->pressed.connect([this] { cancelPressed(); });
    done_->pressed.connect([this] { donePressed(); });
    // Escape is the way out of either state, never the reset itself.
    onCancel = [this] {
        if (done_->visible())
            donePressed();
        else
            cancelPressed();
        return true;
    };
}

void SettingsDelSplash::onEnterTree() {
    GameMenu = ctx_->game.find<SettingsSplash>("MainMenu/SettingsSplash");
    // The pointer does not own the settings screen, so it is paired with a weak token that is
    // tested before the pointer is used again.
    gameMenuLife_ = GameMenu ? GameMenu->lifeToken() : std::weak_ptr<void>();
    showQuestion(true);
    // Locked before the animation starts, which is what unlocks it. The focus goes to cancel, so a
    // hasty key press resets nothing.
    confirm_->setDisabled(true);
    player_->play(kUnlock);
    tree()->setFocus(cancel_, tree()->focusVisible());
}

void SettingsDelSplash::showQuestion(bool question) {
    question_->setVisible(question);
    confirm_->setVisible(question);
    confirmCaption_->setVisible(question);
    cancel_->setVisible(question);
    cancelCaption_->setVisible(question);
    doneMessage_->setVisible(!question);
    done_->setVisible(!question);
    doneCaption_->setVisible(!question);
}

void SettingsDelSplash::confirmPressed() {
    // Hidden or still locked: the reset runs once, and only when it was offered.
    if (!confirm_->visible() || confirm_->disabled()) return;
    resetSaveData();
    // Hides confirm, which makes the test at the top refuse a second press; the focus then has to
    // leave the hidden button.
    showQuestion(false);
    tree()->setFocus(done_, tree()->focusVisible());
}

void SettingsDelSplash::cancelPressed() {
    if (cancel_->visible()) closeScreen(*this, &ctx_->game, kFocusBack);
}

void SettingsDelSplash::donePressed() {
    if (done_->visible()) closeScreen(*this, &ctx_->game, kFocusBack);
}

void SettingsDelSplash::resetSaveData() {
    GameManager& gm = ctx_->gm;
    auto& rec = gm.g_data();
    // Assigned key by key in the shared record, which every part holds.
    const nlohmann::ordered_json defaults = SaveFile::defaults();
    // Only keys that the defaults name are written; another key in the record would keep its
    // value.
    for (const auto& [key, value] : defaults.items()) rec[key] = value;
    gm.saveFile().save_data();
    // The records go with the rest of what the game remembers.
    if (gm.records()) gm.records()->clear();
    // Called once the record has changed and been saved, the same order as in the settings
    // screen's own switches.
    gm.toggleSound();
    gm.toggleMusic();
    if (GameMenu && !gameMenuLife_.expired()) GameMenu->refreshSettings();
}

}  // namespace quorrin
