#pragma once
// The scene tree: owns the root node, the pause flag, timers, deferred waits,
// the 60 Hz tick, input routing, focus, freeing and the "needs drawing" flag.
//
// One frame, in this order: input, timers, fixed ticks, ends of deferred
// waits, freeing of queued nodes. Drawing is the caller's, when dirty().

#include <functional>
#include <memory>
#include <vector>

#include "engine/platform/clock.h"
#include "engine/scene/node.h"

namespace qe {

class Timer;
class Button;
class Renderer;
class DisplayList;

// Menu is a gamepad's Start: the board's menu button, nothing elsewhere.
// Help is the desktop's key for a program's help (F1).
enum class Key { None, Enter, Space, Escape, Tab, Left, Right, Up, Down, Menu, Help, Other };

struct InputEvent {
    // WindowAway: the window lost the keyboard or went out of sight;
    // WindowBack: it has the keyboard again. Hold: a direction held on a
    // gamepad, a move now and repeated on the tree's clock until its Release.
    enum class Type {
        MouseMove,
        MouseDown,
        MouseUp,
        MouseLeave,
        Key,
        WindowAway,
        WindowBack,
        Hold,
        Release
    } type = Type::MouseMove;
    Vec2 pos{};
    Key key = Key::None;
    bool shift = false;
    // For Key::Other: the key's character when it has a plain one ('a'..'z',
    // '0'..'9'), else 0.
    int character = 0;
    // The key is held and this is the system's auto-repeat: it may move the
    // focus, never press anything.
    bool repeat = false;
};

class SceneTree {
public:
    explicit SceneTree(Vec2 canvas = {1280, 800});
    ~SceneTree();
    SceneTree(const SceneTree&) = delete;
    SceneTree& operator=(const SceneTree&) = delete;

    Node& root() { return *root_; }
    Vec2 canvasSize() const { return canvas_; }
    Time now() const { return now_; }

    // Pause: timers of pausable nodes stand still; deferred waits go on.
    bool paused() const { return paused_; }
    void setPaused(bool p);

    // Runs the rest of an operation later. The wait counts on while paused and
    // is dropped if its owner is freed first.
    void after(const Node& owner, double secondsFromNow, std::function<void()> fn);
    size_t pendingWaits() const { return waits_.size(); }

    // One frame at time `now` (never earlier than the last frame).
    void runFrame(Time now, const std::vector<InputEvent>& events = {});
    // When something will next happen by itself: a timer, a wait, a tick.
    Time nextEventTime() const;
    bool needsTicks() const;
    int64_t ticksDone() const { return ticksDone_; }
    // Real time may fall behind; at most this many ticks are caught up per frame.
    void setMaxTicksPerFrame(int n) { maxTicksPerFrame_ = n; }

    // Drawing.
    bool dirty() const { return dirty_; }
    void markDirty() { dirty_ = true; }
    // The whole tree and the focus ring as a display list, drawn on `r`; clears dirty.
    void draw(Renderer& r);

    // Queued nodes have just been freed (a screen has gone, say); and once
    // after that, the first frame drawn with nothing ticking, by the
    // renderer's number for it: what it shows is what stays. What the caches
    // let go of then is for the program to say (followFreedNodes).
    Signal<> nodesFreed;
    Signal<uint64_t> settled;

    // Input and focus.
    Node* hitTest(Vec2 canvasPoint) const;
    Node* hovered() const { return hovered_; }
    Button* focused() const { return focused_; }
    void setFocus(Button* b, bool visible = true);
    bool focusVisible() const { return focusVisible_; }
    Node* topmostModal() const;
    Signal<Key> unhandledKey;
    // Letter and digit keys ('a'..'z', '0'..'9'), for shortcuts.
    Signal<int> characterKey;
    // Whether the window has the keyboard and is in sight (true until told otherwise).
    bool windowFocused() const { return windowFocused_; }
    // A held direction moves again after the first wait, then at each interval.
    static constexpr double kHoldDelay = 0.4;
    static constexpr double kHoldInterval = 0.12;
    Signal<bool> windowFocusChanged;
    // Whether the desktop's screen saver may start (not while someone plays;
    // off until a screen says otherwise). The window follows it after each frame.
    bool screenSaverAllowed() const { return screenSaverAllowed_; }
    void setScreenSaverAllowed(bool allowed) { screenSaverAllowed_ = allowed; }

    // Engine internals.
    void queueDelete(Node* n);
    void forget(Node* n);  // a node leaves the tree
    void registerTimer(Timer* t);
    void unregisterTimer(Timer* t);
    // A node in the tree turned its ticking on or off (or came or left with it on).
    void startTicking(Node* n);
    void stopTicking(Node* n);

    // Whether the keyboard may take `b` now: it takes focus, lies inside the
    // topmost modal screen, and the pointer can reach it (nothing covers all
    // of it). The keyboard reaches exactly what the pointer can.
    bool canTakeFocus(const Button& b) const;

private:
    void handleInput(const InputEvent& e);
    void handleKey(const InputEvent& e);
    void setHovered(Node* n);
    void runTick();
    // The tree from `cover` on (the last node that hides all before it).
    void paint(DisplayList& out, const Node* cover);
    void flushDeletes();
    // The hit test, with `standIn` taking the pointer anywhere in its focus
    // rectangle whatever its own shape: what then lies over it covers it.
    Node* hitTestAs(Vec2 p, const Button* standIn) const;

    // Focus (focus.cpp).
    bool reachable(const Button& b) const;
    std::vector<Button*> focusCandidates() const;
    std::vector<Button*> tabStops(const std::vector<Button*>& cands) const;
    void moveFocus(Key k, bool shift);
    // Enter or Space with nothing to press: show where the focus is.
    void revealFocus();
    // A focused cell of a focus group that has left: its neighbour takes over.
    void handOverFocus();

    Vec2 canvas_;
    std::unique_ptr<Node> root_;
    Time now_ = 0;
    Time lastFrame_ = 0;
    int64_t ticksDone_ = 0;
    int maxTicksPerFrame_ = 1 << 30;
    bool paused_ = false;
    bool screenSaverAllowed_ = false;
    bool dirty_ = true;
    Time followUpAt_ = kNever;    // a frame wanted then for a stand-in's copy (see draw())
    bool followUpOnly_ = false;   // this frame is drawn for that alone
    int standInFrames_ = 0;       // frames in a row showing a stand-in
    bool settlePending_ = false;  // nodes were freed: see draw()

    struct Wait {
        Time end;
        uint64_t seq;
        std::weak_ptr<void> owner;
        const Node* ownerPtr;
        std::function<void()> fn;
    };
    std::vector<Wait> waits_;
    uint64_t waitSeq_ = 0;
    std::vector<Timer*> timers_;
    // The nodes in the tree with ticking on, in no order: whether anything
    // wants a tick is asked of them, not of the whole tree.
    std::vector<Node*> tickers_;
    std::vector<Node*> deleteQueue_;

    Node* hovered_ = nullptr;
    Button* held_ = nullptr;
    Button* focused_ = nullptr;
    bool focusVisible_ = false;
    bool windowFocused_ = true;
    Key heldDir_ = Key::None;
    Time holdNext_ = 0;
};

}  // namespace qe
