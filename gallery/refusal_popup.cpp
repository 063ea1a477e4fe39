#include "gallery/refusal_popup.h"

#include "engine/platform/language.h"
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
    // TRANSLATORS: {1} is how many points the bank lacks for the picture.
    return qe::fill(qe::trn("You need {1} more point.", "You need {1} more points.", points),
                    {qe::localNumber(points)});
}

void GalleryPopUpSplashErr::setMissing(std::int64_t points) {
    missing_->setText(missingLine(points));
}

void GalleryPopUpSplashErr::dismissPressed() {
    if (isQueuedForDeletion()) return;
    queueFree();
}

}  // namespace quorrin
