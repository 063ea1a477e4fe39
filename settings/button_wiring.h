#pragma once
// What the settings screens share in their wiring: the back button (also
// Escape), the pairs of buttons that act alike and tint the first of the
// pair, a chooser's answer to a press (the card sound, the stored and saved
// code) and closing a screen with the focus handed back.

#include <functional>
#include <string_view>
#include <vector>

#include "engine/scene/controls.h"
#include "engine/scene/screen_kit.h"

namespace quorrin {

class GameManager;

// `BackButton` tints itself and runs `back`; Escape on the screen does the same.
qe::ImageButton& bindBackButton(qe::Node& screen, const qe::Parts& parts,
                                std::function<void()> back);

// Both buttons run `press`; the pointer events of both tint `targets`.
void bindPair(const qe::Parts& parts, std::string_view first, std::string_view second,
              const std::vector<qe::Node*>& targets, const std::function<void()>& press);

// A chooser's option pressed: `CardSound3` once, then `key` := `code`, saved.
void chooseOption(GameManager& gm, const char* key, int code);

// Removes the screen at the end of the frame, handing the keyboard focus to
// `focusBack` (a button of the screen beneath, found by path from `from`) when
// there is one; a second call does nothing.
void closeScreen(qe::Node& screen, const qe::Node* from = nullptr, std::string_view focusBack = {});

}  // namespace quorrin
