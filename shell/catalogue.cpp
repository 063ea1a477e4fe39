#include "shell/catalogue.h"

namespace quorrin {

ScreenCatalogue ScreenCatalogue::load(const std::filesystem::path& screensDir) {
    auto read = [&](const char* file) { return qe::Template::load(screensDir / file); };
    ScreenCatalogue c;
    c.titleSplash = read("title.json");
    c.boardSplash = read("board_splash.json");
    c.mainMenu = read("main_menu.json");
    c.winSplash = read("win_screen.json");
    c.creditsSplash = read("credits1.json");
    c.creditsSplash2 = read("credits2.json");
    c.creditsSplash3 = read("credits3.json");
    return c;
}

}  // namespace quorrin
