#include "gallery/refusal_popup.h"

#include "engine/animation.h"
#include "engine/scene_tree.h"
#include "gallery/screen_part.h"

namespace quorrin {

using gallery::part;

GalleryPopUpSplashErr::GalleryPopUpSplashErr(const qe::Template& t)
    : qe::Node("GalleryPopUpSplashErr") {
    setProcessMode(qe::ProcessMode::Always);
    t.instantiateInto(*this);
    setModal(true);
    dismiss_ = &part<qe::ImageButton>(*this, t, "DismissButton");
    anim_ = &part<qe::AnimationPlayer>(*this, t, "AnimationPlayer");
    if (!anim_->has("popIn"))
        throw qe::TemplateError(t.source() + ": node '" + t.name() +
                                "/AnimationPlayer' has no animation 'popIn'");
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
