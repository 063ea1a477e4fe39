#pragma once
// The refusal popup `GalleryPopUpSplashErr`: a page opens one when a lock is
// pressed and the bank does not cover the price. It says so, and by how many
// points, and goes away by itself after a few seconds, or at once on a click
// or Escape.

#include <cstdint>
#include <string>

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
    // The line beneath the message: how many points the bank lacks.
    void setMissing(std::int64_t points);
    static std::string missingLine(std::int64_t points);

private:
    qe::ImageButton* dismiss_;
    qe::Label* missing_;
    qe::AnimationPlayer* anim_;
};

}  // namespace quorrin
