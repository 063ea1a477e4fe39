#pragma once
// The shell around the match: it holds the screen catalogue, runs the
// start-up sequence (cover, title, menu), pauses the game into the main menu
// and opens the win screen. It lives under the tree's root as "Shell".

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/draw/image.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_tree.h"
#include "shell/catalogue.h"

namespace quorrin {

class GameManager;
class MainMenu;

class Shell : public qe::Node {
public:
    // Reads the shell's screen templates from `templates` (checked by its check()).
    Shell(GameManager& gm, qe::Node& game, qe::ScreenTemplates& templates);
    ~Shell() override;

    GameManager& gm() const { return gm_; }
    qe::Node& game() const { return game_; }
    const ScreenCatalogue& catalogue() const { return catalogue_; }
    ScreenCatalogue& catalogue() { return catalogue_; }

    // Start-up: sound levels, the first deal under the cover, timers, HUD,
    // the title for 3.5 s with its glow, then the main menu.
    void startUp();
    static constexpr double kTitleSeconds = 3.5;
    // How long before the title closes the menu's pictures start decoding.
    static constexpr double kMenuPrefetchSeconds = 0.5;

    // The HUD's menu button: keeps the animation choice, hides the board,
    // pauses and opens the main menu.
    void pauseGame();
    // The last pair has gone: the win screen under `Game`, then its win().
    void openWinScreen();

    // How to play over every screen, or closed when it is up already. On the
    // board it pauses the game first, as the menu button does, and opens over
    // the pause menu; while a pair leaves it waits for that button, within
    // the same game.
    void toggleHowToPlay();

    // A fresh main menu under `Game`.
    MainMenu& openMainMenu();
    MainMenu* mainMenu() const;

    // What start-up leaves for the title's time, a piece a call: true while
    // more is left. The pieces run one a frame from the title's second frame
    // on; whatever is left when a menu opens is done first.
    std::function<bool()> loadDuringTitle;

    // What the menu's Gallery and Settings buttons open under the menu; empty
    // until those screens exist.
    std::function<void(qe::Node& menu)> openGallery;
    std::function<void(qe::Node& menu)> openSettings;

    // Start and Resume: turn the animations back on when the player had them
    // on before the pause, and save only then.
    void restoreAnimations();

    // On the board, with no screen over it, a press on the menu button, if
    // that button could be pressed now. True when it was pressed.
    bool pressMenuButton();
    // The running game paused into the menu, whatever screen lies over the
    // board, if the menu button could be pressed now. True when it paused.
    bool pauseRunningGame();

    void onEnterTree() override;
    void onExitTree() override;

private:
    void loadSome();
    void finishLoading();
    void onUnhandledKey(qe::Key k);
    void onCharacterKey(int character);
    void openHowToPlay();
    void openHeldHowToPlay();
    void disconnectMenuButton();

    GameManager& gm_;
    qe::Node& game_;
    ScreenCatalogue catalogue_;
    qe::SceneTree* keysFrom_ = nullptr;
    int keyConnection_ = 0;
    int characterConnection_ = 0;
    // F1 on the board while the menu button was held back: the game it was for.
    std::optional<std::uint64_t> helpHeldFor_;
    qe::Button* menuButton_ = nullptr;
    std::weak_ptr<void> menuButtonLife_;
    int menuButtonConnection_ = 0;
    // Decoding for the menu the title opens, held until that menu holds them.
    std::vector<qe::ImagePtr> menuPictures_;
};

}  // namespace quorrin
