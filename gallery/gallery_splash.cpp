/*
 * Builds the gallery index from its template and routes presses on it to the shared Gallery.
 * Entering the tree recolours the background, refreshes the score label and focuses the first
 * page's button. The bank is read from the save record at each change and not kept here, so the
 * label is a copy that _setScore rewrites.
 */
#include "gallery/gallery_splash.h"

#include <string>

#include "engine/scene/scene_tree.h"
#include "gallery/gallery.h"
#include "gallery/picture_table.h"
#include "match/palette.h"
#include "persistence/save_file.h"

namespace quorrin {

GallerySplash::GallerySplash(std::shared_ptr<Gallery> g)
    : qe::Node("GallerySplash"), gallery_(std::move(g)) {
    const qe::Template& t = *gallery_->templates().gallerySplash;
    const qe::Parts parts = qe::buildScreen(*this, t);
    background_ = &parts.get<qe::ColorRect>("Background");
    score_ = &parts.get<qe::Label>("ScoreLabel");
    back_ = &parts.get<qe::ImageButton>("BackButton");
    auto& caption12 = parts.get<qe::Node>("Caption12");
    auto& caption34 = parts.get<qe::Node>("Caption34");

    giveFeedback(*back_, {back_});
    back_->pressed.connect([this] { backPressed(); });
    for (int page = 1; page <= kGalleryPages; ++page) {
        const std::string name = "ButtonGal" + std::to_string(page);
        auto& button = parts.get<qe::ImageButton>(name);
        auto& twin = parts.get<qe::ImageButton>(name + "b");
        qe::Node* caption = page <= 2 ? &caption12 : &caption34;
        // Both tint the page button and the caption of its pair of pages.
        giveFeedback(button, {&button, caption});
        giveFeedback(twin, {&button, caption});
        // The page is captured by value, so each handler keeps its own number after the loop moves
        // on.
        button.pressed.connect([this, page] { pageButtonPressed(page); });
        twin.pressed.connect([this, page] { pageButtonPressed(page); });
        if (page == 1) first_ = &button;
    }
    onCancel = [this] {
        backPressed();
        return true;
    };
}

void GallerySplash::onEnterTree() {
    background_->setColor(Palette::boardColor);
    // Charging 0 leaves the bank as it was but still saves the record.
    _setScore(0);
    tree()->setFocus(first_, tree()->focusVisible());
}

bool GallerySplash::_setScore(std::int64_t score) {
    SaveFile& save = gallery_->save();
    // A bank of 1200 and a score of 500 leave 700; a negative score would add to the bank.
    const std::int64_t bank = save.getInt("bankScore") - score;
    save.g_data["bankScore"] = bank;
    save.save_data();
    score_->setText(bankLine(bank));
    return true;
}

void GallerySplash::backPressed() {
    // Deletion is queued, so a second press or Escape can still arrive; it must not run the
    // closing steps twice.
    if (isQueuedForDeletion()) return;
    queueFree();
    // The keyboard carries on from the menu's Gallery button.
    if (auto* b = tree() && parent() ? parent()->find<qe::ImageButton>("GalleryButton") : nullptr)
        tree()->setFocus(b, tree()->focusVisible());
}

void GallerySplash::pageButtonPressed(int page) {
    // An index that is already closing opens no page.
    if (isQueuedForDeletion()) return;
    gallery_->openPage(page);
}

}  // namespace quorrin
