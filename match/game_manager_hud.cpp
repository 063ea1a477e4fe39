// The game manager's board layouts, HUD, menu button and sound levels.
#include "match/board_layout.h"
#include "match/game_manager.h"

namespace quorrin {

namespace {

// Waits before each layout pass, so one run of three passes acts 0.5, 1.0 and 1.5 seconds after it
// was asked for.
constexpr double kLayoutPassGap = 0.5;
constexpr int kLayoutPasses = 3;

// Muting only lowers the volume and stops no channel, so turning sound or music back on needs
// nothing but the old level.
constexpr float kSilentDb = -80.f;

struct SoundLevel {
    const char* channel;
    float onDb;
};
// The seven effect channels, in the order their levels are set.
constexpr SoundLevel kSoundLevels[] = {
    {"CardSound2", 5.f},    {"CardSound3", 0.f}, {"CardSound4", 0.f}, {"CardMatch", -11.f},
    {"ButtonSound", -16.f}, {"WinSound", -8.f},  {"WinSound2", -8.f},
};
constexpr const char* kMusicChannel = "SmoothJazz";
constexpr float kMusicOnDb = -10.f;

// Null labels are skipped, which lets the counters be written before setupHUD has found any label.
void writeAll(std::initializer_list<qe::Label*> labels, std::int64_t v) {
    const std::string text = std::to_string(v);
    for (qe::Label* l : labels)
        if (l) l->setText(text);
}

void setVisibleIf(qe::Node* n, bool v) {
    if (n) n->setVisible(v);
}

}  // namespace

void GameManager::writeScore() {
    writeAll({scoreLabel, scoreLabel2, scoreLabel3}, score);
}
void GameManager::writeSeconds() {
    writeAll({timerLabel, timerLabel2, timerLabel3}, seconds);
}
void GameManager::writeMoves() {
    writeAll({movesLabel}, moves);
}
void GameManager::writeBonus() {
    writeAll({bonusLabel, bonusLabel2, bonusLabel3}, bonus);
}

// ---- layout and HUD -----------------------------------------------------------------

void GameManager::setupGrid() {
    // An unknown layout, or no HUD, returns before anything is hidden, so the board and menu
    // button are never left invisible by that exit.
    const auto layout = boardLayout(static_cast<int>(save_.getInt("layout")));
    if (!layout || !hud_) return;
    auto* button = hud_->find("ButtonMenu");
    qe::Node* panelMin = hud_->find("PanelMin");
    qe::Node* panelSide = hud_->find("PanelSide");
    qe::Node* panelBottom = hud_->find("PanelBottom");

    // The board and button stay hidden while their margins and panels change, and are shown again
    // at the end.
    setVisibleIf(grid_, false);
    setVisibleIf(button, false);
    if (grid_) {
        const auto& m = layout->gridMargins;
        grid_->setAnchors(0, 0, 1, 1);
        grid_->setMargins(m[0], m[1], m[2], m[3]);
        grid_->setMinSize(layout->gridMinSize);
        // Only the height is replaced; the width read back is the one the grid has after its new
        // margins are set.
        if (layout->gridHeight) grid_->setSize({grid_->size().x, *layout->gridHeight});
    }
    // Each panel is compared with the layout's single choice, so at most one of the three is
    // visible.
    setVisibleIf(panelMin, layout->panel == HudPanel::Min);
    setVisibleIf(panelSide, layout->panel == HudPanel::Side);
    setVisibleIf(panelBottom, layout->panel == HudPanel::Bottom);
    if (layout->sideMargins && panelSide) {
        const auto& m = *layout->sideMargins;
        panelSide->setAnchors(0, 0, 1, 1);
        panelSide->setMargins(m[0], m[1], m[2], m[3]);
    }
    if (button) {
        const auto& m = layout->buttonMargins;
        // With all anchors at 0 the margins are positions from the parent's origin, which is why
        // buttonMargins[2] serves below as the button's right edge.
        button->setAnchors(0, 0, 0, 0);
        button->setMargins(m[0], m[1], m[2], m[3]);
        button->setMinSize(layout->buttonMinSize);
    }
    // Beneath the board, its outer columns stand as far in from its edges as
    // the menu button's right edge does, so the cards line up with the HUD.
    if (grid_) {
        const bool hudBeneath = layout->panel != HudPanel::Side;
        // The grid's right anchor is 1, so its right margin counts from the canvas edge. On a
        // canvas 1000 wide, a margin of -20 puts gridRight at 980; a button ending at 950 then
        // gives an inset of 30.
        const float gridRight = kLayoutCanvasWidth + layout->gridMargins[2];
        grid_->setSpreadInset(hudBeneath ? gridRight - layout->buttonMargins[2] : 0.f);
    }
    setVisibleIf(grid_, true);
    setVisibleIf(button, true);
}

// Runs at start-up and again for each new game. The labels of all three panels are kept and
// written together, so whichever panel a layout shows already holds current figures; the moves
// have a label in the bottom panel alone.
void GameManager::setupHUD() {
    setupGrid();
    if (hud_) {
        auto label = [this](const char* path) { return hud_->find<qe::Label>(path); };
        scoreLabel = label("PanelBottom/Sections/SectionScore/score");
        scoreLabel2 = label("PanelSide/Sections/SectionScore/score");
        scoreLabel3 = label("PanelMin/Sections/SectionScore/Row/score");
        timerLabel = label("PanelBottom/Sections/SectionTimer/seconds");
        timerLabel2 = label("PanelSide/Sections/SectionTimer/seconds");
        timerLabel3 = label("PanelMin/Sections/SectionTimer/Row/seconds");
        movesLabel = label("PanelBottom/Sections/SectionMoves/moves");
        bonusLabel = label("PanelBottom/Sections/SectionBonus/bonus");
        bonusLabel2 = label("PanelSide/Sections/SectionBonus/bonus");
        bonusLabel3 = label("PanelMin/Sections/SectionBonus/Row/bonus");
    }
    writeScore();
    writeSeconds();
    writeMoves();
    writeBonus();
    menuButton = hud_ ? hud_->find<qe::ImageButton>("ButtonMenu") : nullptr;
    // The flag keeps later calls from connecting again; otherwise one press would call pauseGame
    // once for every game set up so far.
    if (menuButton && !menuButtonConnected) {
        menuButton->pressed.connect([this] {
            if (pauseGame) pauseGame();
        });
        menuButton->buttonDown.connect([this] { menubtnDown(); });
        menuButton->buttonUp.connect([this] { menubtnUp(); });
        menuButton->mouseEntered.connect([this] { menubtnMouseIn(); });
        menuButton->mouseExited.connect([this] { menubtnMouseOut(); });
        menuButtonConnected = true;
    }
}

void GameManager::layoutBugFix() {
    layoutBugFixStep(kLayoutPasses);
}

// Each pass schedules the next, and the last one clears layoutWasChanged. Outside a tree, later()
// calls back at once, so all passes finish before this returns.
void GameManager::layoutBugFixStep(int passesLeft) {
    later(kLayoutPassGap, [this, passesLeft] {
        layoutPass();
        if (passesLeft > 1)
            layoutBugFixStep(passesLeft - 1);
        else
            layoutWasChanged = false;
    });
}

void GameManager::layoutPass() {
    // Only the record in memory changes here, and it ends as it began.
    const nlohmann::ordered_json chosen = save_.g_data["layout"];
    // setupGrid takes its layout from the record, so the record has to name each layout in turn
    // for it to be applied.
    for (int layout = 1; layout <= 4; ++layout) {
        save_.g_data["layout"] = layout;
        setupGrid();
    }
    save_.g_data["layout"] = chosen;
    // Without this last call the board would keep layout 4 on screen although the record names the
    // player's choice.
    setupGrid();
}

void GameManager::resumeButtonPressed() {
    if (layoutWasChanged) layoutBugFix();
}

void GameManager::menubtnDown() {
    if (menuButton) menuButton->setModulate(btnColorPressed);
}
void GameManager::menubtnUp() {
    if (menuButton) menuButton->setModulate(btnColorHover);
}
void GameManager::menubtnMouseIn() {
    if (menuButton) menuButton->setModulate(btnColorHover);
}
void GameManager::menubtnMouseOut() {
    if (menuButton) menuButton->setModulate(btnColorStandard);
}

// ---- sound levels -------------------------------------------------------------------

void GameManager::toggleSound() {
    // Applies the stored setting rather than flipping it, so call this after the setting has
    // changed. Channels that aren't found are skipped.
    const bool on = save_.getBool("soundEnabled");
    for (const SoundLevel& level : kSoundLevels)
        if (qe::AudioChannel* ch = channel(level.channel))
            ch->setVolumeDb(on ? level.onDb : kSilentDb);
}

void GameManager::toggleMusic() {
    if (qe::AudioChannel* ch = channel(kMusicChannel))
        ch->setVolumeDb(save_.getBool("musicEnabled") ? kMusicOnDb : kSilentDb);
}

}  // namespace quorrin
