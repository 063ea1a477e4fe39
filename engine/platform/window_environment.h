#pragma once
// What the game tells the libraries behind its window before SDL starts them.
//
// The compose table. SDL opens an X input method for every program, and
// libX11's own reads the locale's whole table of compose sequences (about
// 500 kB, thousands of lines, for a UTF-8 locale) while the video starts.
// The table only serves typed text, and the game takes none: its keys are
// keys, which the table does not change. The input method is given an empty
// table instead, which brings the window up sooner: under Xvfb, start to
// window mapped took a median 45 ms with it against 74 ms with the locale's
// table (16 runs each, interleaved).
//
// The player's own setting wins: XCOMPOSEFILE already set, even empty, is
// left as it is.

#include <vector>

#include "engine/platform/own_environment.h"

namespace qe {

// The settings to add to an environment of NAME=value entries.
std::vector<EnvironmentSetting> windowSettings(const std::vector<std::string_view>& environment);

// Adds them to this process's environment (see addOwnSetting).
void prepareWindowLibraries();

}  // namespace qe
