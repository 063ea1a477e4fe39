/*
 * Holds the steps that settings screens share: fill the screen from a template, wire its buttons,
 * store a choice and close. Building comes first, since the wiring looks the buttons up in the
 * finished screen. A choice goes straight to the record and the save file, so closing has nothing
 * left to store.
 */
#include "settings/option_pairs.h"

#include <string>

#include "engine/audio.h"
#include "engine/scene_tree.h"
#include "match/game_manager.h"
#include "match/palette.h"
#include "settings/settings_part.h"

namespace quorrin {

void buildScreen(qe::Node& screen, const qe::Template& tmpl) {
    // Opened over the paused game: its buttons and animations must run all the same.
    screen.setProcessMode(qe::ProcessMode::Always);
    tmpl.instantiateInto(screen);
    screen.setModal(true);
}

qe::ImageButton& bindBackButton(qe::Node& screen, const qe::Template& tmpl,
                                std::function<void()> back) {
    auto& button = settingsPart<qe::ImageButton>(screen, tmpl, "BackButton");
    giveFeedback(button, {&button});
    button.pressed.connect(back);
    // Cancel runs the same callback as the button, so both ways out behave alike.
    screen.onCancel = [back] {
        back();
        return true;
    };
    return button;
}

void bindPair(qe::Node& screen, const qe::Template& tmpl, std::string_view first,
              std::string_view second, const std::vector<qe::Node*>& targets,
              const std::function<void()>& press) {
    for (std::string_view name : {first, second}) {
        auto& button = settingsPart<qe::ImageButton>(screen, tmpl, name);
        giveFeedback(button, targets);
        button.pressed.connect(press);
    }
}

void chooseOption(GameManager& gm, const char* key, int code) {
    if (qe::AudioChannel* sound = gm.channel("CardSound3")) sound->play();
    gm.g_data()[key] = code;
    gm.saveFile().save_data();
}

void closeScreen(qe::Node& screen, const qe::Node* from, std::string_view focusBack) {
    // A second close before the screen is gone finds it already queued and must not move the focus
    // again.
    if (screen.isQueuedForDeletion()) return;
    screen.queueFree();
    if (!from || focusBack.empty() || !screen.tree()) return;
    if (auto* button = from->find<qe::Button>(focusBack))
        screen.tree()->setFocus(button, screen.tree()->focusVisible());
}

}  // namespace quorrin
