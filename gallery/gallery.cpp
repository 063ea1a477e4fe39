#include "gallery/gallery.h"

#include "engine/services.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_splash.h"
#include "gallery/picture_table.h"
#include "gallery/picture_viewer.h"
#include "gallery/refusal_popup.h"
#include "match/game_manager.h"

namespace quorrin {

std::shared_ptr<Gallery> Gallery::create(GameManager& gm, qe::Node& game,
                                         const std::filesystem::path& screensDir) {
    auto read = [&](const char* file) { return qe::Template::load(screensDir / file); };
    GalleryTemplates t;
    t.gallerySplash = read("gallery.json");
    t.galleryPgSplash = {read("gallery_page1.json"), read("gallery_page2.json"),
                         read("gallery_page3.json"), read("gallery_page4.json")};
    t.galleryPopUpSplash = read("gallery_popup.json");
    t.galleryPopUpSplashErr = read("gallery_popup_err.json");
    auto gallery = std::make_shared<Gallery>(gm, game, std::move(t));
    gallery->checkScreens();
    return gallery;
}

Gallery::Gallery(GameManager& gm, qe::Node& game, GalleryTemplates templates)
    : gm_(gm), game_(game), templates_(std::move(templates)) {
    // Every picture is read now, so that opening a page or the viewer reads
    // no file.
    for (int page = 1; page <= kGalleryPages; ++page)
        for (const GallerySlot& s : gallerySlots(page))
            pictures_[page - 1].push_back(
                qe::services().images.load(galleryPicturePath(page, s.picture)));
}

void Gallery::checkScreens() {
    // Built once off the tree: a template lacking a part stops start-up now
    // rather than when the screen opens.
    GallerySplash index(shared_from_this());
    for (int page = 1; page <= kGalleryPages; ++page) GalleryPage p(shared_from_this(), page);
    GalleryPopUpSplash viewer(*templates_.galleryPopUpSplash);
    GalleryPopUpSplashErr refusal(*templates_.galleryPopUpSplashErr);
}

SaveFile& Gallery::save() const {
    return gm_.saveFile();
}

qe::ImagePtr Gallery::picture(int page, int number) const {
    if (page < 1 || page > kGalleryPages) return nullptr;
    const auto& list = pictures_[page - 1];
    if (number < 1 || number > static_cast<int>(list.size())) return nullptr;
    return list[number - 1];
}

void Gallery::openIndex(qe::Node& menu) {
    qe::Node* open = menu.find("GallerySplash");
    if (open && !open->isQueuedForDeletion()) return;
    menu.make<GallerySplash>(shared_from_this());
}

void Gallery::openPage(int page) {
    if (page < 1 || page > kGalleryPages) return;
    qe::Node* open = game_.find(GalleryPage::screenName(page));
    if (open && !open->isQueuedForDeletion()) return;
    game_.make<GalleryPage>(shared_from_this(), page);
}

}  // namespace quorrin
