// The game in the desktop's language: English as written under C and English
// locales, each catalogue's words otherwise, with their placeholders kept.
#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>

#include "engine/platform/language.h"
#include "shell/language.h"
#include "tests/language/languages.h"
#include "tests/shell/game_harness.h"

namespace {

std::string po(const std::string& language) {
    return std::string(QUORRIN_PO_DIR) + "/" + language + ".po";
}

// Reads the catalogue anew on each call and gives an entry's first form. The result is empty when
// the text is missing or has no translation, so a caller should rule that out before comparing.
std::string translationOf(const std::string& language, const std::string& english) {
    for (const qt::CatalogueEntry& e : qt::readCatalogue(po(language)))
        if (e.english == english && !e.translations.empty()) return e.translations[0];
    return {};
}

// Reads the text off the built button, not from the catalogue, so the menu must be open already.
std::string menuText(qt::GameHarness& h) {
    return h.menu()->find<qe::ImageButton>("StartButton")->text();
}

TEST(Languages, EnglishStaysAsWrittenUnderTheCAndEnglishLocales) {
    for (const char* language : {"", "en", "en_GB"}) {
        SCOPED_TRACE(language);
        // Declared before the harness, so the language is set before any screen is built and
        // outlasts the harness, which is destroyed first.
        const qt::SpokenLanguage spoken(language);
        qt::GameHarness h;
        h.toMenu();
        EXPECT_EQ(menuText(h), "New Game");
        EXPECT_STREQ(qe::tr("Settings"), "Settings");
        EXPECT_EQ(qe::fill(qe::tr("Your Total Score:  {1}"), {"0"}), "Your Total Score:  0");
        h.startGame();
        EXPECT_EQ(h.game().find<qe::Label>("HUD/ButtonMenu/Caption")->text(), "MENU");
    }
}

TEST(Languages, EveryCatalogueGivesTheGameItsWords) {
    for (const std::string& language : qt::translatedLanguages()) {
        SCOPED_TRACE(language);
        const qt::SpokenLanguage spoken(language);
        qt::GameHarness h;
        h.toMenu();
        const std::string newGame = translationOf(language, "New Game");
        // An empty string here means the catalogue has no such entry; the test stops rather than
        // compare against nothing.
        ASSERT_FALSE(newGame.empty());
        EXPECT_EQ(menuText(h), newGame) << "a template's text, as the screen is built";
        EXPECT_EQ(std::string(qe::tr("UNLOCKED")), translationOf(language, "UNLOCKED"))
            << "a text of the code";
        h.startGame();
        EXPECT_EQ(h.game().find<qe::Label>("HUD/ButtonMenu/Caption")->text(),
                  translationOf(language, "MENU"))
            << "the menu button's word, out of its picture";
    }
}

// Collects the marks with their repeats but without their order: "{2}: {1}" matches "{1} of {2}",
// while a translation that drops {1} or uses it twice does not. Only {1} to {9} are recognised.
std::multiset<std::string> placeholders(const std::string& text) {
    static const std::regex mark("\\{[1-9]\\}");
    std::multiset<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), mark);
         it != std::sregex_iterator(); ++it)
        out.insert(it->str());
    return out;
}

TEST(Languages, TranslationsKeepEveryFigureTheCodePutsIn) {
    for (const std::string& language : qt::translatedLanguages()) {
        for (const qt::CatalogueEntry& e : qt::readCatalogue(po(language))) {
            // Each plural form is held to the marks of the English text, so a singular must keep
            // its {1} as well. An entry with no translations passes, as there is nothing to loop
            // over.
            for (const std::string& t : e.translations)
                EXPECT_EQ(placeholders(t), placeholders(e.english))
                    << language << ": \"" << e.english << "\" as \"" << t << "\"";
            // A text's line breaks are its layout: a translation keeps as many.
            for (const std::string& t : e.translations)
                EXPECT_EQ(std::count(t.begin(), t.end(), '\n'),
                          std::count(e.english.begin(), e.english.end(), '\n'))
                    << language << ": \"" << e.english << "\"";
        }
    }
}

// A count takes the form its language gives it: Russian has three.
TEST(Languages, ACountTakesItsLanguagesForm) {
    struct Case {
        const char* language;
        std::int64_t n;
        const char* shown;
    };
    // In Russian 21 takes the same form as 1, since it ends in 1 and is not 11, while 3 takes
    // another. French changes form between 1 and 2.
    for (const Case& c :
         {Case{"", 1, "You need 1 more point."}, Case{"", 30, "You need 30 more points."},
          Case{"ru", 1, "Не хватает ещё 1 очка."}, Case{"ru", 21, "Не хватает ещё 21 очка."},
          Case{"ru", 3, "Не хватает ещё 3 очков."}, Case{"fr", 1, "Il vous manque 1 point."},
          Case{"fr", 2, "Il vous manque 2 points."}}) {
        const qt::SpokenLanguage spoken(c.language);
        // The count goes in twice: as a number to choose the form, and as written text to fill
        // {1}.
        EXPECT_EQ(qe::fill(qe::trn("You need {1} more point.", "You need {1} more points.", c.n),
                           {qe::localNumber(c.n)}),
                  c.shown);
    }
}

}  // namespace

namespace {

// A locale of this system's own sources, made into `folder` (LOCPATH): false
// where the locale sources or localedef are not installed.
bool makeLocale(const std::filesystem::path& folder, const std::string& name,
                const std::string& source) {
    std::filesystem::create_directories(folder);
    // The quotes keep a folder with spaces in one piece. Output is discarded, as the exit status
    // alone tells whether the locale was made; a missing localedef gives a nonzero status too.
    const std::string command =
        "localedef -i " + source + " -f UTF-8 '" + (folder / name).string() + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// Where the layout leaves a figure's form open it is the locale's; the bank
// line's digits stay plain, and every number the game reads stays C's.
TEST(Languages, FiguresAreWrittenAsTheDesktopsLocaleWritesThem) {
    // The process id keeps test programs running side by side out of each other's locales.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("quorrin-locales-" + std::to_string(getpid()));
    // Both locales are needed: if either cannot be made, the whole test is skipped rather than
    // failed.
    if (!makeLocale(folder, "de_DE.UTF-8", "de_DE") || !makeLocale(folder, "fr_FR.UTF-8", "fr_FR"))
        GTEST_SKIP() << "no locale sources (package locales) to make de_DE and fr_FR from";
    struct Case {
        const char* lang;
        const char* cap;
        const char* bank;
    };
    for (const Case& c : {Case{"de_DE.UTF-8", "99.999", "Dein Punktestand:  99999"},
                          Case{"fr_FR.UTF-8", "99\u202f999", "Votre score total\u00a0:  99999"}}) {
        SCOPED_TRACE(c.lang);
        {
            const qt::SpokenLanguage restore("");  // English again at the end of the case
            setenv("LOCPATH", folder.c_str(), 1);
            // LC_ALL would override LANG, and LANGUAGE would go before it in the choice of
            // catalogue. With both unset, LANG alone decides.
            unsetenv("LC_ALL");
            unsetenv("LANGUAGE");
            setenv("LANG", c.lang, 1);
            // Must follow the changes to the environment, since the language is taken from there.
            quorrin::speakDesktopLanguage(QUORRIN_ASSET_DIR);
            EXPECT_EQ(qe::localNumber(99999), c.cap);
            // Two digits have nothing to group, so no separator may appear.
            EXPECT_EQ(qe::localNumber(12), "12");
            // The figure is passed as ready text, not through localNumber, so its digits stay
            // ungrouped even where the sentence is translated.
            EXPECT_EQ(qe::fill(qe::tr("Your Total Score:  {1}"), {"99999"}), c.bank);
            EXPECT_STREQ(localeconv()->decimal_point, ".") << "numbers are read as C writes them";
            // With a decimal comma in force, strtod would stop at the point and return 0.
            EXPECT_EQ(std::strtod("0.75", nullptr), 0.75);
            qt::GameHarness h;
            h.toMenu();
            h.key(qe::Key::Help);
            h.frame();
            const auto* bank = h.game().findDescendant("BankText");
            ASSERT_TRUE(bank);
            // Looks for the grouped figure anywhere in the text, so the translated words around it
            // may change freely. The cast is unchecked and relies on BankText being a label.
            EXPECT_NE(static_cast<const qe::Label*>(bank)->text().find(c.cap), std::string::npos)
                << static_cast<const qe::Label*>(bank)->text();
            // These are cleared before restore is destroyed at the end of the block, so the next
            // case starts without this one's locale folder.
            unsetenv("LOCPATH");
            unsetenv("LANG");
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

}  // namespace
