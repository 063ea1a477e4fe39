// Pictures of every settings screen, for looking at them: build/screens/settings-*.png.
#include <gtest/gtest.h>

#include "tests/settings/settings_steps.h"

namespace {

TEST(SettingsPictures, EveryScreen) {
    // Hard and music off give the main picture a magenta and a dark red twin beside the green
    // ones.
    qt::GameHarness h(qt::Record{{"difficulty", 1}, {"musicEnabled", false}});
    h.toMenu();
    qe::Node* s = qt::openSettings(h);
    ASSERT_TRUE(s);
    // Hovering a twin tints its main button, so the picture shows that colour too.
    ASSERT_TRUE(h.hover("ButtonSound2", s));
    EXPECT_TRUE(h.screenshot("settings-main"));
    struct Shot {
        const char* opener;
        const char* screen;
        const char* hover;
        const char* picture;
    };
    // The reset comes last because confirming it rewrites the record, and the final picture of the
    // settings shows the outcome.
    for (const Shot& shot :
         {Shot{"ButtonLay", "SettingsLaySplash", "ButtonLayRight2", "settings-layout"},
          Shot{"ButtonCf", "SettingsCfSplash", "ButtonCfFurry2", "settings-faces"},
          Shot{"ButtonCb", "SettingsCbSplash", "ButtonCbLogo1", "settings-backs"},
          Shot{"ButtonDel", "SettingsDelSplash", "CancelButton", "settings-reset"}}) {
        qe::Node* sub = qt::openFromSettings(h, shot.opener, shot.screen);
        ASSERT_TRUE(sub) << shot.screen;
        ASSERT_TRUE(h.hover(shot.hover, sub));
        h.advance(1);
        EXPECT_TRUE(h.screenshot(shot.picture));
        // The name is wrapped in a string because comparing two char pointers would compare
        // addresses. The two extra seconds bring the total to three, enough to unlock the confirm
        // button.
        if (std::string(shot.screen) == "SettingsDelSplash") {
            h.advance(2);
            EXPECT_TRUE(h.screenshot("settings-reset-unlocked"));
            ASSERT_TRUE(h.press("ConfirmButton", sub));
            h.frame();
            EXPECT_TRUE(h.screenshot("settings-reset-done"));
            ASSERT_TRUE(h.press("DoneButton", sub));
        } else {
            // After a confirm the reset screen is left by its done button, the other screens by
            // Back.
            ASSERT_TRUE(h.press("BackButton", sub));
        }
        h.frame();
    }
    EXPECT_TRUE(h.screenshot("settings-main-after-reset"));
}

}  // namespace
