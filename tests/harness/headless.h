#pragma once
// The headless harness: a scene tree on the virtual clock, an offscreen
// software renderer, silent audio that still knows each sound's length, and a
// temporary data folder. Tests press buttons through real hit testing, move
// the pointer, send keys, advance time and take pictures.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/offscreen.h"
#include "engine/input/sdl_input.h"

namespace qt {

class Headless {
public:
    Headless();
    ~Headless();
    Headless(const Headless&) = delete;
    Headless& operator=(const Headless&) = delete;

    qe::SceneTree& tree() { return engine_.tree(); }
    qe::Node& root() { return engine_.tree().root(); }
    qe::VirtualClock& clock() { return engine_.clock(); }
    qe::SilentAudio& audio() { return engine_.audio(); }
    qe::Renderer& renderer() { return engine_.renderer(); }
    // Draws at `scale` from now on, the picture kept as `keep` says.
    void setOutput(float scale, qe::Renderer::Keep keep = qe::Renderer::Keep::InOutput) {
        engine_.setOutput(scale, keep);
    }
    qe::Services& services() { return engine_.services(); }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    double now() const { return qe::toSeconds(engine_.clock().now()); }

    // Runs every frame in which something happens, up to `seconds` from now.
    void advance(double seconds);
    void advanceTicks(int ticks) { advance(ticks / 60.0); }
    // One frame at the current time, with the given input.
    void frame(const std::vector<qe::InputEvent>& events = {});

    void moveTo(qe::Vec2 p);
    void click(qe::Vec2 p);
    // Clicks the middle of the node at `path` (from `base`, or the root). It
    // fails, saying what is in the way, unless hit testing finds that node.
    ::testing::AssertionResult press(const std::string& path, qe::Node* base = nullptr);
    ::testing::AssertionResult hover(const std::string& path, qe::Node* base = nullptr);
    // A key pressed and let go, through SDL's queue and the program's own
    // translation, as a player's key arrives.
    void key(qe::Key k, bool shift = false);
    // One SDL key event (an SDL_Keycode, KMOD_* bits), through the same path.
    void keyDown(int sdlKeycode, unsigned mods = 0, bool repeat = false);
    void keyUp(int sdlKeycode, unsigned mods = 0);
    // Runs one frame with whatever waits in SDL's queue (tests push events there).
    void pump();
    // What the desktop's keys and events asked of the program so far.
    int quitRequests() const { return quitRequests_; }
    int fullscreenToggles() const { return fullscreenToggles_; }
    qe::Gamepads& gamepads() { return input_.gamepads(); }

    // The offscreen picture as drawn so far, row after row.
    std::vector<uint32_t> pixels();
    // Draws the tree and saves it as build/screens/<name>.png.
    bool screenshot(const std::string& name);
    static std::filesystem::path picturesDir();

private:
    ::testing::AssertionResult reach(const std::string& path, qe::Node* base, qe::Vec2& at);

    qe::Offscreen engine_{QUORRIN_ASSET_DIR};
    qe::SdlInput input_;
    int quitRequests_ = 0;
    int fullscreenToggles_ = 0;
    std::filesystem::path dataDir_;
};

}  // namespace qt
