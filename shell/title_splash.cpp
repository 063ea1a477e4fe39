/*
 * Builds the title from its template, gathers the additive pictures in it once, and lights them
 * all alike by glowS. The intro animation may move glowS, and a follower made last in the
 * constructor carries the new value to the halos.
 */
#include "shell/title_splash.h"

#include <algorithm>
#include <cmath>

#include "shell/after_children.h"

namespace quorrin {

namespace {

void findHalos(const qe::Node& n, std::vector<qe::ImageRect*>& out) {
    for (const auto& c : n.children()) {
        if (auto* img = dynamic_cast<qe::ImageRect*>(c.get()); img && img->additive())
            out.push_back(img);
        findHalos(*c, out);
    }
}

}  // namespace

TitleSplash::TitleSplash(const qe::Template& tmpl) : qe::Node("TitleSplash") {
    setNumber("glowS", kDefaultGlow);
    qe::buildScreen(*this, tmpl);
    findHalos(*this, halos_);
    intro_ = find<qe::AnimationPlayer>("Intro");
    onCancel = [] { return true; };
    // After the intro has moved glowS in this tick, so the glow follows it.
    make<AfterChildren>("GlowFollower", [this] { showGlow(); });
}

void TitleSplash::onEnterTree() {
    if (intro_ && intro_->has("intro")) intro_->play("intro");
    showGlow();  // glowing from the first frame on
}

float TitleSplash::lightFor(float s) {
    const float light = std::clamp(s * kLightPerStrength, 0.f, 1.f);
    // The default 1.3 gives 0.52, which is 44.2 steps and so rounds to 44, or 132/255. The min
    // catches float rounding at full light, 85 steps.
    return std::min(1.f, std::round(light / kLightStep) * kLightStep);
}

void TitleSplash::showGlow() {
    const float light = lightFor(glowS());
    for (qe::ImageRect* h : halos_) h->setModulate({1, 1, 1, light});
}

}  // namespace quorrin
