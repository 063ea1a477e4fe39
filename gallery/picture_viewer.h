#pragma once
// The picture viewer `GalleryPopUpSplash`: one picture over its page, faded in.
// The page sets the picture right after opening it; pressing the picture
// (or Escape) closes the viewer.

#include "engine/scene/animation.h"
#include "engine/scene/controls.h"
#include "engine/scene/screen_kit.h"

namespace quorrin {

class GalleryPopUpSplash : public qe::Node {
public:
    explicit GalleryPopUpSplash(const qe::Template& tmpl);

    // Clears the picture, then starts "fadeIn".
    void onEnterTree() override;
    // Frees the picture's full-size copy; its thumbnail on the page stays.
    void onExitTree() override;

    void setPicture(qe::ImagePtr picture);
    void picturePressed();

    qe::ImageButton& pictureButton() const { return *picture_; }
    qe::AnimationPlayer& animation() const { return *anim_; }

private:
    qe::ImageButton* picture_;
    qe::AnimationPlayer* anim_;
};

}  // namespace quorrin
