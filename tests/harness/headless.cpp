#include "tests/harness/headless.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

#include "engine/app.h"
#include "engine/button.h"

namespace qt {

namespace {
std::atomic<int> counter{0};
}

std::filesystem::path Headless::screensDir() {
    std::filesystem::path d = QUORRIN_SCREENS_DIR;
    std::error_code ec;
    std::filesystem::create_directories(d, ec);
    return d;
}

Headless::Headless() {
    const char* base = std::getenv("XDG_DATA_HOME");
    dataDir_ = std::filesystem::path(base ? base : "/tmp") / ("case-" + std::to_string(++counter)) /
               "quorrin";
    std::filesystem::create_directories(dataDir_);
}

Headless::~Headless() {
    std::error_code ec;
    std::filesystem::remove_all(dataDir_.parent_path(), ec);
}

void Headless::frame(const std::vector<qe::InputEvent>& events) {
    tree().runFrame(clock().now(), events);
}

void Headless::advance(double secs) {
    qe::Time target = clock().now() + qe::seconds(secs);
    while (clock().now() < target) {
        qe::Time next = tree().nextEventTime();
        qe::Time t = std::min(next, target);
        if (t <= clock().now()) t = clock().now() + 1;
        clock().set(t);
        tree().runFrame(t);
    }
}

void Headless::moveTo(qe::Vec2 p) {
    frame({{qe::InputEvent::Type::MouseMove, p}});
}

void Headless::click(qe::Vec2 p) {
    using T = qe::InputEvent::Type;
    frame({{T::MouseMove, p}, {T::MouseDown, p}, {T::MouseUp, p}});
}

void Headless::key(qe::Key k, bool shift) {
    frame({{qe::InputEvent::Type::Key, {}, k, shift}});
}

::testing::AssertionResult Headless::reach(const std::string& path, qe::Node* base, qe::Vec2& at) {
    qe::Node* from = base ? base : &tree().root();
    qe::Node* n = from->find(path);
    if (!n) return ::testing::AssertionFailure() << "no node at '" << path << "'";
    if (!n->isVisibleInTree()) return ::testing::AssertionFailure() << "'" << path << "' is hidden";
    qe::Rect r = n->globalRect();
    at = {r.x + r.w / 2, r.y + r.h / 2};
    qe::Node* hit = tree().hitTest(at);
    if (hit != n)
        return ::testing::AssertionFailure()
               << "'" << path << "' is covered at its middle by "
               << (hit ? "'" + hit->path() + "'" : std::string("nothing that takes the pointer"));
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Headless::press(const std::string& path, qe::Node* base) {
    qe::Vec2 at;
    auto ok = reach(path, base, at);
    if (!ok) return ok;
    click(at);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Headless::hover(const std::string& path, qe::Node* base) {
    qe::Vec2 at;
    auto ok = reach(path, base, at);
    if (!ok) return ok;
    moveTo(at);
    return ::testing::AssertionSuccess();
}

bool Headless::screenshot(const std::string& name) {
    tree().draw(renderer());
    return renderer().savePng((screensDir() / (name + ".png")).string());
}

}  // namespace qt
