/*
 * Checks the saved game record: how it is created, loaded, mended, written and read entry by
 * entry. Most tests put a file in a fresh folder, construct a SaveFile, whose constructor already
 * loads and repairs, and then compare g_data, the file, the names in the folder and the messages
 * from said(). Changes to g_data stay in memory until save_data() is called. A damaged file is
 * moved to a numbered backup before a new one takes its place, and when neither reading nor
 * writing is possible the game goes on with the record in memory.
 */
#include "persistence/save_file.h"

#include <gtest/gtest.h>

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
#include "tests/persistence/data_folder.h"

namespace quorrin {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using testing_files::readFile;
using testing_files::writeFile;

// The order in which the entries must stand in memory and on disk, whatever order a loaded file
// had.
const std::vector<std::string> kKeyOrder = {
    "bankScore",
    "layout",
    "cardBackChoice",
    "cardFaceChoice",
    "soundEnabled",
    "musicEnabled",
    "animationsEnabled",
    "animationsWasEnabled",
    "difficulty",
    "g1",
    "g2",
    "g3",
    "g4",
};

// ordered_json keeps its keys in order of insertion, so the result shows the real order of the
// entries.
std::vector<std::string> keysOf(const ordered_json& record) {
    std::vector<std::string> keys;
    for (const auto& item : record.items()) keys.push_back(item.key());
    return keys;
}

// A record with no entry at its default, so that a test can tell a kept entry
// from one that fell back.
ordered_json playedRecord() {
    // Starting from the defaults keeps the usual key order, as assigning to an existing key does
    // not move it.
    ordered_json r = SaveFile::defaults();
    r["bankScore"] = 4321;
    r["layout"] = 3;
    // 6 is accepted although 5 and 7 are refused below, so the choices do not form one unbroken
    // range.
    r["cardBackChoice"] = 6;
    r["cardFaceChoice"] = 1;
    r["soundEnabled"] = false;
    r["musicEnabled"] = false;
    r["animationsEnabled"] = false;
    r["animationsWasEnabled"] = false;
    r["difficulty"] = 1;
    // One flag per group, each at a different place. Index 8 is the last of the nine in g2 and
    // index 6 the last of the seven in g4, so a list cut short would show.
    r["g1"][0] = true;
    r["g2"][8] = true;
    r["g3"][4] = true;
    r["g4"][6] = true;
    return r;
}

class SaveFileTest : public testing_files::DataFolderTest {
protected:
    // The base's SetUp is replaced by this override and must be called by hand before the folder
    // is used.
    void SetUp() override {
        DataFolderTest::SetUp();
        file = folder / SaveFile::SAVE_FILE;
    }
    // Throws if the file is not valid JSON, so a test that calls it also fails on a half-written
    // file.
    ordered_json fileRecord() const { return ordered_json::parse(readFile(file)); }

    fs::path file;
};

// --- First run and round trip -------------------------------------------------

TEST_F(SaveFileTest, FirstRunWritesTheDefaultsInOrderAndReadsThemBack) {
    SaveFile save(folder);
    const ordered_json expected = ordered_json::parse(R"({
        "bankScore": 0, "layout": 1, "cardBackChoice": 3, "cardFaceChoice": 2,
        "soundEnabled": true, "musicEnabled": true,
        "animationsEnabled": true, "animationsWasEnabled": true, "difficulty": 2,
        "g1": [false, false, false, false, false, false, false, false, false],
        "g2": [false, false, false, false, false, false, false, false, false],
        "g3": [false, false, false, false, false, false, false, false, false],
        "g4": [false, false, false, false, false, false, false]
    })");
    EXPECT_EQ(SaveFile::defaults(), expected);
    EXPECT_EQ(keysOf(SaveFile::defaults()), kKeyOrder);
    // Asserted before the file is parsed, so a missing file stops the test here with a clear
    // message.
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(keysOf(fileRecord()), kKeyOrder);
    EXPECT_EQ(fileRecord(), expected);
    EXPECT_EQ(save.g_data, expected);
    EXPECT_EQ(save.filePath(), file);
    EXPECT_EQ(filesInFolder(), std::set<std::string>{SaveFile::SAVE_FILE});
    EXPECT_EQ(said(), "");
}

TEST_F(SaveFileTest, RoundTripKeepsEveryEntry) {
    {
        // The scope ends the first object, so the second can know the values only from the file.
        SaveFile save(folder);
        save.g_data = playedRecord();
        save.save_data();
    }
    SaveFile again(folder);
    EXPECT_EQ(again.g_data, playedRecord());
    EXPECT_EQ(keysOf(again.g_data), kKeyOrder);
    EXPECT_EQ(filesInFolder(), std::set<std::string>{SaveFile::SAVE_FILE});
    EXPECT_EQ(said(), "");
}

TEST_F(SaveFileTest, EntriesStoredInAnotherOrderLoadInTheUsualOrder) {
    ordered_json reversed = ordered_json::object();
    const auto played = playedRecord();
    // Walking the list backwards inserts difficulty's group entries first and bankScore last.
    for (auto it = kKeyOrder.rbegin(); it != kKeyOrder.rend(); ++it) reversed[*it] = played[*it];
    writeFile(file, reversed.dump());
    SaveFile save(folder);
    EXPECT_EQ(save.g_data, played);
    EXPECT_EQ(keysOf(save.g_data), kKeyOrder);
    // Another order is not damage: nothing is reported, and the check of the folder shows that no
    // backup was made.
    EXPECT_EQ(said(), "");
    EXPECT_EQ(filesInFolder(), std::set<std::string>{SaveFile::SAVE_FILE});
}

TEST_F(SaveFileTest, ValuesAtTheEdgesOfTheirRangesAreKept) {
    // Both ends count as inside, such as 0 and 99999 for bankScore. The neighbours layout 5 and
    // cardBackChoice 5 are refused in the next test.
    const std::vector<std::pair<std::string, ordered_json>> edges = {
        {"bankScore", 0},      {"bankScore", 99999},  {"difficulty", 3},     {"layout", 4},
        {"cardFaceChoice", 4}, {"cardBackChoice", 1}, {"cardBackChoice", 4}, {"soundEnabled", true},
    };
    for (const auto& [key, value] : edges) {
        SCOPED_TRACE(key + " = " + value.dump());
        ordered_json stored = playedRecord();
        stored[key] = value;
        writeFile(file, stored.dump());
        SaveFile save(folder);
        EXPECT_EQ(save.g_data, stored);
        EXPECT_EQ(said(), "");
    }
    // The rounds share one folder, so a backup from any of them would show up here.
    EXPECT_EQ(filesInFolder(), std::set<std::string>{SaveFile::SAVE_FILE});
}

// --- Entries that cannot be used ----------------------------------------------

TEST_F(SaveFileTest, AnUnusableEntryTakesItsDefaultAndTheRestIsKept) {
    struct Case {
        const char* what;
        const char* key;
        // Null can mark a missing entry here because no case stores a real null.
        ordered_json value;  // null: the entry is missing
    };
    const ordered_json nine =
        ordered_json::array({false, false, false, false, false, false, false, false, false});
    ordered_json eight = nine;
    // Removes the last element, at index 8, which leaves a list one flag too short for g1.
    eight.erase(eight.size() - 1);
    ordered_json withNumber = nine;
    // A number among booleans: 0 must not pass for false.
    withNumber[2] = 0;
    // Types are taken strictly, with no conversion: 1 is not true, "100" is not 100 and 12.5 is
    // not rounded. Lists must have their exact length as well, so nine good flags are still wrong
    // for g4, which holds seven.
    const Case cases[] = {
        {"missing difficulty", "difficulty", nullptr},
        {"missing g4", "g4", nullptr},
        {"difficulty 7", "difficulty", 7},
        {"difficulty 0", "difficulty", 0},
        {"layout 5", "layout", 5},
        {"cardFaceChoice 0", "cardFaceChoice", 0},
        {"cardBackChoice 5", "cardBackChoice", 5},
        {"cardBackChoice 7", "cardBackChoice", 7},
        {"bankScore -3", "bankScore", -3},
        {"bankScore 250000", "bankScore", 250000},
        {"bankScore beyond 64 bits", "bankScore", std::numeric_limits<std::uint64_t>::max()},
        {"bankScore as text", "bankScore", "100"},
        {"bankScore as a fraction", "bankScore", 12.5},
        {"bankScore as a boolean", "bankScore", true},
        {"soundEnabled as a number", "soundEnabled", 1},
        {"musicEnabled as text", "musicEnabled", "true"},
        {"g1 of eight", "g1", eight},
        {"g4 of nine", "g4", nine},
        {"g3 with a number", "g3", withNumber},
        {"g2 as text", "g2", "none"},
        {"g1 as an object", "g1", ordered_json::object()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder for each case makes the backup number 1 every time.
        fs::remove_all(folder);
        fs::create_directories(folder);
        ordered_json stored = playedRecord();
        if (c.value.is_null()) {
            stored.erase(c.key);
        } else {
            stored[c.key] = c.value;
        }
        // Kept before the constructor runs, because that rewrites the file.
        const std::string original = stored.dump();
        writeFile(file, original);

        SaveFile save(folder);
        ordered_json expected = playedRecord();
        // A bad list falls back as a whole: one wrong element costs all its flags, while the other
        // entries keep their played values.
        expected[c.key] = SaveFile::defaults()[c.key];
        EXPECT_EQ(save.g_data, expected);
        EXPECT_EQ(keysOf(save.g_data), kKeyOrder);

        const std::string message = said();
        EXPECT_NE(message.find(c.key), std::string::npos) << message;
        // One line in all, so the player is not told separately about the entry and the backup.
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;

        // The file is mended, and what it held is kept beside it.
        EXPECT_EQ(fileRecord(), expected);
        EXPECT_EQ(readFile(folder / "quorrin_v1.save.corrupt-1"), original);
    }
}

TEST_F(SaveFileTest, UnknownEntriesAreLeftOut) {
    ordered_json stored = playedRecord();
    // An extra key does not spoil the known entries; it is named in the message and missing from
    // the file written back.
    stored["cheatMode"] = true;
    writeFile(file, stored.dump());
    SaveFile save(folder);
    EXPECT_EQ(save.g_data, playedRecord());
    EXPECT_EQ(keysOf(save.g_data), kKeyOrder);
    EXPECT_NE(said().find("cheatMode"), std::string::npos);
    EXPECT_EQ(keysOf(fileRecord()), kKeyOrder);
}

// --- Files that cannot be used at all -----------------------------------------

TEST_F(SaveFileTest, AnUndecodableFileIsKeptAsideAndTheGameStartsFresh) {
    struct Case {
        const char* what;
        std::string text;
    };
    // Some of these are valid JSON but not an object, such as 42 or a list. The case with trailing
    // garbage begins with a complete record, which must not be loaded as if the rest were not
    // there. The large one is 2,097,152 spaces before a valid {}.
    const Case cases[] = {
        {"garbage", "this is not a save \x01\x02\xff"},
        {"empty", ""},
        {"an array", "[1, 2, 3]"},
        {"a number", "42"},
        {"text", "\"bankScore\""},
        {"cut short", R"({"bankScore": 4321, "layout": )"},
        {"trailing garbage", playedRecord().dump() + " }"},
        {"far too large", std::string(2 << 20, ' ') + "{}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        fs::create_directories(folder);
        writeFile(file, c.text);

        SaveFile save(folder);
        EXPECT_EQ(save.g_data, SaveFile::defaults());
        const std::string message = said();
        EXPECT_NE(message.find("corrupt-1"), std::string::npos) << message;
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
        // The backup holds the exact bytes, control characters included, so nothing the player had
        // is lost.
        EXPECT_EQ(readFile(folder / "quorrin_v1.save.corrupt-1"), c.text);
        EXPECT_EQ(fileRecord(), SaveFile::defaults());
    }
}

TEST_F(SaveFileTest, EarlierBackupsAreNeverReplaced) {
    // Number 1 is taken before the first start, so the first bad file has to become number 2. That
    // start writes a good file, the test spoils it again, and the next start must use number 3.
    writeFile(folder / "quorrin_v1.save.corrupt-1", "older");
    writeFile(file, "first bad file");
    { SaveFile save(folder); }
    writeFile(file, "second bad file");
    { SaveFile save(folder); }
    EXPECT_EQ(readFile(folder / "quorrin_v1.save.corrupt-1"), "older");
    EXPECT_EQ(readFile(folder / "quorrin_v1.save.corrupt-2"), "first bad file");
    EXPECT_EQ(readFile(folder / "quorrin_v1.save.corrupt-3"), "second bad file");
    EXPECT_EQ(fileRecord(), SaveFile::defaults());
}

TEST_F(SaveFileTest, AFolderInThePlaceOfTheFileIsMovedAside) {
    // Creates a directory under the save file's own name, with another one in it. Finding the
    // inner one in the backup shows that the whole tree was moved.
    fs::create_directories(file / "inside");
    SaveFile save(folder);
    EXPECT_EQ(save.g_data, SaveFile::defaults());
    EXPECT_TRUE(fs::is_directory(folder / "quorrin_v1.save.corrupt-1" / "inside"));
    EXPECT_EQ(fileRecord(), SaveFile::defaults());
    EXPECT_NE(said(), "");
}

TEST_F(SaveFileTest, ABadFileThatCannotBeKeptAsideIsNeverWrittenOver) {
    // Takes the numbers 1 to 999, which leaves the constructor no backup name that it will use.
    for (int n = 1; n < 1000; ++n) {
        writeFile(folder / ("quorrin_v1.save.corrupt-" + std::to_string(n)), "taken");
    }
    writeFile(file, "{\"bankScore\": 4321, oops");
    SaveFile save(folder);
    EXPECT_EQ(save.g_data, SaveFile::defaults());
    EXPECT_NE(said(), "");
    save.g_data["bankScore"] = 10;
    // Saving must do nothing now. The bad file could not be kept aside, so writing would destroy
    // the only copy.
    save.save_data();
    EXPECT_EQ(readFile(file), "{\"bankScore\": 4321, oops");
    // An empty path shows that the object has given up its file, just as when there is no data
    // folder.
    EXPECT_TRUE(save.filePath().empty());
}

// --- Writing --------------------------------------------------------------------

TEST_F(SaveFileTest, SavingLeavesNoTemporaryFileBehind) {
    SaveFile save(folder);
    for (int i = 0; i < 5; ++i) {
        save.g_data["bankScore"] = i;
        save.save_data();
        // Looked at after each save, not only at the end, where a later save could have hidden an
        // earlier leftover.
        EXPECT_EQ(filesInFolder(), std::set<std::string>{SaveFile::SAVE_FILE});
        EXPECT_EQ(fileRecord()["bankScore"], i);
    }
}

TEST_F(SaveFileTest, ATornTemporaryFileFromACrashDoesNotMatter) {
    writeFile(file, playedRecord().dump());
    // What a crash in the middle of a save leaves: a torn temporary file beside a whole record.
    // Only the record is loaded, and the torn file is not worth a message.
    writeFile(folder / "quorrin_v1.save.tmp", R"({"bankSc)");
    SaveFile save(folder);
    EXPECT_EQ(save.g_data, playedRecord());
    EXPECT_EQ(said(), "");
    EXPECT_EQ(filesInFolder(), std::set<std::string>{SaveFile::SAVE_FILE});  // gone at start
    save.save_data();
    EXPECT_EQ(filesInFolder(), std::set<std::string>{SaveFile::SAVE_FILE});
}

TEST_F(SaveFileTest, AFailedSaveKeepsTheOldFileAndIsToldOnce) {
    writeFile(file, playedRecord().dump());
    SaveFile save(folder);
    // A full disk makes every write fail, even for root.
    file_io::setWriteFault([](const fs::path&) { return ENOSPC; });
    save.g_data["bankScore"] = 600;
    save.save_data();
    // The second failure must add no message, which the count of one newline below confirms.
    save.save_data();
    const std::string message = said();
    EXPECT_NE(message.find("could not save"), std::string::npos) << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    // The old record is still whole, so a failed write has not touched the real file.
    EXPECT_EQ(fileRecord(), playedRecord());
    EXPECT_EQ(save.g_data["bankScore"], 600);  // play goes on with the record in memory

    // An empty function takes the fault away, and the next save succeeds without a new SaveFile.
    file_io::setWriteFault({});
    save.save_data();
    EXPECT_NE(said(), "");  // and it says when saving works again
    EXPECT_EQ(fileRecord()["bankScore"], 600);
}

TEST_F(SaveFileTest, AFolderThatCannotBeMadeGivesTheDefaultsInMemory) {
    // A plain file stands where a parent folder is needed, so creating the folder fails whatever
    // rights the user has.
    writeFile(folder / "plain-file", "");
    SaveFile save(folder / "plain-file" / "data");
    EXPECT_EQ(save.g_data, SaveFile::defaults());
    save.g_data["difficulty"] = 3;
    save.save_data();
    const std::string message = said();
    EXPECT_NE(message.find("could not save"), std::string::npos) << message;
    // The constructor and the save both meet the same trouble, yet only one line comes of it.
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
}

TEST_F(SaveFileTest, NoDataFolderKeepsTheRecordInMemoryAndSaysSoOnce) {
    // Braces, because parentheses would make this a function declaration.
    SaveFile save{fs::path()};
    EXPECT_EQ(save.g_data, SaveFile::defaults());
    EXPECT_TRUE(save.filePath().empty());
    save.g_data["bankScore"] = 12;
    save.save_data();
    // Loading again with no folder must not repeat the message, so said() is read only after all
    // three calls.
    save.load_data();
    const std::string message = said();
    EXPECT_NE(message.find("data folder"), std::string::npos) << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
}

// --- Reading entries ----------------------------------------------------------

TEST_F(SaveFileTest, TypedReadsFallBackToTheDefaultInsteadOfThrowing) {
    SaveFile save(folder);
    // Set directly in memory, past the checks made on loading. The typed reads therefore have to
    // cope with wrong types by themselves.
    save.g_data = playedRecord();
    EXPECT_EQ(save.getInt("bankScore"), 4321);
    EXPECT_FALSE(save.getBool("soundEnabled"));
    EXPECT_TRUE(save.getFlag("g2", 8));
    EXPECT_FALSE(save.getFlag("g2", 7));

    // Text for a number, a number for a boolean, and an entry that is gone altogether.
    save.g_data["difficulty"] = "hard";
    save.g_data["musicEnabled"] = 0;
    save.g_data.erase("layout");
    EXPECT_EQ(save.getInt("difficulty"), 2);
    // The stored 0 is not turned into false; the wrong type gives the default, which is true.
    EXPECT_TRUE(save.getBool("musicEnabled"));
    EXPECT_EQ(save.getInt("layout"), 1);
    // g4 has the indices 0 to 6, so 7 is one past its end and reads as false.
    EXPECT_FALSE(save.getFlag("g4", 7));
    // difficulty is no list at all, so asking it for a flag gives false as well.
    EXPECT_FALSE(save.getFlag("difficulty", 0));
    // An unknown key has no default to fall back on, so the reads end at 0 and false.
    EXPECT_EQ(save.getInt("noSuchKey"), 0);
    EXPECT_FALSE(save.getBool("noSuchKey"));
}

}  // namespace
}  // namespace quorrin
