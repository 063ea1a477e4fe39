/*
 * Shows the won games and bests of each difficulty in a column of labels. The constructor builds
 * the columns and keeps pointers to their labels; each entry into the tree rewrites those labels
 * from the game manager's records. Closing moves the focus to the main menu's records button.
 */
#include "shell/records_screen.h"

#include <string>

#include "engine/platform/language.h"
#include "engine/scene/scene_tree.h"
#include "match/game_manager.h"
#include "match/palette.h"
#include "persistence/records.h"
#include "shell/main_menu.h"
#include "shell/record_lines.h"
#include "shell/shell.h"

namespace quorrin {

RecordsSplash::RecordsSplash(const qe::Template& tmpl, const qe::Template& column, Shell& shell)
    : qe::Node("RecordsSplash"), shell_(shell) {
    const qe::Parts parts = qe::buildScreen(*this, tmpl);
    parts.get<qe::ColorRect>("Background");
    back_ = &parts.get<qe::ImageButton>("BackButton");
    auto& grid = parts.get<qe::GridContainer>("Columns");
    // Hard, Medium and Easy from left to right, as the settings step through them.
    for (int difficulty : records::kDifficulties) {
        const std::string name = difficultyName(difficulty);
        qe::Node& built = *grid.addChild(column.instantiate());
        built.setName(name);
        const qe::Parts cell(built, column);
        cell.get<qe::Label>("Title").setText(qe::tr(name));
        // The order must match the fields of Column: the four labels share one type, so a swap
        // would compile and show figures in the wrong rows.
        columns_.push_back({difficulty, &cell.get<qe::Label>("Won"), &cell.get<qe::Label>("Time"),
                            &cell.get<qe::Label>("Moves"), &cell.get<qe::Label>("Award")});
    }
    giveFeedback(*back_, {back_});
    back_->pressed.connect([this] { backPressed(); });
    onCancel = [this] {
        backPressed();
        return true;
    };
}

void RecordsSplash::onEnterTree() {
    find<qe::ColorRect>("Background")->setColor(Palette::boardColor);
    showRecords();
    tree()->setFocus(back_, tree()->focusVisible());
}

void RecordsSplash::showRecords() {
    const RecordsFile* file = shell_.gm().records();
    for (const Column& c : columns_) {
        // With no records file, empty bests stand in, and the three best figures show as dashes.
        const records::Bests b = file ? file->bestsOf(c.difficulty) : records::Bests{};
        // A plain count, so no wins reads as 0, not as a dash.
        c.won->setText(qe::localNumber(b.gamesWon));
        c.time->setText(secondsText(b.bestTime));
        c.moves->setText(figure(b.fewestMoves));
        c.award->setText(figure(b.bestAward));
    }
}

void RecordsSplash::backPressed() {
    // The node outlives queueFree for a while, so a second press can still arrive.
    if (isQueuedForDeletion()) return;
    queueFree();
    // Null when no menu is open or it is being deleted; the focus is then left alone.
    if (MainMenu* menu = shell_.mainMenu())
        tree()->setFocus(&menu->recordsButton(), tree()->focusVisible());
}

}  // namespace quorrin
