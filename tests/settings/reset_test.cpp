// The save data reset: locked until its animation has run, cancel keeps the
// file, confirm writes the first-run record, refreshes the settings beneath
// and brings the sound back; a paused game keeps its board until the next deal.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "persistence/save_file.h"
#include "tests/settings/settings_steps.h"

namespace {

using quorrin::Palette;

// A record far from the first-run one in every key.
qt::Record playedRecord() {
    // The difficulty, layout and card choices are ones the reset must move, and sound and music
    // are off so that it has muted channels to bring back. Both animation keys are false, since
    // the settings label follows animationsWasEnabled and would otherwise show "On" from the
    // start.
    return {{"bankScore", 4321},
            {"layout", 2},
            {"cardBackChoice", 6},
            {"cardFaceChoice", 1},
            {"soundEnabled", false},
            {"musicEnabled", false},
            {"animationsEnabled", false},
            {"animationsWasEnabled", false},
            {"difficulty", 1},
            {"g1", {true, false, true, false, false, false, false, false, true}},
            {"g2", {true, true, true, true, true, true, true, true, true}},
            {"g3", {false, false, false, false, true, false, false, false, false}},
            {"g4", {true, false, false, false, false, false, true}}};
}

// Reads the file as raw text rather than as a record, so a rewrite that kept the values but
// changed their order or spacing would show up too. A file that does not open gives an empty
// string.
std::string fileText(const std::filesystem::path& p) {
    std::ifstream f(p);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Needs a menu on screen, either the start-up one or that of a paused game. It goes through the
// twin ButtonDel2, while the confirm test uses ButtonDel, so both openers are exercised.
qe::Node* openReset(qt::GameHarness& h) {
    EXPECT_TRUE(qt::openSettings(h));
    return qt::openFromSettings(h, "ButtonDel2", "SettingsDelSplash");
}

// A node that is missing counts as not shown, so a check for true proves that the node exists as
// well as that it is visible.
bool shown(qe::Node* screen, const char* path) {
    qe::Node* n = screen->find(path);
    return n && n->visible();
}

TEST(Reset, ConfirmIsLockedUntilItsAnimationAndCancelKeepsTheFile) {
    qt::GameHarness h(playedRecord());
    h.toMenu();
    qe::Node* r = openReset(h);
    ASSERT_TRUE(r);
    // The screen hangs directly under the game and not under the settings, which is why it is
    // looked up below by its bare name while the settings need the MainMenu path.
    EXPECT_EQ(r->parent(), &h.game());
    // Taken once the screen is open, so the comparison at the end covers just what happens on the
    // reset screen itself.
    const std::string before = fileText(h.saveFile());
    auto* confirm = r->find<qe::ImageButton>("ConfirmButton");
    ASSERT_TRUE(confirm);
    EXPECT_TRUE(confirm->disabled());
    for (const char* part : {"Question", "ConfirmButton", "CancelButton", "Captions/ConfirmCaption",
                             "Captions/CancelCaption"})
        EXPECT_TRUE(shown(r, part)) << part;
    for (const char* part : {"DoneMessage", "DoneButton", "Captions/DoneCaption"})
        EXPECT_FALSE(shown(r, part)) << part;
    // The press has to succeed as a step even though the button is disabled. What proves the lock
    // is that the question stays up and the score is still 4321.
    ASSERT_TRUE(h.press("ConfirmButton", r));
    EXPECT_TRUE(shown(r, "Question")) << "a press at once does nothing";
    EXPECT_EQ(h.record()["bankScore"], 4321);
    // The pointer feedback goes to the captions.
    ASSERT_TRUE(h.hover("CancelButton", r));
    EXPECT_EQ(r->find("Captions/CancelCaption")->modulate(), Palette::btnColorHover);
    EXPECT_EQ(r->find("CancelButton")->modulate(), Palette::btnColorStandard);
    ASSERT_TRUE(h.press("CancelButton", r));
    // Closing is checked after a frame has run, here and in the other tests that look a screen up
    // by name.
    h.frame();
    EXPECT_FALSE(h.screen("SettingsDelSplash"));
    EXPECT_TRUE(h.screen("MainMenu/SettingsSplash"));
    EXPECT_EQ(fileText(h.saveFile()), before);
    EXPECT_EQ(h.record()["bankScore"], 4321);
}

TEST(Reset, ConfirmRestoresTheFirstRunRecordTheSettingsAndTheSound) {
    qt::GameHarness h(playedRecord());
    h.toMenu();
    // This pointer is kept for the whole test: the settings stay open beneath the reset screen,
    // and the checks after the confirm read the same screen without opening it again.
    auto* settings = qt::openSettings(h);
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->find<qe::Label>("soundLabel")->text(), "Off");
    qe::Node* r = qt::openFromSettings(h, "ButtonDel", "SettingsDelSplash");
    ASSERT_TRUE(r);
    // One effect channel is enough to show that the record's "off" reached the mixer, so the
    // levels checked after the reset are a real change from -80 dB.
    EXPECT_FLOAT_EQ(qt::levelOf(h, "CardSound2"), qt::kMuted);
    // Everything keeps working while the tree is paused: the animation unlocks it.
    ASSERT_TRUE(h.tree().paused());
    // Three seconds take the unlocking animation to its end. Without them the confirm button is
    // still disabled and the press below would change nothing.
    h.advance(3);
    EXPECT_FALSE(r->find<qe::ImageButton>("ConfirmButton")->disabled());
    ASSERT_TRUE(h.press("ConfirmButton", r));

    // The file and the record in memory are each compared whole, so a key left over or left out
    // fails just as a wrong value does.
    EXPECT_EQ(h.fileRecord(), nlohmann::json(quorrin::SaveFile::defaults()));
    EXPECT_EQ(h.record(), quorrin::SaveFile::defaults());
    for (const char* part : {"Question", "ConfirmButton", "CancelButton", "Captions/ConfirmCaption",
                             "Captions/CancelCaption"})
        EXPECT_FALSE(shown(r, part)) << part;
    for (const char* part : {"DoneMessage", "DoneButton", "Captions/DoneCaption"})
        EXPECT_TRUE(shown(r, part)) << part;

    // The played record held difficulty 1, shown as Hard, so "Medium" and the yellow twin can only
    // come from a refresh of the open screen.
    EXPECT_EQ(settings->find<qe::Label>("difficultyLabel")->text(), "Medium");
    EXPECT_EQ(settings->find("ButtonDif2")->modulate(), (qe::Color{0.95f, 1.f, 0.08f, 1.f}));
    for (const char* line : {"soundLabel", "musicLabel", "animLabel"})
        EXPECT_EQ(settings->find<qe::Label>(line)->text(), "On") << line;
    for (const char* twin : {"ButtonSound2", "ButtonMusic2", "ButtonAnim2"})
        EXPECT_EQ(settings->find(twin)->modulate(), (qe::Color{0.03f, 0.59f, 0.f, 1.f})) << twin;
    // Each channel must return to its own level, not to a common one: CardMatch to -11 dB and
    // CardSound2 to 5 dB, for instance.
    for (const qt::Level& l : qt::kSoundLevels) EXPECT_FLOAT_EQ(qt::levelOf(h, l.channel), l.on);
    EXPECT_FLOAT_EQ(qt::levelOf(h, qt::kMusicLevel.channel), qt::kMusicLevel.on);

    // The done button answers the pointer with its caption and itself, then closes.
    ASSERT_TRUE(h.hover("DoneButton", r));
    EXPECT_EQ(r->find("DoneButton")->modulate(), Palette::btnColorHover);
    EXPECT_EQ(r->find("Captions/DoneCaption")->modulate(), Palette::btnColorHover);
    ASSERT_TRUE(h.press("DoneButton", r));
    h.frame();
    EXPECT_FALSE(h.screen("SettingsDelSplash"));
    EXPECT_TRUE(h.screen("MainMenu/SettingsSplash"));
}

TEST(Reset, EscapeNeverResets) {
    qt::GameHarness h(playedRecord());
    h.toMenu();
    qe::Node* r = openReset(h);
    ASSERT_TRUE(r);
    // The animation is run out first, so Escape is tried at the moment when a confirm would be
    // accepted, not while the lock would stop it anyway.
    h.advance(3);
    h.key(qe::Key::Escape);
    h.frame();
    EXPECT_FALSE(h.screen("SettingsDelSplash"));
    EXPECT_EQ(h.record()["bankScore"], 4321);
    EXPECT_TRUE(h.screen("MainMenu/SettingsSplash"));
}

TEST(Reset, APausedGameKeepsItsBoardUntilTheNextDeal) {
    qt::GameHarness h(
        qt::Record{{"layout", 2}, {"difficulty", 1}, {"cardBackChoice", 6}, {"cardFaceChoice", 1}});
    h.startGame();
    // The goal counts pairs: difficulty 1 deals 52 cards, which makes 26. The first-run difficulty
    // gives 20, so the two deals can be told apart by this number.
    ASSERT_EQ(h.gm().goal, 26);
    ASSERT_TRUE(h.press("HUD/ButtonMenu", &h.game()));
    h.frame();
    qe::Node* r = openReset(h);
    ASSERT_TRUE(r);
    h.advance(3);
    ASSERT_TRUE(h.press("ConfirmButton", r));
    // The record already has the new layout while the flag stays false, so nothing tells the
    // running game to rearrange its board.
    EXPECT_EQ(h.record()["layout"], 1);
    EXPECT_FALSE(h.gm().layoutWasChanged);
    // PanelSide is the panel showing under layout 2 and PanelBottom the one under layout 1, so the
    // visible panel tells which layout the board is really using.
    qe::Node* hud = h.gm().hud();
    EXPECT_TRUE(hud->find("PanelSide")->visible()) << "the board stays where it was";
    ASSERT_TRUE(h.press("DoneButton", r));
    ASSERT_TRUE(h.press("BackButton", h.screen("MainMenu/SettingsSplash")));
    ASSERT_TRUE(h.press("ResumeButton", h.menu()));
    h.frame();
    EXPECT_TRUE(hud->find("PanelSide")->visible());
    EXPECT_EQ(h.gm().goal, 26) << "the paused game goes on as dealt";
    // A full turn with a mismatch, and time for the cards to turn back, gives a rearrangement the
    // chance to happen if one was pending.
    h.pressMismatch();
    h.advance(2);
    EXPECT_TRUE(hud->find("PanelSide")->visible()) << "no repair pass was asked for";

    ASSERT_TRUE(h.press("HUD/ButtonMenu", &h.game()));
    // Start deals anew instead of resuming, and this is where the reset record takes hold: layout
    // 1, goal 20, back 3 instead of 6 and face 2 instead of 1.
    ASSERT_TRUE(h.press("StartButton", h.menu()));
    h.frame();
    EXPECT_TRUE(hud->find("PanelBottom")->visible());
    EXPECT_FALSE(hud->find("PanelSide")->visible());
    EXPECT_EQ(h.gm().goal, 20);
    EXPECT_EQ(h.gm().cardBack, "cardsBack/cardBack3.png");
    EXPECT_EQ(h.gm().cardFace, 2);
}

}  // namespace
