#include "shell/shell.h"

#include "engine/platform/clock.h"
#include "engine/scene/controls.h"
#include "engine/scene/services.h"
#include "match/game_manager.h"
#include "shell/board_splash.h"
#include "shell/how_to_play.h"
#include "shell/main_menu.h"
#include "shell/title_splash.h"
#include "shell/win_screen.h"
#include "shell/window_pause.h"

namespace quorrin {

Shell::Shell(GameManager& gm, qe::Node& game, qe::ScreenTemplates& templates)
    : qe::Node("Shell"), gm_(gm), game_(game), catalogue_(ScreenCatalogue::read(templates, *this)) {
    // Its waits and keys must work whether or not the game is paused.
    setProcessMode(qe::ProcessMode::Always);
    gm_.pauseGame = [this] { pauseGame(); };
    gm_.openWinScreen = [this] { openWinScreen(); };
}

Shell::~Shell() {
    if (keysFrom_) {
        keysFrom_->unhandledKey.disconnect(keyConnection_);
        keysFrom_->characterKey.disconnect(characterConnection_);
    }
    disconnectMenuButton();
}

void Shell::disconnectMenuButton() {
    if (menuButton_ && !menuButtonLife_.expired())
        menuButton_->disabledChanged.disconnect(menuButtonConnection_);
    menuButton_ = nullptr;
    menuButtonLife_.reset();
}

void Shell::onEnterTree() {
    if (keysFrom_) return;
    keysFrom_ = tree();
    keyConnection_ = keysFrom_->unhandledKey.connect([this](qe::Key k) { onUnhandledKey(k); });
    characterConnection_ =
        keysFrom_->characterKey.connect([this](int character) { onCharacterKey(character); });
}

void Shell::onExitTree() {
    if (keysFrom_) {
        keysFrom_->unhandledKey.disconnect(keyConnection_);
        keysFrom_->characterKey.disconnect(characterConnection_);
    }
    keysFrom_ = nullptr;
}

void Shell::startUp() {
    gm_.startUp();
    make<WindowPause>(*this);
    disconnectMenuButton();
    if (qe::ImageButton* button = gm_.menuButton) {
        menuButton_ = button;
        menuButtonLife_ = button->lifeToken();
        menuButtonConnection_ = button->disabledChanged.connect([this](bool disabled) {
            // Looked at in the next frame: the step that enables the button
            // may disable it again at once (the last pair) or open a screen.
            if (!disabled && helpHeldFor_ && tree())
                tree()->after(*this, 0, [this] { openHeldHowToPlay(); });
        });
    }
    game_.make<BoardSplash>(*catalogue_.boardSplash);
    auto* title = game_.make<TitleSplash>(*catalogue_.titleSplash);
    if (auto* bg = title->find<qe::ColorRect>("Background")) bg->setColor(Palette::boardColor);
    // The first frame is drawn before anything else is loaded.
    tree()->after(*this, 1.0 / qe::kTicksPerSecond, [this] { loadSome(); });
    // The title's ground is a picture of its own: the menu's felt and the
    // rest are decoded while the title ends, not in the menu's first frame.
    tree()->after(*this, kTitleSeconds - kMenuPrefetchSeconds, [this] {
        menuPictures_ = qe::services().images.prefetch(catalogue_.mainMenu->pictures());
    });
    tree()->after(*this, kTitleSeconds, [this] {
        if (qe::Node* t = game_.find("TitleSplash")) t->queueFree();
        MainMenu& menu = openMainMenu();
        if (auto* bg = menu.find<qe::ColorRect>("Background")) bg->setColor(Palette::boardColor);
    });
}

void Shell::loadSome() {
    if (!loadDuringTitle) return;
    // The next piece a tick later: each frame of the title carries one at most.
    if (loadDuringTitle())
        tree()->after(*this, 1.0 / qe::kTicksPerSecond, [this] { loadSome(); });
    else
        loadDuringTitle = nullptr;
}

void Shell::finishLoading() {
    while (loadDuringTitle && loadDuringTitle()) {
    }
    loadDuringTitle = nullptr;
}

MainMenu& Shell::openMainMenu() {
    // Nothing half checked or half read behind a menu.
    finishLoading();
    MainMenu& menu = *game_.make<MainMenu>(*catalogue_.mainMenu, *this);
    menuPictures_.clear();  // the menu holds its own
    return menu;
}

MainMenu* Shell::mainMenu() const {
    auto* menu = game_.find<MainMenu>("MainMenu");
    return menu && !menu->isQueuedForDeletion() ? menu : nullptr;
}

void Shell::pauseGame() {
    // At most one main menu: the open one covers the button that opens it.
    if (mainMenu()) return;
    auto& data = gm_.g_data();
    data["animationsWasEnabled"] = gm_.saveFile().getBool("animationsEnabled");
    data["animationsEnabled"] = false;
    if (gm_.grid()) gm_.grid()->setModulate(Palette::invisibleColor);
    tree()->setPaused(true);
    openMainMenu();
}

void Shell::restoreAnimations() {
    if (!gm_.saveFile().getBool("animationsWasEnabled")) return;
    gm_.g_data()["animationsEnabled"] = true;
    gm_.saveFile().save_data();
}

void Shell::openWinScreen() {
    game_.make<WinScreenSplash>(*catalogue_.winSplash, *this)->win();
}

void Shell::toggleHowToPlay() {
    if (auto* open = game_.find<HowToPlaySplash>("HowToPlaySplash");
        open && !open->isQueuedForDeletion()) {
        open->closePressed();
        return;
    }
    // Reading the page on the board costs no seconds and no bonus: the game
    // pauses into the menu first, and the page lies over the menu.
    if (tree() && !tree()->topmostModal() && gm_.is_Game_Running) {
        if (!pressMenuButton()) {
            helpHeldFor_ = gm_.generation();
            return;
        }
    }
    openHowToPlay();
}

void Shell::openHowToPlay() {
    helpHeldFor_.reset();
    game_.make<HowToPlaySplash>(*catalogue_.howToPlaySplash, *catalogue_.howToPlayColumn, *this);
}

void Shell::openHeldHowToPlay() {
    if (!helpHeldFor_) return;
    // The game it was asked over has ended (the last pair) or given way to
    // another: the page is not for that one.
    if (*helpHeldFor_ != gm_.generation() || !gm_.is_Game_Running) {
        helpHeldFor_.reset();
        return;
    }
    // Still held back (the last pair's win on its way): wait on.
    if (pressMenuButton()) openHowToPlay();
}

void Shell::onCharacterKey(int character) {
    // R opens the records from the main menu, while nothing lies over it.
    MainMenu* menu = mainMenu();
    if ((character == 'r' || character == 'R') && menu && tree()->topmostModal() == menu)
        menu->recordsPressed();
}

void Shell::onUnhandledKey(qe::Key k) {
    // The keyboard acts everywhere once the title has gone, and so does F1.
    if (k == qe::Key::Help) {
        if (!game_.find("TitleSplash")) toggleHowToPlay();
        return;
    }
    // On the board Escape (and a gamepad's Start) is the menu button.
    if (k == qe::Key::Escape || k == qe::Key::Menu) pressMenuButton();
}

bool Shell::pressMenuButton() {
    if (!tree() || tree()->topmostModal()) return false;
    return pauseRunningGame();
}

bool Shell::pauseRunningGame() {
    if (!tree() || tree()->paused()) return false;
    qe::ImageButton* button = gm_.menuButton;
    if (!button || button->disabled() || !button->isVisibleInTree() || !button->canProcess())
        return false;
    button->activate();
    return true;
}

}  // namespace quorrin
