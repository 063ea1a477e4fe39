// What the game adds to its environment for the libraries behind its window,
// and that the player's own settings and the desktop's bus win.
#include "engine/platform/window_environment.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

struct Case {
    const char* what;
    std::vector<std::string_view> environment;
    bool busInRuntimeDir;
    std::vector<qe::EnvironmentSetting> expected;
};

const qe::EnvironmentSetting kNoCompose{"XCOMPOSEFILE", "/dev/null"};
const qe::EnvironmentSetting kNoBusStarted{"DBUS_SESSION_BUS_ADDRESS", "disabled:"};

TEST(WindowEnvironment, AnEmptyComposeTableAndNoBusStartedUnlessThereIsOneOrThePlayerSaid) {
    const std::vector<Case> cases = {
        {"a bare X session", {"DISPLAY=:0", "HOME=/home/p"}, false, {kNoCompose, kNoBusStarted}},
        {"a desktop's bus by address",
         {"DISPLAY=:0", "DBUS_SESSION_BUS_ADDRESS=unix:path=/run/user/1000/bus"},
         false,
         {kNoCompose}},
        {"a desktop's bus in the runtime folder",
         {"XDG_RUNTIME_DIR=/run/user/1000"},
         true,
         {kNoCompose}},
        {"an address of the player's, even empty",
         {"DBUS_SESSION_BUS_ADDRESS="},
         false,
         {kNoCompose}},
        {"the player's own compose table",
         {"XCOMPOSEFILE=/home/p/.compose", "DBUS_SESSION_BUS_ADDRESS=unix:path=/tmp/b"},
         false,
         {}},
        {"names alike are not those",
         {"XCOMPOSEFILES=x", "MY_XCOMPOSEFILE=y", "DBUS_SESSION_BUS_PID=12"},
         false,
         {kNoCompose, kNoBusStarted}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qe::windowSettings(c.environment, c.busInRuntimeDir), c.expected) << c.what;
}

}  // namespace
