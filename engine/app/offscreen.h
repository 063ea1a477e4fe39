#pragma once
// The engine without a window: a scene tree on a virtual clock, silent sound
// that still knows each sound's length, and the offscreen software renderer,
// installed as the current services. Tests and benchmarks stand on it.

#include <filesystem>
#include <memory>

#include "engine/draw/renderer.h"
#include "engine/platform/clock.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/services.h"
#include "engine/sound/silent_audio.h"

namespace qe {

class Offscreen {
public:
    explicit Offscreen(const std::filesystem::path& assetRoot, Vec2 canvas = {1280, 800});
    ~Offscreen();
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    SceneTree& tree() { return *tree_; }
    VirtualClock& clock() { return clock_; }
    const VirtualClock& clock() const { return clock_; }
    SilentAudio& audio() { return *audio_; }
    Renderer& renderer() { return *renderer_; }
    // Draws from now on into a picture of the canvas at `scale`, kept as
    // `keep` says (Renderer::offscreen); the next frame is drawn whole.
    void setOutput(float scale, Renderer::Keep keep = Renderer::Keep::InOutput);
    Services& services() { return services_; }

private:
    VirtualClock clock_;
    Services services_;
    std::unique_ptr<SilentAudio> audio_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<SceneTree> tree_;
};

}  // namespace qe
