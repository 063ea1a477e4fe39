#include "gallery/refusal_popup.h"

#include "engine/scene/animation.h"
#include "engine/scene/scene_tree.h"

namespace quorrin {

GalleryPopUpSplashErr::GalleryPopUpSplashErr(const qe::Template& t)
    : qe::Node("GalleryPopUpSplashErr") {
    const qe::Parts parts = qe::buildScreen(*this, t);
    dismiss_ = &parts.get<qe::ImageButton>("DismissButton");
    anim_ = &parts.player("AnimationPlayer", "popIn");
    dismiss_->pressed.connect([this] { dismissPressed(); });
    onCancel = [this] {
        dismissPressed();
        return true;
    };
}

void GalleryPopUpSplashErr::onEnterTree() {
    anim_->play("popIn");
    // A wait of this popup's own: it is dropped when the popup goes first.
    tree()->after(*this, kShownSeconds, [this] { dismissPressed(); });
}

void GalleryPopUpSplashErr::dismissPressed() {
    if (isQueuedForDeletion()) return;
    queueFree();
}

}  // namespace quorrin
