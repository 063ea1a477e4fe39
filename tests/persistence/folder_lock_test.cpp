// One game at a time on a data folder: the lock is the first game's while it
// lives, and nothing of it is left when that game ends, however it ends.
#include "persistence/folder_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "persistence/save_file.h"
#include "tests/persistence/data_folder.h"

extern char** environ;

namespace quorrin {
namespace {

class FolderLockTest : public testing_files::DataFolderTest {};

TEST_F(FolderLockTest, TheSecondGameIsRefusedAndTheFirstKeepsItsProgress) {
    auto first = std::make_unique<FolderLock>(folder);
    ASSERT_FALSE(first->taken());
    SaveFile save(folder);
    save.g_data["bankScore"] = 1795;
    save.save_data();
    const std::string written = testing_files::readFile(folder / SaveFile::SAVE_FILE);

    // The second game stops before it loads anything, so it writes nothing.
    const FolderLock second(folder);
    EXPECT_TRUE(second.taken());
    const std::string message = second.takenMessage();
    EXPECT_NE(message.find("another Quorrin is using the data folder " + folder.string()),
              std::string::npos)
        << message;
    EXPECT_EQ(message.find('\n'), std::string::npos);
    EXPECT_EQ(testing_files::readFile(folder / SaveFile::SAVE_FILE), written);

    first.reset();
    EXPECT_FALSE(FolderLock(folder).taken());  // once the first has ended
    EXPECT_EQ(said(), "");
}

TEST_F(FolderLockTest, ALockLeftByAKilledGameIsNoObstacle) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const FolderLock held(folder);
        const char c = held.taken() ? 'n' : 'y';
        [[maybe_unused]] auto n = ::write(ready[1], &c, 1);
        for (;;) ::pause();
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_EQ(c, 'y');
    EXPECT_TRUE(FolderLock(folder).taken());
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    EXPECT_TRUE(std::filesystem::exists(folder / FolderLock::LOCK_FILE));
    EXPECT_FALSE(FolderLock(folder).taken());
}

TEST_F(FolderLockTest, AProgramTheGameStartsDoesNotHoldTheFolder) {
    // As a browser opened for a link outlives the game.
    auto game = std::make_unique<FolderLock>(folder);
    pid_t browser = 0;
    char sleep[] = "sleep";
    char seconds[] = "30";
    char* argv[] = {sleep, seconds, nullptr};
    ASSERT_EQ(::posix_spawnp(&browser, "sleep", nullptr, nullptr, argv, environ), 0);
    game.reset();
    EXPECT_FALSE(FolderLock(folder).taken());
    ::kill(browser, SIGKILL);
    ::waitpid(browser, nullptr, 0);
}

TEST_F(FolderLockTest, NoDataFolderNeedsNoLock) {
    EXPECT_FALSE(FolderLock(std::filesystem::path()).taken());
    EXPECT_EQ(said(), "");
}

}  // namespace
}  // namespace quorrin
