#pragma once
// The picture gallery as the rest of the game sees it: its six screen
// templates and its 34 pictures, read once at start-up, and the one way in,
// the index opened under the main menu. The screens reach the game manager
// (and through it the save record) and the main scene `Game` through it.

#include <array>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/image.h"
#include "engine/node.h"
#include "engine/template.h"

namespace quorrin {

class GameManager;
class SaveFile;

struct GalleryTemplates {
    std::shared_ptr<qe::Template> gallerySplash;
    std::array<std::shared_ptr<qe::Template>, 4> galleryPgSplash;  // pages 1 to 4
    std::shared_ptr<qe::Template> galleryPopUpSplash;
    std::shared_ptr<qe::Template> galleryPopUpSplashErr;
};

class Gallery : public std::enable_shared_from_this<Gallery> {
public:
    // Reads the templates from `screensDir` and every picture, then builds each
    // screen once off the tree; throws qe::TemplateError naming the file and
    // node when a template is missing, malformed or lacks a part its screen
    // needs. A missing picture is said once on stderr and shows as nothing.
    static std::shared_ptr<Gallery> create(GameManager& gm, qe::Node& game,
                                           const std::filesystem::path& screensDir);

    // The main menu's Gallery button: a fresh index under `menu`, unless one is
    // open there already.
    void openIndex(qe::Node& menu);
    // An index button: a fresh page (1 to 4) under `Game`, unless it is open.
    void openPage(int page);

    GameManager& gm() const { return gm_; }
    SaveFile& save() const;
    qe::Node& game() const { return game_; }
    const GalleryTemplates& templates() const { return templates_; }
    // The picture of a page, loaded at start-up; null when its file is missing.
    qe::ImagePtr picture(int page, int number) const;

    Gallery(GameManager& gm, qe::Node& game, GalleryTemplates templates);

private:
    void checkScreens();

    GameManager& gm_;
    qe::Node& game_;
    GalleryTemplates templates_;
    std::array<std::vector<qe::ImagePtr>, 4> pictures_;  // by page, picture 1 first
};

}  // namespace quorrin
