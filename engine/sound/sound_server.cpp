#include "engine/sound/sound_server.h"

namespace qe {

namespace {

// The player's own say over what libpulse tells the server.
bool playersOwn(std::string_view name) {
    return name == "PULSE_PROP" || name.starts_with("PULSE_PROP_") || name == "PULSE_LATENCY_MSEC";
}

}  // namespace

std::optional<EnvironmentSetting> soundServerSetting(
    const std::vector<std::string_view>& environment, int largestFrames, int rate) {
    if (largestFrames < 4 || rate <= 0) return std::nullopt;
    for (std::string_view entry : environment)
        if (playersOwn(entry.substr(0, entry.find('=')))) return std::nullopt;
    // A fraction of a second, as PipeWire's settings are written: frames/rate.
    return EnvironmentSetting{
        "PULSE_PROP",
        "pulse.default.req=" + std::to_string(largestFrames / 4) + "/" + std::to_string(rate)};
}

void askSoundServer(int largestFrames, int rate) {
    if (auto s = soundServerSetting(currentEnvironment(), largestFrames, rate)) addOwnSetting(*s);
}

}  // namespace qe
