// Every test program starts here: headless video and audio, and a private data
// folder, so that no test touches the player's own save or needs a display.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    std::string base =
        (std::filesystem::temp_directory_path() / ("quorrin-test-" + std::to_string(getpid())))
            .string();
    std::filesystem::create_directories(base);
    setenv("XDG_DATA_HOME", base.c_str(), 1);
    testing::InitGoogleTest(&argc, argv);
    int rc = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(base, ec);
    return rc;
}
