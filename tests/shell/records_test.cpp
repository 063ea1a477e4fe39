// The records of won games: a win counts under the difficulty its deck was
// dealt at, with the time the board's counter showed, the moves and the
// award; the save record stays as it was; the settings' reset clears them.
#include "persistence/records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "match/rules.h"
#include "persistence/file_io.h"
#include "tests/settings/settings_steps.h"

namespace {

using quorrin::records::Bests;
using quorrin::records::Broken;

// The best any game can do, on every difficulty: no game beats them.
qt::Record unbeatable() {
    qt::Record r = quorrin::RecordsFile::defaults();
    for (int d : quorrin::records::kDifficulties) {
        r[quorrin::records::keyFor(d)] = {{"gamesWon", 7},
                                          {"bestTime", quorrin::records::fastestSeconds(d)},
                                          {"fewestMoves", 26},
                                          {"bestAward", quorrin::records::largestAward(d)}};
    }
    r["medium"]["fewestMoves"] = 20;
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
    EXPECT_EQ(h.records().bestsOf(3), (Bests{8, quorrin::records::fastestSeconds(3), 14,
                                             quorrin::records::largestAward(3)}));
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

// The disk fills as the game is won, and frees again: the win screen shows
// the award all the same, and the next save of any kind writes both files.
TEST(Records, AWinOnAFullDiskReachesTheDiskWithTheNextSave) {
    qt::GameHarness h(qt::Record{{"difficulty", 3}, {"bankScore", 100}});
    h.startGame();
    const auto recordsBefore = h.fileRecords();
    quorrin::file_io::setWriteFault([](const std::filesystem::path&) { return ENOSPC; });
    h.winGame();
    quorrin::file_io::setWriteFault({});
    const std::int64_t bank = 100 + h.gm().totalScore;
    EXPECT_EQ(h.record()["bankScore"], bank);
    EXPECT_EQ(h.fileRecord()["bankScore"], 100);
    EXPECT_EQ(h.fileRecords(), recordsBefore);

    // The next save, whatever asks for it.
    h.save().save_data();
    EXPECT_EQ(h.fileRecord()["bankScore"], bank);
    EXPECT_EQ(h.fileRecords()["easy"]["gamesWon"], 1);
}

// A win writes its records before the bank that holds its award: stopped
// between the two, the disk counts a win whose award is lost, never the
// other way round.
TEST(Records, AWinsRecordsAreOnTheDiskBeforeItsBank) {
    qt::GameHarness h(qt::Record{{"difficulty", 3}, {"bankScore", 100}});
    h.startGame();
    std::vector<std::string> replaced;
    quorrin::file_io::setFault([&](quorrin::file_io::Step step, const std::filesystem::path& f) {
        if (step != quorrin::file_io::Step::Rename) return 0;
        replaced.push_back(f.filename().string());
        // The save's own step fails: what a program stopped there leaves.
        return f.filename() == quorrin::SaveFile::SAVE_FILE ? EIO : 0;
    });
    h.winGame();
    quorrin::file_io::setFault({});
    EXPECT_EQ(replaced, (std::vector<std::string>{quorrin::RecordsFile::RECORDS_FILE,
                                                  quorrin::SaveFile::SAVE_FILE}));
    EXPECT_EQ(h.fileRecords()["easy"]["gamesWon"], 1);
    EXPECT_EQ(h.fileRecord()["bankScore"], 100);
}

// As quick as a player can be: each pair pressed as soon as cards can be
// chosen. No game is quicker, nor earns more, than what the records file
// takes for the most a game can do.
TEST(Records, TheFastestGameIsNoFasterAndEarnsNoMoreThanTheRecordsAllow) {
    namespace rules = quorrin::rules;
    for (int d : quorrin::records::kDifficulties) {
        SCOPED_TRACE(d);
        qt::GameHarness h(qt::Record{{"difficulty", d}});
        h.startGame();
        // A press that finds its card still turning or dealt is made again a tick later.
        auto pressSoon = [&h](quorrin::Card* card) {
            for (int tick = 0; tick < 600 && !h.press("", card); ++tick) h.advanceTicks(1);
        };
        while (!h.winScreen()) {
            std::map<int, std::vector<quorrin::Card*>> byValue;
            for (quorrin::Card* c : h.gm().deck)
                if (c->isVisibleInTree() && !c->leaving() && !c->discarded())
                    byValue[c->value].push_back(c);
            auto pair = std::find_if(byValue.begin(), byValue.end(),
                                     [](const auto& v) { return v.second.size() >= 2; });
            if (pair == byValue.end()) {
                // Not dealt yet, or the last pair leaving before the win screen.
                ASSERT_LT(h.now(), 600.0) << "no pair left, and no win screen";
                h.advanceTicks(1);
                continue;
            }
            pressSoon(pair->second[0]);
            pressSoon(pair->second[1]);
            ASSERT_EQ(h.gm().card2, pair->second[1]);
            do h.advanceTicks(1);
            while ((h.gm().card1 || h.gm().card2) && !h.winScreen());
        }
        const Bests bests = h.records().bestsOf(d);
        ASSERT_TRUE(bests.bestTime && bests.bestAward);
        EXPECT_GE(*bests.bestTime, quorrin::records::fastestSeconds(d));
        EXPECT_LE(*bests.bestAward, quorrin::records::largestAward(d));

        // Every figure of the award at its most.
        const auto shape = rules::deckShape(d);
        ASSERT_TRUE(shape);
        EXPECT_EQ(quorrin::records::largestAward(d),
                  shape->goal * rules::matchPoints(0, d) + rules::difficultyAward(d) +
                      rules::timeAward(0, d) + rules::startingBonus(d).value_or(0));
    }
}

}  // namespace
