// Fuzz target: any bytes as the content of the save file, loaded the way the
// game loads it. Whatever the file held, the record that comes out is sound
// and what the file holds afterwards.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "persistence/record.h"
#include "persistence/save_file.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

fs::path folder;

void require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "save fuzz: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Saving flushes to the disk; in memory that costs nothing.
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    folder = base / ("quorrin-save-fuzz-" + std::to_string(::getpid()));
    // What the game says of each damaged file would drown the fuzzer's own output.
    std::cerr.rdbuf(nullptr);
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(folder, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder);
    const fs::path file = folder / quorrin::SaveFile::SAVE_FILE;
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    quorrin::SaveFile save(folder);
    const auto checked = quorrin::record::check(save.g_data);
    require(checked.repaired.empty() && checked.dropped.empty(), "the loaded record is not sound");
    require(checked.record == save.g_data, "the loaded record is not in its order");

    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    const ordered_json stored = ordered_json::parse(text, nullptr, false);
    require(!stored.is_discarded() && stored == save.g_data, "the file does not hold the record");
    return 0;
}
