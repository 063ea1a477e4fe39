#include "shell/title_splash.h"

#include "engine/scene/scene_tree.h"
#include "shell/after_children.h"

namespace quorrin {

TitleSplash::TitleSplash(const qe::Template& tmpl) : qe::Node("TitleSplash") {
    setNumber("glowS", kDefaultGlow);
    qe::buildScreen(*this, tmpl);
    intro_ = find<qe::AnimationPlayer>("Intro");
    onCancel = [] { return true; };
    // After the intro has moved glowS in this tick, so the glow follows it.
    make<AfterChildren>("GlowFollower", [this] {
        if (tree()) tree()->setGlow(glowS());
    });
}

void TitleSplash::onEnterTree() {
    if (intro_ && intro_->has("intro")) intro_->play("intro");
    // Glowing from the first frame on: the glow's work done for that frame
    // (drawn whole in any case) serves the frames after it.
    if (tree()) tree()->setGlow(glowS());
}

}  // namespace quorrin
