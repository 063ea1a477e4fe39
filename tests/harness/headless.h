#pragma once
// The headless harness: a scene tree on the virtual clock, an offscreen
// software renderer, silent audio that still knows each sound's length, and a
// temporary data folder. Tests press buttons through real hit testing, move
// the pointer, send keys, advance time and take pictures.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/renderer.h"
#include "engine/scene_tree.h"
#include "engine/services.h"

namespace qt {

class Headless {
public:
    Headless();
    ~Headless();
    Headless(const Headless&) = delete;
    Headless& operator=(const Headless&) = delete;

    qe::SceneTree& tree() { return *tree_; }
    qe::Node& root() { return tree_->root(); }
    qe::VirtualClock& clock() { return clock_; }
    qe::SilentAudio& audio() { return *audio_; }
    qe::Renderer& renderer() { return *renderer_; }
    qe::Services& services() { return services_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    double now() const { return qe::toSeconds(clock_.now()); }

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
    void key(qe::Key k, bool shift = false);

    // Draws the tree and saves it as build/screens/<name>.png.
    bool screenshot(const std::string& name);
    static std::filesystem::path screensDir();

private:
    ::testing::AssertionResult reach(const std::string& path, qe::Node* base, qe::Vec2& at);

    qe::VirtualClock clock_;
    qe::Services services_;
    std::unique_ptr<qe::SilentAudio> audio_;
    std::unique_ptr<qe::Renderer> renderer_;
    std::unique_ptr<qe::SceneTree> tree_;
    std::filesystem::path dataDir_;
};

}  // namespace qt
