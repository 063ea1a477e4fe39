#include "engine/scene/timer.h"

#include <algorithm>

#include "engine/scene/scene_tree.h"

namespace qe {

Timer::Timer(std::string name, double waitSeconds, bool oneShot)
    : Node(std::move(name)), wait_(seconds(waitSeconds)), oneShot_(oneShot) {}

void Timer::start(double s) {
    if (s >= 0) wait_ = seconds(s);
    remaining_ = wait_;
    running_ = true;
}

void Timer::stop() {
    running_ = false;
}

void Timer::onEnterTree() {
    tree()->registerTimer(this);
}
void Timer::onExitTree() {
    tree()->unregisterTimer(this);
}

void Timer::account(Time elapsed) {
    if (running_) remaining_ -= elapsed;
}

void Timer::fire() {
    if (oneShot_) {
        running_ = false;
    } else {
        // Carry the remainder over so a repeating timer never drifts.
        // A zero wait would fire in every frame and keep the program awake:
        // a repeating timer waits at least a millisecond.
        Time period = std::max(wait_, seconds(0.001));
        remaining_ += period;
        if (remaining_ <= 0) remaining_ = period;
    }
    timeout.emit();
}

}  // namespace qe
