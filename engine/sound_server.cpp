#include "engine/sound_server.h"

#include <cstdlib>
#include <mutex>

extern char** environ;

namespace qe {

namespace {

// The player's own say over what libpulse tells the server.
bool playersOwn(std::string_view name) {
    return name == "PULSE_PROP" || name.starts_with("PULSE_PROP_") || name == "PULSE_LATENCY_MSEC";
}

// What askSoundServer added, NAME=value; empty when nothing.
std::string& added() {
    static std::string entry;
    return entry;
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
    static std::once_flag once;
    std::call_once(once, [largestFrames, rate] {
        std::vector<std::string_view> environment;
        for (char** e = environ; e && *e; ++e) environment.emplace_back(*e);
        const std::optional<EnvironmentSetting> s =
            soundServerSetting(environment, largestFrames, rate);
        if (!s || setenv(s->name.c_str(), s->value.c_str(), 0) != 0) return;
        added() = s->name + "=" + s->value;
    });
}

bool addedForOwnSound(std::string_view entry) {
    return !added().empty() && entry == added();
}

}  // namespace qe
