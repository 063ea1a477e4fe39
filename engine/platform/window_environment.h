#pragma once
// What the game tells the libraries behind its window before SDL starts them.
//
// The compose table. SDL opens an X input method for every program, and
// libX11's own reads the locale's whole table of compose sequences (thousands
// of lines for a UTF-8 locale) while the video starts: about 8 ms, most of
// SDL's start-up before the window. The table only serves typed text, and the
// game takes none: its keys are keys, which the table does not change. The
// input method is given an empty table instead.
//
// The session bus. With no DBUS_SESSION_BUS_ADDRESS and no bus in
// XDG_RUNTIME_DIR, libdbus starts one: it runs dbus-launch, which leaves a bus
// of its own running for the display after the game has ended, and where
// dbus-launch is not installed the attempt costs a fork and a failed exec
// along the PATH (about 3 ms). SDL asks the session bus to keep the screen
// saver off while a game is played, and keeps it off through X too; a bus
// started for the game has nothing on it that would answer. The game uses the
// desktop's bus when there is one, and starts none.
//
// The player's own settings win: either name already set, even empty, is left
// as it is.

#include <vector>

#include "engine/platform/own_environment.h"

namespace qe {

// The settings to add to an environment of NAME=value entries; `busInRuntimeDir`
// tells whether XDG_RUNTIME_DIR holds a session bus.
std::vector<EnvironmentSetting> windowSettings(const std::vector<std::string_view>& environment,
                                               bool busInRuntimeDir);

// Adds them to this process's environment (see addOwnSetting).
void prepareWindowLibraries();

}  // namespace qe
