#include "gallery/refusal_popup.h"

#include "engine/scene/animation.h"
#include "engine/scene/scene_tree.h"

namespace quorrin {

GalleryPopUpSplashErr::GalleryPopUpSplashErr(const qe::Template& t)
    : qe::Node("GalleryPopUpSplashErr") {
    const qe::Parts parts = qe::buildScreen(*this, t);
    dismiss_ = &parts.get<qe::ImageButton>("DismissButton");
    missing_ = &parts.get<qe::Label>("Panel/Missing");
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

std::string GalleryPopUpSplashErr::missingLine(std::int64_t points) {
    return "You need " + std::to_string(points) + (points == 1 ? " more point." : " more points.");
}

void GalleryPopUpSplashErr::setMissing(std::int64_t points) {
    missing_->setText(missingLine(points));
}

void GalleryPopUpSplashErr::dismissPressed() {
    if (isQueuedForDeletion()) return;
    queueFree();
}

}  // namespace quorrin
