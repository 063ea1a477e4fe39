#pragma once
// The title: the logo on the felt while the first deal waits behind the
// cover. Its glow is made of pictures of the bright things' blurred light,
// drawn added over them (its images with "blend": "add"); its number `glowS`
// (1.3 unless its animation moves it) sets how strongly, from its first frame
// and on every tick while it is shown, in steps of light too small to see.

#include <vector>

#include "engine/scene/animation.h"
#include "engine/scene/controls.h"
#include "engine/scene/screen_kit.h"

namespace quorrin {

class TitleSplash : public qe::Node {
public:
    static constexpr float kDefaultGlow = 1.3f;
    // Strength 1 adds two fifths of a halo's light: a glow, without washing
    // the bright parts out.
    static constexpr float kLightPerStrength = 0.4f;
    // The halos' light moves in steps of this (of their full light): three
    // levels of 255 at most, too little to tell on the felt as the glow swells
    // and settles. A tick that moves glowS less than a step leaves the halos
    // as they are, so a frame in which nothing else moves draws nothing.
    static constexpr float kLightStep = 3.f / 255.f;
    // The halos' light for glow strength `s`: s × kLightPerStrength, to the
    // nearest step, between none and all.
    static float lightFor(float s);

    explicit TitleSplash(const qe::Template& tmpl);
    float glowS() const { return number("glowS", kDefaultGlow); }
    // The pictures of its glow, in drawing order.
    const std::vector<qe::ImageRect*>& halos() const { return halos_; }

    void onEnterTree() override;

private:
    void showGlow();

    qe::AnimationPlayer* intro_ = nullptr;
    std::vector<qe::ImageRect*> halos_;
};

}  // namespace quorrin
