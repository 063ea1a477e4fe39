/*
 * Builds the page from two templates, the screen and a column instantiated once per difficulty,
 * and asks the rules functions for the figures, so a changed rule shows without editing a
 * template. All text is set in the constructor. Entering the tree notes the old focus and takes
 * it; closing hands it back.
 */
#include "shell/how_to_play.h"

#include <string>

#include "engine/platform/language.h"
#include "engine/scene/scene_tree.h"
#include "match/palette.h"
#include "match/rules.h"
#include "persistence/records.h"
#include "shell/record_lines.h"
#include "shell/shell.h"

namespace quorrin {

namespace {

// The figures of one difficulty, as the rules give them: a column of the
// table, whose rows the page names.
void fillColumn(const qe::Parts& column, int difficulty) {
    // Without a shape, Pairs keeps the template's own text.
    const auto shape = rules::deckShape(difficulty);
    const auto set = [&column](const char* cell, std::int64_t value) {
        column.get<qe::Label>(cell).setText(qe::localNumber(value));
    };
    column.get<qe::Label>("Name").setText(qe::tr(difficultyName(difficulty)));
    if (shape) set("Pairs", shape->goal);
    // The clock's three bands for a pair's points: under 100 s, under 200 s, later.
    set("Points", rules::matchPoints(0, difficulty));
    set("Points2", rules::matchPoints(100, difficulty));
    set("Points3", rules::matchPoints(200, difficulty));
    set("Win", rules::difficultyAward(difficulty));
    set("Time", rules::timeAward(60, difficulty));
    set("Time2", rules::timeAward(120, difficulty));
    set("Time3", rules::timeAward(240, difficulty));
    set("Bonus", rules::startingBonus(difficulty).value_or(0));
    // A penalty of 2 is written as a true minus sign and the 2; zero stands bare, with no sign.
    const std::int64_t penalty = rules::movePenalty(difficulty);
    column.get<qe::Label>("Turn").setText(penalty ? "\u2212" + qe::localNumber(penalty) : "0");
}

}  // namespace

HowToPlaySplash::HowToPlaySplash(const qe::Template& tmpl, const qe::Template& column, Shell& shell)
    : qe::Node("HowToPlaySplash"), shell_(shell) {
    const qe::Parts parts = qe::buildScreen(*this, tmpl);
    parts.get<qe::ColorRect>("Background");
    close_ = &parts.get<qe::ImageButton>("CloseButton");
    auto& columns = parts.get<qe::GridContainer>("Figures/Columns");
    for (int difficulty : records::kDifficulties) {
        qe::Node& built = *columns.addChild(column.instantiate());
        // The node keeps its English name in every language; only the Name label is translated.
        built.setName(difficultyName(difficulty));
        fillColumn(qe::Parts(built, column), difficulty);
    }
    // Adds to the text the template gave, so it must run just once per page.
    auto& bank = parts.get<qe::Label>("Bank/BankText");
    // TRANSLATORS: follows "Every won game's award goes to your bank. ..."; {1} is
    // the most the bank can hold.
    bank.setText(bank.text() + " " +
                 qe::fill(qe::tr("The bank holds up to {1}."), {qe::localNumber(rules::kBankCap)}));
    giveFeedback(*close_, {close_});
    close_->pressed.connect([this] { closePressed(); });
    onCancel = [this] {
        closePressed();
        return true;
    };
}

void HowToPlaySplash::onEnterTree() {
    find<qe::ColorRect>("Background")->setColor(Palette::boardColor);
    // Read before setFocus below, or the close button would be noted as its own predecessor.
    focusBefore_ = tree()->focused();
    focusBeforeLife_ = focusBefore_ ? focusBefore_->lifeToken() : std::weak_ptr<void>();
    focusWasVisible_ = tree()->focusVisible();
    tree()->setFocus(close_, focusWasVisible_);
}

void HowToPlaySplash::closePressed() {
    if (isQueuedForDeletion()) return;
    queueFree();
    // The screen beneath may have gone while the page was up, so the token is tested before the
    // pointer is dereferenced.
    if (focusBefore_ && !focusBeforeLife_.expired() && !focusBefore_->isQueuedForDeletion())
        tree()->setFocus(focusBefore_, focusWasVisible_);
}

}  // namespace quorrin
