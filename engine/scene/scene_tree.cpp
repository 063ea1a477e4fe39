#include "engine/scene/scene_tree.h"

#include <algorithm>
#include <cmath>

#include "engine/draw/renderer.h"
#include "engine/scene/button.h"
#include "engine/scene/timer.h"

namespace qe {

SceneTree::SceneTree(Vec2 canvas) : canvas_(canvas), root_(std::make_unique<Node>("root")) {
    root_->setFullRect();
    root_->setProcessMode(ProcessMode::Pausable);
    root_->enterTree(this);
}

SceneTree::~SceneTree() {
    waits_.clear();
    root_->exitTree();
    root_.reset();
}

void SceneTree::setPaused(bool p) {
    if (p == paused_) return;
    paused_ = p;
    markDirty();
}

void SceneTree::after(const Node& owner, double secondsFromNow, std::function<void()> fn) {
    waits_.push_back(
        {now_ + seconds(secondsFromNow), ++waitSeq_, owner.lifeToken(), &owner, std::move(fn)});
}

void SceneTree::registerTimer(Timer* t) {
    timers_.push_back(t);
}
void SceneTree::unregisterTimer(Timer* t) {
    std::erase(timers_, t);
}

void SceneTree::startTicking(Node* n) {
    tickers_.push_back(n);
}
void SceneTree::stopTicking(Node* n) {
    auto it = std::find(tickers_.begin(), tickers_.end(), n);
    if (it == tickers_.end()) return;
    *it = tickers_.back();
    tickers_.pop_back();
}

void SceneTree::queueDelete(Node* n) {
    deleteQueue_.push_back(n);
}

void SceneTree::forget(Node* n) {
    // A node that leaves the tree (with or without its ancestors) is no longer
    // ours to free; nothing may point at it after this.
    std::erase(deleteQueue_, n);
    if (hovered_ == n) hovered_ = nullptr;
    if (held_ == n) held_ = nullptr;
    if (focused_ == n) focused_ = nullptr;
    markDirty();
}

void SceneTree::runFrame(Time now, const std::vector<InputEvent>& events) {
    if (now < now_) now = now_;
    Time elapsed = now - lastFrame_;
    lastFrame_ = now;
    now_ = now;

    for (Timer* t : timers_)
        if (t->canProcess()) t->account(elapsed);

    // Ticks nobody was there to take are not owed: a node that starts ticking
    // after an idle spell gets its first tick at the next step, not a burst.
    if (!needsTicks()) ticksDone_ = std::max(ticksDone_, now_ / kTickUnits);

    for (const auto& e : events) handleInput(e);
    // A held direction repeats; a late frame moves once, not in a burst.
    if (heldDir_ != Key::None && holdNext_ <= now_) {
        moveFocus(heldDir_, false);
        holdNext_ += seconds(kHoldInterval);
        if (holdNext_ <= now_) holdNext_ = now_ + seconds(kHoldInterval);
    }

    // Timers that are due now, earliest first. One started by a handler in this
    // phase first fires in a later frame.
    std::vector<std::pair<Time, Timer*>> due;
    for (Timer* t : timers_)
        if (t->running_ && t->remaining_ <= 0 && t->canProcess()) due.push_back({t->remaining_, t});
    std::stable_sort(due.begin(), due.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [left, t] : due) {
        (void)left;
        bool stillHere = std::find(timers_.begin(), timers_.end(), t) != timers_.end();
        if (stillHere && t->running_ && t->remaining_ <= 0 && t->canProcess()) t->fire();
    }

    int64_t target = now_ / kTickUnits;
    if (target - ticksDone_ > maxTicksPerFrame_) ticksDone_ = target - maxTicksPerFrame_;
    while (ticksDone_ < target) {
        ++ticksDone_;
        runTick();
    }

    // Waits that have ended, in the order they end; new ones wait for a later frame.
    std::vector<Wait> ready;
    for (auto it = waits_.begin(); it != waits_.end();) {
        if (it->end <= now_) {
            ready.push_back(std::move(*it));
            it = waits_.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(ready.begin(), ready.end(), [](const Wait& a, const Wait& b) {
        return a.end != b.end ? a.end < b.end : a.seq < b.seq;
    });
    for (auto& w : ready) {
        if (w.owner.expired() || w.ownerPtr->isQueuedForDeletionInTree()) continue;
        w.fn();
    }

    handOverFocus();
    flushDeletes();
    if (followUpAt_ <= now_) {
        followUpAt_ = kNever;
        followUpOnly_ = !dirty_;
        markDirty();
    }
}

void SceneTree::runTick() {
    // Pre-order over the tree; children may be added as we go.
    std::vector<Node*> stack{root_.get()};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        if (n->isQueuedForDeletion()) continue;
        if (n->tickEnabled() && n->canProcess()) n->onTick();
        const auto& ch = n->children();
        for (size_t i = ch.size(); i-- > 0;) stack.push_back(ch[i].get());
    }
}

bool SceneTree::needsTicks() const {
    for (const Node* n : tickers_)
        if (n->canProcess() && !n->isQueuedForDeletion()) return true;
    return false;
}

Time SceneTree::nextEventTime() const {
    Time next = kNever;
    for (const Timer* t : timers_)
        if (t->running_ && t->canProcess())
            next = std::min(next, now_ + std::max<Time>(0, t->remaining_));
    for (const auto& w : waits_) next = std::min(next, w.end);
    if (!deleteQueue_.empty()) next = std::min(next, now_);
    if (heldDir_ != Key::None) next = std::min(next, holdNext_);
    if (needsTicks()) next = std::min(next, (ticksDone_ + 1) * kTickUnits);
    return std::min(next, followUpAt_);
}

void SceneTree::flushDeletes() {
    // One at a time from the queue itself: removing a node takes its subtree out
    // of the tree, and forget() strikes every queued descendant from the queue
    // before it is destroyed, so nothing freed is looked at again.
    if (deleteQueue_.empty()) return;
    while (!deleteQueue_.empty()) {
        Node* n = deleteQueue_.front();
        deleteQueue_.erase(deleteQueue_.begin());
        if (Node* p = n->parent()) p->removeChild(n);  // the unique_ptr dies here
    }
    nodesFreed.emit();
    settlePending_ = true;
}

// ---- input ----------------------------------------------------------------

namespace {

struct StandIn {
    const Node* node = nullptr;
    Rect rect{};
};

bool hitNode(const Node& n, const Xform& parentXf, Vec2 p, const StandIn& standIn, Node*& out) {
    if (!n.visible() || n.isQueuedForDeletion()) return false;
    Xform xf = n.xformUnder(parentXf);
    const auto& ch = n.children();
    for (size_t i = ch.size(); i-- > 0;)
        if (hitNode(*ch[i], xf, p, standIn, out)) return true;
    if (&n == standIn.node) {
        if (!standIn.rect.contains(p)) return false;
        out = const_cast<Node*>(&n);
        return true;
    }
    if (n.mouseFilter() == MouseFilter::Stop) {
        Vec2 local = xf.invert(p);
        Vec2 s = n.size();
        if (Rect{0, 0, s.x, s.y}.contains(local)) {
            out = const_cast<Node*>(&n);
            return true;
        }
    }
    if (n.modal()) {
        out = const_cast<Node*>(&n);
        return true;
    }
    return false;
}

}  // namespace

Node* SceneTree::hitTest(Vec2 p) const {
    return hitTestAs(p, nullptr);
}

Node* SceneTree::hitTestAs(Vec2 p, const Button* standIn) const {
    if (p.x < 0 || p.y < 0 || p.x >= canvas_.x || p.y >= canvas_.y) return nullptr;
    StandIn in;
    if (standIn) in = {standIn, standIn->focusRect()};
    Node* out = nullptr;
    hitNode(*root_, Xform{}, p, in, out);
    return out;
}

void SceneTree::setHovered(Node* n) {
    if (n == hovered_) return;
    Node* old = hovered_;
    hovered_ = n;
    // The old control hears that the pointer left before the new one hears it came.
    if (old) old->mouseExited.emit();
    if (n && hovered_ == n) n->mouseEntered.emit();
    markDirty();
}

void SceneTree::handleInput(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
        case T::MouseMove:
            setHovered(hitTest(e.pos));
            break;
        case T::MouseLeave:
            setHovered(nullptr);
            break;
        case T::MouseDown: {
            setHovered(hitTest(e.pos));
            if (hovered_ && hovered_->isButton() && hovered_->canProcess()) {
                auto* b = static_cast<Button*>(hovered_);
                if (!b->disabled()) {
                    held_ = b;
                    b->pointerDown();
                }
            }
            break;
        }
        case T::MouseUp: {
            setHovered(hitTest(e.pos));
            if (Button* b = held_) {
                held_ = nullptr;
                b->pointerUp(hovered_ == b && b->canProcess());
            }
            break;
        }
        case T::WindowAway:
        case T::WindowBack: {
            const bool focused = e.type == T::WindowBack;
            if (focused == windowFocused_) break;
            windowFocused_ = focused;
            windowFocusChanged.emit(focused);
            break;
        }
        case T::Key:
            handleKey(e);
            break;
        case T::Hold:
            heldDir_ = e.key;
            holdNext_ = now_ + seconds(kHoldDelay);
            moveFocus(e.key, false);
            break;
        case T::Release:
            if (heldDir_ == e.key) heldDir_ = Key::None;
            break;
    }
}

void SceneTree::handleKey(const InputEvent& e) {
    // A held key repeats only to move the focus; a press is one press.
    const bool moves = e.key == Key::Tab || e.key == Key::Left || e.key == Key::Right ||
                       e.key == Key::Up || e.key == Key::Down;
    if (e.repeat && !moves) return;
    if (moves) {
        moveFocus(e.key, e.shift);
        return;
    }
    switch (e.key) {
        case Key::Enter:
        case Key::Space:
            if (focused_ && canTakeFocus(*focused_)) {
                focusVisible_ = true;
                markDirty();
                focused_->activate();
            } else {
                unhandledKey.emit(e.key);
                revealFocus();
            }
            break;
        case Key::Escape: {
            Node* m = topmostModal();
            if (!(m && m->onCancel && m->canProcess() && m->onCancel())) unhandledKey.emit(e.key);
            break;
        }
        default:
            unhandledKey.emit(e.key);
            if (e.character) characterKey.emit(e.character);
    }
}

Node* SceneTree::topmostModal() const {
    const Node* found = nullptr;
    std::vector<const Node*> stack{root_.get()};
    while (!stack.empty()) {
        const Node* n = stack.back();
        stack.pop_back();
        if (!n->visible() || n->isQueuedForDeletion()) continue;
        if (n->modal()) found = n;
        const auto& ch = n->children();
        for (size_t i = ch.size(); i-- > 0;) stack.push_back(ch[i].get());
    }
    return const_cast<Node*>(found);
}

// ---- drawing ----------------------------------------------------------------

namespace {

// The last node, in drawing order, that paints the whole canvas opaque: what
// is drawn before it cannot be seen. Nodes lifted out of their place are drawn
// after everything and are not looked at.
void findCover(const Node& n, const Xform& parentXf, const Color& parentMod, Rect canvas,
               const Node*& cover) {
    if (!n.visible() || n.isQueuedForDeletion()) return;
    Xform xf = n.xformUnder(parentXf);
    Color mod = parentMod * n.modulate();
    if (mod.a <= 0.f) return;
    if (n.coversOpaquely(xf, mod * n.selfModulate(), canvas)) cover = &n;
    for (const auto& c : n.children())
        if (!c->liftedOut()) findCover(*c, xf, mod, canvas, cover);
}

}  // namespace

void SceneTree::draw(Renderer& r) {
    const Node* cover = nullptr;
    findCover(*root_, Xform{}, Color::white(), {0, 0, canvas_.x, canvas_.y}, cover);
    DisplayList list(r);
    paint(list, cover);
    r.drawFrame(std::move(list));
    // A picture shown from a stand-in gets its own copy in a frame at the
    // next tick: one asked for at once would be drawn within this tick, and
    // a picture whose size an animation changes every tick would be given a
    // copy it shows for one frame, and two frames a tick. Frames drawn only
    // for that stop after two in a row (a copy that cannot be made).
    dirty_ = false;
    standInFrames_ = !r.showsStandIn() ? 0 : followUpOnly_ ? standInFrames_ + 1 : 1;
    followUpOnly_ = false;
    followUpAt_ =
        standInFrames_ > 0 && standInFrames_ <= 2 ? (now_ / kTickUnits + 1) * kTickUnits : kNever;
    if (settlePending_ && !needsTicks()) {
        settlePending_ = false;
        settled.emit(r.frames());
    }
}

void SceneTree::paint(DisplayList& out, const Node* cover) {
    std::vector<Node::Deferred> lifted;
    Node::Start start;
    start.from = cover;
    start.reached = start.from == nullptr;
    root_->draw(out, Xform{}, Color::white(), &lifted, &start);
    for (size_t i = 0; i < lifted.size(); ++i) {  // drawing one may defer more
        Node::Deferred d = lifted[i];             // a copy: the list may grow under it
        d.node->draw(out, Xform{}, d.mod, &lifted);
    }
    if (focusVisible_ && focused_ && canTakeFocus(*focused_)) out.focusRing(focused_->focusRect());
}

}  // namespace qe
