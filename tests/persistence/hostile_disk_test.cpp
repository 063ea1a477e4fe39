// The save on a disk that works against it: full, failing, linked, or with
// something that is no file in the save's place.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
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
using testing_files::readFile;
using testing_files::writeFile;

// A valid record that differs from the defaults in three places, so a test can tell a record that
// was read from one that was replaced by defaults. One change is inside the array g2, which covers
// nested values as well.
ordered_json playedRecord() {
    ordered_json r = SaveFile::defaults();
    r["bankScore"] = 1234;
    r["difficulty"] = 3;
    r["g2"][4] = true;
    return r;
}

// Counts line ends, so a message counts as one line when it closes with its own line end and has
// none inside.
int lines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

class HostileDiskTest : public testing_files::DataFolderTest {
protected:
    // The base comes first because it chooses and empties the folder from which the path of the
    // save is made.
    void SetUp() override {
        DataFolderTest::SetUp();
        file = folder / SaveFile::SAVE_FILE;
    }
    // The write fault is set apart from the fault that the base clears, so it is taken back here.
    // One left behind would reach into the next test.
    void TearDown() override {
        file_io::setWriteFault({});
        DataFolderTest::TearDown();
    }
    // The parser throws on text that is cut short, so a save that was written by half fails the
    // test.
    ordered_json fileRecord() const { return ordered_json::parse(readFile(file)); }
    // Picks out the originals that were set aside, whatever number their name ends in.
    std::set<std::string> backups() const {
        std::set<std::string> names;
        for (const auto& name : filesInFolder()) {
            if (name.find(".corrupt-") != std::string::npos) names.insert(name);
        }
        return names;
    }

    fs::path file;
};

// --- A repair on a disk that cannot take it ---------------------------------------

struct Failing {
    const char* what;
    // Gets the full path of the file about to be written and returns true to refuse it.
    bool (*fails)(const std::string& file);  // which writes the disk refuses
};

const Failing kFailing[] = {
    {"a full disk", [](const std::string&) { return true; }},
    {"no room for the backup",
     [](const std::string& f) { return f.find(".corrupt-") != std::string::npos; }},
    {"no room for the mended record",
     [](const std::string& f) {
         // The backup may itself be written under a temporary name that holds both marks. Leaving
         // out names with the backup's mark lets the backup through and stops the record alone.
         return f.find(".tmp-") != std::string::npos && f.find(".corrupt-") == std::string::npos;
     }},
};

TEST_F(HostileDiskTest, ARepairThatCannotBeWrittenKeepsTheRecordNowAndAtTheNextStart) {
    for (const auto& c : kFailing) {
        SCOPED_TRACE(c.what);
        emptyFolder();
        said();
        ordered_json stored = playedRecord();
        stored["cheatMode"] = true;  // unknown: the file needs a repair
        const std::string original = stored.dump();
        writeFile(file, original);
        // The function pointer is copied so that the hook holds its own value and does not refer
        // to the loop's variable.
        auto fails = c.fails;
        // The hook answers with an error number for the write, and 0 lets it go ahead.
        file_io::setWriteFault(
            [fails](const fs::path& f) { return fails(f.string()) ? ENOSPC : 0; });

        // The second start meets whatever the first one left, which may include a backup if only
        // the record was refused. It must come to the same record and again say just one line.
        for (int start = 0; start < 2; ++start) {
            SaveFile save(folder);
            // The unknown key is dropped in memory, and the known values are kept although the
            // file could not be mended.
            EXPECT_EQ(save.g_data, playedRecord());
            const std::string message = said();
            EXPECT_EQ(lines(message), 1) << message;
            EXPECT_NE(message.find("left as it was"), std::string::npos) << message;
            // Progress made in the run cannot reach the disk either, and the
            // file still holds what the player had.
            save.g_data["bankScore"] = 1300;
            save.save_data();
            // Reading the messages here throws away what the failed save said, so the next start
            // is judged by its own line alone.
            said();
            EXPECT_EQ(readFile(file), original);
            for (const auto& name : filesInFolder()) {
                EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
                // A file other than the save can only be a backup, and it must hold the original
                // in full. A backup cut short by the full disk would pass for a good copy.
                if (name != SaveFile::SAVE_FILE) {
                    EXPECT_EQ(readFile(folder / name), original) << name;
                }
            }
        }

        // With room again, the next save keeps the original and writes the record.
        file_io::setWriteFault({});
        // The repair is made while loading: the file is compared with the mended record before any
        // call of save_data.
        SaveFile save(folder);
        EXPECT_EQ(save.g_data, playedRecord());
        EXPECT_EQ(fileRecord(), playedRecord());
        const auto kept = backups();
        // The number of backups is left open, since the refused starts may have kept one already
        // in the case where the backup had room. What counts is that there is at least one and
        // that all of them hold the original.
        ASSERT_FALSE(kept.empty());
        for (const auto& name : kept) EXPECT_EQ(readFile(folder / name), original);
    }
}

TEST_F(HostileDiskTest, AnOriginalThatCouldNotBeKeptIsKeptBeforeTheFirstSaveThatWorks) {
    ordered_json stored = playedRecord();
    stored["bankScore"] = "lots";  // unusable: the file needs a repair
    const std::string original = stored.dump();
    writeFile(file, original);
    file_io::setWriteFault([](const fs::path&) { return ENOSPC; });
    SaveFile save(folder);
    ordered_json mended = playedRecord();
    // Only the unusable value falls back, to 0. The difficulty and the entry in g2 stay as the
    // player had them.
    mended["bankScore"] = 0;
    EXPECT_EQ(save.g_data, mended);
    said();

    file_io::setWriteFault({});
    // The first save that works comes after the record has changed. The backup must still hold the
    // text from before the repair, with "lots" in it, and not the record that is now in memory.
    save.g_data["bankScore"] = 80;
    save.save_data();
    EXPECT_EQ(fileRecord()["bankScore"], 80);
    EXPECT_EQ(backups(), std::set<std::string>{"quorrin_v1.save.corrupt-1"});
    EXPECT_EQ(readFile(folder / "quorrin_v1.save.corrupt-1"), original);
    EXPECT_NE(said().find("corrupt-1"), std::string::npos);
}

// --- Links ----------------------------------------------------------------------

TEST_F(HostileDiskTest, ALinkedSaveIsWrittenThroughToItsTarget) {
    // The link stands in the save's place, and the real file lies one folder down under another
    // name.
    struct Case {
        const char* what;
        void (*make)(const fs::path& folder, const fs::path& link);  // the link to real.save
    };
    const Case cases[] = {
        {"a relative link",
         [](const fs::path&, const fs::path& link) {
             // A relative link counts from the folder that holds the link, not from the working
             // directory of the program.
             fs::create_symlink("elsewhere/real.save", link);
         }},
        {"an absolute link",
         [](const fs::path& folder, const fs::path& link) {
             fs::create_symlink(folder / "elsewhere" / "real.save", link);
         }},
        {"a chain of links",
         [](const fs::path& folder, const fs::path& link) {
             // Two steps with different bases: the save points to middle by its full path, and
             // middle points to real.save within its own folder. Counting the second step from the
             // save's folder would look for a file that is not there.
             fs::create_symlink("real.save", folder / "elsewhere" / "middle");
             fs::create_symlink(folder / "elsewhere" / "middle", link);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        emptyFolder();
        const fs::path target = folder / "elsewhere" / "real.save";
        fs::create_directories(target.parent_path());
        writeFile(target, playedRecord().dump());
        // The leftover lies beside the target and not beside the link, so loading has to follow
        // the link before it looks for old temporary files.
        writeFile(folder / "elsewhere" / "real.save.tmp", "{\"bank");  // a killed run's
        c.make(folder, file);

        SaveFile save(folder);
        EXPECT_EQ(save.g_data, playedRecord());
        EXPECT_FALSE(fs::exists(folder / "elsewhere" / "real.save.tmp"));
        save.g_data["bankScore"] = 5;
        save.save_data();
        // Putting a plain file in the link's place would leave the target with the old record, so
        // both are checked: the link is still a link and the target has the new value.
        EXPECT_TRUE(fs::is_symlink(file));
        EXPECT_EQ(ordered_json::parse(readFile(target))["bankScore"], 5);
        EXPECT_EQ(filesInFolder(), (std::set<std::string>{"elsewhere", SaveFile::SAVE_FILE}));
        EXPECT_EQ(said(), "");
    }
}

TEST_F(HostileDiskTest, ALinkToAFileNotYetMadeIsAFirstRunThatMakesIt) {
    fs::create_directories(folder / "elsewhere");
    // The folder of the target exists but the file does not. A check that follows the link would
    // report nothing there, so this has to count as a first run, without a message, and the link
    // must not be replaced.
    fs::create_symlink("elsewhere/real.save", file);
    SaveFile save(folder);
    EXPECT_EQ(save.g_data, SaveFile::defaults());
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(ordered_json::parse(readFile(folder / "elsewhere" / "real.save")),
              SaveFile::defaults());
    EXPECT_EQ(said(), "");
}

// --- Things that are no file -----------------------------------------------------

TEST_F(HostileDiskTest, SomethingThatIsNoFileIsMovedAsideWithoutWaitingOnIt) {
    struct Case {
        const char* what;
        void (*make)(const fs::path& folder, const fs::path& file);
    };
    // Each of these would trap a plain read. Opening a pipe for reading waits until someone opens
    // it for writing, /dev/zero never comes to an end, and a link to itself cannot be resolved at
    // all.
    const Case cases[] = {
        {"a pipe",
         [](const fs::path&, const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }},
        {"a link to a pipe",
         [](const fs::path& folder, const fs::path& f) {
             ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0644), 0);
             fs::create_symlink("pipe", f);
         }},
        {"a link to a device",
         [](const fs::path&, const fs::path& f) { fs::create_symlink("/dev/zero", f); }},
        {"a link to itself", [](const fs::path&, const fs::path& f) { fs::create_symlink(f, f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        emptyFolder();
        said();
        c.make(folder, file);
        // This asks about the thing at the name itself without following a link. The same type
        // must turn up under the backup's name, so a link is moved as a link and what it points to
        // stays where it was.
        const auto before = fs::symlink_status(file).type();

        SaveFile save(folder);  // a hang here is the fault
        EXPECT_EQ(save.g_data, SaveFile::defaults());
        const std::string message = said();
        EXPECT_EQ(lines(message), 1) << message;
        EXPECT_NE(message.find("corrupt-1"), std::string::npos) << message;
        EXPECT_EQ(fs::symlink_status(folder / "quorrin_v1.save.corrupt-1").type(), before);
        // A fresh plain file has taken the place, and it already holds the defaults before
        // anything is saved.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
        EXPECT_EQ(fileRecord(), SaveFile::defaults());
    }
}

// --- Planted temporary files -----------------------------------------------------

TEST_F(HostileDiskTest, WhatIsPlantedUnderATemporaryNameIsRemovedAndNeverWrittenThrough) {
    struct Case {
        const char* what;
        const char* name;
        // Puts the thing at the temporary name. The second path is a file with content that must
        // survive, and it is used by the cases that link to it.
        void (*plant)(const fs::path& at, const fs::path& victim);
    };
    const Case cases[] = {
        {"a link to another file", "quorrin_v1.save.tmp",
         [](const fs::path& at, const fs::path& victim) { fs::create_symlink(victim, at); }},
        {"a link of the new naming", "quorrin_v1.save.tmp-AAAAAA",
         [](const fs::path& at, const fs::path& victim) { fs::create_symlink(victim, at); }},
        {"a link to nowhere", "quorrin_v1.save.tmp",
         [](const fs::path& at, const fs::path&) { fs::create_symlink("missing/file", at); }},
        {"an empty folder", "quorrin_v1.save.tmp",
         [](const fs::path& at, const fs::path&) { fs::create_directory(at); }},
        {"a file", "quorrin_v1.save.tmp-Zz09aB",
         [](const fs::path& at, const fs::path&) { writeFile(at, "{\"bank"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        emptyFolder();
        const fs::path victim = folder / "elsewhere" / "victim";
        fs::create_directories(victim.parent_path());
        writeFile(victim, "precious");
        writeFile(file, playedRecord().dump());
        c.plant(folder / c.name, victim);

        SaveFile save(folder);
        EXPECT_EQ(save.g_data, playedRecord());
        // The link itself is asked about, because a check that follows links would call a link to
        // nowhere absent even if it were still there.
        EXPECT_EQ(fs::symlink_status(folder / c.name).type(), fs::file_type::not_found);
        save.g_data["bankScore"] = 5;
        save.save_data();
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
        EXPECT_EQ(fileRecord()["bankScore"], 5);
        // If a temporary file had been opened through the planted link, the record would have
        // landed here.
        EXPECT_EQ(readFile(victim), "precious");
        EXPECT_EQ(filesInFolder(), (std::set<std::string>{"elsewhere", SaveFile::SAVE_FILE}));
        EXPECT_EQ(said(), "");
    }
}

TEST_F(HostileDiskTest, AFolderOfTheOldTemporaryNameNoLongerStopsTheSaves) {
    writeFile(file, playedRecord().dump());
    // A folder with something in it is not removed by a plain remove, so this name stays taken for
    // the whole run. The save must get by with another temporary name.
    fs::create_directories(folder / "quorrin_v1.save.tmp" / "inside");  // not empty: it stays
    SaveFile save(folder);
    save.g_data["bankScore"] = 6;
    save.save_data();
    EXPECT_EQ(fileRecord()["bankScore"], 6);
    EXPECT_TRUE(fs::is_directory(folder / "quorrin_v1.save.tmp" / "inside"));
    EXPECT_EQ(said(), "");
}

TEST_F(HostileDiskTest, TheFileKeepsItsModeAndANewOneIsThePlayersAlone) {
    {
        SaveFile first(folder);
        EXPECT_EQ(fs::status(file).permissions(), fs::perms(0600));
    }
    // The mode 0400 asks the most: a plain user could not open such a file for writing, yet the
    // new record has to arrive and the mode has to stay as it was.
    for (const auto mode : {fs::perms(0600), fs::perms(0640), fs::perms(0644), fs::perms(0400)}) {
        SCOPED_TRACE(static_cast<int>(mode));
        fs::permissions(file, mode);
        SaveFile save(folder);
        // The mode doubles as the value to save, for example 0640 is stored as 416. It differs
        // from round to round, so a save that did not reach the file would show up.
        save.g_data["bankScore"] = static_cast<int>(mode);
        save.save_data();
        EXPECT_EQ(fs::status(file).permissions(), mode);
        EXPECT_EQ(fileRecord()["bankScore"], static_cast<int>(mode));
    }
}

// --- A file the player may not read ------------------------------------------------

TEST_F(HostileDiskTest, AFileThePlayerMayNotReadIsLeftAsItIsAndNothingIsSavedOverIt) {
    struct Case {
        const char* what;
        int error;  // the failing open; 0: the file's mode taken away
    };
    // The two error numbers are fed in through the hook, so these cases also work for root, who is
    // not held back by the mode.
    std::vector<Case> cases = {{"EACCES", EACCES}, {"EPERM", EPERM}};
    // Root reads whatever the mode says.
    if (::geteuid() != 0) cases.push_back({"mode 000", 0});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        emptyFolder();
        said();
        const std::string original = playedRecord().dump();
        writeFile(file, original);
        // The mode is set outright because the message names it, and the default for new files
        // depends on the user's settings.
        fs::permissions(file, fs::perms(0644));
        if (c.error) {
            const int error = c.error;
            // Just the opening of the save itself fails. Other steps and other files get 0 and
            // work as usual, so nothing but the rule under test keeps the file from being
            // overwritten.
            file_io::setFault([this, error](file_io::Step step, const fs::path& f) {
                return step == file_io::Step::Open && f == file ? error : 0;
            });
        } else {
            fs::permissions(file, fs::perms::none);
        }
        {
            SaveFile save(folder);
            EXPECT_EQ(save.g_data, SaveFile::defaults());  // play goes on in memory
            const std::string message = said();
            EXPECT_EQ(lines(message), 1) << message;
            EXPECT_NE(message.find(file.string()), std::string::npos) << message;
            EXPECT_NE(message.find("may not be read"), std::string::npos) << message;
            // The message gives the mode that the file really has: 0644 when the error came from
            // the hook, and 0000 when the mode was taken away.
            EXPECT_NE(message.find(c.error ? "with mode 0644" : "with mode 0000"),
                      std::string::npos)
                << message;
            EXPECT_NE(message.find("chmod u+rw"), std::string::npos) << message;
            save.g_data["bankScore"] = 9;
            save.save_data();
            // The save is passed over in silence, since the player was told at the start.
            EXPECT_EQ(said(), "");
        }
        file_io::setFault({});
        // The mode comes back before the file is compared, because the test itself could not read
        // it with mode 000.
        fs::permissions(file, fs::perms(0644));
        EXPECT_EQ(readFile(file), original);
        // No backup and no temporary file either: the folder holds the save and nothing else.
        EXPECT_EQ(filesInFolder(), std::set<std::string>{SaveFile::SAVE_FILE});
        // Mended, the next start has the player's record.
        EXPECT_EQ(SaveFile(folder).g_data, playedRecord());
    }
}

}  // namespace
}  // namespace quorrin
