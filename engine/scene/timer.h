#pragma once
// One-shot and repeating timers. A timer is a node: it stands still while its
// node cannot process (the tree is paused), and goes when its owner goes.

#include "engine/platform/clock.h"
#include "engine/scene/node.h"

namespace qe {

class Timer : public Node {
public:
    explicit Timer(std::string name = "Timer", double waitSeconds = 1.0, bool oneShot = false);

    void setWaitTime(double s) { wait_ = seconds(s); }
    double waitTime() const { return toSeconds(wait_); }
    void setOneShot(bool o) { oneShot_ = o; }
    bool oneShot() const { return oneShot_; }

    // Starts (or restarts) counting; a negative value keeps the wait time.
    void start(double s = -1);
    void stop();
    bool isStopped() const { return !running_; }
    double timeLeft() const { return running_ ? toSeconds(remaining_) : 0.0; }

    Signal<> timeout;

    void onEnterTree() override;
    void onExitTree() override;

private:
    friend class SceneTree;
    void account(Time elapsed);
    void fire();

    Time wait_;
    Time remaining_ = 0;
    bool oneShot_;
    bool running_ = false;
};

}  // namespace qe
