// Keyboard focus: which buttons the keyboard may take, the order Tab goes
// through them, and where the arrows lead. The keyboard reaches exactly what
// the pointer can: a button that another control covers, a modal screen
// hides or its own state disables takes no focus. A focus group (the board's
// grid) is one stop for Tab, and inside it the arrows go by rows and columns.
#include <algorithm>
#include <cmath>

#include "engine/scene/button.h"
#include "engine/scene/controls.h"
#include "engine/scene/scene_tree.h"

namespace qe {

namespace {

// The focus group a button is a cell of, if any.
GridContainer* groupOf(const Node& n) {
    auto* g = dynamic_cast<GridContainer*>(n.parent());
    return g && g->focusGroup() ? g : nullptr;
}

bool contains(const std::vector<Button*>& v, const Button* b) {
    return std::find(v.begin(), v.end(), b) != v.end();
}

bool insideOf(const Node& n, const Node& scope) {
    for (const Node* p = &n; p; p = p->parent())
        if (p == &scope) return true;
    return false;
}

}  // namespace

void SceneTree::setFocus(Button* b, bool visible) {
    focused_ = b;
    focusVisible_ = b && visible;
    if (b)
        if (GridContainer* g = groupOf(*b)) g->setLastFocusCell(g->cellOf(*b));
    markDirty();
}

bool SceneTree::reachable(const Button& b) const {
    // A few points spread over the button: where the pointer would find it.
    const Rect r = b.focusRect();
    if (r.w <= 0 || r.h <= 0) return false;
    static constexpr float kAt[] = {0.5f, 1.f / 6, 5.f / 6};
    for (float fy : kAt)
        for (float fx : kAt)
            if (hitTestAs({r.x + r.w * fx, r.y + r.h * fy}, &b) == &b) return true;
    return false;
}

bool SceneTree::canTakeFocus(const Button& b) const {
    if (b.tree() != this || !b.isVisibleInTree() || b.isQueuedForDeletionInTree()) return false;
    if (!b.takesFocus() || !b.canProcess() || b.modulate().a <= 0.f) return false;
    if (const Node* scope = topmostModal(); scope && !insideOf(b, *scope)) return false;
    return reachable(b);
}

std::vector<Button*> SceneTree::focusCandidates() const {
    std::vector<Button*> out;
    const Node* scope = topmostModal();
    if (!scope) scope = root_.get();
    std::vector<const Node*> stack{scope};
    while (!stack.empty()) {
        const Node* n = stack.back();
        stack.pop_back();
        if (!n->visible() || n->isQueuedForDeletion()) continue;
        if (n->isButton()) {
            auto* b = static_cast<const Button*>(n);
            if (b->takesFocus() && b->canProcess() && n->modulate().a > 0.f && reachable(*b))
                out.push_back(const_cast<Button*>(b));
        }
        const auto& ch = n->children();
        for (size_t i = ch.size(); i-- > 0;) stack.push_back(ch[i].get());
    }
    return out;
}

std::vector<Button*> SceneTree::tabStops(const std::vector<Button*>& cands) const {
    // A group stands where its first cell does, represented by the cell that
    // has the focus, else the one it last had, else its first.
    std::vector<Button*> stops;
    std::vector<const GridContainer*> seen;
    for (Button* b : cands) {
        const GridContainer* g = groupOf(*b);
        if (!g) {
            stops.push_back(b);
            continue;
        }
        if (std::find(seen.begin(), seen.end(), g) != seen.end()) continue;
        seen.push_back(g);
        Button* pick = nullptr;
        for (Button* c : cands) {
            if (groupOf(*c) != g) continue;
            if (c == focused_) {
                pick = c;
                break;
            }
            if (!pick || g->cellOf(*c) == g->lastFocusCell()) pick = c;
        }
        stops.push_back(pick);
    }
    return stops;
}

namespace {

// The next cell of the group from `fromCell` in the arrow's direction:
// Left and Right in reading order across the rows' ends, Up and Down to the
// nearest row that has a cell in play, at the nearest column there.
Button* gridStep(const GridContainer& g, int fromCell, Key k, const std::vector<Button*>& cands) {
    const int cols = std::max(1, g.columns());
    const int fromRow = fromCell / cols, fromCol = fromCell % cols;
    Button* best = nullptr;
    int bestCell = -1;
    int bestRow = -1;
    for (Button* b : cands) {
        if (groupOf(*b) != &g) continue;
        const int cell = g.cellOf(*b);
        if (cell < 0 || cell == fromCell) continue;
        const int row = cell / cols, col = cell % cols;
        bool better = false;
        switch (k) {
            case Key::Right:
                better = cell > fromCell && (!best || cell < bestCell);
                break;
            case Key::Left:
                better = cell < fromCell && (!best || cell > bestCell);
                break;
            case Key::Down:
            case Key::Up: {
                const bool ahead = k == Key::Down ? row > fromRow : row < fromRow;
                if (!ahead) break;
                const int bestCol = bestCell % cols;
                const bool nearerRow = k == Key::Down ? row < bestRow : row > bestRow;
                better =
                    !best || nearerRow ||
                    (row == bestRow &&
                     (std::abs(col - fromCol) < std::abs(bestCol - fromCol) ||
                      (std::abs(col - fromCol) == std::abs(bestCol - fromCol) && col < bestCol)));
                break;
            }
            default:
                break;
        }
        if (better) best = b, bestCell = cell, bestRow = row;
    }
    return best;
}

// The nearest candidate in the arrow's direction from `from`, preferring ones
// in line with it; candidates of `skip` (a group) are left out.
Button* geometricStep(Rect from, Key k, const std::vector<Button*>& cands, const Button* self,
                      const GridContainer* skip) {
    Vec2 c0{from.x + from.w / 2, from.y + from.h / 2};
    Button* best = nullptr;
    float bestScore = 1e30f;
    for (Button* b : cands) {
        if (b == self || (skip && groupOf(*b) == skip)) continue;
        Rect r = b->focusRect();
        Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
        float dx = c.x - c0.x, dy = c.y - c0.y;
        float along = 0, across = 0;
        switch (k) {
            case Key::Left:
                along = -dx, across = dy;
                break;
            case Key::Right:
                along = dx, across = dy;
                break;
            case Key::Up:
                along = -dy, across = dx;
                break;
            default:
                along = dy, across = dx;
                break;
        }
        if (along <= 1.f) continue;
        float score = along + 3.f * std::fabs(across);
        if (score < bestScore) bestScore = score, best = b;
    }
    return best;
}

}  // namespace

void SceneTree::moveFocus(Key k, bool shift) {
    auto cands = focusCandidates();
    if (cands.empty()) return;
    auto stops = tabStops(cands);
    // A focused cell that has just left its group still says where we are.
    Button* from = focused_;
    GridContainer* group = from ? groupOf(*from) : nullptr;
    if (from && !contains(cands, from) &&
        !(group && from->isInsideTree() && !from->isQueuedForDeletionInTree()))
        from = nullptr;
    if (!from) {
        setFocus(k == Key::Tab && shift ? stops.back() : stops.front());
        return;
    }
    // On every screen the first key only shows where the focus is; the next
    // ones move it.
    if (!focusVisible_ && contains(cands, from)) {
        setFocus(from);
        return;
    }
    if (k == Key::Tab) {
        auto it = std::find(stops.begin(), stops.end(), from);
        if (it == stops.end() && group)
            it = std::find_if(stops.begin(), stops.end(),
                              [group](Button* b) { return groupOf(*b) == group; });
        if (it == stops.end()) {
            setFocus(shift ? stops.back() : stops.front());
            return;
        }
        long i = it - stops.begin();
        long n = static_cast<long>(stops.size());
        i = shift ? (i + n - 1) % n : (i + 1) % n;
        setFocus(stops[i]);
        return;
    }
    if (group) {
        if (Button* next = gridStep(*group, group->cellOf(*from), k, cands)) {
            setFocus(next);
            return;
        }
    }
    // Past the group's first or last cell the arrows along a row stop; up
    // and down go on to whatever lies beyond the group.
    Button* best = nullptr;
    if (!group || k == Key::Up || k == Key::Down)
        best = geometricStep(from->focusRect(), k, cands, from, group);
    if (best)
        setFocus(best);
    else if (contains(cands, from))
        setFocus(from);
}

void SceneTree::revealFocus() {
    if (focused_ && canTakeFocus(*focused_)) return;
    if (focused_ && groupOf(*focused_)) {
        handOverFocus();
        if (focused_ && canTakeFocus(*focused_)) {
            setFocus(focused_);
            return;
        }
    }
    auto cands = focusCandidates();
    if (!cands.empty()) setFocus(tabStops(cands).front());
}

void SceneTree::handOverFocus() {
    Button* b = focused_;
    if (!b || b->takesFocus() || !b->isInsideTree() || b->isQueuedForDeletionInTree()) return;
    GridContainer* g = groupOf(*b);
    if (!g) return;
    const int cell = g->cellOf(*b);
    if (cell < 0) return;
    auto cands = focusCandidates();
    Button* next = gridStep(*g, cell, Key::Right, cands);
    if (!next) next = gridStep(*g, cell, Key::Left, cands);
    if (next) {
        setFocus(next, focusVisible_);
    } else {
        // Nothing left in play: the next key starts afresh.
        focused_ = nullptr;
        markDirty();
    }
}

}  // namespace qe
