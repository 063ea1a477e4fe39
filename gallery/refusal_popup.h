#pragma once
// The refusal popup `GalleryPopUpSplashErr`: a page opens one when a lock is
// pressed and the bank does not cover the price. It says so and goes away by
// itself after a few seconds, or at once on a click or Escape.

#include "engine/scene/animation.h"
#include "engine/scene/controls.h"
#include "engine/scene/screen_kit.h"

namespace quorrin {

class GalleryPopUpSplashErr : public qe::Node {
public:
    explicit GalleryPopUpSplashErr(const qe::Template& tmpl);
    static constexpr double kShownSeconds = 2.5;

    // Starts "popIn" and the wait after which the popup goes.
    void onEnterTree() override;
    void dismissPressed();

private:
    qe::ImageButton* dismiss_;
    qe::AnimationPlayer* anim_;
};

}  // namespace quorrin
