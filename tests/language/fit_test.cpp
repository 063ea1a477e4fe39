// Every text fits its box on every screen in every language: no label or
// button text is wider than its node, and a text that wraps runs no lower
// than its node's foot. The screens are walked as a player meets them, with
// figures that run long (a full bank, records of every kind), and every
// screen template is built on its own too.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>

#include "engine/scene/text_extent.h"
#include "tests/language/languages.h"
#include "tests/shell/game_harness.h"

namespace {

// Rounding of a glyph's edge, not a text that spills.
constexpr float kSlack = 0.5f;

void overflowsUnder(const qe::Node& node, std::ostringstream& out) {
    const qe::TextStyle* style = nullptr;
    const std::string* text = qe::shownText(node, &style);
    if (text && !text->empty() && style->face != "emoji") {
        const qe::Vec2 box = node.size();
        // As it is drawn: smaller, where its own size does not fit.
        const qe::TextStyle drawn = qe::fittedStyle(*text, *style, box);
        const qe::Vec2 ext = qe::textExtent(*text, drawn, box.x);
        if (ext.x > box.x + kSlack || (drawn.wrap && ext.y > box.y + kSlack))
            out << "\n  " << node.path() << ": \"" << *text << "\" is " << ext.x << " x " << ext.y
                << " in a box of " << box.x << " x " << box.y;
    }
    for (const auto& child : node.children()) overflowsUnder(*child, out);
}

std::string overflows(const qe::Node& root) {
    std::ostringstream out;
    overflowsUnder(root, out);
    return out.str();
}

#define EXPECT_FITS(h, where) \
    EXPECT_TRUE(overflows((h).root()).empty()) << (where) << overflows((h).root())

qt::Record longRecords() {
    return nlohmann::ordered_json::parse(R"({
        "hard":   {"gamesWon": 1234, "bestTime": 3599, "fewestMoves": 288, "bestAward": 1820},
        "medium": {"gamesWon": 999,  "bestTime": 65,   "fewestMoves": 38,  "bestAward": 1405},
        "easy":   {"gamesWon": 0,    "bestTime": null, "fewestMoves": null, "bestAward": null}
    })");
}

void escape(qt::GameHarness& h) {
    h.key(qe::Key::Escape);
    h.frame();
}

void walkMenuScreens(qt::GameHarness& h, const std::string& language) {
    h.toMenu();
    EXPECT_FITS(h, language + ": the menu");
    EXPECT_TRUE(h.screenshot("language-" + language + "-menu"));

    ASSERT_TRUE(h.press("SettingsButton", h.menu()));
    h.frame();
    EXPECT_FITS(h, language + ": the settings");
    EXPECT_TRUE(h.screenshot("language-" + language + "-settings"));
    for (const char* button : {"ButtonDif", "ButtonDif", "ButtonSound"}) {
        ASSERT_TRUE(h.press(button, h.screen("MainMenu/SettingsSplash")));
        h.frame();
        EXPECT_FITS(h, language + ": the settings after " + button);
    }
    for (const char* button : {"ButtonLay", "ButtonCf", "ButtonCb", "ButtonDel"}) {
        ASSERT_TRUE(h.press(button, h.screen("MainMenu/SettingsSplash")));
        h.frame();
        h.advance(3);
        EXPECT_FITS(h, language + ": the settings' " + button);
        escape(h);
    }
    escape(h);

    ASSERT_TRUE(h.press("CreditsButton", h.menu()));
    h.frame();
    EXPECT_FITS(h, language + ": the credits, page 1");
    for (int page = 2; page <= 3; ++page) {
        qe::Node* now = h.screen(page == 2 ? "MainMenu/CreditsSplash"
                                           : "MainMenu/CreditsSplash/CreditsSplash2");
        ASSERT_TRUE(now) << page;
        ASSERT_TRUE(h.press("NextButton", now));
        h.frame();
        h.advance(1);
        EXPECT_FITS(h, language + ": the credits, page " + std::to_string(page));
    }
    ASSERT_TRUE(
        h.press("CloseButton", h.screen("MainMenu/CreditsSplash/CreditsSplash2/CreditsSplash3")));
    h.frame();

    ASSERT_TRUE(h.press("RecordsButton", h.menu()));
    h.frame();
    EXPECT_FITS(h, language + ": the records");
    EXPECT_TRUE(h.screenshot("language-" + language + "-records"));
    escape(h);

    h.key(qe::Key::Help);
    h.frame();
    EXPECT_FITS(h, language + ": how to play");
    EXPECT_TRUE(h.screenshot("language-" + language + "-how-to-play"));
    escape(h);

    ASSERT_TRUE(h.press("GalleryButton", h.menu()));
    h.frame();
    EXPECT_FITS(h, language + ": the gallery");
    ASSERT_TRUE(h.press("ButtonGal4", h.screen("MainMenu/GallerySplash")));
    h.frame();
    EXPECT_FITS(h, language + ": a gallery page");
    EXPECT_TRUE(h.screenshot("language-" + language + "-gallery-page"));
    ASSERT_TRUE(h.press("Lock8b", h.game().findDescendant("GalleryPg4Splash")))
        << "a picture dearer than the bank";
    h.frame();
    h.advance(0.5);
    EXPECT_FITS(h, language + ": the refusal");
    EXPECT_TRUE(h.screenshot("language-" + language + "-refusal"));
}

// English, then each translation, spoken in turn: `body` gets its name.
void inEveryLanguage(const std::function<void(const std::string& name)>& body) {
    std::vector<std::string> languages = qt::translatedLanguages();
    languages.insert(languages.begin(), "");
    for (const std::string& language : languages) {
        const std::string name = language.empty() ? "en" : language;
        SCOPED_TRACE(name);
        const qt::SpokenLanguage spoken(language);
        body(name);
    }
}

TEST(TextsFit, OnEveryScreenInEveryLanguage) {
    inEveryLanguage([](const std::string& name) {
        {
            qt::GameHarness h(qt::Record{{"bankScore", 2999}}, {}, longRecords());
            walkMenuScreens(h, name);
        }
        for (int layout = 1; layout <= 4; ++layout) {
            qt::GameHarness h(qt::Record{{"layout", layout}, {"difficulty", 3}}, {}, longRecords());
            h.startGame();
            h.advance(2);
            EXPECT_FITS(h, name + ": the board, layout " + std::to_string(layout));
            if (layout != 1) continue;
            escape(h);
            EXPECT_FITS(h, name + ": the pause menu");
            escape(h);
            h.winGame();
            h.advance(12);
            EXPECT_FITS(h, name + ": the win screen with its records");
            EXPECT_TRUE(h.screenshot("language-" + name + "-win"));
        }
    });
}

// Each template on its own, under the canvas: the texts a walk may not reach
// (a popup's later state, a variant) are checked too.
TEST(TextsFit, InEveryScreenTemplateInEveryLanguage) {
    inEveryLanguage([](const std::string&) {
        qt::GameHarness h;
        for (const auto& file : std::filesystem::directory_iterator(QUORRIN_SCREENS_SOURCE_DIR)) {
            if (file.path().extension() != ".json") continue;
            const auto tmpl = qe::Template::load(file.path());
            qe::Node* built = h.root().addChild(tmpl->instantiate());
            const std::string spilled = overflows(*built);
            EXPECT_TRUE(spilled.empty()) << file.path().filename() << spilled;
            built->queueFree();
            h.frame();
        }
    });
}

}  // namespace
