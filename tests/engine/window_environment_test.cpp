// What the game adds to its environment for the libraries behind its window,
// and that the player's own setting wins.
#include "engine/platform/window_environment.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

struct Case {
    const char* what;
    std::vector<std::string_view> environment;
    std::vector<qe::EnvironmentSetting> expected;
};

const qe::EnvironmentSetting kNoCompose{"XCOMPOSEFILE", "/dev/null"};

TEST(WindowEnvironment, AnEmptyComposeTableUnlessThePlayerSaid) {
    const std::vector<Case> cases = {
        {"a bare X session", {"DISPLAY=:0", "HOME=/home/p"}, {kNoCompose}},
        {"the player's own compose table", {"XCOMPOSEFILE=/home/p/.compose"}, {}},
        {"the player's, even empty", {"XCOMPOSEFILE="}, {}},
        {"names alike are not that one", {"XCOMPOSEFILES=x", "MY_XCOMPOSEFILE=y"}, {kNoCompose}},
    };
    for (const Case& c : cases) EXPECT_EQ(qe::windowSettings(c.environment), c.expected) << c.what;
}

}  // namespace
