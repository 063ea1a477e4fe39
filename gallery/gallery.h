#pragma once
// The picture gallery as the rest of the game sees it: its screen
// templates and its 34 pictures, read once at start-up, and the one way in,
// the index opened under the main menu. The screens reach the game manager
// (and through it the save record) and the main scene `Game` through it.

#include <array>
#include <memory>

#include "engine/draw/image.h"
#include "engine/scene/node.h"
#include "engine/scene/screen_kit.h"

namespace quorrin {

class GameManager;
class SaveFile;

struct GalleryTemplates {
    qe::TemplatePtr gallerySplash;
    qe::TemplatePtr galleryPgSplash;  // every page, around its slots
    qe::TemplatePtr gallerySlot;      // one slot, instanced per row of the picture table
    qe::TemplatePtr galleryPopUpSplash;
    qe::TemplatePtr galleryPopUpSplashErr;
};

class Gallery : public std::enable_shared_from_this<Gallery> {
public:
    // Reads the gallery's templates from `templates`, each checked at start-up
    // through its screen's class; throws qe::TemplateError naming the file
    // when a template is missing.
    static std::shared_ptr<Gallery> create(GameManager& gm, qe::Node& game,
                                           qe::ScreenTemplates& templates);

    // Reads the pictures of a page (1 to 4), so that opening the page or the
    // viewer reads no file: start-up reads them all before the menu opens. A
    // missing picture is said once on stderr and shows as nothing.
    void readPictures(int page) const;

    // The main menu's Gallery button: a fresh index under `menu`, unless one is
    // open there already.
    void openIndex(qe::Node& menu);
    // An index button: a fresh page (1 to 4) under `Game`, unless it is open.
    void openPage(int page);

    GameManager& gm() const { return gm_; }
    SaveFile& save() const;
    qe::Node& game() const { return game_; }
    const GalleryTemplates& templates() const { return templates_; }
    // The picture of a page, read by readPictures() and kept by the picture cache
    // as its file's bytes; null when its file is missing.
    qe::ImagePtr picture(int page, int number) const;

    Gallery(GameManager& gm, qe::Node& game);

private:
    GameManager& gm_;
    qe::Node& game_;
    GalleryTemplates templates_;
};

}  // namespace quorrin
