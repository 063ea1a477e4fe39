/*
 * Links nodes into a tree in which each parent owns its children, and works out where each one
 * lies, how it is tinted and whether it may run. Setters store a value and call redraw(), which
 * advances one global change count; positions and sizes are computed on demand from anchors or
 * from the parent's cell and reused until that count moves. A change that affects layout must
 * therefore end in redraw() or childrenChanged(), or stale rectangles stay in use. Entering and
 * leaving the tree register and unregister a node with its SceneTree, and draw() walks down from
 * parent to children.
 */
#include "engine/scene/node.h"

#include <algorithm>

#include "engine/draw/image.h"
#include "engine/scene/scene_tree.h"

namespace qe {

namespace {
// Counts the changes that can move or size a node: each node's rectangle is
// stamped with the count it was worked out at (every such change draws the
// node anew, which counts one).
uint64_t lastVersion = 0;
uint64_t nextVersion() {
    return ++lastVersion;
}
}  // namespace

Node::Node(std::string name) : name_(std::move(name)) {
    nextVersion();
}

// Leaving here takes the children out too, so their own destructors, which run after this body,
// find tree_ already null.
Node::~Node() {
    if (tree_) exitTree();
}

int Node::indexInParent() const {
    if (!parent_) return -1;
    const auto& sib = parent_->children_;
    for (size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) return static_cast<int>(i);
    return -1;
}

// The child must not be null. It is linked to its parent and stored before it enters the tree, so
// its enter handler can already look up and sideways.
Node* Node::addChild(std::unique_ptr<Node> child) {
    Node* raw = child.get();
    raw->parent_ = this;
    children_.push_back(std::move(child));
    if (tree_) raw->enterTree(tree_);
    childrenChanged();
    return raw;
}

// Gives ownership back to the caller, or null when the node is not a direct child. During
// exitTree() the parent link still stands although the child is already out of the list.
std::unique_ptr<Node> Node::removeChild(Node* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<Node> owned = std::move(*it);
    children_.erase(it);
    if (owned->tree_) owned->exitTree();
    owned->parent_ = nullptr;
    childrenChanged();
    return owned;
}

void Node::enterTree(SceneTree* t) {
    tree_ = t;
    nextVersion();  // a node without a parent takes the tree's canvas as its own
    if (tickEnabled_) t->startTicking(this);
    if (queuedFree_) t->queueDelete(this);  // freed while out of the tree
    // Runs with tree_ set, so a child added by the handler enters through addChild(); the loop
    // below skips it by its tree_ and does not enter it twice.
    onEnterTree();
    // A handler may add children while entering; index so the list may grow.
    for (size_t i = 0; i < children_.size(); ++i)
        if (!children_[i]->tree_) children_[i]->enterTree(t);
    if (screen_) prefetchPictures();
}

void Node::prefetchPictures() const {
    // What is seen already is decoded by the next frame anyway. Hidden nodes
    // may never be shown (a hint, a button that comes later).
    struct Step {
        const Node* node;
        float alpha;  // of the tints from the screen down to the node's parent
    };
    std::vector<Step> stack{{this, 1.f}};
    while (!stack.empty()) {
        const auto [n, above] = stack.back();
        stack.pop_back();
        if (!n->visible_ || n->queuedFree_) continue;
        const float alpha = above * n->modulate_.a;
        // Alpha multiplies down the branch: under a screen faded to 0, a picture with alpha 1
        // gives 0 and is fetched ahead, while one at 0.5 is already seen and is left alone.
        if (Image* picture = n->shownPicture(); picture && alpha * n->selfModulate_.a <= 0.f)
            picture->prefetchForScreen();
        for (const auto& c : n->children_) stack.push_back({c.get(), alpha});
    }
}

// Children leave first, and the handler runs while tree_ is still set. The tree must drop its
// references before the pointer is cleared.
void Node::exitTree() {
    for (auto& c : children_)
        if (c->tree_) c->exitTree();
    onExitTree();
    if (tree_) {
        if (tickEnabled_) tree_->stopTicking(this);
        tree_->forget(this);
    }
    tree_ = nullptr;
    nextVersion();
}

// Walks the path a part at a time. Empty parts count as ".", so a leading slash does not start at
// the root and an empty path gives this node. A ".." above the topmost node gives null, and of
// children with the same name the first not queued for deletion wins.
Node* Node::find(std::string_view path) const {
    const Node* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            cur = cur->parent_;
            continue;
        }
        const Node* next = nullptr;
        for (const auto& c : cur->children_)
            if (c->name_ == part && !c->queuedFree_) {
                next = c.get();
                break;
            }
        cur = next;
    }
    return const_cast<Node*>(cur);
}

// Searches depth first, so a match deep under an earlier child comes before a later direct child.
Node* Node::findDescendant(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->queuedFree_) continue;
        if (c->name_ == name) return c.get();
        if (Node* n = c->findDescendant(name)) return n;
    }
    return nullptr;
}

std::string Node::path() const {
    if (!parent_) return name_;
    return parent_->path() + "/" + name_;
}

void Node::queueFree() {
    if (queuedFree_) return;
    queuedFree_ = true;
    // Outside a tree only the flag is set; enterTree() then queues the node.
    if (tree_) tree_->queueDelete(this);
    if (parent_) ++parent_->childrenVersion_;  // it leaves its container's layout now
    redraw();
}

bool Node::isQueuedForDeletionInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (n->queuedFree_) return true;
    return false;
}

void Node::setVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    redraw();
    if (parent_) parent_->childrenChanged();
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

void Node::setModulate(const Color& c) {
    if (c == modulate_) return;
    modulate_ = c;
    redraw();
}

void Node::setSelfModulate(const Color& c) {
    if (c == selfModulate_) return;
    selfModulate_ = c;
    redraw();
}

void Node::setAnchors(float l, float t, float r, float b) {
    anchors_[0] = l, anchors_[1] = t, anchors_[2] = r, anchors_[3] = b;
    redraw();
}

void Node::setMargins(float l, float t, float r, float b) {
    margins_[0] = l, margins_[1] = t, margins_[2] = r, margins_[3] = b;
    redraw();
}

void Node::setFullRect() {
    setAnchors(0, 0, 1, 1);
    setMargins(0, 0, 0, 0);
}

void Node::setRect(Rect r) {
    setAnchors(0, 0, 0, 0);
    setMargins(r.x, r.y, r.x + r.w, r.y + r.h);
}

void Node::setMinSize(Vec2 s) {
    minSize_ = s;
    redraw();
}

// A lifted node, or one without a parent, measures against the canvas; outside a tree a fixed size
// stands in.
Vec2 Node::parentSize() const {
    if (parent_ && !lifted_) return parent_->size();
    return tree_ ? tree_->canvasSize() : Vec2{1280, 800};
}

bool Node::arrangedByParent() const {
    return parent_ && !lifted_ && parent_->arranges(*this);
}

Rect Node::anchoredRect() const {
    Vec2 ps = parentSize();
    // An anchor is a fraction of the parent's size and a margin is added in pixels: right anchor 1
    // and margin -10 in a parent 800 wide put the right edge at 790.
    float l = anchors_[0] * ps.x + margins_[0];
    float t = anchors_[1] * ps.y + margins_[1];
    float r = anchors_[2] * ps.x + margins_[2];
    float b = anchors_[3] * ps.y + margins_[3];
    // A minimum size pushes out the right and bottom edges; the left and top stay.
    return {l, t, std::max(r - l, minSize_.x), std::max(b - t, minSize_.y)};
}

const Rect& Node::placed() const {
    if (placedAt_ == lastVersion) return placed_;
    if (arrangedByParent()) {
        const Rect cell = parent_->arrangedRect(*this);
        const Vec2 at = cell.pos() + offset_;
        placed_ = {at.x, at.y, std::max(cell.w, minSize_.x), std::max(cell.h, minSize_.y)};
    } else {
        placed_ = anchoredRect();
    }
    placedAt_ = lastVersion;
    return placed_;
}

Vec2 Node::position() const {
    return placed().pos();
}

Vec2 Node::size() const {
    const Rect& r = placed();
    return {r.w, r.h};
}

void Node::setPosition(Vec2 p) {
    // Set where it already is (an animation holding its last key), it is not
    // drawn again.
    if (arrangedByParent()) {
        // Kept relative to the cell, so the displacement survives when the container moves the
        // cell.
        const Vec2 o = p - parent_->arrangedRect(*this).pos();
        if (o == offset_) return;
        offset_ = o;
    } else {
        Vec2 d = p - anchoredRect().pos();
        if (d == Vec2{}) return;
        // Opposite margins shift together, which leaves the size as it was.
        margins_[0] += d.x, margins_[2] += d.x;
        margins_[1] += d.y, margins_[3] += d.y;
    }
    redraw();
}

void Node::setSize(Vec2 s) {
    if (arrangedByParent()) return;  // the container decides
    Vec2 ps = parentSize();
    Rect r = anchoredRect();
    // Solves anchoredRect() for the margin: left edge 100, width 200 and right anchor 1 in a
    // parent 800 wide give 100 + 200 - 800 = -500, so the right edge falls at 300.
    margins_[2] = r.x + s.x - anchors_[2] * ps.x;
    margins_[3] = r.y + s.y - anchors_[3] * ps.y;
    redraw();
}

void Node::setScale(Vec2 s) {
    if (s == scale_) return;
    scale_ = s;
    redraw();
}

void Node::setPivot(Vec2 p) {
    if (p == pivot_) return;
    pivot_ = p;
    redraw();
}

void Node::setLiftedOut(bool lifted) {
    if (lifted == lifted_) return;
    if (lifted) {
        // Keep the place on screen: measure from the canvas origin from now on.
        Vec2 at = parent_ ? parent_->globalXform().apply(position()) : position();
        // Position and size must be read before lifted_ is set, since it changes what they are
        // measured against.
        Vec2 s = size();
        lifted_ = true;
        setAnchors(0, 0, 0, 0);
        setMargins(at.x, at.y, at.x + s.x, at.y + s.y);
    } else {
        lifted_ = false;
        // An arranged child returns exactly to its cell.
        offset_ = {0, 0};
    }
    if (parent_) parent_->childrenChanged();
    redraw();
}

Xform Node::xformUnder(const Xform& parentXf) const {
    Xform base = lifted_ ? Xform{} : parentXf;
    // Scaling leaves the pivot point in place: at position 100 with pivot 20 and scale 2 the
    // origin becomes 100 + 20 - 40 = 80, and the pivot lands at 80 + 2 * 20 = 120, as it does
    // unscaled.
    Vec2 localOrigin = position() + pivot_ - scale_ * pivot_;
    return {base.apply(localOrigin), base.scale * scale_};
}

Xform Node::globalXform() const {
    return xformUnder(parent_ ? parent_->globalXform() : Xform{});
}

Rect Node::globalRect() const {
    Vec2 s = size();
    return globalXform().apply(Rect{0, 0, s.x, s.y});
}

bool Node::canProcess() const {
    if (!tree_) return false;
    ProcessMode mode = ProcessMode::Pausable;
    // The nearest mode other than Inherit, from the node upwards, decides; with none set the node
    // stops while the tree is paused.
    for (const Node* n = this; n; n = n->parent_)
        if (n->processMode_ != ProcessMode::Inherit) {
            mode = n->processMode_;
            break;
        }
    switch (mode) {
        case ProcessMode::Always:
            return true;
        case ProcessMode::Disabled:
            return false;
        case ProcessMode::WhenPaused:
            return tree_->paused();
        default:
            return !tree_->paused();
    }
}

void Node::setTickEnabled(bool on) {
    if (on == tickEnabled_) return;
    tickEnabled_ = on;
    if (!tree_) return;
    if (on)
        tree_->startTicking(this);
    else
        tree_->stopTicking(this);
}

float Node::number(const std::string& key, float def) const {
    auto it = numbers_.find(key);
    return it == numbers_.end() ? def : it->second;
}

void Node::setNumber(const std::string& key, float v) {
    numbers_[key] = v;
}

void Node::bindMethod(const std::string& key, std::function<void()> fn) {
    methods_[key] = std::move(fn);
}

bool Node::callMethod(const std::string& key) {
    for (Node* n = this; n; n = n->parent_) {
        auto it = n->methods_.find(key);
        if (it != n->methods_.end()) {
            // Runs a copy, because the handler may rebind its key or delete the node that holds
            // it.
            auto fn = it->second;
            fn();
            return true;
        }
    }
    return false;
}

void Node::redraw() const {
    nextVersion();
    if (tree_) tree_->markDirty();
}

void Node::childrenChanged() const {
    // Lets a container notice that its cached cell count is out of date.
    ++childrenVersion_;
    redraw();
}

// Draws a node before its children, so later ones lie on top. modulate_ passes down to the
// children, while selfModulate_ tints the node alone. Given a `lifted` list, lifted children are
// put there with their inherited tint instead of being drawn. Given `start`, nothing is drawn
// until the walk meets start->from; the flag is shared, so everything after it is drawn.
void Node::draw(DisplayList& out, const Xform& parentXf, const Color& parentMod,
                std::vector<Deferred>* lifted, Start* start) {
    if (!visible_ || queuedFree_) return;
    Xform xf = xformUnder(parentXf);
    Color mod = parentMod * modulate_;
    if (mod.a <= 0.f) return;
    if (start && !start->reached && start->from == this) start->reached = true;
    if (!start || start->reached) drawSelf(out, xf, mod * selfModulate_);
    for (const auto& c : children_) {
        if (lifted && c->lifted_)
            lifted->push_back({c.get(), mod});
        else
            c->draw(out, xf, mod, lifted, start);
    }
}

}  // namespace qe
