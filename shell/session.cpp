#include "shell/session.h"

#include "gallery/gallery.h"
#include "match/game_manager.h"
#include "settings/settings.h"
#include "shell/board_splash.h"
#include "shell/credits.h"
#include "shell/main_menu.h"
#include "shell/shell.h"
#include "shell/title_splash.h"
#include "shell/win_screen.h"

namespace quorrin {

namespace {

// Builds each screen once, off the tree, so that a template lacking a part
// its screen needs stops start-up now rather than when the screen opens.
void checkScreens(Shell& shell) {
    const ScreenCatalogue& c = shell.catalogue();
    BoardSplash board(*c.boardSplash);
    TitleSplash title(*c.titleSplash);
    MainMenu menu(*c.mainMenu, shell);
    WinScreenSplash win(*c.winSplash, shell);
    CreditsSplash credits1(*c.creditsSplash, shell);
    CreditsSplash2 credits2(*c.creditsSplash2, shell);
    CreditsSplash3 credits3(*c.creditsSplash3, shell);
}

}  // namespace

Session::Session(qe::SceneTree& tree, const std::filesystem::path& dataDir,
                 const std::filesystem::path& screensDir)
    : tree_(tree) {
    ScreenCatalogue catalogue = ScreenCatalogue::load(screensDir);
    auto gameTemplate = qe::Template::load(screensDir / "game.json");

    save_ = std::make_unique<SaveFile>(dataDir);
    records_ = std::make_unique<RecordsFile>(dataDir);
    auto gm = std::make_unique<GameManager>(*save_);
    gm->keepRecords(*records_);
    auto game = gameTemplate->instantiate();
    auto shell = std::make_unique<Shell>(*gm, *game, std::move(catalogue));
    checkScreens(*shell);
    // The settings read their templates here too, so a broken one stops start-up.
    auto settings = std::make_shared<const Settings>(*gm, *game, screensDir);
    shell->openSettings = [settings](qe::Node& menu) { settings->open(menu); };
    // The gallery reads its templates and pictures now, likewise.
    auto gallery = Gallery::create(*gm, *game, screensDir);
    shell->openGallery = [gallery](qe::Node& menu) { gallery->openIndex(menu); };

    gm_ = static_cast<GameManager*>(tree.root().addChild(std::move(gm)));
    game_ = tree.root().addChild(std::move(game));
    shell_ = static_cast<Shell*>(tree.root().addChild(std::move(shell)));
    gm_->attach(*game_);
    shell_->startUp();
}

Session::~Session() {
    // The nodes go with the tree; take them out first when the tree outlives us.
    qe::Node& root = tree_.root();
    for (qe::Node* n : {static_cast<qe::Node*>(shell_), game_, static_cast<qe::Node*>(gm_)})
        if (n && n->parent() == &root) root.removeChild(n);
}

}  // namespace quorrin
