/*
 * Builds a Gallery with its templates and opens the index and the pages as nodes that share
 * ownership of it. Pictures come from the common image service under a path made of page and
 * number, the same for reading ahead as for showing, so a screen finds what readPictures() loaded.
 */
#include "gallery/gallery.h"

#include "engine/scene/services.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_splash.h"
#include "gallery/picture_table.h"
#include "gallery/picture_viewer.h"
#include "gallery/refusal_popup.h"
#include "match/game_manager.h"

namespace quorrin {

std::shared_ptr<Gallery> Gallery::create(GameManager& gm, qe::Node& game,
                                         qe::ScreenTemplates& templates) {
    auto gallery = std::make_shared<Gallery>(gm, game);
    // The start-up check builds each template through its screen's class; the
    // gallery it hands them outlives the check.
    std::weak_ptr<Gallery> g = gallery;
    // The builders below hold the gallery weakly and so do not own the object whose templates they
    // check; it has to be alive when they run.
    GalleryTemplates& t = gallery->templates_;
    t.gallerySplash =
        templates.read("gallery.json", [g](const qe::Template&) { GallerySplash s(g.lock()); });
    t.gallerySlot = templates.read("gallery_slot.json");
    // A page at a time: each reads its pictures' files.
    auto page = [g](int n) { return [g, n](const qe::Template&) { GalleryPage p(g.lock(), n); }; };
    t.galleryPgSplash = templates.read("gallery_page.json", page(1));
    // All pages share one template, so each further page only adds a builder that fills it with
    // its own slots.
    for (int n = 2; n <= kGalleryPages; ++n) templates.alsoBuild(t.galleryPgSplash, page(n));
    t.galleryPopUpSplash = templates.read(
        "gallery_popup.json", [](const qe::Template& tmpl) { GalleryPopUpSplash s(tmpl); });
    t.galleryPopUpSplashErr = templates.read(
        "gallery_popup_err.json", [](const qe::Template& tmpl) { GalleryPopUpSplashErr s(tmpl); });
    return gallery;
}

Gallery::Gallery(GameManager& gm, qe::Node& game) : gm_(gm), game_(game) {}

void Gallery::readPictures(int page) const {
    // The cache holds them as their files' bytes; decoded they are only while shown.
    for (const GallerySlot& s : gallerySlots(page))
        qe::services().images.load(galleryPicturePath(page, s.picture));
}

SaveFile& Gallery::save() const {
    return gm_.saveFile();
}

qe::ImagePtr Gallery::picture(int page, int number) const {
    // Numbers count from 1: on a page of 8 slots, 0 and 9 give null without asking the cache.
    if (number < 1 || number > static_cast<int>(gallerySlots(page).size())) return nullptr;
    return qe::services().images.load(galleryPicturePath(page, number));
}

void Gallery::openIndex(qe::Node& menu) {
    qe::Node* open = menu.find("GallerySplash");
    // A closed index can still be found until its deletion is carried out; counting it as open
    // would swallow a press made in between.
    if (open && !open->isQueuedForDeletion()) return;
    // shared_from_this() needs the gallery to be held by a shared_ptr, as create() does.
    menu.make<GallerySplash>(shared_from_this());
}

void Gallery::openPage(int page) {
    if (page < 1 || page > kGalleryPages) return;
    qe::Node* open = game_.find(GalleryPage::screenName(page));
    if (open && !open->isQueuedForDeletion()) return;
    game_.make<GalleryPage>(shared_from_this(), page);
}

}  // namespace quorrin
