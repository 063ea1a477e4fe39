// The game in the desktop's language: English as written under C and English
// locales, each catalogue's words otherwise, with their placeholders kept.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/platform/language.h"
#include "tests/language/languages.h"
#include "tests/shell/game_harness.h"

namespace {

std::string po(const std::string& language) {
    return std::string(QUORRIN_PO_DIR) + "/" + language + ".po";
}

std::string translationOf(const std::string& language, const std::string& english) {
    for (const qt::CatalogueEntry& e : qt::readCatalogue(po(language)))
        if (e.english == english && !e.translations.empty()) return e.translations[0];
    return {};
}

std::string menuText(qt::GameHarness& h) {
    return h.menu()->find<qe::ImageButton>("StartButton")->text();
}

TEST(Languages, EnglishStaysAsWrittenUnderTheCAndEnglishLocales) {
    for (const char* language : {"", "en", "en_GB"}) {
        SCOPED_TRACE(language);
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
    for (const Case& c :
         {Case{"", 1, "You need 1 more point."}, Case{"", 30, "You need 30 more points."},
          Case{"ru", 1, "Не хватает ещё 1 очка."}, Case{"ru", 21, "Не хватает ещё 21 очка."},
          Case{"ru", 3, "Не хватает ещё 3 очков."}, Case{"fr", 1, "Il vous manque 1 point."},
          Case{"fr", 2, "Il vous manque 2 points."}}) {
        const qt::SpokenLanguage spoken(c.language);
        EXPECT_EQ(qe::fill(qe::trn("You need {1} more point.", "You need {1} more points.", c.n),
                           {qe::localNumber(c.n)}),
                  c.shown);
    }
}

}  // namespace
