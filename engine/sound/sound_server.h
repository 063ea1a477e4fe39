#pragma once
// What the game asks of the desktop's sound server before SDL's audio starts.
//
// Through PulseAudio's protocol SDL 2.26 asks for one device buffer of sound in
// the server and leaves to the server how much it asks for at a time. The
// server takes the smaller of its default request and a quarter of that
// buffer, and the default is 20 ms: a buffer of 4096 frames (93 ms) or more is
// then asked for in pieces of 20 ms, the game's sound thread wakes about 50
// times a second and the server works as often. PipeWire's PulseAudio server
// reads a client's own default request from the client's properties, which
// libpulse takes from PULSE_PROP. With a default as long as a quarter of the
// largest buffer, every buffer is asked for a quarter at a time: in longer
// pieces for the long ones, as before for the effects' 1024 frames, and the
// sound held in the server stays what it was for each. PulseAudio's own
// server keeps its 20 ms and ignores the property.
//
// The player's own settings win: with PULSE_PROP, any PULSE_PROP_<key>,
// PULSE_PROP_OVERRIDE or PULSE_LATENCY_MSEC set, nothing is added.

#include <optional>
#include <string_view>
#include <vector>

#include "engine/platform/own_environment.h"

namespace qe {

// The setting to add to an environment of NAME=value entries for a device
// whose largest buffer is `largestFrames` frames at `rate`; none when the
// player has set their own.
std::optional<EnvironmentSetting> soundServerSetting(
    const std::vector<std::string_view>& environment, int largestFrames, int rate);

// Adds that setting to this process's environment (see addOwnSetting).
void askSoundServer(int largestFrames, int rate);

}  // namespace qe
