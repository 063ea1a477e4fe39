#include "shell/title_splash.h"

#include "engine/scene_tree.h"

namespace quorrin {

TitleSplash::TitleSplash(const qe::Template& tmpl) : qe::Node("TitleSplash") {
    setNumber("glowS", kDefaultGlow);
    tmpl.instantiateInto(*this);
    intro_ = find<qe::AnimationPlayer>("Intro");
    onCancel = [] { return true; };
    setTickEnabled(true);
}

void TitleSplash::onEnterTree() {
    if (intro_ && intro_->has("intro")) intro_->play("intro");
}

void TitleSplash::onTick() {
    if (tree()) tree()->setGlow(glowS());
}

}  // namespace quorrin
