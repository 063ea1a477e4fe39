// Fuzz target: any bytes as a screen template file, read the way the game
// reads its templates. Loading either works or fails with a TemplateError
// naming the file; nothing else may escape, crash or hang.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/app/offscreen.h"
#include "engine/scene/template.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

fs::path folder;
fs::path file;
std::unique_ptr<qe::Offscreen> engine;

// Pictures and sounds are named by path; a path out of the folder could name
// a device (/dev/zero) that reading never finishes. Those are the files'
// business, not the template's: such inputs are skipped.
bool namesAPath(const json& j) {
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        return s.find('/') != std::string::npos || s.find("..") != std::string::npos;
    }
    if (j.is_structured()) {
        for (const auto& e : j) {
            if (namesAPath(e)) return true;
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    folder = base / ("quorrin-template-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(folder / "assets");
    file = folder / "screen.json";
    // The engine a template is built in; no art in its asset folder.
    engine = std::make_unique<qe::Offscreen>(folder / "assets");
    std::atexit([] {
        engine.reset();
        std::error_code ec;
        fs::remove_all(folder, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const json parsed = json::parse(data, data + size, nullptr, false, true);
    if (!parsed.is_discarded() && namesAPath(parsed)) return 0;
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    try {
        auto screen = qe::Template::load(file);
        auto node = screen->instantiate();
    } catch (const qe::TemplateError& e) {
        if (std::string(e.what()).find(file.string()) == std::string::npos) {
            std::fprintf(stderr, "template fuzz: the error does not name the file: %s\n", e.what());
            std::abort();
        }
    }
    return 0;
}
