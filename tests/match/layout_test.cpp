// The four board layouts, the HUD's menu button, and the three-pass re-layout
// that follows a change of layout.
#include <fstream>
#include <sstream>

#include "tests/match/match_fixture.h"

namespace quorrin::testing {
namespace {

struct LayoutCase {
    int layout;
    qe::Rect grid;
    const char* panel;
    std::optional<qe::Rect> side;
    qe::Rect button;
};

class LayoutGeometry : public MatchFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutGeometry, PlacesBoardPanelAndButton) {
    const LayoutCase& c = GetParam();
    // From every other layout, so that nothing is left over from the last one.
    for (int from = 1; from <= 4; ++from) {
        save->g_data["layout"] = from;
        gm->setupGrid();
        save->g_data["layout"] = c.layout;
        gm->setupGrid();
        EXPECT_EQ(gm->grid()->globalRect(), c.grid) << "from " << from;
        EXPECT_EQ(menuButton()->globalRect(), c.button) << "from " << from;
        int shown = 0;
        for (const char* p : {"PanelBottom", "PanelSide", "PanelMin"}) {
            EXPECT_EQ(hud(p)->visible(), std::string(p) == c.panel) << p;
            shown += hud(p)->visible();
        }
        EXPECT_EQ(shown, 1);
        if (c.side) {
            EXPECT_EQ(hud("PanelSide")->globalRect(), *c.side);
        }
        EXPECT_TRUE(gm->grid()->visible());
        EXPECT_TRUE(menuButton()->visible());
    }
    // The moves count shows in the bottom layout only.
    EXPECT_EQ(label("PanelBottom/Sections/SectionMoves/moves")->isVisibleInTree(), c.layout == 1);
    // A full deal in this layout stays on the board, four rows of equal cards.
    deal({.difficulty = 1, .layout = c.layout});
    for (Card* card : gm->deck) {
        const qe::Rect r = card->globalRect();
        EXPECT_GE(r.x, c.grid.x);
        EXPECT_GE(r.y, c.grid.y);
        EXPECT_LE(r.x + r.w, c.grid.x + c.grid.w + 0.01f);
        EXPECT_LE(r.y + r.h, c.grid.y + c.grid.h + 0.01f);
    }
    // Nothing of the HUD covers a card or the button: each is pressable.
    EXPECT_TRUE(press(gm->deck.back()));
    EXPECT_TRUE(h.press("HUD/ButtonMenu", game));
}

// Beneath the board the HUD spans the card columns: in the bottom and the
// compact layouts the panel starts where the first column starts and the menu
// button ends where the last one ends, whatever the deck; the cards stand at
// even steps between.
TEST_F(MatchFixture, TheHudBeneathTheBoardLinesUpWithTheCardColumns) {
    for (int layout : {1, 4}) {
        for (int difficulty : {1, 2, 3}) {
            SCOPED_TRACE(::testing::Message()
                         << "layout " << layout << ", difficulty " << difficulty);
            deal({.difficulty = difficulty, .layout = layout});
            const char* panel = layout == 1 ? "PanelBottom" : "PanelMin";
            const int columns = gm->grid()->columns();
            std::vector<float> lefts;
            float right = 0;
            for (int i = 0; i < columns; ++i) {
                const qe::Rect r = gm->deck[static_cast<std::size_t>(i)]->focusRect();
                lefts.push_back(r.x);
                right = r.x + r.w;
            }
            const qe::Rect button = menuButton()->globalRect();
            EXPECT_NEAR(lefts.front(), hud(panel)->globalRect().x, 0.5f);
            EXPECT_NEAR(right, button.x + button.w, 0.5f);
            for (std::size_t i = 2; i < lefts.size(); ++i)
                EXPECT_NEAR(lefts[i] - lefts[i - 1], lefts[1] - lefts[0], 0.5f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    AllFour, LayoutGeometry,
    ::testing::Values(
        LayoutCase{1, {40, 40, 1200, 520}, "PanelBottom", std::nullopt, {1122, 618, 89, 102}},
        LayoutCase{2,
                   {40, 40, 1000, 720},
                   "PanelSide",
                   qe::Rect{1059, 40, 181, 720},
                   {1103, 646, 89, 102}},
        LayoutCase{
            3, {240, 40, 1000, 720}, "PanelSide", qe::Rect{40, 40, 181, 720}, {84, 646, 89, 102}},
        LayoutCase{4, {40, 40, 1200, 620}, "PanelMin", std::nullopt, {1122, 673, 70, 80}}),
    [](const auto& info) { return "Layout" + std::to_string(info.param.layout); });

using LayoutTest = MatchFixture;

TEST_F(LayoutTest, AnUnknownLayoutChangesNothing) {
    save->g_data["layout"] = 2;
    gm->setupGrid();
    const qe::Rect grid = gm->grid()->globalRect();
    save->g_data["layout"] = 7;
    gm->setupGrid();
    EXPECT_EQ(gm->grid()->globalRect(), grid);
    EXPECT_TRUE(hud("PanelSide")->visible());
}

TEST_F(LayoutTest, TheMenuButtonIsHookedOnceAndGivesFeedback) {
    int pauses = 0;
    gm->pauseGame = [&] { ++pauses; };
    gm->setupHUD();
    gm->setupHUD();
    gm->resetGame();
    EXPECT_TRUE(gm->menuButtonConnected);
    EXPECT_EQ(gm->menuButton, menuButton());
    ASSERT_TRUE(h.press("HUD/ButtonMenu", game));
    EXPECT_EQ(pauses, 1);
    // Pressed, then hover on release; out again: standard.
    EXPECT_EQ(menuButton()->modulate(), Palette::btnColorHover);
    h.moveTo({5, 5});
    EXPECT_EQ(menuButton()->modulate(), Palette::btnColorStandard);
    gm->menubtnDown();
    EXPECT_EQ(menuButton()->modulate(), Palette::btnColorPressed);
    ASSERT_TRUE(h.hover("HUD/ButtonMenu", game));
    EXPECT_EQ(menuButton()->modulate(), Palette::btnColorHover);
    // Without a hook a press does nothing at all.
    gm->pauseGame = nullptr;
    EXPECT_TRUE(h.press("HUD/ButtonMenu", game));
}

std::string fileText(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(LayoutTest, TheReLayoutRunsThreePassesAndLeavesTheChoiceAndTheFileAlone) {
    deal({.layout = 3});
    save->save_data();
    const std::string before = fileText(save->filePath());
    const auto stamp = std::filesystem::last_write_time(save->filePath());
    // Each pass goes through layout 4 last before it returns to the choice.
    gm->layoutWasChanged = true;
    auto [a, b] = mismatchedPair();
    ASSERT_TRUE(press(a));
    ASSERT_TRUE(press(b));
    const double t0 = h.now();
    for (double at : {0.25, 0.49, 0.51, 0.75, 1.01, 1.25, 1.49}) {
        h.advance(t0 + at - h.now());
        EXPECT_EQ(save->getInt("layout"), 3) << "at " << at;
        EXPECT_EQ(gm->grid()->globalRect(), (qe::Rect{240, 40, 1000, 720})) << "at " << at;
        EXPECT_TRUE(gm->layoutWasChanged) << "at " << at;
    }
    h.advance(0.02);
    EXPECT_FALSE(gm->layoutWasChanged);
    EXPECT_EQ(save->getInt("layout"), 3);
    EXPECT_TRUE(hud("PanelSide")->visible());
    EXPECT_EQ(hud("PanelSide")->globalRect(), (qe::Rect{40, 40, 181, 720}));
    EXPECT_EQ(fileText(save->filePath()), before);
    EXPECT_EQ(std::filesystem::last_write_time(save->filePath()), stamp);
}

TEST_F(LayoutTest, ResumeReLaysOutOnlyAfterAChoice) {
    const std::size_t waits = h.tree().pendingWaits();
    gm->resumeButtonPressed();
    EXPECT_EQ(h.tree().pendingWaits(), waits);
    gm->layoutWasChanged = true;
    gm->resumeButtonPressed();
    EXPECT_EQ(h.tree().pendingWaits(), waits + 1);
    h.advance(1.6);
    EXPECT_FALSE(gm->layoutWasChanged);
}

TEST_F(LayoutTest, AChoiceDuringTheReLayoutIsKept) {
    gm->layoutWasChanged = true;
    gm->resumeButtonPressed();
    h.advance(0.7);
    // The chooser stores a new layout and applies it.
    save->g_data["layout"] = 4;
    gm->layoutWasChanged = true;
    gm->setupGrid();
    h.advance(1);
    EXPECT_FALSE(gm->layoutWasChanged);
    EXPECT_EQ(save->getInt("layout"), 4);
    EXPECT_TRUE(hud("PanelMin")->visible());
    EXPECT_EQ(menuButton()->globalRect(), (qe::Rect{1122, 673, 70, 80}));
}

}  // namespace
}  // namespace quorrin::testing
