#include "shell/session.h"

#include "gallery/gallery.h"
#include "gallery/picture_table.h"
#include "match/game_manager.h"
#include "settings/settings.h"
#include "shell/shell.h"

namespace quorrin {

Session::Session(qe::SceneTree& tree, const std::filesystem::path& dataDir,
                 const std::filesystem::path& templatesDir, GameManager::SeedSource seeds)
    : tree_(tree), templates_(templatesDir) {
    auto game = qe::Template::read(templatesDir / "game.json")->instantiate();

    save_ = std::make_unique<SaveFile>(dataDir);
    records_ = std::make_unique<RecordsFile>(dataDir);
    records_->keepAheadOf(*save_);
    auto gm = std::make_unique<GameManager>(*save_, std::move(seeds));
    gm->keepRecords(*records_);
    auto shell = std::make_unique<Shell>(*gm, *game, templates_);
    auto settings = std::make_shared<const Settings>(*gm, *game, templates_);
    shell->openSettings = [settings](qe::Node& menu) { settings->open(menu); };
    gallery_ = Gallery::create(*gm, *game, templates_);
    shell->openGallery = [gallery = gallery_](qe::Node& menu) { gallery->openIndex(menu); };
    // The screens of the first frame built once, off the tree: a broken
    // template stops start-up here, before anything is put in the tree. The
    // others are built so while the title shows.
    templates_.check(shell->catalogue().titleSplash);
    templates_.check(shell->catalogue().boardSplash);
    shell->loadDuringTitle = [this] { return loadNext(); };

    gm_ = static_cast<GameManager*>(tree.root().addChild(std::move(gm)));
    game_ = tree.root().addChild(std::move(game));
    shell_ = static_cast<Shell*>(tree.root().addChild(std::move(shell)));
    gm_->attach(*game_);
    shell_->startUp();
}

bool Session::loadNext() {
    // Every other screen built once, off the tree, then the gallery's pictures
    // read, a page at a time.
    if (templates_.checkNext()) return true;
    if (picturePagesRead_ == kGalleryPages) return false;
    gallery_->readPictures(++picturePagesRead_);
    return true;
}

Session::~Session() {
    // The nodes go with the tree; take them out first when the tree outlives us.
    qe::Node& root = tree_.root();
    for (qe::Node* n : {static_cast<qe::Node*>(shell_), game_, static_cast<qe::Node*>(gm_)})
        if (n && n->parent() == &root) root.removeChild(n);
}

}  // namespace quorrin
