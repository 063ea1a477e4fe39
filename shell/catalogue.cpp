/*
 * Reads the shell's templates in one pass and hands over, with each screen's template, a check
 * that constructs that screen from it. The two column templates are read without a check of their
 * own and are used through the screens that take them. The result is a plain value whose pointers
 * the screens are later built from.
 */
#include "shell/catalogue.h"

#include "shell/board_splash.h"
#include "shell/credits.h"
#include "shell/how_to_play.h"
#include "shell/main_menu.h"
#include "shell/records_screen.h"
#include "shell/title_splash.h"
#include "shell/win_screen.h"

namespace quorrin {

ScreenCatalogue ScreenCatalogue::read(qe::ScreenTemplates& templates, Shell& shell) {
    ScreenCatalogue c;
    c.titleSplash = templates.read("title.json", [](const qe::Template& t) { TitleSplash s(t); });
    c.boardSplash =
        templates.read("board_splash.json", [](const qe::Template& t) { BoardSplash s(t); });
    // The check holds the shell by reference, so the shell must still exist when it runs.
    c.mainMenu =
        templates.read("main_menu.json", [&shell](const qe::Template& t) { MainMenu s(t, shell); });
    c.winSplash = templates.read("win_screen.json",
                                 [&shell](const qe::Template& t) { WinScreenSplash s(t, shell); });
    c.creditsSplash = templates.read(
        "credits1.json", [&shell](const qe::Template& t) { CreditsSplash s(t, shell); });
    c.creditsSplash2 = templates.read(
        "credits2.json", [&shell](const qe::Template& t) { CreditsSplash2 s(t, shell); });
    c.creditsSplash3 = templates.read(
        "credits3.json", [&shell](const qe::Template& t) { CreditsSplash3 s(t, shell); });
    // The parts are read before the screens that instance them are checked.
    c.recordsColumn = templates.read("records_column.json");
    // The column pointer is copied at this point, so recordsColumn must already be set; the copy
    // also keeps the check independent of the local c.
    c.recordsSplash =
        templates.read("records.json", [&shell, column = c.recordsColumn](const qe::Template& t) {
            RecordsSplash s(t, *column, shell);
        });
    c.howToPlayColumn = templates.read("how_to_play_column.json");
    c.howToPlaySplash = templates.read("how_to_play.json",
                                       [&shell, column = c.howToPlayColumn](const qe::Template& t) {
                                           HowToPlaySplash s(t, *column, shell);
                                       });
    return c;
}

}  // namespace quorrin
