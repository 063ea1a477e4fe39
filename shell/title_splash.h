#pragma once
// The title: the logo on the felt while the first deal waits behind the
// cover. Its number `glowS` (1.3 unless its animation moves it) drives the
// scene's glow from its first frame and on every tick while it is shown.

#include "engine/scene/animation.h"
#include "engine/scene/screen_kit.h"

namespace quorrin {

class TitleSplash : public qe::Node {
public:
    static constexpr float kDefaultGlow = 1.3f;

    explicit TitleSplash(const qe::Template& tmpl);
    float glowS() const { return number("glowS", kDefaultGlow); }

    void onEnterTree() override;

private:
    qe::AnimationPlayer* intro_ = nullptr;
};

}  // namespace quorrin
