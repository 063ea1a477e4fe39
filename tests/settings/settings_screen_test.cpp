// The settings screen: difficulty, sound, music and animations changed from
// the paused menu, saved at once, shown with their twins' colours.
#include <gtest/gtest.h>

#include "tests/settings/settings_steps.h"

namespace {

using quorrin::Palette;

// The first three are the difficulty twin's colours for Hard, Medium and Easy. Green and dark red
// are those of the switches, on and off.
constexpr qe::Color kMagenta{1.f, 0.08f, 0.9f, 1.f};
constexpr qe::Color kYellow{0.95f, 1.f, 0.08f, 1.f};
constexpr qe::Color kLightBlue{0.08f, 0.76f, 1.f, 1.f};
constexpr qe::Color kGreen{0.03f, 0.59f, 0.f, 1.f};
constexpr qe::Color kDarkRed{0.59f, 0.f, 0.f, 1.f};

// A missing label yields a text no label has, so the comparison fails with a readable message
// instead of the test crashing on a null pointer.
std::string text(qe::Node* screen, const char* label) {
    auto* l = screen->find<qe::Label>(label);
    return l ? l->text() : "<missing>";
}

// The negative components are no real colour, so a missing node cannot match an expected tint by
// accident.
qe::Color tint(qe::Node* screen, const char* node) {
    qe::Node* n = screen->find(node);
    return n ? n->modulate() : qe::Color{-1, -1, -1, -1};
}

// The parameter is the button to press. The main button and its twin must both drive the same
// cycle.
class DifficultyCycle : public ::testing::TestWithParam<const char*> {};

TEST_P(DifficultyCycle, StepsHardMediumEasyAndSavesEachStep) {
    qt::GameHarness h(qt::Record{{"difficulty", 1}});
    h.toMenu();
    qe::Node* s = qt::openSettings(h);
    ASSERT_TRUE(s);
    EXPECT_TRUE(h.tree().paused());
    // The two leading spaces belong to the label's text for the four-letter words, and the
    // comparison is exact, so dropping them fails the test.
    EXPECT_EQ(text(s, "difficultyLabel"), "  Hard");
    EXPECT_EQ(tint(s, "ButtonDif2"), kMagenta);
    struct Step {
        int code;
        const char* text;
        qe::Color twin;
    };
    // Starting from 1, three presses go to 2, 3 and back to 1, so the last step covers the wrap
    // from Easy to Hard.
    for (const Step& step :
         {Step{2, "Medium", kYellow}, Step{3, "  Easy", kLightBlue}, Step{1, "  Hard", kMagenta}}) {
        ASSERT_TRUE(h.press(GetParam(), s));
        EXPECT_EQ(text(s, "difficultyLabel"), step.text);
        EXPECT_EQ(tint(s, "ButtonDif2"), step.twin);
        // The file is read right after the press with no frame between, so a save put off to a
        // later frame would fail here.
        EXPECT_EQ(h.fileRecord()["difficulty"], step.code);
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, DifficultyCycle, ::testing::Values("ButtonDif", "ButtonDif2"));

// One switch as the player meets it: the button pressed, the record key it saves, and the label
// and twin that show its state.
struct SwitchCase {
    const char* button;
    const char* key;
    const char* label;
    const char* twin;
    bool music;  // the music channel, else the seven effect channels
};

class SoundSwitch : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(SoundSwitch, MutesAtOnceAndComesBackAtItsLevels) {
    const SwitchCase& c = GetParam();
    qt::GameHarness h;
    h.toMenu();
    qe::Node* s = qt::openSettings(h);
    ASSERT_TRUE(s);
    EXPECT_EQ(text(s, c.label), "On");
    EXPECT_EQ(tint(s, c.twin), kGreen);
    // Checks both groups of channels on every call: the one being switched against its expected
    // level, and the other for having kept its own, so a switch that muted everything would fail.
    auto levelsAre = [&](bool on) {
        if (c.music) {
            EXPECT_FLOAT_EQ(qt::levelOf(h, qt::kMusicLevel.channel),
                            on ? qt::kMusicLevel.on : qt::kMuted);
            // The other group is left alone.
            EXPECT_FLOAT_EQ(qt::levelOf(h, "CardSound2"), 5.f);
        } else {
            // ButtonSound, for example, must be at -16 dB when on and at -80 dB when off.
            for (const qt::Level& l : qt::kSoundLevels)
                EXPECT_FLOAT_EQ(qt::levelOf(h, l.channel), on ? l.on : qt::kMuted) << l.channel;
            EXPECT_FLOAT_EQ(qt::levelOf(h, qt::kMusicLevel.channel), qt::kMusicLevel.on);
        }
    };
    ASSERT_TRUE(h.press(c.button, s));
    EXPECT_EQ(text(s, c.label), "Off");
    EXPECT_EQ(tint(s, c.twin), kDarkRed);
    EXPECT_EQ(h.fileRecord()[c.key], false);
    levelsAre(false);
    // The second press has to restore each channel's own level, which the muting must therefore
    // not have lost.
    ASSERT_TRUE(h.press(c.button, s));
    EXPECT_EQ(text(s, c.label), "On");
    EXPECT_EQ(tint(s, c.twin), kGreen);
    EXPECT_EQ(h.fileRecord()[c.key], true);
    levelsAre(true);
}

// Each switch is run from its main button and from its twin, always with the same key, label and
// tinted twin. The button names serve as test names, which must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(
    Settings, SoundSwitch,
    ::testing::Values(
        SwitchCase{"ButtonSound", "soundEnabled", "soundLabel", "ButtonSound2", false},
        SwitchCase{"ButtonSound2", "soundEnabled", "soundLabel", "ButtonSound2", false},
        SwitchCase{"ButtonMusic", "musicEnabled", "musicLabel", "ButtonMusic2", true},
        SwitchCase{"ButtonMusic2", "musicEnabled", "musicLabel", "ButtonMusic2", true}),
    [](const auto& info) { return std::string(info.param.button); });

TEST(Settings, AnimationsShowThePlayersChoiceNotThePausedSwitch) {
    // The start-up menu comes with no pause of a game before it.
    qt::GameHarness h(qt::Record{{"animationsEnabled", false}, {"animationsWasEnabled", true}});
    // The two keys disagree on purpose: animationsEnabled is false and animationsWasEnabled true.
    // The label must follow the second, so it reads "On".
    h.toMenu();
    qe::Node* s = qt::openSettings(h);
    ASSERT_TRUE(s);
    EXPECT_EQ(text(s, "animLabel"), "On");
    EXPECT_EQ(tint(s, "ButtonAnim2"), kGreen);
    // The press flips what the label shows, not animationsEnabled. Flipping that key would turn
    // its false into true, where both keys have to end up false.
    ASSERT_TRUE(h.press("ButtonAnim", s));
    EXPECT_EQ(text(s, "animLabel"), "Off");
    EXPECT_EQ(tint(s, "ButtonAnim2"), kDarkRed);
    EXPECT_EQ(h.fileRecord()["animationsEnabled"], false);
    EXPECT_EQ(h.fileRecord()["animationsWasEnabled"], false);
}

TEST(Settings, TwoAnimationPressesOverAPausedGameEndWithBothOn) {
    qt::GameHarness h;
    h.startGame();
    ASSERT_TRUE(h.press("HUD/ButtonMenu", &h.game()));
    h.frame();
    // This is the state that makes the test worthwhile: the pause has set the key to false
    // although the player never turned animations off.
    ASSERT_EQ(h.record()["animationsEnabled"], false) << "the pause holds them off";
    qe::Node* s = qt::openSettings(h);
    ASSERT_TRUE(s);
    EXPECT_EQ(text(s, "animLabel"), "On");
    ASSERT_TRUE(h.press("ButtonAnim2", s));
    EXPECT_EQ(text(s, "animLabel"), "Off");
    EXPECT_EQ(h.fileRecord()["animationsWasEnabled"], false);
    ASSERT_TRUE(h.press("ButtonAnim2", s));
    EXPECT_EQ(text(s, "animLabel"), "On");
    // After off and on again both keys are true, even though the game is still paused. The
    // player's last choice replaces the value the pause had put there.
    EXPECT_EQ(h.fileRecord()["animationsEnabled"], true);
    EXPECT_EQ(h.fileRecord()["animationsWasEnabled"], true);
}

TEST(Settings, TwinsTintTheirMainButtonAndTheResetButtonTintsItself) {
    qt::GameHarness h;
    h.toMenu();
    qe::Node* s = qt::openSettings(h);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->find<qe::ColorRect>("Background")->color(), Palette::boardColor);
    for (const char* main : {"ButtonDif", "ButtonSound", "ButtonMusic", "ButtonAnim", "ButtonLay",
                             "ButtonCf", "ButtonCb", "ButtonDel"}) {
        SCOPED_TRACE(main);
        const std::string twinName = std::string(main) + "2";
        // Twins carry the colour of their setting, which differs from one to the next, so each is
        // compared with its own colour from before the hover.
        const qe::Color twinBefore = tint(s, twinName.c_str());
        ASSERT_TRUE(h.hover(twinName, s));
        EXPECT_EQ(tint(s, main), Palette::btnColorHover);
        EXPECT_EQ(tint(s, twinName.c_str()), twinBefore) << "a twin is never tinted by the pointer";
        // Moving to Back takes the pointer off the twin, and the main button must drop its tint.
        // The same move at the loop's end gives the next button a clean start.
        ASSERT_TRUE(h.hover("BackButton", s));
        EXPECT_EQ(tint(s, main), Palette::btnColorStandard);
        ASSERT_TRUE(h.hover(main, s));
        // A main button does not react to the pointer being on itself; its twin is what tints it.
        // ButtonDel is the exception and takes the hover colour both ways.
        EXPECT_EQ(tint(s, main), std::string(main) == "ButtonDel" ? Palette::btnColorHover
                                                                  : Palette::btnColorStandard);
        ASSERT_TRUE(h.hover("BackButton", s));
    }
    EXPECT_EQ(tint(s, "BackButton"), Palette::btnColorHover);
}

TEST(Settings, BackAndEscapeCloseItAndEachOpeningIsFresh) {
    qt::GameHarness h(qt::Record{{"difficulty", 1}});
    h.toMenu();
    qe::Node* s = qt::openSettings(h);
    ASSERT_TRUE(s);
    // Leaves ButtonDif tinted at the moment of closing, so a tint carried over to the next opening
    // would be seen.
    ASSERT_TRUE(h.hover("ButtonDif2", s));
    ASSERT_TRUE(h.press("BackButton", s));
    h.frame();
    EXPECT_FALSE(h.screen("MainMenu/SettingsSplash"));
    EXPECT_TRUE(h.menu());
    // The pointer is fetched again because the old one belongs to the screen that has just been
    // closed.
    s = qt::openSettings(h);
    ASSERT_TRUE(s);
    EXPECT_EQ(tint(s, "ButtonDif"), Palette::btnColorStandard) << "no tint left from before";
    h.key(qe::Key::Escape);
    h.frame();
    EXPECT_FALSE(h.screen("MainMenu/SettingsSplash"));
    EXPECT_TRUE(h.menu()) << "Escape leaves the menu up";
    EXPECT_TRUE(h.tree().paused());
}

TEST(Settings, ADifficultyChangeUnderAPausedGameKeepsItsDeck) {
    qt::GameHarness h(qt::Record{{"difficulty", 1}});
    h.startGame();
    ASSERT_EQ(h.gm().goal, 26);
    ASSERT_TRUE(h.press("HUD/ButtonMenu", &h.game()));
    h.frame();
    qe::Node* s = qt::openSettings(h);
    ASSERT_TRUE(s);
    // Two presses take the difficulty from 1 through 2 to 3, the furthest from the deck on the
    // table.
    ASSERT_TRUE(h.press("ButtonDif", s));
    ASSERT_TRUE(h.press("ButtonDif", s));
    EXPECT_EQ(h.record()["difficulty"], 3);
    ASSERT_TRUE(h.press("BackButton", s));
    ASSERT_TRUE(h.press("ResumeButton", h.menu()));
    h.frame();
    EXPECT_EQ(h.gm().goal, 26);
    EXPECT_EQ(h.gm().deck.size(), 52u);
    // Read after the change, so only the mismatch can move it. The deck stays as dealt at Hard,
    // but the cost of a miss already follows the new difficulty.
    const auto bonus = h.gm().bonus;
    h.pressMismatch();
    EXPECT_EQ(h.gm().bonus, bonus) << "an Easy turn costs no bonus";
}

}  // namespace

namespace {

TEST(Settings, TheKeyboardWorksEveryScreenAndFindsItsWayBack) {
    qt::GameHarness h(qt::Record{{"difficulty", 1}});
    h.toMenu();
    ASSERT_TRUE(qt::openSettings(h));
    ASSERT_TRUE(h.tree().focused());
    EXPECT_EQ(h.tree().focused()->name(), "ButtonDif");
    // Enter presses the focused ButtonDif, which steps the difficulty from 1 to 2.
    h.key(qe::Key::Enter);
    EXPECT_EQ(h.record()["difficulty"], 2);
    struct Door {
        const char* opener;
        const char* screen;
    };
    // Two doors are opened by main buttons and two by twins, to show that the focus returns to the
    // main button in either case.
    for (const Door& d :
         {Door{"ButtonLay", "SettingsLaySplash"}, Door{"ButtonCf2", "SettingsCfSplash"},
          Door{"ButtonCb", "SettingsCbSplash"}, Door{"ButtonDel2", "SettingsDelSplash"}}) {
        SCOPED_TRACE(d.screen);
        ASSERT_TRUE(qt::openFromSettings(h, d.opener, d.screen));
        ASSERT_TRUE(h.tree().focused());
        EXPECT_EQ(h.tree().focused()->parent(), h.screen(d.screen))
            << "the focus moves onto the new screen";
        h.key(qe::Key::Escape);
        h.frame();
        EXPECT_FALSE(h.screen(d.screen));
        ASSERT_TRUE(h.tree().focused());
        const std::string opener = d.opener;
        // Cuts the name at the "2": "ButtonCf2" becomes "ButtonCf". A name without one, such as
        // "ButtonLay", is kept whole, because find then returns npos and substr takes everything.
        EXPECT_EQ(h.tree().focused()->name(), opener.substr(0, opener.find('2')));
    }
    // The last door was ButtonDel2, so the focus now rests on ButtonDel and Enter must open the
    // reset screen again.
    h.key(qe::Key::Enter);
    h.frame();
    EXPECT_TRUE(h.screen("SettingsDelSplash")) << "Enter opens the screen the focus came back from";
    // The two presses follow each other with no frame between: the first closes the reset screen,
    // the second the settings, so a closing screen must not swallow the second.
    h.key(qe::Key::Escape);
    h.key(qe::Key::Escape);
    h.frame();
    EXPECT_FALSE(h.screen("MainMenu/SettingsSplash"));
    ASSERT_TRUE(h.tree().focused());
    EXPECT_EQ(h.tree().focused()->name(), "SettingsButton");
}

}  // namespace
