// Input: hit testing, covering screens, the pointer's comings and goings,
// presses, and keyboard focus.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/controls.h"
#include "tests/harness/headless.h"

namespace {

using qe::InputEvent;
using qe::Key;
using T = qe::InputEvent::Type;

// A button that writes what it hears into a shared log.
qe::ImageButton* loggedButton(qe::Node& parent, const std::string& name, qe::Rect r,
                              std::vector<std::string>& log) {
    // Each handler keeps its own copy of the name, since the parameter is only a reference, but
    // refers to the caller's log, so the log must exist whenever the button may still emit.
    auto* b = parent.make<qe::ImageButton>(name);
    b->setRect(r);
    b->pressed.connect([&log, name] { log.push_back(name + " pressed"); });
    b->buttonDown.connect([&log, name] { log.push_back(name + " down"); });
    b->buttonUp.connect([&log, name] { log.push_back(name + " up"); });
    b->mouseEntered.connect([&log, name] { log.push_back(name + " enter"); });
    b->mouseExited.connect([&log, name] { log.push_back(name + " exit"); });
    return b;
}

// ---- hit testing -------------------------------------------------------------------

TEST(HitTest, PicksTheTopmostVisibleControl) {
    qt::Headless h;
    std::vector<std::string> log;
    auto* under = loggedButton(h.root(), "Under", {100, 100, 200, 200}, log);
    auto* over = loggedButton(h.root(), "Over", {150, 150, 200, 200}, log);
    // The child covers 100 to 120 on the canvas, with its far edge excluded: (105, 105) hits it,
    // while (120, 120) already belongs to the parent. The point (200, 200) lies in both buttons
    // and goes to the later sibling.
    auto* child = under->make<qe::ColorRect>("Child");  // drawn above its parent
    child->setRect({0, 0, 20, 20});
    EXPECT_EQ(h.tree().hitTest({200, 200}), over);
    EXPECT_EQ(h.tree().hitTest({120, 120}), under);
    EXPECT_EQ(h.tree().hitTest({105, 105}), child);
    EXPECT_EQ(h.tree().hitTest({50, 50}), nullptr);
    over->hide();
    EXPECT_EQ(h.tree().hitTest({200, 200}), under);
    over->show();
    // No frame runs between this call and the next hit test, so the button must stop being hit
    // from the moment it is queued.
    over->queueFree();  // on its way out, it takes no more input
    EXPECT_EQ(h.tree().hitTest({200, 200}), under);
}

TEST(HitTest, LabelsAndImagesLetThePointerThrough) {
    qt::Headless h;
    std::vector<std::string> log;
    auto* b = loggedButton(h.root(), "B", {100, 100, 200, 100}, log);
    // The caption and the picture cover exactly the button's rectangle and are added after it, so
    // only their default mouse filters let the button be hit.
    auto* caption = h.root().make<qe::Label>("Caption", "Over the button");
    caption->setRect({100, 100, 200, 100});
    auto* pic = h.root().make<qe::ImageRect>("Pic");
    pic->setRect({100, 100, 200, 100});
    EXPECT_EQ(h.tree().hitTest({200, 150}), b);
    // The picture still lies above the caption and still lets the pointer through, so the caption
    // is the first thing to stop it.
    caption->setMouseFilter(qe::MouseFilter::Stop);
    EXPECT_EQ(h.tree().hitTest({200, 150}), caption);
}

TEST(HitTest, ACoveringScreenBlocksTheOnesBelow) {
    struct Case {
        const char* what;
        bool modal;
        bool stopRect;
    };
    for (Case c : {Case{"modal screen without a rect", true, false},
                   Case{"full-window rect that stops the pointer", false, true}}) {
        SCOPED_TRACE(c.what);
        qt::Headless h;
        std::vector<std::string> log;
        // The card is added before the cover, which puts it underneath; the cover blocks it by its
        // place in the order as much as by being modal or stopping the pointer.
        loggedButton(h.root(), "Card", {100, 100, 120, 160}, log);
        qe::Node* screen = nullptr;
        if (c.stopRect) {
            auto* r = h.root().make<qe::ColorRect>("Cover", qe::Color{0, 0, 0, 0.5f});
            r->setFullRect();
            screen = r;
        } else {
            // This node is given no rectangle at all: being modal is enough for it to be the hit
            // result at any point its children leave open, such as (150, 150).
            screen = h.root().make<qe::Node>("Cover");
            screen->setModal(true);
        }
        loggedButton(*screen, "Close", {1000, 600, 100, 60}, log);
        EXPECT_EQ(h.tree().hitTest({150, 150}), screen);
        // The press helper reports that the card cannot be reached, and the raw click after it
        // checks the same through plain pointer events. The log must stay empty, so not even an
        // enter may get through to the card.
        EXPECT_FALSE(h.press("Card"));
        h.click({150, 150});
        EXPECT_TRUE(log.empty());
        EXPECT_TRUE(h.press("Cover/Close"));
        EXPECT_EQ(log.back(), "Close pressed");
        // Hiding the cover is enough to open the card to the pointer again; the node need not be
        // freed.
        screen->hide();
        log.clear();
        EXPECT_TRUE(h.press("Card"));
        EXPECT_EQ(log.back(), "Card pressed");
    }
}

TEST(HitTest, ClicksOffTheCanvasDoNothing) {
    qt::Headless h;
    std::vector<std::string> log;
    // A button over the whole canvas and beyond: only the canvas counts.
    loggedButton(h.root(), "All", {-500, -500, 3000, 3000}, log);
    // The canvas is 1280 by 800 with its far edges excluded, so x = 1280 and y = 800 are already
    // off it. The value -0.5 catches a position cut to a whole number before the check, which
    // would become 0 and count as on the canvas.
    const qe::Vec2 off[] = {{-1, 400},  {-0.5f, 400}, {1280, 400}, {1500, 400}, {640, -1},
                            {640, 800}, {640, 1200},  {-80, -80},  {2000, 900}};
    for (qe::Vec2 p : off) {
        SCOPED_TRACE(::testing::Message() << "at " << p.x << "," << p.y);
        EXPECT_EQ(h.tree().hitTest(p), nullptr);
        h.click(p);
        // Only presses and downs are counted, so this test leaves open whether hover entries are
        // logged.
        EXPECT_EQ(std::count(log.begin(), log.end(), "All pressed"), 0);
        EXPECT_EQ(std::count(log.begin(), log.end(), "All down"), 0);
    }
    // The first and last pixels of the canvas must both work, which gives exactly two presses and
    // shows that the clicks before them left no press half done.
    h.click({0, 0});
    h.click({1279, 799});
    EXPECT_EQ(std::count(log.begin(), log.end(), "All pressed"), 2);
}

TEST(HitTest, ScaledNodesAreHitWhereTheyAreDrawn) {
    qt::Headless h;
    std::vector<std::string> log;
    auto* b = loggedButton(h.root(), "B", {100, 100, 100, 100}, log);
    // The pivot is in the button's own coordinates, so scaling by 2 happens about (150, 150) and
    // the button covers 50 to 250 each way. Thus (60, 60) and (240, 240) hit although they lie
    // outside the unscaled rectangle, and (45, 45) misses.
    b->setPivot({50, 50});
    b->setScale({2, 2});
    EXPECT_EQ(h.tree().hitTest({60, 60}), b);
    EXPECT_EQ(h.tree().hitTest({240, 240}), b);
    EXPECT_EQ(h.tree().hitTest({45, 45}), nullptr);
}

// ---- presses and the pointer -----------------------------------------------------------

TEST(Press, FiresOnReleaseInsideOnly) {
    struct Case {
        const char* what;
        qe::Vec2 down, up;
        std::vector<std::string> expect;
    };
    // The first two points differ but both lie in the button, so a press must survive the pointer
    // moving within it. The third is far outside.
    const qe::Vec2 in{150, 150}, in2{180, 120}, out{600, 600};
    const Case cases[] = {
        {"down and up inside", in, in2, {"B down", "B up", "B pressed"}},
        {"down inside, up outside", in, out, {"B down", "B up"}},
        {"down outside, up inside", out, in, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qt::Headless h;
        std::vector<std::string> log;
        loggedButton(h.root(), "B", {100, 100, 100, 100}, log);
        // Events in a frame are given in order, the move before the button change. Down and up
        // come in separate frames, so the held state has to last from one to the next.
        h.frame({{T::MouseMove, c.down}, {T::MouseDown, c.down}});
        h.frame({{T::MouseMove, c.up}, {T::MouseUp, c.up}});
        // Hover entries depend on the path of the pointer and are dropped, leaving the order of
        // the press itself: down, up, then pressed. A press begun outside must leave nothing, not
        // even an up.
        std::erase_if(
            log, [](const std::string& s) { return s.ends_with("enter") || s.ends_with("exit"); });
        EXPECT_EQ(log, c.expect);
    }
}

TEST(Press, ADisabledButtonIgnoresPressesButSeesThePointer) {
    qt::Headless h;
    std::vector<std::string> log;
    auto* b = loggedButton(h.root(), "B", {100, 100, 100, 100}, log);
    b->setDisabled(true);
    // A true result means that the pointer reached the button, not that it fired: the log checked
    // below holds only the enter and the exit.
    EXPECT_TRUE(h.press("B"));
    h.moveTo({500, 500});
    EXPECT_EQ(log, (std::vector<std::string>{"B enter", "B exit"}));
    h.key(Key::Enter);  // nor can the keyboard press it
    // The first key came with nothing focused; this one comes with focus on the disabled button,
    // and the log must still hold just its two hover entries.
    b->grabFocus();
    h.key(Key::Space);
    EXPECT_EQ(log.size(), 2u);
    b->setDisabled(false);
    EXPECT_TRUE(h.press("B"));
    EXPECT_EQ(log.back(), "B pressed");
}

TEST(Press, DisablingAHeldButtonCancelsThePress) {
    qt::Headless h;
    std::vector<std::string> log;
    auto* b = loggedButton(h.root(), "B", {100, 100, 100, 100}, log);
    // The button is held down across the frame boundary so that it can be disabled between the
    // down and the release.
    h.frame({{T::MouseMove, {150, 150}}, {T::MouseDown, {150, 150}}});
    b->setDisabled(true);
    h.frame({{T::MouseUp, {150, 150}}});
    // Only the press is ruled out; whether a cancelled hold also reports an up is left open here.
    EXPECT_EQ(std::count(log.begin(), log.end(), "B pressed"), 0);
}

TEST(Press, PausedButtonsTakeNoPressesButScreensThatKeepWorkingDo) {
    qt::Headless h;
    std::vector<std::string> log;
    loggedButton(h.root(), "Board", {100, 100, 100, 100}, log);
    auto* menu = h.root().make<qe::Node>("Menu");
    // The mode is set on the menu alone, so its button must take it from its parent to work while
    // the tree is paused.
    menu->setProcessMode(qe::ProcessMode::Always);
    loggedButton(*menu, "Resume", {400, 100, 100, 100}, log);
    h.tree().setPaused(true);
    // Pausing does not hide the board from the pointer, so the helper still returns true; it is
    // the count below that shows no press was delivered.
    EXPECT_TRUE(h.press("Board"));
    EXPECT_TRUE(h.press("Menu/Resume"));
    EXPECT_EQ(std::count(log.begin(), log.end(), "Board pressed"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Resume pressed"), 1);
}

TEST(Pointer, LeaveComesBeforeEnterBetweenNeighbours) {
    qt::Headless h;
    std::vector<std::string> log;
    loggedButton(h.root(), "A", {100, 100, 100, 100}, log);
    // A covers x from 100 up to but not including 200, where B begins. So 199 is still A and 200
    // is B, with no gap and no point belonging to both. Moving within one button adds no entry to
    // the log.
    loggedButton(h.root(), "B", {200, 100, 100, 100}, log);  // touching A
    h.moveTo({150, 150});
    h.moveTo({199, 150});
    h.moveTo({200, 150});
    h.moveTo({250, 150});
    // The leave event carries no position; it has to end the hover on B by itself.
    h.frame({{T::MouseLeave}});
    EXPECT_EQ(log, (std::vector<std::string>{"A enter", "A exit", "B enter", "B exit"}));
}

TEST(Pointer, AScreenOpenedOverTheButtonTakesTheHoverOnTheNextMove) {
    qt::Headless h;
    std::vector<std::string> log;
    loggedButton(h.root(), "A", {100, 100, 100, 100}, log);
    h.moveTo({150, 150});
    auto* cover = h.root().make<qe::Node>("Cover");
    cover->setModal(true);
    // The pointer moves one pixel and stays within A's rectangle, so the exit can only come from
    // the cover now taking the hit.
    h.moveTo({151, 150});
    EXPECT_EQ(log, (std::vector<std::string>{"A enter", "A exit"}));
    EXPECT_EQ(h.tree().hovered(), cover);
}

// ---- keyboard focus ----------------------------------------------------------------------

TEST(Focus, EnterAndSpaceActivateTheFocusedButton) {
    // Each key gets a fresh tree and log, so that the focus given for one cannot carry over to the
    // other.
    for (Key k : {Key::Enter, Key::Space}) {
        qt::Headless h;
        std::vector<std::string> log;
        auto* b = loggedButton(h.root(), "B", {100, 100, 100, 100}, log);
        std::vector<Key> unhandled;
        h.tree().unhandledKey.connect([&](Key u) { unhandled.push_back(u); });
        h.key(k);
        EXPECT_TRUE(log.empty());
        EXPECT_EQ(unhandled, std::vector<Key>{k}) << "with nothing focused the key goes on";
        b->grabFocus();
        EXPECT_TRUE(b->hasFocus());
        EXPECT_TRUE(h.tree().focusVisible());
        h.key(k);
        // The keyboard reports just the press, without the down and up that a pointer press logs.
        EXPECT_EQ(log, std::vector<std::string>{"B pressed"});
    }
}

TEST(Focus, TabAndArrowsMoveWithinTheTopmostModalScreen) {
    qt::Headless h;
    std::vector<std::string> log;
    // Below: a board that must not be reached while the menu is up.
    loggedButton(h.root(), "Board", {10, 10, 50, 50}, log);
    auto* menu = h.root().make<qe::Node>("Menu");
    menu->setModal(true);
    // A 3 x 2 block of buttons, in reading order, plus a disabled one.
    for (int i = 0; i < 6; ++i) {
        std::string name = "B";  // appended, not "B" + ...: GCC 12 -O3 warns falsely there
        name += std::to_string(i);
        // Columns are 150 apart and rows 120, so B4 (i = 4) is in column 1 and row 1, at (550,
        // 420).
        loggedButton(*menu, name, {400.f + 150.f * (i % 3), 300.f + 120.f * (i / 3), 100, 80}, log);
    }
    // It sits straight below B3 and last in reading order, so the wrap from B0 back to B5 shows
    // that it is passed over.
    auto* off = loggedButton(*menu, "Off", {400, 600, 100, 80}, log);
    off->setDisabled(true);
    auto focused = [&] {
        auto* f = h.tree().focused();
        return f ? f->name() : std::string("none");
    };

    h.key(Key::Tab);
    EXPECT_EQ(focused(), "B0");
    // Each step starts where the last one ended, so their order matters. Right from B2 finds
    // nothing further in the row and stays, while Tab wraps at both ends: Shift+Tab from B0 gives
    // B5 and Tab from B5 gives B0.
    const struct {
        Key k;
        bool shift;
        const char* to;
    } steps[] = {
        {Key::Tab, false, "B1"},  {Key::Tab, false, "B2"},  {Key::Right, false, "B2"},
        {Key::Down, false, "B5"}, {Key::Left, false, "B4"}, {Key::Left, false, "B3"},
        {Key::Up, false, "B0"},   {Key::Tab, true, "B5"},   {Key::Tab, false, "B0"},
        {Key::Tab, true, "B5"},   {Key::Tab, true, "B4"},
    };
    for (const auto& s : steps) {
        h.key(s.k, s.shift);
        EXPECT_EQ(focused(), s.to);
    }
    h.key(Key::Enter);
    EXPECT_EQ(log, std::vector<std::string>{"B4 pressed"});

    // The board's button cannot be focused from the keyboard while the menu covers it.
    for (int i = 0; i < 10; ++i) {
        // Ten tabs are more than the six buttons that can take focus, so the whole cycle is passed
        // through.
        h.key(Key::Tab);
        EXPECT_NE(focused(), "Board");
        EXPECT_NE(focused(), "Off");
    }
    // A focus given below the menu is not acted on.
    h.root().find<qe::ImageButton>("Board")->grabFocus();
    log.clear();
    h.key(Key::Space);
    EXPECT_TRUE(log.empty());
}

// The keyboard reaches exactly what the pointer can.
TEST(Focus, AButtonTheKeyboardCannotReachWithThePointerTakesNoFocus) {
    struct Case {
        const char* what;
        bool reachable;
        // Runs after the target is made, so whatever it adds to the root lies above the target.
        std::function<void(qe::ImageButton& target, qe::Node& root)> arrange;
    };
    const Case cases[] = {
        {"free", true, [](qe::ImageButton&, qe::Node&) {}},
        {"under a button over all of it", false,
         [](qe::ImageButton&, qe::Node& root) {
             root.make<qe::ImageButton>("Lock")->setRect({390, 290, 220, 120});
         }},
        {"under a rectangle that stops the pointer", false,
         [](qe::ImageButton&, qe::Node& root) {
             root.make<qe::ColorRect>("Plate")->setRect({400, 300, 200, 100});
         }},
        {"under a picture the pointer goes through", true,
         [](qe::ImageButton&, qe::Node& root) {
             root.make<qe::ImageRect>("Glass")->setRect({400, 300, 200, 100});
         }},
        {"half under another button", true,
         [](qe::ImageButton&, qe::Node& root) {
             // This cover ends at x = 500, leaving the target's right half, from 500 to 600, open
             // to the pointer; partial cover does not take focus away.
             root.make<qe::ImageButton>("Half")->setRect({400, 300, 100, 100});
         }},
        {"under its own child that stops the pointer", false,
         [](qe::ImageButton& target, qe::Node&) {
             // A child is drawn above its parent, so a button can be blocked by what it contains.
             target.make<qe::ColorRect>("Cap")->setFullRect();
         }},
        {"disabled", false, [](qe::ImageButton& target, qe::Node&) { target.setDisabled(true); }},
        {"transparent", false,
         [](qe::ImageButton& target, qe::Node&) {
             target.setModulate({1, 1, 1, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qt::Headless h;
        std::vector<std::string> log;
        loggedButton(h.root(), "Other", {100, 100, 100, 100}, log);
        auto* target = loggedButton(h.root(), "Target", {400, 300, 200, 100}, log);
        c.arrange(*target, h.root());
        bool focused = false;
        // At most three buttons take part, so six tabs go round at least twice. The flag is kept
        // once set because the focus moves on from the target with the next tab.
        for (int i = 0; i < 6; ++i) {
            h.key(Key::Tab);
            focused = focused || h.tree().focused() == target;
        }
        EXPECT_EQ(focused, c.reachable);
        // The direct query must agree with what tabbing found.
        EXPECT_EQ(h.tree().canTakeFocus(*target), c.reachable);
        // A focus handed to it by code is not acted on either.
        target->grabFocus();
        log.clear();
        h.key(Key::Enter);
        // The whole log is compared, so a reachable target must give one press and nothing else.
        EXPECT_EQ(log == std::vector<std::string>{"Target pressed"}, c.reachable);
    }
}

TEST(Focus, ShiftTabWithNothingFocusedStartsFromTheLast) {
    qt::Headless h;
    std::vector<std::string> log;
    loggedButton(h.root(), "First", {0, 0, 50, 50}, log);
    loggedButton(h.root(), "Last", {100, 0, 50, 50}, log);
    h.key(Key::Tab, true);
    ASSERT_NE(h.tree().focused(), nullptr);
    EXPECT_EQ(h.tree().focused()->name(), "Last");
}

TEST(Focus, EscapeGoesToTheTopmostModalsCancel) {
    qt::Headless h;
    std::vector<std::string> log;
    auto* menu = h.root().make<qe::Node>("Menu");
    menu->setModal(true);
    // Returning true marks the key as handled; returning false passes it to the unhandled key
    // signal.
    menu->onCancel = [&] {
        log.push_back("menu");
        return true;
    };
    auto* popup = menu->make<qe::Node>("Popup");
    popup->setModal(true);
    // The handler reads this by reference, so changing it later makes the same popup decline.
    bool popupActs = true;
    popup->onCancel = [&] {
        log.push_back("popup");
        return popupActs;
    };
    std::vector<Key> unhandled;
    h.tree().unhandledKey.connect([&](Key k) { unhandled.push_back(k); });

    h.key(Key::Escape);
    EXPECT_EQ(log, std::vector<std::string>{"popup"});
    popupActs = false;  // the popup declines: the key goes on to whoever listens
    // A declined key does not fall back to the menu beneath: the final log holds two popup entries
    // before the menu's only one.
    h.key(Key::Escape);
    EXPECT_EQ(unhandled, std::vector<Key>{Key::Escape});
    popup->queueFree();
    // The frame lets the queued popup go, which leaves the menu as the topmost modal.
    h.frame();
    h.key(Key::Escape);
    EXPECT_EQ(log, (std::vector<std::string>{"popup", "popup", "menu"}));
}

TEST(Focus, FocusRingIsDrawn) {
    qt::Headless h;
    std::vector<std::string> log;
    auto* b = loggedButton(h.root(), "B", {500, 300, 200, 100}, log);
    auto pixelAt = [&](int x, int y) {
        // Every reading draws the tree first, so it shows the focus as it is now. The pitch is in
        // bytes and a pixel takes four, hence the division; the mask drops the top byte so that
        // only the colour is compared.
        h.tree().draw(h.renderer());
        SDL_Surface* s = h.renderer().surface();
        return static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] & 0xFFFFFF;
    };
    EXPECT_EQ(pixelAt(600, 297), 0u);  // just above the button: background
    b->grabFocus();
    // The button's top edge is at y = 300, so a ring seen at 297 must reach at least three pixels
    // outside it.
    EXPECT_NE(pixelAt(600, 297), 0u) << "the focused button shows a ring";
}

}  // namespace
