#include "shell/main_menu.h"

#include "engine/scene/scene_tree.h"
#include "match/game_manager.h"
#include "shell/credits.h"
#include "shell/records_screen.h"
#include "shell/shell.h"

namespace quorrin {

MainMenu::MainMenu(const qe::Template& tmpl, Shell& shell) : qe::Node("MainMenu"), shell_(shell) {
    const qe::Parts parts = qe::buildScreen(*this, tmpl);
    start_ = &parts.get<qe::ImageButton>("StartButton");
    resume_ = &parts.get<qe::ImageButton>("ResumeButton");
    gallery_ = &parts.get<qe::ImageButton>("GalleryButton");
    settings_ = &parts.get<qe::ImageButton>("SettingsButton");
    credits_ = &parts.get<qe::ImageButton>("CreditsButton");
    records_ = &parts.get<qe::ImageButton>("RecordsButton");
    help_ = &parts.get<qe::ImageButton>("HelpButton");
    parts.get<qe::ColorRect>("Background");
    start_->pressed.connect([this] { startPressed(); });
    resume_->pressed.connect([this] { resumePressed(); });
    gallery_->pressed.connect([this] { galleryPressed(); });
    settings_->pressed.connect([this] { settingsPressed(); });
    credits_->pressed.connect([this] { creditsPressed(); });
    // The two round buttons answer the pointer as round buttons do elsewhere.
    giveFeedback(*records_, {records_});
    giveFeedback(*help_, {help_});
    records_->pressed.connect([this] { recordsPressed(); });
    help_->pressed.connect([this] { helpPressed(); });
    // Escape is Resume, but only when there is a game to go back to.
    onCancel = [this] {
        if (shell_.gm().is_Game_Running) resumePressed();
        return true;
    };
}

void MainMenu::onEnterTree() {
    tree()->setFocus(start_, false);
    tree()->setPaused(true);
    // Nobody plays while the menu is up: the screen saver may come.
    tree()->setScreenSaverAllowed(true);
    // Escape resumes only a running game, so only then does the hint offer it.
    const bool running = shell_.gm().is_Game_Running;
    if (auto* hint = find("Hint")) hint->setVisible(running);
    if (auto* hint = find("HintNoGame")) hint->setVisible(!running);
}

void MainMenu::onExitTree() {
    tree()->setScreenSaverAllowed(false);
}

void MainMenu::startPressed() {
    if (isQueuedForDeletion()) return;
    GameManager& gm = shell_.gm();
    shell_.restoreAnimations();
    tree()->setPaused(false);
    gm.resetGame();
    if (gm.grid()) gm.grid()->setModulate(Palette::btnColorStandard);
    queueFree();
}

void MainMenu::resumePressed() {
    if (isQueuedForDeletion()) return;
    GameManager& gm = shell_.gm();
    const bool running = gm.is_Game_Running;
    shell_.restoreAnimations();
    tree()->setPaused(false);
    if (!running) gm.resetGame();
    if (gm.grid()) gm.grid()->setModulate(Palette::btnColorStandard);
    if (gm.hud()) gm.hud()->show();
    if (!running) gm.resumeButtonPressed();
    queueFree();
}

void MainMenu::galleryPressed() {
    if (shell_.openGallery) shell_.openGallery(*this);
}

void MainMenu::settingsPressed() {
    if (shell_.openSettings) shell_.openSettings(*this);
}

void MainMenu::creditsPressed() {
    // The catalogue's template at this moment: it may have been replaced since.
    if (!find("CreditsSplash")) make<CreditsSplash>(*shell_.catalogue().creditsSplash, shell_);
}

void MainMenu::recordsPressed() {
    const ScreenCatalogue& c = shell_.catalogue();
    if (!find("RecordsSplash")) make<RecordsSplash>(*c.recordsSplash, *c.recordsColumn, shell_);
}

void MainMenu::helpPressed() {
    shell_.toggleHowToPlay();
}

}  // namespace quorrin
