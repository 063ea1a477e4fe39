#pragma once
// What every benchmark stands on: the engine with a virtual clock, silent
// sound and the offscreen software renderer, as the tests have it.

#include <memory>

#include "engine/app/offscreen.h"
#include "engine/draw/image.h"

namespace qb {

class BenchScene {
public:
    BenchScene() = default;

    qe::SceneTree& tree() { return engine_.tree(); }
    qe::Renderer& renderer() { return engine_.renderer(); }
    qe::VirtualClock& clock() { return engine_.clock(); }
    // Draws into a picture of the canvas at `scale` from now on (1.5: 1920 x 1200).
    void setOutput(float scale) { engine_.setOutput(scale); }

    // A card face: the generated one when the assets are built, else a
    // picture of the same size made here.
    qe::ImagePtr cardImage();
    bool usedGeneratedCard() const { return generated_; }

private:
    qe::Offscreen engine_{QUORRIN_ASSET_DIR};
    bool generated_ = false;
};

}  // namespace qb
