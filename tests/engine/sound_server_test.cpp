// What the game adds to its environment for the desktop's sound server, and
// that the player's own settings win.
#include "engine/sound/sound_server.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// One row of the table. The environment is given as NAME=value strings, and an empty `expected`
// means that nothing may be added to it.
struct Case {
    const char* what;
    std::vector<std::string_view> environment;
    int largestFrames;
    int rate;
    std::optional<qe::EnvironmentSetting> expected;
};

// A quarter of 4096 frames is 1024, written over the rate in hertz; 2048 at 48000 gives 512/48000
// in the same way.
const qe::EnvironmentSetting kMusicQuarter{"PULSE_PROP", "pulse.default.req=1024/44100"};

// Names have to be matched with care: PULSE_PROPERTIES and MY_PULSE_PROP contain PULSE_PROP and
// still leave the setting in place, while PULSE_PROP itself, even with an empty value, and
// PULSE_PROP_ with a property name after it both hold it back. A buffer of 0 frames gives no
// setting either, as a quarter of it would ask for nothing.
TEST(SoundServer, AQuarterOfTheLargestBufferUnlessThePlayerSaidOtherwise) {
    const std::vector<Case> cases = {
        {"nothing of the player's", {}, 4096, 44100, kMusicQuarter},
        {"other settings of theirs, the sound server and the driver among them",
         {"HOME=/home/p", "PULSE_SERVER=unix:/run/user/1000/pulse/native",
          "SDL_AUDIODRIVER=pulseaudio", "XDG_RUNTIME_DIR=/run/user/1000"},
         4096,
         44100,
         kMusicQuarter},
        {"names libpulse does not read, however alike",
         {"PULSE_PROPERTIES=x", "MY_PULSE_PROP=media.role=music", "PULSE_LATENCY=10"},
         4096,
         44100,
         kMusicQuarter},
        {"another buffer and rate",
         {},
         2048,
         48000,
         qe::EnvironmentSetting{"PULSE_PROP", "pulse.default.req=512/48000"}},
        {"their own properties", {"PULSE_PROP=media.role=game"}, 4096, 44100, std::nullopt},
        {"their own properties, even empty", {"PULSE_PROP="}, 4096, 44100, std::nullopt},
        {"their properties that override",
         {"PULSE_PROP_OVERRIDE=application.name=Cards"},
         4096,
         44100,
         std::nullopt},
        {"one property of theirs by name",
         {"PULSE_PROP_pulse.default.req=960/48000"},
         4096,
         44100,
         std::nullopt},
        {"their own latency", {"HOME=/home/p", "PULSE_LATENCY_MSEC=30"}, 4096, 44100, std::nullopt},
        {"no buffer to speak of", {}, 0, 44100, std::nullopt},
    };
    // The row's text is printed on a mismatch, and the loop goes on to the remaining rows.
    for (const Case& c : cases)
        EXPECT_EQ(qe::soundServerSetting(c.environment, c.largestFrames, c.rate), c.expected)
            << c.what;
}

}  // namespace
