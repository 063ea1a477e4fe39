/*
 * Checks the win records kept for the three difficulties: the rule that turns a won game into new
 * bests, and the file that stores them. The rule tests call records::addWin on plain values. Most
 * file tests put text at the tested path, construct a RecordsFile, which loads, mends or creates
 * the file, and compare the data in memory, the bytes on disk, the names left in the folder and
 * the messages. said() hands over what was reported since its last call, so a test that reads it
 * twice sees only later messages the second time. The last test kills a writing process and loads
 * what it left.
 */
#include "persistence/records_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "persistence/file_io.h"
#include "persistence/save_file.h"
#include "tests/persistence/data_folder.h"

namespace quorrin {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using records::Bests;
using records::Broken;
using testing_files::readFile;
using testing_files::writeFile;

// Records with something won on every difficulty and no entry at its default.
ordered_json playedRecords() {
    // The values also sit inside the ranges that the loader accepts, so a test that spoils one
    // entry can put any repair down to that entry alone.
    return ordered_json::parse(R"({
        "hard":   {"gamesWon": 3,  "bestTime": 212, "fewestMoves": 61, "bestAward": 820},
        "medium": {"gamesWon": 12, "bestTime": 131, "fewestMoves": 38, "bestAward": 905},
        "easy":   {"gamesWon": 1,  "bestTime": 64,  "fewestMoves": 21, "bestAward": 470}
    })");
}

class RecordsFileTest : public testing_files::DataFolderTest {
protected:
    // An override replaces the base's SetUp, so it has to be called here, and first, before the
    // path is built from the folder.
    void SetUp() override {
        DataFolderTest::SetUp();
        file = folder / RecordsFile::RECORDS_FILE;
    }
    // Reads the disk anew at each call and throws on text that is not JSON. The kill test
    // therefore parses for itself, in the form that does not throw.
    ordered_json fileRecords() const { return ordered_json::parse(readFile(file)); }

    fs::path file;
};

// --- The rule -------------------------------------------------------------------

TEST(RecordsRule, AWonGameReplacesOnlyTheBestsItBeatsStrictly) {
    // In order: games won, best time, fewest moves, best award. Lower is better for time and
    // moves, higher for the award.
    const Bests before{4, 120, 30, 700};
    struct Case {
        const char* what;
        records::WonGame game;
        Bests after;
        Broken broken;
    };
    // The count goes from 4 to 5 in each case, even when no best falls. A tie breaks nothing: 120
    // seconds against 120 leaves the time flag false, while 119 sets it. The first flag stays
    // false throughout, since a higher count is not itself a broken best.
    const Case cases[] = {
        {"worse in everything", {150, 35, 600}, {5, 120, 30, 700}, {}},
        {"equal in everything", {120, 30, 700}, {5, 120, 30, 700}, {}},
        {"faster only", {119, 31, 650}, {5, 119, 30, 700}, {false, true, false, false}},
        {"fewer moves only", {121, 29, 700}, {5, 120, 29, 700}, {false, false, true, false}},
        {"higher award only", {200, 40, 701}, {5, 120, 30, 701}, {false, false, false, true}},
        {"better in everything", {90, 26, 950}, {5, 90, 26, 950}, {false, true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto outcome = records::addWin(before, c.game);
        EXPECT_EQ(outcome.bests, c.after);
        EXPECT_EQ(outcome.broken, c.broken);
    }
}

// Empty bests hold nothing to compare with, so 301, 55 and 412 are taken as they are. This is also
// where the first flag of Broken is true, unlike in the cases above that start from four wins.
TEST(RecordsRule, TheFirstWinSetsEveryBest) {
    const auto outcome = records::addWin(Bests{}, {301, 55, 412});
    EXPECT_EQ(outcome.bests, (Bests{1, 301, 55, 412}));
    EXPECT_EQ(outcome.broken, (Broken{true, true, true, true}));
}

// One more win on a full count leaves it at kMostKept, and an award 7 above the ceiling is cut
// down to it. Without the limit the file would hold values that the loader refuses at the next
// start.
TEST(RecordsRule, CountsStopAtTheirCeiling) {
    const auto outcome =
        records::addWin(Bests{records::kMostKept, 10, 30, 100}, {5, 28, records::kMostKept + 7});
    EXPECT_EQ(outcome.bests.gamesWon, records::kMostKept);
    EXPECT_EQ(outcome.bests.bestAward, records::kMostKept);
}

// --- First run and round trip -----------------------------------------------------

TEST_F(RecordsFileTest, FirstRunWritesNothingWonAndReadsItBack) {
    RecordsFile rec(folder);
    // A best that was never set is null, not 0, because 0 would read as an unbeatable time or
    // number of moves.
    const ordered_json expected = ordered_json::parse(R"({
        "hard":   {"gamesWon": 0, "bestTime": null, "fewestMoves": null, "bestAward": null},
        "medium": {"gamesWon": 0, "bestTime": null, "fewestMoves": null, "bestAward": null},
        "easy":   {"gamesWon": 0, "bestTime": null, "fewestMoves": null, "bestAward": null}
    })");
    EXPECT_EQ(RecordsFile::defaults(), expected);
    EXPECT_EQ(fileRecords(), expected);
    EXPECT_EQ(rec.data, expected);
    for (int d : records::kDifficulties) EXPECT_EQ(rec.bestsOf(d), Bests{});
    // Comparing the whole set of names also shows that no temporary file and no backup is left
    // behind.
    EXPECT_EQ(filesInFolder(), std::set<std::string>{RecordsFile::RECORDS_FILE});
    EXPECT_EQ(said(), "");
}

TEST_F(RecordsFileTest, AWinIsSavedAtOnceUnderItsDifficultyAlone) {
    {
        // The inner scope ends this object before the next one is built, so what the second one
        // reports has come from the file. No save is called: addWin has to write by itself.
        RecordsFile rec(folder);
        EXPECT_EQ(rec.addWin(2, {150, 34, 743}), (Broken{true, true, true, true}));
        // 140 beats 150, but 36 moves do not beat 34 and 700 does not beat 743, so the time alone
        // is flagged. The bests end up mixed from two games: 2 wins, 140, 34, 743.
        EXPECT_EQ(rec.addWin(2, {140, 36, 700}), (Broken{false, true, false, false}));
        EXPECT_EQ(rec.addWin(7, {1, 1, 1}), Broken{});  // no such difficulty: nothing kept
    }
    RecordsFile again(folder);
    EXPECT_EQ(again.bestsOf(2), (Bests{2, 140, 34, 743}));
    EXPECT_EQ(again.bestsOf(1), Bests{});
    EXPECT_EQ(again.bestsOf(3), Bests{});
    EXPECT_EQ(filesInFolder(), std::set<std::string>{RecordsFile::RECORDS_FILE});
    EXPECT_EQ(said(), "");
}

TEST_F(RecordsFileTest, ClearingGoesBackToNothingWonOnDisk) {
    writeFile(file, playedRecords().dump());
    RecordsFile rec(folder);
    // Difficulty 1 is the entry "hard" in the file; 3 is "easy".
    EXPECT_EQ(rec.bestsOf(1), (Bests{3, 212, 61, 820}));
    rec.clear();
    EXPECT_EQ(fileRecords(), RecordsFile::defaults());
    EXPECT_EQ(rec.bestsOf(1), Bests{});
}

TEST_F(RecordsFileTest, TheSaveBesideItIsNeitherReadNorChanged) {
    SaveFile save(folder);
    // The bytes are taken after SaveFile has written its defaults and before any records exist, so
    // both a win and a clear must leave them exactly as they were.
    const std::string saved = readFile(save.filePath());
    RecordsFile rec(folder);
    rec.addWin(1, {200, 40, 500});
    rec.clear();
    EXPECT_EQ(readFile(save.filePath()), saved);
    EXPECT_EQ(filesInFolder(),
              (std::set<std::string>{SaveFile::SAVE_FILE, RecordsFile::RECORDS_FILE}));
}

// --- Entries that cannot be used ----------------------------------------------------

TEST_F(RecordsFileTest, AnUnusableEntryTakesItsDefaultAndTheRestIsKept) {
    struct Case {
        const char* what;
        const char* difficulty;
        const char* key;     // null: the whole difficulty
        ordered_json value;  // discarded: the entry is missing
    };
    // A discarded value stands for a missing entry because null cannot: a stored null is itself
    // one of the cases, for gamesWon.
    const ordered_json missing = ordered_json::value_t::discarded;
    // Several numbers lie just outside a limit whose inside neighbour is kept in the next test: 25
    // moves against 26 on Hard, 5 seconds against 6 on Easy, an award of 1371 against 1370 on
    // Medium. The largest unsigned 64-bit number has no signed 64-bit equivalent, so it must be
    // refused rather than wrapped to a negative count.
    const Case cases[] = {
        {"missing gamesWon", "hard", "gamesWon", missing},
        {"missing bestTime", "easy", "bestTime", missing},
        {"gamesWon -1", "medium", "gamesWon", -1},
        {"gamesWon past the ceiling", "medium", "gamesWon", records::kMostKept + 1},
        {"gamesWon beyond 64 bits", "hard", "gamesWon", std::numeric_limits<std::uint64_t>::max()},
        {"gamesWon as text", "easy", "gamesWon", "12"},
        {"gamesWon as a boolean", "easy", "gamesWon", true},
        {"gamesWon null", "hard", "gamesWon", nullptr},
        {"bestTime -5", "hard", "bestTime", -5},
        {"bestTime as a fraction", "medium", "bestTime", 131.5},
        {"fewestMoves below the pairs of Hard", "hard", "fewestMoves", 25},
        {"fewestMoves below the pairs of Easy", "easy", "fewestMoves", 13},
        {"bestAward as an array", "medium", "bestAward", ordered_json::array({905})},
        {"bestAward past the ceiling", "easy", "bestAward", records::kMostKept + 1},
        {"bestTime below the fastest game of Hard", "hard", "bestTime", 11},
        {"bestTime below the fastest game of Easy", "easy", "bestTime", 5},
        {"bestTime of no seconds", "medium", "bestTime", 0},
        {"bestAward above the largest of Medium", "medium", "bestAward", 1371},
        {"bestAward above the largest of Easy", "easy", "bestAward", 632},
        {"bestAward of 999999999", "hard", "bestAward", 999'999'999},
        {"medium as a number", "medium", nullptr, 3},
        {"missing easy", "easy", nullptr, missing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, so that the backup is numbered 1 every time.
        emptyFolder();
        ordered_json stored = playedRecords();
        // With a null key the slot is the whole difficulty, otherwise one entry within it.
        ordered_json& slot = c.key ? stored[c.difficulty][c.key] : stored[c.difficulty];
        if (c.value.is_discarded()) {
            c.key ? stored[c.difficulty].erase(c.key) : stored.erase(c.difficulty);
        } else {
            slot = c.value;
        }
        // Kept before the load, because the constructor replaces the file with the mended records.
        const std::string original = stored.dump();
        writeFile(file, original);

        RecordsFile rec(folder);
        ordered_json expected = playedRecords();
        // A count lost beside bests is mended to the one win the bests show.
        if (c.key && std::string(c.key) == "gamesWon")
            expected[c.difficulty][c.key] = 1;
        else if (c.key)
            expected[c.difficulty][c.key] = RecordsFile::defaults()[c.difficulty][c.key];
        else
            expected[c.difficulty] = RecordsFile::defaults()[c.difficulty];
        EXPECT_EQ(rec.data, expected);

        const std::string message = said();
        // For a whole difficulty there is no key, so only its name and the dot are looked for,
        // such as "medium.".
        EXPECT_NE(message.find(std::string(c.difficulty) + "." + (c.key ? c.key : "")),
                  std::string::npos)
            << message;
        // One newline means one line for the player, however many entries were mended.
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
        EXPECT_EQ(fileRecords(), expected);
        EXPECT_EQ(readFile(folder / "quorrin_v1.records.corrupt-1"), original);
    }
}

TEST_F(RecordsFileTest, ValuesAtTheEdgesOfTheirRangesAreKept) {
    // The limits themselves belong to the ranges: at least 26, 20 and 14 moves, at least 12, 9 and
    // 6 seconds, at most 1882, 1370 and 631 as award. A null best beside three won games is valid
    // too, so nothing is mended there.
    const std::vector<std::tuple<const char*, const char*, ordered_json>> edges = {
        {"hard", "fewestMoves", 26}, {"medium", "fewestMoves", 20}, {"easy", "fewestMoves", 14},
        {"hard", "gamesWon", 1},     {"hard", "bestTime", 12},      {"medium", "bestTime", 9},
        {"easy", "bestTime", 6},     {"hard", "bestAward", 1882},   {"medium", "bestAward", 1370},
        {"easy", "bestAward", 631},  {"hard", "bestTime", nullptr}};
    for (const auto& [difficulty, key, value] : edges) {
        SCOPED_TRACE(std::string(difficulty) + "." + key + " = " + value.dump());
        ordered_json stored = playedRecords();
        stored[difficulty][key] = value;
        writeFile(file, stored.dump());
        RecordsFile rec(folder);
        EXPECT_EQ(rec.data, stored);
        EXPECT_EQ(said(), "");
    }
    // The folder is not emptied between rounds, so this one check covers them all: a backup made
    // by any round would still be here.
    EXPECT_EQ(filesInFolder(), std::set<std::string>{RecordsFile::RECORDS_FILE});
}

TEST_F(RecordsFileTest, BestsWithoutAWonGameAreLeftOut) {
    ordered_json stored = playedRecords();
    // Zero is a valid count, so it is believed and the three bests are dropped. A missing or
    // unusable count is treated the other way round: it becomes 1 and the bests stay.
    stored["medium"]["gamesWon"] = 0;
    const std::string original = stored.dump();
    writeFile(file, original);
    RecordsFile rec(folder);
    ordered_json expected = playedRecords();
    expected["medium"] = RecordsFile::defaults()["medium"];
    EXPECT_EQ(rec.data, expected);
    const std::string message = said();
    for (const char* key : {"medium.bestTime", "medium.fewestMoves", "medium.bestAward"})
        EXPECT_NE(message.find(key), std::string::npos) << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    EXPECT_EQ(fileRecords(), expected);
    EXPECT_EQ(readFile(folder / "quorrin_v1.records.corrupt-1"), original);
}

TEST_F(RecordsFileTest, UnknownEntriesAreLeftOut) {
    ordered_json stored = playedRecords();
    // One stranger at each level: a whole difficulty, and a single entry within a known one. Both
    // are named in the message and gone from the rewritten file.
    stored["expert"] = ordered_json::object();
    stored["easy"]["streak"] = 4;
    writeFile(file, stored.dump());
    RecordsFile rec(folder);
    EXPECT_EQ(rec.data, playedRecords());
    const std::string message = said();
    EXPECT_NE(message.find("expert"), std::string::npos) << message;
    EXPECT_NE(message.find("easy.streak"), std::string::npos) << message;
    EXPECT_EQ(fileRecords(), playedRecords());
}

// --- Files that cannot be used at all ------------------------------------------------

TEST_F(RecordsFileTest, AnUndecodableFileIsKeptAsideAndTheGameGoesOnWithNoRecords) {
    // Broken JSON, empty text, valid JSON that is not an object, a record cut short, and 2,097,152
    // spaces before a valid {}. In each case the constructor returns normally with the defaults.
    const std::vector<std::string> texts = {
        "not records \x01\xff",          "", "[1, 2]", "\"hard\"", R"({"hard": {"gamesWon": )",
        std::string(2 << 20, ' ') + "{}"};
    for (const auto& text : texts) {
        // Shortened so that a failure does not print two million spaces.
        SCOPED_TRACE(text.substr(0, 24));
        emptyFolder();
        writeFile(file, text);
        RecordsFile rec(folder);
        EXPECT_EQ(rec.data, RecordsFile::defaults());
        const std::string message = said();
        EXPECT_NE(message.find("records"), std::string::npos) << message;
        EXPECT_NE(message.find("corrupt-1"), std::string::npos) << message;
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
        EXPECT_EQ(readFile(folder / "quorrin_v1.records.corrupt-1"), text);
        EXPECT_EQ(fileRecords(), RecordsFile::defaults());
    }
}

TEST_F(RecordsFileTest, AFailedSaveKeepsTheOldFileAndPlayGoesOn) {
    writeFile(file, playedRecords().dump());
    RecordsFile rec(folder);
    // Set after the load, so only the saves made by the two wins fail. The hook returns the error
    // number that the write is to report.
    file_io::setWriteFault([](const fs::path&) { return ENOSPC; });
    rec.addWin(3, {50, 15, 500});
    rec.addWin(3, {40, 14, 510});
    const std::string message = said();
    EXPECT_NE(message.find("could not save"), std::string::npos) << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    EXPECT_EQ(fileRecords(), playedRecords());
    // The wins still count in memory, starting from 1 win, 64, 21 and 470: the first gives 2, 50,
    // 15, 500 and the second 3, 40, 14, 510.
    EXPECT_EQ(rec.bestsOf(3), (Bests{3, 40, 14, 510}));
}

TEST_F(RecordsFileTest, RecordsThePlayerMayNotReadAreLeftAsTheyAre) {
    const std::string original = playedRecords().dump();
    writeFile(file, original);
    // Only opening the records file fails; 0 lets every other step through.
    file_io::setFault([this](file_io::Step step, const fs::path& f) {
        return step == file_io::Step::Open && f == file ? EACCES : 0;
    });
    RecordsFile rec(folder);
    EXPECT_EQ(rec.data, RecordsFile::defaults());
    const std::string message = said();
    EXPECT_NE(message.find("may not be read"), std::string::npos) << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    // This win must not reach the disk. The records in memory began as defaults, and writing them
    // would destroy a file that may be perfectly good.
    rec.addWin(3, {50, 15, 500});
    file_io::setFault({});
    EXPECT_EQ(readFile(file), original);
    // No backup either: a file that may not be read is not treated as a damaged one.
    EXPECT_EQ(filesInFolder(), std::set<std::string>{RecordsFile::RECORDS_FILE});
    EXPECT_EQ(said(), "");
}

TEST_F(RecordsFileTest, NoDataFolderKeepsTheRecordsInMemory) {
    // Braces are needed: with parentheses the line would declare a function instead of an object.
    RecordsFile rec{fs::path()};
    EXPECT_TRUE(rec.filePath().empty());
    rec.addWin(1, {300, 70, 400});
    EXPECT_EQ(rec.bestsOf(1).gamesWon, 1);
    // Unlike SaveFile, which reports a missing data folder once, the records stay silent about it.
    EXPECT_EQ(said(), "");
}

// --- Killed while writing --------------------------------------------------------------

// A process that keeps winning games and saving is killed at moments spread
// over its writes: whatever moment it dies, the file holds a whole set of
// records that loads without a repair, and no later start keeps anything aside.
TEST_F(RecordsFileTest, AKillAtAnyMomentOfAWriteLeavesAWholeFile) {
    { RecordsFile first(folder); }
    // The file was created before the first round, so even a child killed before its first save
    // leaves something to read.
    for (int round = 0; round < 24; ++round) {
        SCOPED_TRACE(round);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            RecordsFile rec(folder);
            // The loop has no exit, so the child can never return into the test and run the checks
            // a second time. Its games have times from 60 to 559, 30 moves and awards up to 599,
            // which suit all three difficulties. A repair would therefore point to a damaged
            // write, not to a bad value.
            for (std::int64_t i = 0;; ++i)
                rec.addWin(1 + static_cast<int>(i % 3), {60 + i % 500, 30, i % 600});
        }
        // The waits grow from 300 to 10,650 microseconds in steps of 450, to land in different
        // parts of a write.
        usleep(static_cast<useconds_t>(300 + round * 450));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Confirms that the child was ended by a signal and did not exit on its own.
        ASSERT_TRUE(WIFSIGNALED(status));

        const ordered_json onDisk = ordered_json::parse(readFile(file), nullptr, false);
        ASSERT_FALSE(onDisk.is_discarded()) << readFile(file);
        // Checked on the raw file before a RecordsFile is built, since its constructor would mend
        // the evidence.
        EXPECT_TRUE(records::check(onDisk).repaired.empty());
        RecordsFile rec(folder);
        EXPECT_EQ(rec.data, onDisk);
        EXPECT_EQ(said(), "");
    }
    for (const auto& name : filesInFolder())
        EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
    // The children did write: their wins reached the file.
    RecordsFile last(folder);
    // Guards against an empty success: had no child got as far as a save, the checks above would
    // have passed on the untouched defaults.
    EXPECT_GT(last.bestsOf(1).gamesWon + last.bestsOf(2).gamesWon + last.bestsOf(3).gamesWon, 0);
}

}  // namespace
}  // namespace quorrin
