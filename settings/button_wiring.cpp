/*
 * Small helpers that settings screens call to wire their buttons, store a choice and close. A
 * choice goes into the shared record and is saved at once, while closing only queues the screen
 * for deletion and then moves the focus.
 */
#include "settings/button_wiring.h"

#include <string>

#include "engine/scene/audio_channel.h"
#include "engine/scene/scene_tree.h"
#include "match/game_manager.h"
#include "match/palette.h"

namespace quorrin {

qe::ImageButton& bindBackButton(qe::Node& screen, const qe::Parts& parts,
                                std::function<void()> back) {
    auto& button = parts.get<qe::ImageButton>("BackButton");
    giveFeedback(button, {&button});
    button.pressed.connect(back);
    // The handler holds its own copy of `back`, since the parameter ends with this call.
    screen.onCancel = [back] {
        back();
        return true;
    };
    return button;
}

void bindPair(const qe::Parts& parts, std::string_view first, std::string_view second,
              const std::vector<qe::Node*>& targets, const std::function<void()>& press) {
    for (std::string_view name : {first, second}) {
        auto& button = parts.get<qe::ImageButton>(name);
        giveFeedback(button, targets);
        button.pressed.connect(press);
    }
}

void chooseOption(GameManager& gm, const char* key, int code) {
    // Without that channel the choice is still stored, just silently.
    if (qe::AudioChannel* sound = gm.channel("CardSound3")) sound->play();
    gm.g_data()[key] = code;
    gm.saveFile().save_data();
}

void closeScreen(qe::Node& screen, const qe::Node* from, std::string_view focusBack) {
    // Stops a second call from moving the focus again.
    if (screen.isQueuedForDeletion()) return;
    screen.queueFree();
    if (!from || focusBack.empty() || !screen.tree()) return;
    if (auto* button = from->find<qe::Button>(focusBack))
        screen.tree()->setFocus(button, screen.tree()->focusVisible());
}

}  // namespace quorrin
