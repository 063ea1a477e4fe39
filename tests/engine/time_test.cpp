// Time: timers, the pause, deferred waits, the 60 Hz tick and the end-of-frame
// freeing of nodes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/controls.h"
#include "engine/scene/timer.h"
#include "tests/harness/headless.h"

namespace {

using qe::InputEvent;
using qe::ProcessMode;

// Counts the ticks it is given and when they came.
class TickCounter : public qe::Node {
public:
    // Ticking is asked for before the node is in a tree, so the tree has to find out when the node
    // is added.
    explicit TickCounter(std::string name = "Ticks") : Node(std::move(name)) {
        setTickEnabled(true);
    }
    // Keeps the tree's time at each tick, so tests can check both how many came and exactly when.
    void onTick() override { at.push_back(tree()->now()); }
    std::vector<qe::Time> at;
};

// ---- timers and the pause ---------------------------------------------------------

struct PauseCase {
    // `fires` says whether the timer goes off during the pause. The name must be plain letters or
    // digits, as it becomes part of the test's name.
    const char* name;
    ProcessMode mode;
    bool fires;
};

class TimerUnderPause : public ::testing::TestWithParam<PauseCase> {};

// The mode is set on the owner and not on the timer, so this also covers a timer taking its mode
// from its parent.
TEST_P(TimerUnderPause, StandsStillUnlessItsModeKeepsItRunning) {
    qt::Headless h;
    auto* owner = h.root().make<qe::Node>("Owner");
    owner->setProcessMode(GetParam().mode);
    auto* t = owner->make<qe::Timer>("T", 1.0, true);
    int fired = 0;
    t->timeout.connect([&] { ++fired; });
    t->start();
    h.advance(0.4);
    h.tree().setPaused(true);
    // Five seconds is longer than the whole wait, so a timer that runs while paused fires here
    // whether or not the first 0.4 s counted for it.
    h.advance(5.0);
    EXPECT_EQ(fired, GetParam().fires ? 1 : 0);
    if (!GetParam().fires) {
        // 1.0 - 0.4 = 0.6 is left, and none of the 5 paused seconds was taken off.
        EXPECT_DOUBLE_EQ(t->timeLeft(), 0.6);
        h.tree().setPaused(false);
        // 0.4 + 0.59 is 0.99 s of running time, one hundredth short.
        h.advance(0.59);
        EXPECT_EQ(fired, 0);
        h.advance(0.01);
        EXPECT_EQ(fired, 1);
    }
}

// Inherit on the owner comes out like Pausable, as nothing above it asks for anything else.
INSTANTIATE_TEST_SUITE_P(Modes, TimerUnderPause,
                         ::testing::Values(PauseCase{"Inherit", ProcessMode::Inherit, false},
                                           PauseCase{"Pausable", ProcessMode::Pausable, false},
                                           PauseCase{"Always", ProcessMode::Always, true},
                                           PauseCase{"WhenPaused", ProcessMode::WhenPaused, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Timers, DeferredWaitsKeepCountingWhilePaused) {
    qt::Headless h;
    auto* owner = h.root().make<qe::Node>("Owner");
    bool ran = false;
    h.tree().after(*owner, 1.0, [&] { ran = true; });
    // Paused before any time passes, so the whole second is counted during the pause, where an
    // ordinary timer would stand still.
    h.tree().setPaused(true);
    h.advance(0.99);
    EXPECT_FALSE(ran);
    h.advance(0.01);
    EXPECT_TRUE(ran);
}

TEST(Timers, RepeatingTimerCarriesItsRemainderOver) {
    qt::Headless h;
    auto* t = h.root().make<qe::Timer>("T", 0.25, false);
    int fired = 0;
    t->timeout.connect([&] { ++fired; });
    // runFrame takes a moment on the clock and not a step, so this puts the clock at 0 before the
    // timer starts.
    h.tree().runFrame(0);
    t->start();
    // A late frame: the timer is 0.05 s overdue, and the next period is shorter by that.
    h.tree().runFrame(qe::seconds(0.30));
    EXPECT_EQ(fired, 1);
    // The first period ended at 0.25, so the second ends at 0.50 and not at 0.55: from 0.30 that
    // leaves 0.20.
    EXPECT_DOUBLE_EQ(t->timeLeft(), 0.20);
    h.tree().runFrame(qe::seconds(0.50));
    EXPECT_EQ(fired, 2);
    // The third period ended at 0.75, and dozens more have gone by since, yet they are not made up
    // for one by one.
    h.tree().runFrame(qe::seconds(10.0));
    EXPECT_EQ(fired, 3);  // one firing per frame at most; counting restarts from here
    EXPECT_FALSE(t->isStopped());
}

// With a period of 0 the timer is due again as soon as it has fired. Firings must stay bounded,
// and the next event must lie strictly after now, or a loop that sleeps until nextEventTime would
// never sleep.
TEST(Timers, ARepeatingTimerOfNoLengthDoesNotKeepTheProgramAwake) {
    qt::Headless h;
    auto* t = h.root().make<qe::Timer>("T", 0.0, false);
    int fired = 0;
    t->timeout.connect([&] { ++fired; });
    t->start();
    h.advance(0.1);
    EXPECT_LE(fired, 101);
    EXPECT_GT(h.tree().nextEventTime(), h.tree().now());
}

TEST(Timers, OneShotStopsAfterFiring) {
    qt::Headless h;
    auto* t = h.root().make<qe::Timer>("T", 0.5, true);
    int fired = 0;
    t->timeout.connect([&] { ++fired; });
    t->start();
    // Six times the wait, so a timer that repeated would show.
    h.advance(3.0);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(t->isStopped());
    EXPECT_EQ(t->timeLeft(), 0.0);
}

TEST(Timers, TimerStartedInsideACallbackFiresInALaterFrame) {
    qt::Headless h;
    auto* first = h.root().make<qe::Timer>("First", 1.0, true);
    auto* second = h.root().make<qe::Timer>("Second", 0.0, true);
    int secondFired = 0;
    second->timeout.connect([&] { ++secondFired; });
    // Due at the very moment it is started, but it must not join the firings already under way;
    // handlers that start each other could otherwise keep one frame going without end.
    first->timeout.connect([&] { second->start(0.0); });
    first->start();
    h.advance(1.0);
    EXPECT_TRUE(first->isStopped());
    EXPECT_EQ(secondFired, 0) << "a timer started by a handler waited for the next frame";
    // One more frame is enough to let the second timer fire.
    h.frame();
    EXPECT_EQ(secondFired, 1);
}

// Both timers are due at 1.0 s. A's handler restarts B while B's firing is still to come in that
// frame, so the old firing must be dropped and B comes at 1.0 + 0.5 = 1.5.
TEST(Timers, RestartingADueTimerInsideACallbackPostponesIt) {
    qt::Headless h;
    auto* a = h.root().make<qe::Timer>("A", 1.0, true);
    auto* b = h.root().make<qe::Timer>("B", 1.0, true);
    std::vector<std::string> order;
    a->timeout.connect([&] {
        order.push_back("A");
        b->start(0.5);
    });
    // The time is turned into text on both sides of the check, so it is compared to six decimals.
    b->timeout.connect([&] { order.push_back("B@" + std::to_string(h.now())); });
    a->start();
    b->start();
    h.advance(2.0);
    // Stops here if a firing is missing, since both entries are read below.
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], "A");
    EXPECT_EQ(order[1], "B@" + std::to_string(1.5));
}

TEST(Timers, FreedTimerNeverFiresAgain) {
    qt::Headless h;
    auto* owner = h.root().make<qe::Node>("Owner");
    auto* t = owner->make<qe::Timer>("T", 0.5, false);
    int fired = 0;
    t->timeout.connect([&] { ++fired; });
    t->start();
    h.advance(0.5);
    // Only the owner is freed; the repeating timer must go with it, or six more firings would
    // follow in the next 3 s.
    owner->queueFree();
    h.advance(3.0);
    EXPECT_EQ(fired, 1);
}

// ---- the tick -------------------------------------------------------------------------

TEST(Ticks, ThirtyFiveTicksAreExactly35Sixtieths) {
    qt::Headless h;
    auto* c = h.root().make<TickCounter>();
    h.advanceTicks(35);
    ASSERT_EQ(c->at.size(), 35u);
    // Exact equality with no tolerance: ticks are whole multiples of kTickUnits, so no rounding
    // error builds up from one to the next.
    EXPECT_EQ(c->at.back(), qe::seconds(35.0 / 60.0));
    EXPECT_EQ(c->at.back(), 35 * qe::kTickUnits);
    EXPECT_EQ(qe::toSeconds(c->at.back()) * 60.0, 35.0);
}

// Ten seconds at 60 Hz must give 600 ticks however the frames fall.
TEST(Ticks, UnevenFramesNeitherLoseNorGainTicks) {
    qt::Headless h;
    auto* c = h.root().make<TickCounter>();
    // Frames at odd moments, some late by several ticks.
    const double steps[] = {0.007, 0.033, 0.0161, 0.1, 0.0009, 0.05, 0.2111};
    qe::Time t = 0;
    for (int round = 0; t < qe::seconds(10.0); ++round) {
        // The last step is cut to end on 10.0 exactly; overshooting could add ticks and spoil the
        // count.
        t = std::min(qe::seconds(10.0), t + qe::seconds(steps[round % 7]));
        h.tree().runFrame(t);
    }
    EXPECT_EQ(c->at.size(), 600u);
    EXPECT_EQ(h.tree().ticksDone(), 600);
}

TEST(Ticks, PausedTickersStandStillAndAlwaysTickersGoOn) {
    qt::Headless h;
    auto* pausable = h.root().make<TickCounter>("Pausable");
    auto* always = h.root().make<TickCounter>("Always");
    always->setProcessMode(ProcessMode::Always);
    h.advanceTicks(10);
    h.tree().setPaused(true);
    h.advanceTicks(20);
    // Ten ticks before the pause and none of the 20 during it, against 10 + 20 = 30 for the other.
    EXPECT_EQ(pausable->at.size(), 10u);
    EXPECT_EQ(always->at.size(), 30u);
}

TEST(Ticks, ANodeThatStartsTickingAfterAnIdleSpellGetsNoBurst) {
    qt::Headless h;
    auto* b = h.root().make<qe::ImageButton>("B");
    b->setRect({0, 0, 100, 100});
    TickCounter* c = nullptr;
    // The ticker is made in the middle of a frame, while input is being handled.
    b->pressed.connect([&] { c = h.root().make<TickCounter>(); });
    h.tree().runFrame(0);
    // Two idle seconds, then a click whose handler starts something ticking.
    using T = InputEvent::Type;
    // Five units past 2.0 s, so the frame falls just after the 120th tick and not on it.
    h.tree().runFrame(qe::seconds(2.0) + 5,
                      {{T::MouseMove, {50, 50}}, {T::MouseDown, {50, 50}}, {T::MouseUp, {50, 50}}});
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->at.empty()) << "ticks from before it existed were owed to nobody";
    // This is the 121st tick since the start and the first one the new node can take.
    h.tree().runFrame(qe::seconds(2.0 + 1.0 / 60.0));
    EXPECT_EQ(c->at.size(), 1u);
}

// Adds ever earlier events and checks that the soonest is reported. No frame runs, so the clock
// stays at 0 and the answers equal the waits themselves.
TEST(Ticks, NextEventTimeSaysWhenSomethingHappens) {
    qt::Headless h;
    EXPECT_EQ(h.tree().nextEventTime(), qe::kNever) << "an empty tree has nothing to wake for";
    auto* t = h.root().make<qe::Timer>("T", 2.0, true);
    t->start();
    EXPECT_EQ(h.tree().nextEventTime(), qe::seconds(2.0));
    h.tree().after(h.root(), 0.5, [] {});
    EXPECT_EQ(h.tree().nextEventTime(), qe::seconds(0.5));
    h.root().make<TickCounter>();
    // A ticker needs waking at the next tick, a sixtieth of a second away, which comes before the
    // wait at 0.5 s.
    EXPECT_EQ(h.tree().nextEventTime(), qe::kTickUnits);
    h.tree().setPaused(true);  // the timer and the ticker stand still; the wait goes on
    EXPECT_EQ(h.tree().nextEventTime(), qe::seconds(0.5));
}

// What happens to a ticker, which starts as a child of "Holder" under the root,
// before ten ticks' time passes.
struct TickerCase {
    // `change` gets the ticker pointer by reference, so a case may clear it when the node is gone
    // or point it at another ticker to be counted instead.
    const char* name;
    std::function<void(qt::Headless&, TickCounter*&)> change;
    size_t ticks;  // the ticks it then receives
};

class TickerInAndOut : public ::testing::TestWithParam<TickerCase> {};

std::unique_ptr<qe::Node> kept;  // a branch taken out of the tree, kept alive

// Two ticks run first and their record is cleared, so only what follows the change is counted. The
// ticker is the only thing in the tree that needs waking for, which makes the next event either
// the third tick or never.
TEST_P(TickerInAndOut, TheTreeWakesForTicksExactlyWhileATickerCanTakeThem) {
    qt::Headless h;
    auto* holder = h.root().make<qe::Node>("Holder");
    TickCounter* c = holder->make<TickCounter>();
    h.advanceTicks(2);
    c->at.clear();
    GetParam().change(h, c);
    const bool wakes = GetParam().ticks > 0;
    // Asked straight after the change, before time moves on, so the tree's account of its tickers
    // must already be up to date.
    EXPECT_EQ(h.tree().needsTicks(), wakes);
    EXPECT_EQ(h.tree().nextEventTime(), wakes ? 3 * qe::kTickUnits : qe::kNever);
    h.advanceTicks(10);
    // A case that set c to null had its node deleted, which counts as no ticks.
    EXPECT_EQ(c ? c->at.size() : 0u, GetParam().ticks);
    // `kept` is global and would outlive h, so the branch is deleted here while its tree still
    // exists and does not reach the next case.
    kept.reset();
}

// Ten ticks' time passes in each case, so a ticker that still runs gets 10 and one that cannot
// gets 0.
INSTANTIATE_TEST_SUITE_P(
    Changes, TickerInAndOut,
    ::testing::Values(TickerCase{"Untouched", [](qt::Headless&, TickCounter*&) {}, 10},
                      TickerCase{"TurnedOff",
                                 [](qt::Headless&, TickCounter*& c) { c->setTickEnabled(false); },
                                 0},
                      TickerCase{"TurnedOffAndOnAgain",
                                 [](qt::Headless&, TickCounter*& c) {
                                     c->setTickEnabled(false);
                                     c->setTickEnabled(true);
                                     // Turning on what is already on must change nothing: the node
                                     // is still ticked once per tick, giving 10 and not 20.
                                     c->setTickEnabled(true);
                                 },
                                 10},
                      TickerCase{"TakenOut",
                                 [](qt::Headless& h, TickCounter*& c) {
                                     // removeChild hands over ownership; holding the node in
                                     // `kept` keeps c valid for the count at the end.
                                     kept = h.root().find("Holder")->removeChild(c);
                                 },
                                 0},
                      TickerCase{"TakenOutTurnedOffAndBroughtBack",
                                 [](qt::Headless& h, TickCounter*& c) {
                                     kept = h.root().find("Holder")->removeChild(c);
                                     // The switch is thrown while the node has no tree to tell, so
                                     // coming back must go by the node's present state and not by
                                     // how it left.
                                     c->setTickEnabled(false);
                                     h.root().addChild(std::move(kept));
                                 },
                                 0},
                      TickerCase{"ItsHolderTakenOut",
                                 [](qt::Headless& h, TickCounter*&) {
                                     // The ticker itself is not touched, so taking out a branch
                                     // has to account for all the nodes inside it.
                                     kept = h.root().removeChild(h.root().find("Holder"));
                                 },
                                 0},
                      TickerCase{"ItsHolderMovedElsewhere",
                                 [](qt::Headless& h, TickCounter*&) {
                                     auto* other = h.root().make<qe::Node>("Other");
                                     // Out and in again in one statement, ending with the ticker
                                     // counted exactly once.
                                     other->addChild(h.root().removeChild(h.root().find("Holder")));
                                 },
                                 10},
                      TickerCase{"TurnedOnWhileOutThenBroughtBack",
                                 [](qt::Headless& h, TickCounter*& c) {
                                     // Off when it leaves and on when it returns, the opposite of
                                     // the case above, so the tree must start waking on addChild.
                                     c->setTickEnabled(false);
                                     kept = h.root().find("Holder")->removeChild(c);
                                     c->setTickEnabled(true);
                                     h.root().addChild(std::move(kept));
                                 },
                                 10},
                      TickerCase{"Freed",
                                 [](qt::Headless& h, TickCounter*& c) {
                                     c->queueFree();
                                     // The node still exists at this point, but being queued for
                                     // deletion is enough to stop the tree waking for it.
                                     EXPECT_FALSE(h.tree().needsTicks())
                                         << "freed at the frame's end";
                                     h.frame();
                                     // The frame has deleted the node, so the pointer must not be
                                     // used again.
                                     c = nullptr;
                                 },
                                 0},
                      TickerCase{"ItsHolderDisabled",
                                 [](qt::Headless& h, TickCounter*&) {
                                     // The ticker inherits the mode from its holder, and a
                                     // disabled node takes no ticks even with ticking turned on.
                                     h.root().find("Holder")->setProcessMode(ProcessMode::Disabled);
                                 },
                                 0},
                      TickerCase{"ASecondOneBroughtInInsideANewBranch",
                                 [](qt::Headless& h, TickCounter*& c) {
                                     // The first ticker is silenced, so any tick that is counted
                                     // or woken for comes from the second.
                                     c->setTickEnabled(false);
                                     auto branch = std::make_unique<qe::Node>("Branch");
                                     c = branch->make<TickCounter>("Second");
                                     // The ticker was added while the branch was outside the tree,
                                     // so it is only found if addChild looks below the node it is
                                     // given.
                                     h.root().addChild(std::move(branch));
                                 },
                                 10}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- deferred waits and freeing -----------------------------------------------------

TEST(Waits, RunInTheOrderTheyEnd) {
    // The waits are started out of order on purpose. The two that end at 0.2 run in the order they
    // were started, 2 and then 22.
    qt::Headless h;
    std::vector<int> order;
    h.tree().after(h.root(), 0.3, [&] { order.push_back(3); });
    h.tree().after(h.root(), 0.1, [&] { order.push_back(1); });
    h.tree().after(h.root(), 0.2, [&] { order.push_back(2); });
    h.tree().after(h.root(), 0.2, [&] { order.push_back(22); });
    h.tree().runFrame(qe::seconds(1.0));  // all in one late frame
    EXPECT_EQ(order, (std::vector<int>{1, 2, 22, 3}));
}

TEST(Waits, AWaitWhoseNodeWasFreedNeverRuns) {
    struct Case {
        const char* what;
        bool freeAncestor;
        double freeAt;  // seconds; the wait ends at 1.0
    };
    // In the second case the owner is freed in the very frame its wait ends. It still exists then
    // and is only queued for deletion, so being alive is not enough for a wait to run.
    for (Case c : {Case{"owner freed early", false, 0.2},
                   Case{"owner freed that frame", false, 1.0}, Case{"ancestor freed", true, 0.5}}) {
        SCOPED_TRACE(c.what);
        qt::Headless h;
        auto* screen = h.root().make<qe::Node>("Screen");
        auto* owner = screen->make<qe::Node>("Owner");
        bool ran = false;
        // Tied to the owner, in contrast to the waits above, which belong to the root.
        h.tree().after(*owner, 1.0, [&] { ran = true; });
        // A timer frees the node; at 1.0 it fires before the waits end.
        auto* killer = h.root().make<qe::Timer>("Killer", c.freeAt, true);
        killer->timeout.connect([&] { (c.freeAncestor ? screen : owner)->queueFree(); });
        killer->start();
        h.advance(2.0);
        EXPECT_FALSE(ran);
        // The wait must be removed and not merely passed over, or it would stay in the list.
        EXPECT_EQ(h.tree().pendingWaits(), 0u);
    }
}

TEST(Waits, AWaitStartedByAWaitRunsInALaterFrame) {
    qt::Headless h;
    int inner = 0;
    // The inner wait has no length, so it is due at 0.5 too, in the frame that starts it.
    h.tree().after(h.root(), 0.5, [&] { h.tree().after(h.root(), 0.0, [&] { ++inner; }); });
    h.tree().runFrame(qe::seconds(0.5));
    EXPECT_EQ(inner, 0);
    // The same moment again: it takes a new frame, not a later time, for the inner wait to run.
    h.tree().runFrame(qe::seconds(0.5));
    EXPECT_EQ(inner, 1);
}

TEST(Freeing, AFreedScreenTakesItsSubtreeAtTheEndOfTheFrame) {
    qt::Headless h;
    auto* screen = h.root().make<qe::Node>("Screen");
    auto* panel = screen->make<qe::ColorRect>("Panel");
    auto* timer = panel->make<qe::Timer>("T", 5.0, true);
    timer->start();
    // The tokens tell whether a node has been deleted without touching its pointer, which is no
    // longer valid after that.
    auto screenLife = screen->lifeToken();
    auto panelLife = panel->lifeToken();

    auto* closer = h.root().make<qe::Timer>("Closer", 1.0, true);
    bool checkedDuringFrame = false;
    // Timers fire before waits within a frame, so the wait at the same 1.0 s runs after this
    // request and before the deletion.
    closer->timeout.connect([&] { screen->queueFree(); });
    // A wait that ends in the same frame sees the screen still there.
    h.tree().after(h.root(), 1.0, [&] {
        checkedDuringFrame = true;
        EXPECT_FALSE(screenLife.expired());
        EXPECT_FALSE(panelLife.expired());
        EXPECT_EQ(panel->parent(), screen);
        EXPECT_EQ(h.root().children().size(), 2u);
        EXPECT_TRUE(screen->isQueuedForDeletion());
        // The panel was not queued itself; it counts as going because its parent is.
        EXPECT_TRUE(panel->isQueuedForDeletionInTree());
    });
    closer->start();
    h.advance(1.0);
    // Makes sure the checks inside the wait ran at all, as a wait that never came would pass them
    // silently.
    EXPECT_TRUE(checkedDuringFrame);
    EXPECT_TRUE(screenLife.expired());
    EXPECT_TRUE(panelLife.expired());
    EXPECT_EQ(h.root().find("Screen"), nullptr);
    EXPECT_EQ(h.root().children().size(), 1u);  // the closer
    h.advance(10.0);                            // the freed timer is gone for good
}

// All three nodes are queued, though freeing the screen alone would take the others with it. Each
// must be deleted once, whichever request came first.
TEST(Freeing, ParentAndChildFreedInOneFrameInEitherOrder) {
    for (bool parentFirst : {true, false}) {
        SCOPED_TRACE(parentFirst ? "parent first" : "child first");
        qt::Headless h;
        auto* screen = h.root().make<qe::Node>("Screen");
        auto* mid = screen->make<qe::Node>("Mid");
        auto* leaf = mid->make<qe::ColorRect>("Leaf");
        auto life = leaf->lifeToken();
        if (parentFirst) {
            screen->queueFree();
            leaf->queueFree();
            mid->queueFree();
        } else {
            leaf->queueFree();
            mid->queueFree();
            screen->queueFree();
        }
        // Nothing is deleted before this frame ends, which is why the calls above may still use
        // all three pointers.
        h.frame();
        EXPECT_TRUE(life.expired());
        EXPECT_TRUE(h.root().children().empty());
    }
}

TEST(Freeing, FreeingFromInsideAButtonsOwnHandlerIsSafe) {
    qt::Headless h;
    auto* screen = h.root().make<qe::ColorRect>("Screen");
    screen->setFullRect();
    auto* ok = screen->make<qe::ImageButton>("Ok");
    ok->setRect({500, 300, 200, 100});
    auto life = ok->lifeToken();
    std::vector<std::string> heard;
    ok->buttonUp.connect([&] { heard.push_back("up"); });
    ok->pressed.connect([&] {
        heard.push_back("pressed");
        // The button is still sending this signal, so its deletion has to wait until the handlers
        // are done.
        screen->queueFree();
    });
    // A second handler on the same signal still runs on a live button.
    ok->pressed.connect([&] { heard.push_back(life.expired() ? "dead" : "alive"); });
    // Must stay silent: a button that is deleted under the pointer does not report the pointer
    // leaving.
    ok->mouseExited.connect([&] { heard.push_back("exit"); });
    ASSERT_TRUE(h.press("Screen/Ok"));
    EXPECT_EQ(heard, (std::vector<std::string>{"up", "pressed", "alive"}));
    EXPECT_TRUE(life.expired());
    // The pointer was over the button, so the tree must forget it, or the next move would reach a
    // deleted node.
    EXPECT_EQ(h.tree().hovered(), nullptr);
    h.moveTo({10, 10});  // nothing left to hear that the pointer went
    // The middle of where the button was: 500 + 200 / 2 and 300 + 100 / 2.
    h.click({600, 350});
    EXPECT_EQ(heard.size(), 3u);
}

TEST(Freeing, NodesFoundByPathAndName) {
    qt::Headless h;
    auto* hud = h.root().make<qe::Node>("HUD");
    auto* menu = hud->make<qe::ImageButton>("ButtonMenu");
    auto* deep = menu->make<qe::Label>("Caption");
    EXPECT_EQ(h.root().find("HUD/ButtonMenu"), menu);
    EXPECT_EQ(h.root().find<qe::ImageButton>("HUD/ButtonMenu"), menu);
    // The path leads to a node, but of another type, and the typed find then gives null instead of
    // a wrong cast.
    EXPECT_EQ(h.root().find<qe::Label>("HUD/ButtonMenu"), nullptr);
    // From Caption one step up is ButtonMenu and two is HUD, and from there the path goes down
    // again.
    EXPECT_EQ(deep->find("../../ButtonMenu"), menu);
    EXPECT_EQ(h.root().find("HUD/Nope"), nullptr);
    // Searches by bare name at any depth, where find needs the whole path.
    EXPECT_EQ(h.root().findDescendant("Caption"), deep);
    EXPECT_EQ(deep->path(), "root/HUD/ButtonMenu/Caption");
}

}  // namespace
