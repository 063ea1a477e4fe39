// The records of won games: a win counts under the difficulty its deck was
// dealt at, with the time the board's counter showed, the moves and the
// award; the save record stays as it was; the settings' reset clears them.
#include "persistence/records.h"

#include <gtest/gtest.h>

#include "tests/settings/settings_steps.h"

namespace {

using quorrin::records::Bests;
using quorrin::records::Broken;

// Bests no game of these tests can beat, on every difficulty.
qt::Record unbeatable() {
    qt::Record r = quorrin::RecordsFile::defaults();
    for (const char* d : {"hard", "medium", "easy"})
        r[d] = {{"gamesWon", 7}, {"bestTime", 1}, {"fewestMoves", 26}, {"bestAward", 99999}};
    r["easy"]["fewestMoves"] = 14;
    return r;
}

std::int64_t shownSeconds(qt::GameHarness& h) {
    return std::stoll(h.gm().timerLabel->text());
}

TEST(Records, TheFirstWinSetsEveryRecordOfItsDifficulty) {
    qt::GameHarness h(qt::Record{{"difficulty", 3}});
    h.startGame();
    h.advance(3.2);  // a few seconds on the counter
    h.winGame();
    const Bests easy = h.records().bestsOf(3);
    EXPECT_EQ(easy, (Bests{1, shownSeconds(h), h.gm().moves, h.gm().totalScore}));
    EXPECT_GE(shownSeconds(h), 3);
    EXPECT_EQ(h.gm().recordsBroken, (Broken{true, true, true, true}));
    EXPECT_EQ(h.gm().wonDifficulty, 3);
    EXPECT_EQ(h.fileRecords(), nlohmann::json(h.records().data));
    EXPECT_EQ(h.records().bestsOf(2), Bests{});
    // The save keeps its thirteen keys, whatever the records hold.
    EXPECT_EQ(h.fileRecord().size(), 13u);
    EXPECT_FALSE(h.fileRecord().contains("easy"));
}

TEST(Records, AWinThatBeatsNothingOnlyCountsAsWon) {
    qt::GameHarness h(qt::Record{{"difficulty", 3}}, {}, unbeatable());
    h.startGame();
    h.winGame();
    EXPECT_EQ(h.gm().recordsBroken, Broken{});
    EXPECT_EQ(h.records().bestsOf(3), (Bests{8, 1, 14, 99999}));
    EXPECT_EQ(h.fileRecords()["easy"]["gamesWon"], 8);
}

TEST(Records, AWinCountsUnderTheDifficultyItWasDealtAt) {
    qt::GameHarness h(qt::Record{{"difficulty", 3}});
    h.startGame();
    // Hard chosen while this Easy game is paused: the deck stays as dealt.
    ASSERT_TRUE(h.press("HUD/ButtonMenu", &h.game()));
    h.frame();
    ASSERT_TRUE(qt::openSettings(h));
    ASSERT_TRUE(h.press("ButtonDif", h.screen("MainMenu/SettingsSplash")));
    ASSERT_EQ(h.record()["difficulty"], 1);
    ASSERT_TRUE(h.press("BackButton", h.screen("MainMenu/SettingsSplash")));
    ASSERT_TRUE(h.press("ResumeButton", h.menu()));
    h.frame();
    h.winGame();
    EXPECT_EQ(h.records().bestsOf(3).gamesWon, 1);
    EXPECT_EQ(h.records().bestsOf(1), Bests{});
}

TEST(Records, TheResetClearsThemAndCancelKeepsThem) {
    qt::GameHarness h(qt::Record{}, {}, unbeatable());
    h.toMenu();
    ASSERT_TRUE(qt::openSettings(h));
    qe::Node* r = qt::openFromSettings(h, "ButtonDel2", "SettingsDelSplash");
    ASSERT_TRUE(r);
    ASSERT_TRUE(h.press("CancelButton", r));
    h.frame();
    EXPECT_EQ(h.fileRecords(), nlohmann::json(unbeatable()));

    r = qt::openFromSettings(h, "ButtonDel2", "SettingsDelSplash");
    ASSERT_TRUE(r);
    h.advance(3);
    ASSERT_TRUE(h.press("ConfirmButton", r));
    EXPECT_EQ(h.fileRecords(), nlohmann::json(quorrin::RecordsFile::defaults()));
    for (int d : quorrin::records::kDifficulties) EXPECT_EQ(h.records().bestsOf(d), Bests{});
}

}  // namespace
