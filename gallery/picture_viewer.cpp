#include "gallery/picture_viewer.h"

#include "engine/scene_tree.h"
#include "gallery/screen_part.h"

namespace quorrin {

using gallery::part;

GalleryPopUpSplash::GalleryPopUpSplash(const qe::Template& t) : qe::Node("GalleryPopUpSplash") {
    setProcessMode(qe::ProcessMode::Always);
    t.instantiateInto(*this);
    setModal(true);
    picture_ = &part<qe::ImageButton>(*this, t, "PictureButton");
    anim_ = &part<qe::AnimationPlayer>(*this, t, "AnimationPlayer");
    if (!anim_->has("fadeIn"))
        throw qe::TemplateError(t.source() + ": node '" + t.name() +
                                "/AnimationPlayer' has no animation 'fadeIn'");
    picture_->pressed.connect([this] { picturePressed(); });
    onCancel = [this] {
        picturePressed();
        return true;
    };
}

void GalleryPopUpSplash::onEnterTree() {
    picture_->setNormalImage(nullptr);
    anim_->play("fadeIn");
    tree()->setFocus(picture_, tree()->focusVisible());
}

void GalleryPopUpSplash::setPicture(qe::ImagePtr picture) {
    picture_->setNormalImage(std::move(picture));
}

void GalleryPopUpSplash::picturePressed() {
    if (isQueuedForDeletion()) return;
    queueFree();
}

}  // namespace quorrin
