#pragma once
// Steps the settings tests share: opening the settings from the menu and a
// sub-screen from the settings, and reading the sound levels.

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/audio_channel.h"
#include "settings/settings_splash.h"
#include "tests/shell/game_harness.h"

namespace qt {

// The settings screen, opened from the menu that is up now.
inline quorrin::SettingsSplash* openSettings(GameHarness& h) {
    EXPECT_TRUE(h.press("SettingsButton", h.menu()));
    h.frame();
    return h.game().find<quorrin::SettingsSplash>("MainMenu/SettingsSplash");
}

// A sub-screen opened by one of the settings screen's buttons.
inline qe::Node* openFromSettings(GameHarness& h, const std::string& button,
                                  const std::string& screen) {
    EXPECT_TRUE(h.press(button, h.screen("MainMenu/SettingsSplash")));
    h.frame();
    return h.screen(screen);
}

inline float levelOf(GameHarness& h, const std::string& channel) {
    qe::AudioChannel* c = h.gm().channel(channel);
    EXPECT_TRUE(c) << channel;
    return c ? h.audio().volumeDb(c->channel()) : 0.f;
}

// The seven effect channels and the music, with their levels when on.
struct Level {
    const char* channel;
    float on;
};
inline constexpr Level kSoundLevels[] = {
    {"CardSound2", 5.f},    {"CardSound3", 0.f}, {"CardSound4", 0.f}, {"CardMatch", -11.f},
    {"ButtonSound", -16.f}, {"WinSound", -8.f},  {"WinSound2", -8.f},
};
inline constexpr Level kMusicLevel{"SmoothJazz", -10.f};
inline constexpr float kMuted = -80.f;

}  // namespace qt
