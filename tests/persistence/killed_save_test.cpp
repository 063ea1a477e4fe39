// A run killed while it saves: whatever the moment, the file afterwards is a
// whole record, the one before the interrupted save or the one it wrote.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "persistence/record.h"
#include "persistence/save_file.h"
#include "tests/persistence/data_folder.h"

namespace quorrin {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

// The record of the n-th save: every entry follows from n, so a file mixing
// two saves cannot pass for either. The 0th is the defaults.
ordered_json recordFor(std::int64_t n) {
    ordered_json r = SaveFile::defaults();
    r["bankScore"] = n;
    r["layout"] = 1 + n % 4;
    r["difficulty"] = 1 + (n + 1) % 3;
    r["soundEnabled"] = n % 2 == 0;
    for (int i = 0; i < 9; ++i) r["g1"][i] = ((n >> i) & 1) != 0;
    for (int i = 0; i < 7; ++i) r["g4"][i] = ((n >> (i + 9)) & 1) != 0;
    return r;
}

// The child: from the record it finds, saves the next ones until it is killed.
[[noreturn]] void saveForever(const fs::path& folder) {
    SaveFile save(folder);
    std::int64_t n = save.getInt("bankScore");
    for (;;) {
        n = (n + 1) % 65536;
        save.g_data = recordFor(n);
        save.save_data();
    }
}

class KilledSaveTest : public testing_files::DataFolderTest {};

TEST_F(KilledSaveTest, TheFileHoldsTheOldRecordOrTheNewOneNeverATornOne) {
    const fs::path file = folder / SaveFile::SAVE_FILE;
    std::mt19937 rng(20261230);
    std::uniform_int_distribution<int> micros(100, 4000);
    std::int64_t last = 0;
    for (int kill = 0; kill < 40; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) saveForever(folder);
        std::this_thread::sleep_for(std::chrono::microseconds(micros(rng)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

        // Killed before its first save, the child may have left no file yet.
        if (!fs::exists(file)) {
            ASSERT_EQ(last, 0);
            continue;
        }
        const ordered_json stored =
            ordered_json::parse(testing_files::readFile(file), nullptr, false);
        ASSERT_FALSE(stored.is_discarded()) << testing_files::readFile(file);
        ASSERT_TRUE(stored.contains("bankScore") && stored["bankScore"].is_number_integer());
        const std::int64_t n = stored["bankScore"].get<std::int64_t>();
        EXPECT_EQ(stored, recordFor(n));
        last = n;
    }
    // And the next start finds a sound record and cleans up after the last kill.
    SaveFile save(folder);
    EXPECT_EQ(save.g_data, recordFor(last));
    EXPECT_EQ(filesInFolder(), std::set<std::string>{SaveFile::SAVE_FILE});
    EXPECT_EQ(said(), "");
}

}  // namespace
}  // namespace quorrin
