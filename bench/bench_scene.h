#pragma once
// What every benchmark stands on: the engine with a virtual clock, silent
// sound and the offscreen software renderer, as the tests have it.

#include <memory>

#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/image.h"
#include "engine/renderer.h"
#include "engine/scene_tree.h"
#include "engine/services.h"

namespace qb {

class BenchScene {
public:
    BenchScene();
    ~BenchScene();
    BenchScene(const BenchScene&) = delete;
    BenchScene& operator=(const BenchScene&) = delete;

    qe::SceneTree& tree() { return *tree_; }
    qe::Renderer& renderer() { return *renderer_; }
    qe::VirtualClock& clock() { return clock_; }

    // A card face: the generated one when the assets are built, else a
    // picture of the same size made here.
    qe::ImagePtr cardImage();
    bool usedGeneratedCard() const { return generated_; }

private:
    qe::VirtualClock clock_;
    qe::Services services_;
    std::unique_ptr<qe::SilentAudio> audio_;
    std::unique_ptr<qe::Renderer> renderer_;
    std::unique_ptr<qe::SceneTree> tree_;
    bool generated_ = false;
};

}  // namespace qb
