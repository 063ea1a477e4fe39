// The credits: three pages forward only, page 3 closes all three, the links
// open their pages through the platform's opener.
#include "shell/credits.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/platform/platform.h"
#include "tests/shell/game_harness.h"

namespace {

using quorrin::Palette;

// GoogleTest builds a new fixture for each test, so each one boots its own game and begins with
// page 1 already open over the menu. The page accessors search the tree again at each call and
// give null once a page is gone, which is how the tests tell open from closed.
class Credits : public ::testing::Test {
protected:
    Credits() {
        h.toMenu();
        // EXPECT and not ASSERT, because a fatal assertion returns from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(h.press("CreditsButton", h.menu()));
    }
    qe::Node* page1() { return h.screen("MainMenu/CreditsSplash"); }
    qe::Node* page2() { return h.screen("MainMenu/CreditsSplash/CreditsSplash2"); }
    // Each page is looked up as a child of the one before it, so page 3 can only be found while
    // pages 1 and 2 are still in the tree.
    qe::Node* page3() { return h.screen("MainMenu/CreditsSplash/CreditsSplash2/CreditsSplash3"); }
    qt::GameHarness h;
};

TEST_F(Credits, StepForwardAndClosingFromPageThreeRemovesAllThree) {
    ASSERT_TRUE(page1());
    EXPECT_TRUE(h.tree().paused());
    EXPECT_EQ(page1()->find<qe::ColorRect>("Background")->color(), Palette::boardColor);
    ASSERT_TRUE(h.press("NextButton", page1()));
    ASSERT_TRUE(page2());
    EXPECT_EQ(page2()->find<qe::ColorRect>("Background")->color(), Palette::boardColor);
    ASSERT_TRUE(h.press("NextButton", page2()));
    ASSERT_TRUE(page3());
    EXPECT_EQ(page3()->find<qe::ColorRect>("Background")->color(), Palette::boardColor);
    EXPECT_TRUE(h.tree().paused());

    ASSERT_TRUE(h.press("CloseButton", page3()));
    // This one check covers all three pages, since the paths of pages 2 and 3 run through page 1.
    EXPECT_FALSE(page1());
    ASSERT_TRUE(h.menu());
    EXPECT_TRUE(h.tree().paused());
    // Closing hands the focus back to the button that opened the credits, while the game stays
    // paused under the menu.
    EXPECT_EQ(h.tree().focused(), &h.menu()->creditsButton());

    // The next opening starts again at page 1, as the template draws it.
    ASSERT_TRUE(h.press("CreditsButton", h.menu()));
    ASSERT_TRUE(page1());
    EXPECT_FALSE(page2());
}

TEST_F(Credits, PagesOneAndTwoHaveNoWayBack) {
    // Escape must do nothing here: were it to close the page, the lookup below would find null.
    h.key(qe::Key::Escape);
    ASSERT_TRUE(page1());
    ASSERT_TRUE(h.press("NextButton", page1()));
    h.key(qe::Key::Escape);
    ASSERT_TRUE(page2());
    ASSERT_TRUE(h.press("NextButton", page2()));
    // On page 3 Escape is its close button.
    h.key(qe::Key::Escape);
    EXPECT_FALSE(page1());
    EXPECT_TRUE(h.menu());
}

TEST_F(Credits, EveryOpeningBuildsAFreshCopy) {
    // This pointer belongs to the first copy only. After the close it must not be used again, so
    // the later checks go through page1().
    qe::Node* first = page1();
    ASSERT_TRUE(h.hover("SdlLink", first));
    EXPECT_EQ(first->find("SdlLinkPlate")->modulate(), Palette::btnColorHover);
    // The hover tint and the changed heading mark this copy. Either of them showing after the
    // reopening would mean that the nodes were reused.
    first->find<qe::Label>("Heading")->setText("changed");
    ASSERT_TRUE(h.press("NextButton", first));
    ASSERT_TRUE(h.press("NextButton", page2()));
    ASSERT_TRUE(h.press("CloseButton", page3()));
    ASSERT_TRUE(h.press("CreditsButton", h.menu()));
    EXPECT_EQ(page1()->find<qe::Label>("Heading")->text(), "Credits");
    EXPECT_EQ(page1()->find("SdlLinkPlate")->modulate(), Palette::btnColorStandard);
}

// Templates may be plugged into the catalogue after start-up; an open menu
// opens whatever the catalogue holds at the press, and keeps no hold on the
// template it replaced.
TEST_F(Credits, TheMenuOpensTheTemplateTheCatalogueHoldsNow) {
    ASSERT_TRUE(h.press("NextButton", page1()));
    ASSERT_TRUE(h.press("NextButton", page2()));
    ASSERT_TRUE(h.press("CloseButton", page3()));
    h.frame();
    const auto source = std::filesystem::path(QUORRIN_ASSET_DIR) / "screens" / "credits1.json";
    std::ifstream in(source);
    std::string text(std::istreambuf_iterator<char>(in), {});
    const std::string heading = "\"text\": \"Credits\"";
    const size_t at = text.find(heading);
    // Without a match, replace() would throw on npos. The assertion reports a reworded template as
    // a plain failure instead.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, heading.size(), "\"text\": \"Thanks\"");
    const auto copy = h.dataDir() / "credits1.json";
    // The temporary stream is closed at the end of this statement, so the whole text is on disk
    // before the template is loaded from it.
    std::ofstream(copy) << text;
    // The menu is already open at this point, so the new heading can only appear if the press
    // reads the catalogue afresh.
    h.shell().catalogue().creditsSplash = qe::Template::load(copy);

    ASSERT_TRUE(h.press("CreditsButton", h.menu()));
    ASSERT_TRUE(page1());
    EXPECT_EQ(page1()->find<qe::Label>("Heading")->text(), "Thanks");
}

TEST_F(Credits, LinksTintTheirIconAndPlateButNeverThemselves) {
    for (const auto& link : quorrin::kCreditLinks) {
        const std::string name(link.button);
        ASSERT_TRUE(h.hover(name, page1()));
        EXPECT_EQ(page1()->find(name + "Icon")->modulate(), Palette::btnColorHover) << name;
        EXPECT_EQ(page1()->find(name + "Plate")->modulate(), Palette::btnColorHover) << name;
        EXPECT_EQ(page1()->find(name)->modulate(), Palette::btnColorStandard) << name;
    }
    // With the pointer moved off the links, the tint has to go back to the standard colour.
    h.moveTo({5, 5});
    EXPECT_EQ(page1()->find("EmojiLinkIcon")->modulate(), Palette::btnColorStandard);
}

// The opener is replaced by a script that notes each address it is given.
class CreditLinks : public Credits {
protected:
    // The base constructor has already booted the game, so the data folder exists by the time the
    // script is written into it.
    CreditLinks() {
        log = h.dataDir() / "opened.txt";
        script = h.dataDir() / "opener.sh";
        // Each run appends one line, so several presses add up in the log instead of overwriting
        // each other. The quotes keep an address or a path with spaces in one piece.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << log.string() << "'\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        // The opener is set through a free function and not through the harness, so it outlives
        // this fixture. The destructor puts the saved one back for the tests that follow.
        saved = qe::urlOpener();
        qe::setUrlOpener(script.string());
    }
    ~CreditLinks() override { qe::setUrlOpener(saved); }
    // The opener runs detached: wait (in real time) for `lines` addresses.
    std::vector<std::string> opened(size_t lines) {
        std::vector<std::string> out;
        // At most 500 rounds of 10 ms, about five seconds. On a timeout the short list is
        // returned, so the caller's comparison fails and shows what did arrive.
        for (int i = 0; i < 500; ++i) {
            out.clear();
            // The log is read from its start in each round, hence the clear() above. Until the
            // first opener has run there is no file, which reads as no lines.
            std::ifstream in(log);
            for (std::string s; std::getline(in, s);) out.push_back(s);
            if (out.size() >= lines) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return out;
    }
    std::filesystem::path log, script;
    std::string saved;
};

TEST_F(CreditLinks, EachPressOpensItsAddressAndThePageStays) {
    ASSERT_TRUE(h.press("SdlLink", page1()));
    ASSERT_TRUE(h.press("FontsLink", page1()));
    ASSERT_TRUE(h.press("EmojiLink", page1()));
    // The second press of the same link must open its address again, so four presses give four
    // lines with one address twice.
    ASSERT_TRUE(h.press("EmojiLink", page1()));
    auto urls = opened(4);
    std::sort(urls.begin(), urls.end());  // detached openers may finish in any order
    EXPECT_EQ(urls,
              (std::vector<std::string>{
                  "https://dejavu-fonts.github.io/", "https://github.com/googlefonts/noto-emoji",
                  "https://github.com/googlefonts/noto-emoji", "https://www.libsdl.org/"}));
    EXPECT_TRUE(page1());
    EXPECT_FALSE(page2());
}

TEST_F(Credits, ALinkThatCannotOpenChangesNothing) {
    const std::string saved = qe::urlOpener();
    qe::setUrlOpener("/nonexistent/opener");
    ASSERT_TRUE(h.press("SdlLink", page1()));
    qe::setUrlOpener(saved);
    EXPECT_TRUE(page1());
    // Beyond staying open, the page must still react: the failed opening may not block its other
    // buttons.
    ASSERT_TRUE(h.press("NextButton", page1()));
    EXPECT_TRUE(page2());
}

}  // namespace
