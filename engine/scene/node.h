#pragma once
// The node: one element of the scene tree. Every node has a name, ordered
// children, visibility, tints, and a rectangle placed by anchors and margins
// inside its parent (or by its container, when its parent arranges children).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/draw/types.h"
#include "engine/scene/signal.h"

namespace qe {

class SceneTree;
class DisplayList;
class Image;

enum class ProcessMode { Inherit, Pausable, WhenPaused, Always, Disabled };
enum class MouseFilter { Stop, Ignore };

class Node {
public:
    explicit Node(std::string name = "Node");
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Identity and hierarchy.
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    Node* parent() const { return parent_; }
    SceneTree* tree() const { return tree_; }
    bool isInsideTree() const { return tree_ != nullptr; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    int indexInParent() const;

    Node* addChild(std::unique_ptr<Node> child);
    template <class T, class... A>
    T* make(A&&... args) {
        return static_cast<T*>(addChild(std::make_unique<T>(std::forward<A>(args)...)));
    }
    // Takes a child out of this node and hands it back, alive.
    std::unique_ptr<Node> removeChild(Node* child);

    // Lookup: "Name" finds a direct child, "A/B/C" walks a path, ".." climbs.
    Node* find(std::string_view path) const;
    template <class T>
    T* find(std::string_view path) const {
        return dynamic_cast<T*>(find(path));
    }
    // First node of that name anywhere below, depth first.
    Node* findDescendant(std::string_view name) const;
    std::string path() const;

    // Freeing: the node and its subtree go at the end of the current frame.
    void queueFree();
    bool isQueuedForDeletion() const { return queuedFree_; }
    bool isQueuedForDeletionInTree() const;  // this node or an ancestor
    std::weak_ptr<void> lifeToken() const { return life_; }

    // Visibility and tints.
    bool visible() const { return visible_; }
    void setVisible(bool v);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    bool isVisibleInTree() const;
    const Color& modulate() const { return modulate_; }
    void setModulate(const Color& c);
    const Color& selfModulate() const { return selfModulate_; }
    void setSelfModulate(const Color& c);

    // Geometry. Anchors are fractions of the parent's size; margins are pixel
    // offsets from the anchors (left, top, right, bottom).
    void setAnchors(float l, float t, float r, float b);
    void setMargins(float l, float t, float r, float b);
    void setFullRect();    // anchors to all four edges, zero margins
    void setRect(Rect r);  // anchored top-left, at this place and size
    float anchor(int side) const { return anchors_[side]; }
    float margin(int side) const { return margins_[side]; }
    Vec2 minSize() const { return minSize_; }
    void setMinSize(Vec2 s);
    Vec2 position() const;  // top-left within the parent
    void setPosition(Vec2 p);
    Vec2 size() const;
    void setSize(Vec2 s);
    Vec2 scale() const { return scale_; }
    void setScale(Vec2 s);
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 p);
    Rect localRect() const { return {position().x, position().y, size().x, size().y}; }

    // A node lifted out of its parent's layout is placed in canvas coordinates
    // and ignored by its container; putting it back returns it to its cell.
    bool liftedOut() const { return lifted_; }
    void setLiftedOut(bool lifted);

    Xform globalXform() const;  // maps this node's own coordinates to the canvas
    Xform xformUnder(const Xform& parentXf) const;  // the same, from the parent's
    Rect globalRect() const;
    Vec2 globalPosition() const { return globalXform().origin; }

    // Processing and pause.
    ProcessMode processMode() const { return processMode_; }
    void setProcessMode(ProcessMode m) { processMode_ = m; }
    bool canProcess() const;
    // Nodes with ticking on receive onTick() 60 times a second.
    void setTickEnabled(bool on);
    bool tickEnabled() const { return tickEnabled_; }

    // Input.
    MouseFilter mouseFilter() const { return mouseFilter_; }
    void setMouseFilter(MouseFilter f) { mouseFilter_ = f; }
    // A modal node covers the whole window: nothing drawn before it gets input,
    // Tab and arrows stay inside it and Escape goes to it first.
    bool modal() const { return modal_; }
    void setModal(bool m) { modal_ = m; }
    // What Escape does on the topmost modal node. Returns true when it acted.
    std::function<bool()> onCancel;

    // A screen (see buildScreen) prefetches, once it and its nodes have
    // entered the tree, the pictures of its nodes that are not hidden but
    // wholly transparent (Image::prefetchForScreen): what fades in a moment
    // later is not decoded in the frame that first shows it.
    bool isScreen() const { return screen_; }
    void setScreen(bool s) { screen_ = s; }

    Signal<> mouseEntered;
    Signal<> mouseExited;

    // Named numbers and methods, for animations to drive and call.
    float number(const std::string& key, float def = 0.f) const;
    void setNumber(const std::string& key, float v);
    void bindMethod(const std::string& key, std::function<void()> fn);
    // Calls the method on the nearest of this node and its ancestors that has it.
    bool callMethod(const std::string& key);

    // Asks for a new picture at the next chance to draw.
    void redraw() const;

    // Engine hooks.
    virtual void drawSelf(DisplayList&, const Xform&, const Color&) {}
    // True when drawSelf under this transform and tint paints every pixel of
    // `area` (canvas coordinates) opaque, so that nothing drawn before it shows.
    virtual bool coversOpaquely(const Xform&, const Color&, Rect) const { return false; }
    virtual void onTick() {}
    virtual void onEnterTree() {}
    virtual void onExitTree() {}
    virtual bool isButton() const { return false; }
    // The picture the node shows as it stands, for its screen to prefetch.
    virtual Image* shownPicture() const { return nullptr; }
    // Containers place their children; see GridContainer.
    virtual bool arranges(const Node&) const { return false; }
    virtual Rect arrangedRect(const Node&) const { return {}; }
    // Adds this node and its subtree to the display list. Nodes lifted out of their parent's
    // layout are handed to `lifted` (when given) to be drawn over the rest, so
    // a card flying off the board passes over its neighbours and the HUD.
    struct Deferred {
        Node* node;
        Color mod;
    };
    // Drawing may begin part-way: until `from` is reached in drawing order no
    // node draws itself (it is hidden under `from` anyway).
    struct Start {
        const Node* from = nullptr;
        bool reached = true;
    };
    void draw(DisplayList& out, const Xform& parentXf, const Color& parentMod,
              std::vector<Deferred>* lifted = nullptr, Start* start = nullptr);

protected:
    void childrenChanged() const;
    // Changes whenever a child comes, goes, is lifted out or put back, or is
    // queued for deletion: what a container's arrangement depends on.
    uint64_t childrenVersion() const { return childrenVersion_; }

private:
    friend class SceneTree;
    void enterTree(SceneTree* t);
    void exitTree();
    void prefetchPictures() const;
    Vec2 parentSize() const;
    bool arrangedByParent() const;
    Rect anchoredRect() const;
    // Where this node lies in its parent and how large it is: worked out
    // again only once any node has changed since (every change that can move
    // or size a node draws it anew), since a walk over the tree asks each
    // node's parent for its size many times over.
    const Rect& placed() const;

    std::string name_;
    Node* parent_ = nullptr;
    SceneTree* tree_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    bool queuedFree_ = false;

    bool visible_ = true;
    Color modulate_{};
    Color selfModulate_{};

    float anchors_[4] = {0, 0, 0, 0};
    float margins_[4] = {0, 0, 0, 0};
    Vec2 minSize_{0, 0};
    Vec2 offset_{0, 0};  // shift from the container's cell while arranged
    Vec2 scale_{1, 1};
    Vec2 pivot_{0, 0};
    bool lifted_ = false;

    ProcessMode processMode_ = ProcessMode::Inherit;
    bool tickEnabled_ = false;
    MouseFilter mouseFilter_ = MouseFilter::Ignore;
    bool modal_ = false;
    bool screen_ = false;
    mutable Rect placed_{};
    mutable uint64_t placedAt_ = 0;
    mutable uint64_t childrenVersion_ = 0;
    std::map<std::string, float> numbers_;
    std::map<std::string, std::function<void()>> methods_;
};

enum Side { kLeft = 0, kTop = 1, kRight = 2, kBottom = 3 };

}  // namespace qe
