/*
 * Wires up a windowless engine: the constructor fills services_ and installs it before the scene
 * tree is built, and the destructor takes the tree down first.
 */
#include "engine/app/offscreen.h"

#include <SDL.h>

#include "engine/app/app.h"
#include "engine/app/memory.h"

namespace qe {

Offscreen::Offscreen(const std::filesystem::path& assetRoot, Vec2 canvas) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    initSdlLibraries(true);
    audio_ = std::make_unique<SilentAudio>(clock_);
    renderer_ = Renderer::offscreen(canvas);
    services_.audio = audio_.get();
    services_.renderer = renderer_.get();
    services_.assetRoot = assetRoot;
    services_.images.setRoot(assetRoot);
    installServices(&services_);
    tree_ = std::make_unique<SceneTree>(canvas);
    followFreedNodes(*tree_, services_);
}

void Offscreen::setOutput(float scale, Renderer::Keep keep) {
    std::unique_ptr<Renderer> r = Renderer::offscreen(tree_->canvasSize(), scale, keep);
    // On failure the old renderer stays in use. Otherwise services_ must be pointed at the new
    // one, since it holds a plain pointer.
    if (!r) return;
    renderer_ = std::move(r);
    services_.renderer = renderer_.get();
    tree_->markDirty();
}

Offscreen::~Offscreen() {
    // The tree's nodes hold pictures and sounds; the renderer goes last.
    tree_.reset();
    services_.images.clear();
    installServices(nullptr);
    renderer_.reset();
}

}  // namespace qe
