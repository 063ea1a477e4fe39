/*
 * Runs the tests' scene tree with no window: time comes from a virtual clock and pictures from an
 * offscreen surface. The key helpers push SDL events and then drain the queue through input_ into
 * one frame, while the pointer helpers hand their events straight to a frame. press and hover both
 * go through reach, which finds a node's middle and asks the hit test who is there. advance moves
 * the clock and runs the frames on the way; the other helpers run theirs at the current time.
 */
#include "tests/harness/headless.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

#include "engine/app/app.h"
#include "engine/scene/button.h"

namespace qt {

namespace {
std::atomic<int> counter{0};
}

std::filesystem::path Headless::picturesDir() {
    std::filesystem::path d = QUORRIN_PICTURES_DIR;
    std::error_code ec;
    std::filesystem::create_directories(d, ec);
    return d;
}

Headless::Headless() {
    const char* base = std::getenv("XDG_DATA_HOME");
    // The first harness of a process gets case-1/quorrin, the next case-2/quorrin, so no two of
    // them share saved data.
    dataDir_ = std::filesystem::path(base ? base : "/tmp") / ("case-" + std::to_string(++counter)) /
               "quorrin";
    std::filesystem::create_directories(dataDir_);
    // Nothing a test before this one left in SDL's queue reaches this one.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    input_.onQuit = [this] { ++quitRequests_; };
    input_.onToggleFullscreen = [this] { ++fullscreenToggles_; };
    input_.onExposed = [this] { tree().markDirty(); };
    input_.gamepads().start();
}

Headless::~Headless() {
    // Removes the whole case folder, one level above dataDir_. The error code keeps a failed
    // removal from throwing out of the destructor.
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
        // An event already due would leave the clock where it is and the loop would never end, so
        // time moves on by at least 1.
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

namespace {

SDL_Keycode keycodeOf(qe::Key k) {
    switch (k) {
        case qe::Key::Enter:
            return SDLK_RETURN;
        case qe::Key::Space:
            return SDLK_SPACE;
        case qe::Key::Escape:
            return SDLK_ESCAPE;
        case qe::Key::Tab:
            return SDLK_TAB;
        case qe::Key::Left:
            return SDLK_LEFT;
        case qe::Key::Right:
            return SDLK_RIGHT;
        case qe::Key::Up:
            return SDLK_UP;
        case qe::Key::Down:
            return SDLK_DOWN;
        case qe::Key::Help:
            return SDLK_F1;
        default:
            ADD_FAILURE() << "no key on the keyboard for that";
            return SDLK_UNKNOWN;
    }
}

void pushKey(Uint32 type, int sym, unsigned mods, bool repeat) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = sym;
    // The scancode follows from the keycode, so both fields name the same key.
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    e.key.keysym.mod = static_cast<Uint16>(mods);
    // SDL copies the event into its queue, so the local one may go out of scope.
    SDL_PushEvent(&e);
}

}  // namespace

void Headless::pump() {
    std::vector<qe::InputEvent> events;
    input_.drain(events);
    frame(events);
}

void Headless::key(qe::Key k, bool shift) {
    const SDL_Keycode sym = keycodeOf(k);
    const unsigned mods = shift ? KMOD_LSHIFT : KMOD_NONE;
    // Both events are queued before the one pump, so a single frame sees press and release. To
    // hold a key across frames, use keyDown and keyUp, which pump separately.
    pushKey(SDL_KEYDOWN, sym, mods, false);
    pushKey(SDL_KEYUP, sym, mods, false);
    pump();
}

void Headless::keyDown(int sym, unsigned mods, bool repeat) {
    pushKey(SDL_KEYDOWN, sym, mods, repeat);
    pump();
}

void Headless::keyUp(int sym, unsigned mods) {
    pushKey(SDL_KEYUP, sym, mods, false);
    pump();
}

::testing::AssertionResult Headless::reach(const std::string& path, qe::Node* base, qe::Vec2& at) {
    qe::Node* from = base ? base : &tree().root();
    qe::Node* n = from->find(path);
    if (!n) return ::testing::AssertionFailure() << "no node at '" << path << "'";
    if (!n->isVisibleInTree()) return ::testing::AssertionFailure() << "'" << path << "' is hidden";
    qe::Rect r = n->globalRect();
    // A node at x 10 and 40 wide is tried at x 30.
    at = {r.x + r.w / 2, r.y + r.h / 2};
    qe::Node* hit = tree().hitTest(at);
    // Only the node itself counts: a child of it that takes the pointer there is reported as
    // covering it.
    if (hit == n) return ::testing::AssertionSuccess();
    // Streamed piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) about
    // a concatenated std::string temporary here.
    auto failure = ::testing::AssertionFailure();
    failure << "'" << path << "' is covered at its middle by ";
    if (hit)
        failure << "'" << hit->path() << "'";
    else
        failure << "nothing that takes the pointer";
    return failure;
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

std::vector<uint32_t> Headless::pixels() {
    const SDL_Surface* s = renderer().surface();
    std::vector<uint32_t> out;
    for (int y = 0; y < s->h; ++y) {
        // Rows are stepped by pitch, in bytes, because a surface may pad them; only the w pixels
        // of each row are copied.
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                      y * s->pitch);
        out.insert(out.end(), row, row + s->w);
    }
    return out;
}

bool Headless::screenshot(const std::string& name) {
    // Draws first, so the picture shows the tree as it is now; pixels() reads what was last drawn.
    tree().draw(renderer());
    SDL_Surface* s = renderer().surface();
    const std::string file = (picturesDir() / (name + ".png")).string();
    return s && IMG_SavePNG(s, file.c_str()) == 0;
}

}  // namespace qt
