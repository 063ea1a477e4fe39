#pragma once
// A fresh data folder of its own for each test of a file kept in it, with
// what the code said on stderr captured and read back piece by piece, and a
// disk that works again after each test.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "persistence/file_io.h"

namespace quorrin::testing_files {

inline void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DataFolderTest : public testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        const char* base = std::getenv("XDG_DATA_HOME");
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::path(base ? base : fs::temp_directory_path().c_str()) / "file-tests" /
                 (std::string(info->test_suite_name()) + "." + info->name());
        emptyFolder();
        testing::internal::CaptureStderr();
    }
    void TearDown() override {
        file_io::setFault({});  // the disk mended for the next test
        testing::internal::GetCapturedStderr();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    void emptyFolder() {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    // What was said on stderr since the last call.
    std::string said() {
        std::string text = testing::internal::GetCapturedStderr();
        testing::internal::CaptureStderr();
        return text;
    }
    std::set<std::string> filesInFolder() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }

    std::filesystem::path folder;
};

}  // namespace quorrin::testing_files
