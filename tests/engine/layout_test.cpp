// Geometry: anchors and margins, minimum sizes, scale about a pivot, and the
// grid container with children lifted out of its layout and put back.
#include <gtest/gtest.h>

#include "engine/scene/controls.h"
#include "tests/harness/headless.h"

namespace {

using qe::Rect;

::testing::AssertionResult sameRect(const Rect& a, const Rect& b) {
    // The tolerance is absolute, in pixels: results such as a third of 190 are not exact in float,
    // so comparing with == would fail on rounding alone.
    auto near = [](float x, float y) { return std::abs(x - y) < 1e-3f; };
    if (near(a.x, b.x) && near(a.y, b.y) && near(a.w, b.w) && near(a.h, b.h))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "{" << a.x << ", " << a.y << ", " << a.w << ", " << a.h << "} is not {" << b.x << ", "
           << b.y << ", " << b.w << ", " << b.h << "}";
}

struct AnchorCase {
    const char* what;
    // Left, top, right, bottom, as fractions of the parent's size. The margins are pixels added to
    // the edges these give: for RightHalf, left is 10 + 0.5 * 200 + 5 = 115 and right is 10 + 200
    // - 5 = 205, so the width is 90.
    float anchors[4];
    float margins[4];
    // A lower bound on the size, applied from the left and top edges. With margins of 150 and -150
    // the left edge falls at 160 and the right at 60; the width of -100 becomes 20 and the node
    // stays at 160.
    qe::Vec2 minSize;
    Rect expect;  // on the canvas; the parent is {10, 20, 200, 100}
};

class Anchors : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(Anchors, PlaceTheNodeInItsParent) {
    const AnchorCase& c = GetParam();
    qt::Headless h;
    auto* parent = h.root().make<qe::Node>("Parent");
    parent->setRect({10, 20, 200, 100});
    auto* n = parent->make<qe::Node>("N");
    n->setAnchors(c.anchors[0], c.anchors[1], c.anchors[2], c.anchors[3]);
    n->setMargins(c.margins[0], c.margins[1], c.margins[2], c.margins[3]);
    n->setMinSize(c.minSize);
    EXPECT_TRUE(sameRect(n->globalRect(), c.expect));
}

// The last argument turns `what` into the test's name, so it has to be unique and hold only
// letters and digits, which is why the names have no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, Anchors,
    ::testing::Values(
        AnchorCase{"TopLeftFixed", {0, 0, 0, 0}, {5, 6, 55, 36}, {}, {15, 26, 50, 30}},
        AnchorCase{"FullRect", {0, 0, 1, 1}, {0, 0, 0, 0}, {}, {10, 20, 200, 100}},
        AnchorCase{"FullRectInset", {0, 0, 1, 1}, {8, 4, -8, -4}, {}, {18, 24, 184, 92}},
        AnchorCase{"RightHalf", {0.5f, 0, 1, 1}, {5, 5, -5, -5}, {}, {115, 25, 90, 90}},
        AnchorCase{"BottomRightCorner", {1, 1, 1, 1}, {-40, -30, 0, 0}, {}, {170, 90, 40, 30}},
        AnchorCase{
            "CentredBox", {0.5f, 0.5f, 0.5f, 0.5f}, {-25, -10, 25, 10}, {}, {85, 60, 50, 20}},
        AnchorCase{"MinSizeWins", {0, 0, 0, 0}, {0, 0, 10, 10}, {40, 30}, {10, 20, 40, 30}},
        AnchorCase{"MinSizeAgainstInvertedMargins",
                   {0, 0, 1, 1},
                   {150, 0, -150, 0},
                   {20, 0},
                   {160, 20, 20, 100}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(Geometry, AnchoredNodesFollowTheirParentsSize) {
    qt::Headless h;
    auto* parent = h.root().make<qe::Node>("Parent");
    parent->setRect({0, 0, 400, 200});
    auto* bar = parent->make<qe::Node>("Bar");
    bar->setAnchors(0, 1, 1, 1);
    bar->setMargins(10, -50, -10, 0);
    EXPECT_TRUE(sameRect(bar->globalRect(), {10, 150, 380, 50}));
    parent->setSize({800, 300});
    // No frame runs after setSize, so the rectangle has to be current as soon as it is asked for.
    // The bottom anchor takes the bar from 200 - 50 = 150 down to 300 - 50 = 250.
    EXPECT_TRUE(sameRect(bar->globalRect(), {10, 250, 780, 50}));
}

TEST(Geometry, SetPositionMovesWithoutResizing) {
    qt::Headless h;
    auto* n = h.root().make<qe::Node>("N");
    n->setAnchors(0, 0, 1, 0);
    n->setMargins(10, 10, -10, 60);
    n->setPosition({100, 200});
    // Width stays at 1260, the 1280 of the root less both margins, although the right edge now
    // lies past the root's.
    EXPECT_TRUE(sameRect(n->globalRect(), {100, 200, 1260, 50}));
}

TEST(Geometry, ScaleIsAboutThePivot) {
    qt::Headless h;
    auto* n = h.root().make<qe::Node>("N");
    n->setRect({100, 100, 100, 100});
    n->setPivot({50, 50});
    n->setScale({2, 0.5f});
    // The pivot is in the node's own unscaled pixels, so it sits at canvas {150, 150}. The left
    // edge is 150 - 50 * 2 = 50 and the top 150 - 50 * 0.5 = 125.
    EXPECT_TRUE(sameRect(n->globalRect(), {50, 125, 200, 50}));
    // Children scale with it, about the same pivot.
    auto* c = n->make<qe::Node>("C");
    c->setRect({50, 50, 50, 50});
    // The child's corner is on the pivot itself, so it stays at {150, 150} and only its size
    // changes.
    EXPECT_TRUE(sameRect(c->globalRect(), {150, 150, 100, 25}));
    n->setPivot({0, 0});
    EXPECT_TRUE(sameRect(n->globalRect(), {100, 100, 200, 50}));
}

// ---- grid --------------------------------------------------------------------------------

struct GridFixture {
    qt::Headless h;
    qe::GridContainer* grid;
    // In the order they were made, which is also their cell order until one is freed or lifted.
    std::vector<qe::ImageButton*> cells;

    explicit GridFixture(int count = 8) {
        auto* holder = h.root().make<qe::Node>("Holder");
        holder->setRect({100, 50, 600, 400});
        grid = holder->make<qe::GridContainer>("Grid");
        // Chosen for round cells: (430 - 3 * 10) / 4 = 100 wide and, with two rows, (210 - 10) / 2
        // = 100 high. The helper cell() therefore holds only while five to eight children are laid
        // out.
        grid->setRect({20, 10, 430, 210});
        grid->setColumns(4);
        grid->setSeparation({10, 10});
        for (int i = 0; i < count; ++i)
            cells.push_back(grid->make<qe::ImageButton>("Card" + std::to_string(i)));
    }
    // Cell i of a 4-column grid of 2 rows at canvas {120, 60, 430, 210}.
    static Rect cell(int i) { return {120.f + (i % 4) * 110.f, 60.f + (i / 4) * 110.f, 100, 100}; }
};

TEST(Grid, ChildrenShareTheAreaAndFillTheirCells) {
    GridFixture f;
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(sameRect(f.cells[i]->globalRect(), GridFixture::cell(i)));
    }
    // A third row shares the height.
    for (int i = 0; i < 4; ++i) f.grid->make<qe::ImageButton>("More" + std::to_string(i));
    // Three rows have two gaps of 10 between them, leaving 190 to share, about 63.33 a row.
    float rowH = (210.f - 20.f) / 3.f;
    EXPECT_TRUE(sameRect(f.cells[5]->globalRect(), {230, 60 + rowH + 10, 100, rowH}));
    // Setting a child's anchors does not take it out of the grid.
    f.cells[0]->setRect({0, 0, 5, 5});
    EXPECT_TRUE(sameRect(f.cells[0]->globalRect(), {120, 60, 100, rowH}));
}

TEST(Grid, FreedChildrenLeaveTheirCell) {
    GridFixture f;
    // The grid has to pass over the child from this call on, before any frame has run. Seven
    // children still make two rows, so cell() stays valid.
    f.cells[1]->queueFree();
    EXPECT_TRUE(sameRect(f.cells[2]->globalRect(), GridFixture::cell(1))) << "at once";
    // The layout must be the same once a frame has run; cells[1] is not touched after this.
    f.h.frame();
    EXPECT_TRUE(sameRect(f.cells[2]->globalRect(), GridFixture::cell(1)));
}

TEST(Grid, AGridThatKeepsLiftedCellsLeavesAHoleWhereTheChildWas) {
    GridFixture f;
    f.cells[2]->setLiftedOut(true);
    f.grid->setKeepsLiftedCells(true);
    EXPECT_TRUE(sameRect(f.cells[3]->globalRect(), GridFixture::cell(3)));
    // Switching the flag lays the grid out again, with no child added or moved to prompt it.
    f.grid->setKeepsLiftedCells(false);
    EXPECT_TRUE(sameRect(f.cells[3]->globalRect(), GridFixture::cell(2)));
    f.grid->make<qe::ImageButton>("Late");
    // Seven children are in the layout beside the lifted one, so the new one is the eighth, at
    // index 7. Were the lifted child still counted, nine would need a third row and the cells
    // would shrink.
    EXPECT_TRUE(sameRect(f.grid->children().back()->globalRect(), GridFixture::cell(7)))
        << "a child added takes the next cell";
}

TEST(Grid, ALiftedChildKeepsItsPlaceAndTakesItsCellAgainWhenPutBack) {
    GridFixture f;
    qe::ImageButton* lifted = f.cells[2];
    lifted->setLiftedOut(true);
    EXPECT_TRUE(lifted->liftedOut());
    EXPECT_TRUE(sameRect(lifted->globalRect(), GridFixture::cell(2)))
        << "lifting keeps the place on screen";
    EXPECT_TRUE(sameRect(f.cells[3]->globalRect(), GridFixture::cell(2))) << "the others close up";
    // While lifted it moves freely in canvas pixels, and the grid moving does not drag it.
    lifted->setPosition({900, 700});
    f.h.root().find("Holder")->setPosition({0, 0});
    EXPECT_TRUE(sameRect(lifted->globalRect(), {900, 700, 100, 100}));
    // The point is the middle of the lifted child and far outside the grid, so hit testing must go
    // by where the child is now.
    EXPECT_EQ(f.h.tree().hitTest({950, 750}), lifted);
    // cell() assumes the holder is here, so it goes back before the cells are compared again.
    f.h.root().find("Holder")->setPosition({100, 50});

    // Putting it back drops the free position {900, 700} and returns the child to index 2 rather
    // than to the end, which pushes cells[3] along again.
    lifted->setLiftedOut(false);
    EXPECT_TRUE(sameRect(lifted->globalRect(), GridFixture::cell(2)));
    EXPECT_TRUE(sameRect(f.cells[3]->globalRect(), GridFixture::cell(3)));
}

TEST(Grid, ALiftedChildOfAMovedGridKeepsItsPlace) {
    GridFixture f;
    auto* holder = f.h.root().find("Holder");
    holder->setPosition({300, 200});
    // Read before lifting, as the value to keep: 300 + 20 + 110 = 430 across and 200 + 10 + 110 =
    // 320 down. A lift that used the holder's earlier position would land elsewhere.
    Rect before = f.cells[5]->globalRect();
    f.cells[5]->setLiftedOut(true);
    EXPECT_TRUE(sameRect(f.cells[5]->globalRect(), before));
}

}  // namespace
