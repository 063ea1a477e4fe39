// Every way the game writes its files, run once for each step of the writing
// with that step failing, and once more with the program stopped dead there:
// afterwards each file holds a whole record, the one before or the one
// written, and a won game's bank is never on the disk without its records.
// Once the disk works again, the next write puts everything owed in place.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "persistence/file_io.h"
#include "persistence/records_file.h"
#include "persistence/save_file.h"
#include "tests/persistence/data_folder.h"

namespace quorrin {
namespace {

namespace fs = std::filesystem;
using file_io::Step;
using nlohmann::ordered_json;
using testing_files::readFile;
using testing_files::writeFile;

ordered_json playedRecord() {
    ordered_json r = SaveFile::defaults();
    r["bankScore"] = 1234;
    r["g3"][2] = true;
    return r;
}

ordered_json playedRecords() {
    ordered_json r = RecordsFile::defaults();
    r["medium"] = {{"gamesWon", 4}, {"bestTime", 140}, {"fewestMoves", 40}, {"bestAward", 700}};
    return r;
}

const records::WonGame kWin{120, 35, 561};

void writePlayed(const fs::path& folder) {
    writeFile(folder / SaveFile::SAVE_FILE, playedRecord().dump());
    writeFile(folder / RecordsFile::RECORDS_FILE, playedRecords().dump());
}

// One way of writing: what the folder holds before, and the run that writes.
// It calls `arm` when the writing begins (loading is not what is tried here)
// and `mend` when it is done, then saves once more, as the next change would.
using Hook = std::function<void()>;
struct WritePath {
    const char* what;
    std::function<void(const fs::path& folder)> prepare;
    std::function<void(const fs::path& folder, const Hook& arm, const Hook& mend)> run;
};

// The game's two files, kept in step as the game keeps them.
struct Files {
    explicit Files(const fs::path& folder) : save(folder), records(folder) {
        records.keepAheadOf(save);
    }
    SaveFile save;
    RecordsFile records;
};

const WritePath kPaths[] = {
    {"the first run", [](const fs::path&) {},
     [](const fs::path& folder, const Hook& arm, const Hook& mend) {
         arm();
         Files files(folder);
         mend();
         files.save.save_data();
     }},
    {"a save", writePlayed,
     [](const fs::path& folder, const Hook& arm, const Hook& mend) {
         Files files(folder);
         arm();
         files.save.g_data["difficulty"] = 1;
         files.save.save_data();
         mend();
         files.save.save_data();
     }},
    {"a mended save and its backup",
     [](const fs::path& folder) {
         ordered_json stored = playedRecord();
         stored["cheatMode"] = true;
         writeFile(folder / SaveFile::SAVE_FILE, stored.dump());
     },
     [](const fs::path& folder, const Hook& arm, const Hook& mend) {
         arm();
         SaveFile save(folder);
         mend();
         save.save_data();
     }},
    {"a won game", writePlayed,
     [](const fs::path& folder, const Hook& arm, const Hook& mend) {
         Files files(folder);
         arm();
         files.records.addWin(2, kWin);
         files.save.g_data["bankScore"] = files.save.getInt("bankScore") + kWin.award;
         files.save.save_data();
         mend();
         files.save.save_data();
     }},
    {"a game won on a full disk, saved when there is room again", writePlayed,
     [](const fs::path& folder, const Hook& arm, const Hook& mend) {
         Files files(folder);
         file_io::setWriteFault([](const fs::path&) { return ENOSPC; });
         files.records.addWin(2, kWin);
         files.save.g_data["bankScore"] = files.save.getInt("bankScore") + kWin.award;
         files.save.save_data();
         // A setting changed: the save is written, and what the records owe first.
         arm();
         files.save.g_data["soundEnabled"] = false;
         files.save.save_data();
         mend();
         files.save.save_data();
     }},
};

// What the folder's files hold, by name; unparsable ones as text. Temporary
// files are nobody's record.
std::map<std::string, ordered_json> contentsOf(const fs::path& folder) {
    std::map<std::string, ordered_json> out;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name == "quorrin.lock" || file_io::isTemporaryOf(name, SaveFile::SAVE_FILE) ||
            file_io::isTemporaryOf(name, RecordsFile::RECORDS_FILE))
            continue;
        const std::string text = readFile(entry.path());
        ordered_json parsed = ordered_json::parse(text, nullptr, false);
        out[name] = parsed.is_discarded() ? ordered_json("torn: " + text) : parsed;
    }
    return out;
}

class WriteFaultsTest : public testing_files::DataFolderTest {
protected:
    // Runs `path` with `onStep` asked at each step of its writing.
    void run(const WritePath& path, std::function<int(std::size_t step)> onStep, const Hook& mend) {
        std::size_t n = 0;
        path.run(
            folder,
            [&] {
                // Reads are not writes: a read that fails is another matter.
                file_io::setFault([&](Step step, const fs::path&) {
                    return step == Step::Open ? 0 : onStep(n++);
                });
            },
            mend);
        file_io::setFault({});
    }

    // The number of steps a path takes on a sound disk, and what it leaves.
    std::size_t stepsOf(const WritePath& path) {
        emptyFolder();
        path.prepare(folder);
        before = contentsOf(folder);
        std::size_t steps = 0;
        run(
            path, [&](std::size_t n) { return steps = n + 1, 0; }, [] { file_io::setFault({}); });
        after = contentsOf(folder);
        return steps;
    }

    void prepare(const WritePath& path) {
        emptyFolder();
        path.prepare(folder);
    }

    // Every file whole and either as before or as written; a newer bank never
    // on the disk with older records.
    void expectWholeOldOrNew() {
        const auto now = contentsOf(folder);
        for (const auto& [name, value] : now) {
            const auto old = before.find(name);
            const auto done = after.find(name);
            const bool isOld = old != before.end() && old->second == value;
            const bool isNew = done != after.end() && done->second == value;
            EXPECT_TRUE(isOld || isNew) << name << " holds " << value.dump();
        }
        for (const auto& item : before)
            EXPECT_TRUE(now.count(item.first)) << item.first << " is gone";
        const std::string save = SaveFile::SAVE_FILE;
        const std::string records = RecordsFile::RECORDS_FILE;
        if (now.count(save) && now.count(records) && before.count(save) &&
            now.at(save)["bankScore"] != before.at(save)["bankScore"]) {
            EXPECT_EQ(now.at(records), after.at(records)) << "a bank without the win's records";
        }
    }

    std::map<std::string, ordered_json> before;
    std::map<std::string, ordered_json> after;
};

TEST_F(WriteFaultsTest, AStepThatFailsLeavesWholeFilesAndTheNextSaveMakesUpForIt) {
    for (const WritePath& path : kPaths) {
        const std::size_t steps = stepsOf(path);
        ASSERT_GE(steps, 5u) << path.what;
        for (std::size_t k = 0; k < steps; ++k) {
            SCOPED_TRACE(std::string(path.what) + ", step " + std::to_string(k) + " fails");
            prepare(path);
            bool mended = false;
            run(
                path, [k](std::size_t n) { return n == k ? EIO : 0; },
                [&] {
                    file_io::setFault({});
                    expectWholeOldOrNew();
                    for (const auto& name : filesInFolder())
                        EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
                    mended = true;
                });
            EXPECT_TRUE(mended);
            EXPECT_EQ(contentsOf(folder), after);
        }
        said();
    }
}

TEST_F(WriteFaultsTest, AProgramStoppedAtAnyStepLeavesWholeFilesAndNoLeftovers) {
    for (const WritePath& path : kPaths) {
        const std::size_t steps = stepsOf(path);
        // Stopped before each step, and after the last.
        for (std::size_t k = 0; k <= steps; ++k) {
            SCOPED_TRACE(std::string(path.what) + ", stopped before step " + std::to_string(k));
            prepare(path);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                run(
                    path,
                    [k](std::size_t n) {
                        if (n == k) ::_exit(0);
                        return 0;
                    },
                    [] { ::_exit(0); });
                ::_exit(0);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status)) << status;
            expectWholeOldOrNew();

            // The next start takes what is there and leaves no temporary file.
            Files files(folder);
            for (const auto& name : filesInFolder())
                EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
        }
        said();
    }
}

TEST_F(WriteFaultsTest, AFailedWriteIsMadeWithTheNextWriteOfEitherFile) {
    writePlayed(folder);
    Files files(folder);
    // The disk fills during a win: neither file takes it.
    file_io::setWriteFault([](const fs::path&) { return ENOSPC; });
    files.records.addWin(2, kWin);
    files.save.g_data["bankScore"] = 1795;
    files.save.save_data();
    EXPECT_EQ(ordered_json::parse(readFile(folder / SaveFile::SAVE_FILE)), playedRecord());
    EXPECT_EQ(ordered_json::parse(readFile(folder / RecordsFile::RECORDS_FILE)), playedRecords());
    said();
    // Room again: the next save of the save alone brings the records too.
    file_io::setWriteFault({});
    files.save.g_data["soundEnabled"] = false;
    files.save.save_data();
    EXPECT_EQ(ordered_json::parse(readFile(folder / SaveFile::SAVE_FILE)), files.save.g_data);
    EXPECT_EQ(ordered_json::parse(readFile(folder / RecordsFile::RECORDS_FILE)),
              files.records.data);
    EXPECT_EQ(files.records.bestsOf(2).gamesWon, 5);
    const std::string message = said();
    EXPECT_NE(message.find("quorrin_v1.records again"), std::string::npos) << message;
    EXPECT_NE(message.find("quorrin_v1.save again"), std::string::npos) << message;
}

TEST_F(WriteFaultsTest, TheBankWaitsWhileTheRecordsCannotBeWritten) {
    writePlayed(folder);
    Files files(folder);
    file_io::setWriteFault([](const fs::path& f) {
        return f.filename().string().find("records") != std::string::npos ? EIO : 0;
    });
    files.records.addWin(2, kWin);
    files.save.g_data["bankScore"] = 1795;
    files.save.save_data();
    EXPECT_EQ(ordered_json::parse(readFile(folder / SaveFile::SAVE_FILE)), playedRecord());
    const std::string message = said();
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 2) << message;
    EXPECT_NE(message.find("waits until"), std::string::npos) << message;
    file_io::setWriteFault({});
    files.records.save();
    EXPECT_EQ(ordered_json::parse(readFile(folder / SaveFile::SAVE_FILE))["bankScore"], 1795);
    EXPECT_EQ(files.records.bestsOf(2).gamesWon, 5);
}

}  // namespace
}  // namespace quorrin
