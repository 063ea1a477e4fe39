#include "shell/how_to_play.h"

#include <string>

#include "engine/scene/scene_tree.h"
#include "match/palette.h"
#include "match/rules.h"
#include "persistence/records.h"
#include "shell/record_lines.h"
#include "shell/shell.h"

namespace quorrin {

namespace {

constexpr const char* kDot = " \u00b7 ";

// The figures of one difficulty, as the rules give them.
void fillRow(const qe::Parts& row, int difficulty) {
    const auto shape = rules::deckShape(difficulty);
    row.get<qe::Label>("Name").setText(difficultyName(difficulty));
    row.get<qe::Label>("Pairs").setText(shape ? std::to_string(shape->goal) : "");
    // The clock's three bands for a pair's points: under 100 s, under 200 s, later.
    row.get<qe::Label>("Points").setText(std::to_string(rules::matchPoints(0, difficulty)) + kDot +
                                         std::to_string(rules::matchPoints(100, difficulty)) +
                                         kDot +
                                         std::to_string(rules::matchPoints(200, difficulty)));
    row.get<qe::Label>("Win").setText(std::to_string(rules::difficultyAward(difficulty)));
    row.get<qe::Label>("Time").setText(std::to_string(rules::timeAward(60, difficulty)) + kDot +
                                       std::to_string(rules::timeAward(120, difficulty)) + kDot +
                                       std::to_string(rules::timeAward(240, difficulty)));
    row.get<qe::Label>("Bonus").setText(
        std::to_string(rules::startingBonus(difficulty).value_or(0)));
    const std::int64_t penalty = rules::movePenalty(difficulty);
    row.get<qe::Label>("Turn").setText(penalty ? "\u2212" + std::to_string(penalty) : "0");
}

}  // namespace

HowToPlaySplash::HowToPlaySplash(const qe::Template& tmpl, const qe::Template& row, Shell& shell)
    : qe::Node("HowToPlaySplash"), shell_(shell) {
    const qe::Parts parts = qe::buildScreen(*this, tmpl);
    parts.get<qe::ColorRect>("Background");
    close_ = &parts.get<qe::ImageButton>("CloseButton");
    auto& rows = parts.get<qe::GridContainer>("Figures/Rows");
    for (int difficulty : records::kDifficulties) {
        qe::Node& built = *rows.addChild(row.instantiate());
        built.setName(difficultyName(difficulty));
        fillRow(qe::Parts(built, row), difficulty);
    }
    auto& bank = parts.get<qe::Label>("Bank/BankText");
    bank.setText(bank.text() + " The bank holds up to " + std::to_string(rules::kBankCap) + ".");
    giveFeedback(*close_, {close_});
    close_->pressed.connect([this] { closePressed(); });
    onCancel = [this] {
        closePressed();
        return true;
    };
}

void HowToPlaySplash::onEnterTree() {
    find<qe::ColorRect>("Background")->setColor(Palette::boardColor);
    focusBefore_ = tree()->focused();
    focusBeforeLife_ = focusBefore_ ? focusBefore_->lifeToken() : std::weak_ptr<void>();
    focusWasVisible_ = tree()->focusVisible();
    tree()->setFocus(close_, focusWasVisible_);
}

void HowToPlaySplash::closePressed() {
    if (isQueuedForDeletion()) return;
    queueFree();
    if (focusBefore_ && !focusBeforeLife_.expired() && !focusBefore_->isQueuedForDeletion())
        tree()->setFocus(focusBefore_, focusWasVisible_);
}

}  // namespace quorrin
