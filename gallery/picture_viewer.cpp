/*
 * Shows one picture over its page until a press or a cancel queues the viewer for deletion.
 * Entering the tree empties the picture, so setPicture must come after the viewer is added, or its
 * picture is lost.
 */
#include "gallery/picture_viewer.h"

#include "engine/scene/scene_tree.h"

namespace quorrin {

GalleryPopUpSplash::GalleryPopUpSplash(const qe::Template& t) : qe::Node("GalleryPopUpSplash") {
    const qe::Parts parts = qe::buildScreen(*this, t);
    picture_ = &parts.get<qe::ImageButton>("PictureButton");
    anim_ = &parts.player("AnimationPlayer", "fadeIn");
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

void GalleryPopUpSplash::onExitTree() {
    // The viewer may leave with no picture set, hence the null test.
    if (const qe::ImagePtr& shown = picture_->normalImage()) shown->releaseLarge();
}

void GalleryPopUpSplash::setPicture(qe::ImagePtr picture) {
    picture_->setNormalImage(std::move(picture));
}

void GalleryPopUpSplash::picturePressed() {
    if (isQueuedForDeletion()) return;
    queueFree();
}

}  // namespace quorrin
