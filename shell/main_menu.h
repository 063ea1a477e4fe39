#pragma once
// The main menu: starts and resumes games and opens the gallery, the settings
// and the credits under itself. While it is open the tree is paused; the menu
// and everything opened from it keep working.

#include "engine/scene/controls.h"
#include "engine/scene/screen_kit.h"

namespace quorrin {

class Shell;

class MainMenu : public qe::Node {
public:
    MainMenu(const qe::Template& tmpl, Shell& shell);

    void onEnterTree() override;
    void onExitTree() override;

    // One handler per button.
    void startPressed();
    void resumePressed();
    void galleryPressed();
    void settingsPressed();
    void creditsPressed();
    void recordsPressed();
    void helpPressed();

    qe::ImageButton& startButton() const { return *start_; }
    qe::ImageButton& creditsButton() const { return *credits_; }
    qe::ImageButton& recordsButton() const { return *records_; }

private:
    Shell& shell_;
    qe::ImageButton* start_;
    qe::ImageButton* resume_;
    qe::ImageButton* gallery_;
    qe::ImageButton* settings_;
    qe::ImageButton* credits_;
    qe::ImageButton* records_;
    qe::ImageButton* help_;
};

}  // namespace quorrin
