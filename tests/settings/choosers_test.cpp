// The layout, card face and card back choosers: each option stores its code
// and saves with the card sound; the layout moves the board at once, faces
// and backs wait for the next deal.
#include <gtest/gtest.h>

#include <set>

#include "engine/scene/services.h"
#include "tests/settings/settings_steps.h"

namespace {

using quorrin::Palette;

struct OptionCase {
    const char* opener;  // the settings screen's button
    const char* screen;
    const char* first;
    const char* second;
    const char* key;
    int code;
};

std::string caseName(const OptionCase& c) {
    return std::string(c.second);
}

const OptionCase kOptions[] = {
    {"ButtonLay", "SettingsLaySplash", "ButtonLayLeft1", "ButtonLayLeft2", "layout", 3},
    {"ButtonLay2", "SettingsLaySplash", "ButtonLayBottom1", "ButtonLayBottom2", "layout", 1},
    {"ButtonLay", "SettingsLaySplash", "ButtonLayRight1", "ButtonLayRight2", "layout", 2},
    {"ButtonLay2", "SettingsLaySplash", "ButtonLayMin1", "ButtonLayMin2", "layout", 4},
    {"ButtonCf", "SettingsCfSplash", "ButtonCfClassic1", "ButtonCfClassic2", "cardFaceChoice", 1},
    {"ButtonCf2", "SettingsCfSplash", "ButtonCfFurry1", "ButtonCfFurry2", "cardFaceChoice", 2},
    {"ButtonCf", "SettingsCfSplash", "ButtonCfFruits1", "ButtonCfFruits2", "cardFaceChoice", 3},
    {"ButtonCf2", "SettingsCfSplash", "ButtonAnim", "ButtonAnim2", "cardFaceChoice", 4},
    {"ButtonCb", "SettingsCbSplash", "ButtonCbRed1", "ButtonCbRed2", "cardBackChoice", 1},
    {"ButtonCb2", "SettingsCbSplash", "ButtonCbBlue1", "ButtonCbBlue2", "cardBackChoice", 2},
    {"ButtonCb", "SettingsCbSplash", "ButtonCbLogo1", "ButtonCbLogo2", "cardBackChoice", 3},
    {"ButtonCb2", "SettingsCbSplash", "ButtonCbToys1", "ButtonCbToys2", "cardBackChoice", 4},
    {"ButtonCb", "SettingsCbSplash", "ButtonCbFruits1", "ButtonCbFruits2", "cardBackChoice", 6},
};

class Option : public ::testing::TestWithParam<OptionCase> {};

TEST_P(Option, BothButtonsStoreTheCodeSaveAndPlayTheCardSound) {
    const OptionCase& c = GetParam();
    for (bool soundOn : {true, false}) {
        SCOPED_TRACE(soundOn ? "sound on" : "sound off");
        // Every option starts from a code other than its own, except the default ones.
        qt::GameHarness h(qt::Record{{"soundEnabled", soundOn}});
        h.toMenu();
        ASSERT_TRUE(qt::openSettings(h));
        qe::Node* screen = qt::openFromSettings(h, c.opener, c.screen);
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->parent(), &h.game()) << "opened under Game, over the menu";
        EXPECT_EQ(screen->find<qe::ColorRect>("Background")->color(), Palette::boardColor);
        EXPECT_TRUE(h.tree().paused());
        for (const char* button : {c.first, c.second, c.second}) {
            SCOPED_TRACE(button);
            const int starts = h.starts("CardSound3");
            h.record()[c.key] = 5;  // no option stores 5; the press must write its own code
            ASSERT_TRUE(h.press(button, screen));
            EXPECT_EQ(h.record()[c.key], c.code);
            EXPECT_EQ(h.fileRecord()[c.key], c.code);
            EXPECT_EQ(h.starts("CardSound3"), starts + 1);
            EXPECT_FLOAT_EQ(qt::levelOf(h, "CardSound3"), soundOn ? 0.f : qt::kMuted);
        }
        // The pointer on either button tints the first only.
        ASSERT_TRUE(h.hover(c.second, screen));
        EXPECT_EQ(screen->find(c.first)->modulate(), Palette::btnColorHover);
        EXPECT_EQ(screen->find(c.second)->modulate(), Palette::btnColorStandard);
        ASSERT_TRUE(h.hover("BackButton", screen));
        EXPECT_EQ(screen->find(c.first)->modulate(), Palette::btnColorStandard);
        ASSERT_TRUE(h.press("BackButton", screen));
        h.frame();
        EXPECT_FALSE(h.screen(c.screen));
        EXPECT_TRUE(h.screen("MainMenu/SettingsSplash")) << "the settings show again";
    }
}

INSTANTIATE_TEST_SUITE_P(Choosers, Option, ::testing::ValuesIn(kOptions),
                         [](const auto& info) { return caseName(info.param); });

TEST(Choosers, FaceNotesAnswerThePointerWithTheirOption) {
    qt::GameHarness h;
    h.toMenu();
    ASSERT_TRUE(qt::openSettings(h));
    qe::Node* s = qt::openFromSettings(h, "ButtonCf", "SettingsCfSplash");
    ASSERT_TRUE(s);
    struct NoteCase {
        const char* button;
        const char* note;
    };
    for (const NoteCase& n :
         {NoteCase{"ButtonCfFurry2", "FurryNote"}, NoteCase{"ButtonAnim", "AnimNote"}}) {
        ASSERT_TRUE(h.hover(n.button, s));
        EXPECT_EQ(s->find(n.note)->modulate(), Palette::btnColorHover) << n.note;
        ASSERT_TRUE(h.hover("BackButton", s));
        EXPECT_EQ(s->find(n.note)->modulate(), Palette::btnColorStandard) << n.note;
    }
}

TEST(Choosers, EscapeClosesEachChooserAndLeavesTheSettingsUp) {
    for (const char* screen : {"SettingsLaySplash", "SettingsCfSplash", "SettingsCbSplash"}) {
        SCOPED_TRACE(screen);
        qt::GameHarness h;
        h.toMenu();
        ASSERT_TRUE(qt::openSettings(h));
        const std::string opener = std::string(screen) == "SettingsLaySplash"  ? "ButtonLay"
                                   : std::string(screen) == "SettingsCfSplash" ? "ButtonCf"
                                                                               : "ButtonCb";
        ASSERT_TRUE(qt::openFromSettings(h, opener, screen));
        h.key(qe::Key::Escape);
        h.frame();
        EXPECT_FALSE(h.screen(screen));
        EXPECT_TRUE(h.screen("MainMenu/SettingsSplash"));
        h.key(qe::Key::Escape);
        h.frame();
        EXPECT_FALSE(h.screen("MainMenu/SettingsSplash"));
        EXPECT_TRUE(h.menu());
    }
}

TEST(Choosers, RightLayoutMovesThePausedBoardAtOnce) {
    qt::GameHarness h;
    h.startGame();
    ASSERT_TRUE(h.press("HUD/ButtonMenu", &h.game()));
    h.frame();
    ASSERT_TRUE(qt::openSettings(h));
    qe::Node* s = qt::openFromSettings(h, "ButtonLay", "SettingsLaySplash");
    ASSERT_TRUE(s);
    const std::vector<quorrin::Card*> cards = h.gm().deck;
    ASSERT_TRUE(h.press("ButtonLayRight2", s));
    EXPECT_TRUE(h.gm().layoutWasChanged);
    qe::Node* hud = h.gm().hud();
    EXPECT_TRUE(hud->find("PanelSide")->visible());
    EXPECT_FALSE(hud->find("PanelBottom")->visible());
    h.frame();
    const qe::Rect side = hud->find("PanelSide")->globalRect();
    const qe::Rect grid = h.gm().grid()->globalRect();
    EXPECT_FLOAT_EQ(side.x, 1059.f);
    EXPECT_FLOAT_EQ(grid.x + grid.w, 1040.f);
    EXPECT_EQ(h.gm().deck, cards) << "the cards stay as they are";
    // Nothing of the game moves on while the menu is up, and the flag waits for the repair pass.
    h.advance(3);
    EXPECT_TRUE(h.gm().layoutWasChanged);
    // The same option again sets the flag and places the board again all the same.
    h.gm().layoutWasChanged = false;
    hud->find("PanelSide")->hide();
    ASSERT_TRUE(h.press("ButtonLayRight1", s));
    EXPECT_TRUE(h.gm().layoutWasChanged);
    EXPECT_TRUE(hud->find("PanelSide")->visible());
    // Resumed, the second card of the next turn starts the repair, which clears the flag.
    ASSERT_TRUE(h.press("BackButton", s));
    ASSERT_TRUE(h.press("BackButton", h.screen("MainMenu/SettingsSplash")));
    ASSERT_TRUE(h.press("ResumeButton", h.menu()));
    h.frame();
    h.pressMismatch();
    h.advance(1.6);
    EXPECT_FALSE(h.gm().layoutWasChanged);
    EXPECT_EQ(h.record()["layout"], 2);
    EXPECT_TRUE(hud->find("PanelSide")->visible());
}

// The current choice carries the check and has the focus when a chooser
// opens; a new choice takes the check along.
TEST(Choosers, TheCurrentChoiceIsCheckedAndFocusedFirst) {
    struct MarkCase {
        const char* opener;
        const char* screen;
        const char* key;
        int stored;
        const char* current;  // the picture button of the stored code
        const char* next;     // another option's plate, pressed
        const char* nextPicture;
    };
    for (const MarkCase& c : {
             MarkCase{"ButtonLay", "SettingsLaySplash", "layout", 4, "ButtonLayMin1",
                      "ButtonLayLeft2", "ButtonLayLeft1"},
             MarkCase{"ButtonCf", "SettingsCfSplash", "cardFaceChoice", 3, "ButtonCfFruits1",
                      "ButtonAnim2", "ButtonAnim"},
             MarkCase{"ButtonCb", "SettingsCbSplash", "cardBackChoice", 6, "ButtonCbFruits1",
                      "ButtonCbRed2", "ButtonCbRed1"},
         }) {
        SCOPED_TRACE(c.screen);
        qt::GameHarness h(qt::Record{{c.key, c.stored}});
        h.toMenu();
        ASSERT_TRUE(qt::openSettings(h));
        qe::Node* s = qt::openFromSettings(h, c.opener, c.screen);
        ASSERT_TRUE(s);
        ASSERT_TRUE(h.tree().focused());
        EXPECT_EQ(h.tree().focused()->name(), c.current);
        // The check stands on the top right corner of the chosen picture, over it.
        const auto checkedOn = [&](const char* picture) {
            const qe::Node* mark = s->find("ChosenMark");
            if (!mark || !mark->isVisibleInTree()) return false;
            const qe::Rect m = mark->globalRect();
            const qe::Rect p = s->find(picture)->globalRect();
            const float cx = m.x + m.w / 2, cy = m.y + m.h / 2;
            return cx > p.x + p.w / 2 && cx < p.x + p.w + m.w / 2 && cy > p.y - m.h / 2 &&
                   cy < p.y + p.h / 2 && mark->indexInParent() > s->find(picture)->indexInParent();
        };
        EXPECT_TRUE(checkedOn(c.current));
        ASSERT_TRUE(h.press(c.next, s));
        EXPECT_TRUE(checkedOn(c.nextPicture));
        EXPECT_FALSE(checkedOn(c.current));
        EXPECT_TRUE(h.press(c.nextPicture, s)) << "the check does not take the pointer";
    }
}

struct NextDealCase {
    const char* opener;
    const char* screen;
    const char* button;
};

class NextDeal : public ::testing::TestWithParam<NextDealCase> {};

// Faces and backs chosen over a paused game: its cards stay, the next deal takes them.
TEST_P(NextDeal, UsesTheNewChoiceAndLeavesThePausedCards) {
    const NextDealCase& c = GetParam();
    qt::GameHarness h(qt::Record{{"cardFaceChoice", 2}, {"cardBackChoice", 3}});
    h.startGame();
    ASSERT_TRUE(h.press("HUD/ButtonMenu", &h.game()));
    h.frame();
    ASSERT_TRUE(qt::openSettings(h));
    qe::Node* s = qt::openFromSettings(h, c.opener, c.screen);
    ASSERT_TRUE(s);
    auto& images = qe::services().images;
    const auto oldBack = images.load("cardsBack/cardBack3.png");
    ASSERT_TRUE(h.press(c.button, s));
    for (const quorrin::Card* card : h.gm().deck) {
        EXPECT_EQ(card->facechoice, 2);
        EXPECT_EQ(card->back, oldBack);
    }
    ASSERT_TRUE(h.press("BackButton", s));
    ASSERT_TRUE(h.press("BackButton", h.screen("MainMenu/SettingsSplash")));
    ASSERT_TRUE(h.press("StartButton", h.menu()));
    h.frame();
    const int face = h.record()["cardFaceChoice"];
    const int back = h.record()["cardBackChoice"];
    const auto newBack = images.load("cardsBack/cardBack" + std::to_string(back) + ".png");
    ASSERT_FALSE(h.gm().deck.empty());
    std::set<int> suits;
    for (const quorrin::Card* card : h.gm().deck) {
        EXPECT_EQ(card->facechoice, face);
        EXPECT_EQ(card->back, newBack);
        suits.insert(card->suit);
    }
    EXPECT_EQ(suits.size(), face == 1 ? 4u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Choosers, NextDeal,
    ::testing::Values(NextDealCase{"ButtonCb", "SettingsCbSplash", "ButtonCbFruits1"},
                      NextDealCase{"ButtonCf", "SettingsCfSplash", "ButtonCfClassic2"},
                      NextDealCase{"ButtonCf2", "SettingsCfSplash", "ButtonCfFruits1"}),
    [](const auto& info) { return std::string(info.param.button); });

}  // namespace

namespace {

// What is decoded of the face sets: the cards turned up in the game on the
// board, the previews while their chooser is open, and after a deal with
// another set nothing of the old one.
TEST(Choosers, ANewFaceSetLeavesNothingOfTheOldOneDecoded) {
    qt::GameHarness h(qt::Record{{"cardFaceChoice", 2}});
    auto& images = qe::services().images;
    // Held by the cache alone, as the game leaves them.
    auto decodedOfSet = [&](int set) {
        long n = 0;
        for (int suit = 1; suit <= (set == 1 ? 4 : 1); ++suit)
            for (int value = 1; value <= 13; ++value)
                if (const qe::Image* p =
                        images.load(quorrin::Card::facePath(set, suit, value)).get())
                    n += p->decodedPixels();
        return n;
    };
    h.startGame();
    h.pressMismatch();
    h.advance(0.4);  // the cards' turn has reached their faces
    h.tree().draw(h.renderer());
    EXPECT_GT(decodedOfSet(2), 0) << "the two cards turned up";
    for (int set : {1, 3, 4}) EXPECT_EQ(decodedOfSet(set), 0) << set;

    ASSERT_TRUE(h.press("HUD/ButtonMenu", &h.game()));
    h.frame();
    ASSERT_TRUE(qt::openSettings(h));
    qe::Node* faces = qt::openFromSettings(h, "ButtonCf", "SettingsCfSplash");
    ASSERT_TRUE(faces);
    h.tree().draw(h.renderer());
    for (int set : {1, 3, 4}) EXPECT_GT(decodedOfSet(set), 0) << "preview of " << set;
    ASSERT_TRUE(h.press("ButtonCfClassic1", faces));
    ASSERT_TRUE(h.press("BackButton", faces));
    ASSERT_TRUE(h.press("BackButton", h.screen("MainMenu/SettingsSplash")));
    ASSERT_TRUE(h.press("StartButton", h.menu()));
    h.frame();
    h.pressMismatch();
    h.advance(0.4);  // the cards' turn has reached their faces
    h.tree().draw(h.renderer());
    EXPECT_GT(decodedOfSet(1), 0);
    for (int set : {2, 3, 4}) EXPECT_EQ(decodedOfSet(set), 0) << set;
}

}  // namespace
