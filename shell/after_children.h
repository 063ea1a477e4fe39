#pragma once
// A screen's per-tick work that must see this tick's animation: children tick
// in order after their parent, so a node added as the screen's last child
// runs once the screen's animation players have applied their values.

#include <functional>
#include <utility>

#include "engine/scene/node.h"

namespace quorrin {

class AfterChildren : public qe::Node {
public:
    AfterChildren(std::string name, std::function<void()> fn)
        : qe::Node(std::move(name)), fn_(std::move(fn)) {
        setTickEnabled(true);
    }
    void onTick() override { fn_(); }

private:
    std::function<void()> fn_;
};

}  // namespace quorrin
