/*
 * Runs the end of a won game as a chain in which each stage starts the next. win() plays
 * "boardClear", whose end starts "showScore" after a pause. While that turns the labels opaque,
 * runChecks watches their tints and reveals the figures in order. The end of "showScore" sets
 * tallyScore, which lets tallyStep count up the bank and then bring out the play-again button. The
 * figures are read from the GameManager as they are revealed, so the game must not be reset before
 * playAgain does it.
 */
#include "shell/win_screen.h"

#include <cmath>
#include <string>

#include "engine/scene/scene_tree.h"
#include "match/game_manager.h"
#include "shell/after_children.h"
#include "shell/record_lines.h"
#include "shell/shell.h"

namespace quorrin {

namespace {
// The tints runChecks looks for. A half-faded label matches neither, so that tick passes over it
// without resetting or revealing it.
constexpr qe::Color kTransparentWhite{1, 1, 1, 0};
constexpr qe::Color kOpaqueWhite{1, 1, 1, 1};
// The constructor walks these by the size of emitters_, so the two lengths must stay equal.
constexpr const char* kEmitters[] = {"ConfettiLeft", "ConfettiRight", "SparksLeft", "SparksRight"};
}  // namespace

WinScreenSplash::WinScreenSplash(const qe::Template& tmpl, Shell& shell)
    : qe::Node("WinScreenSplash"), shell_(shell) {
    const qe::Parts parts = qe::buildScreen(*this, tmpl);
    veil_ = &parts.get<qe::ColorRect>("Veil");
    playAgain_ = &parts.get<qe::ImageButton>("PlayAgainButton");
    // Without "boardClear" and "showScore" the figures would never show and
    // the play-again button never come: the only way off this screen.
    players_ = {&parts.player("AnimationPlayer", "boardClear"),
                &parts.get<qe::AnimationPlayer>("AnimationPlayer2"),
                &parts.player("AnimationPlayer3", "showScore")};
    for (size_t i = 0; i < emitters_.size(); ++i)
        emitters_[i] = &parts.get<qe::Particles>(kEmitters[i]);
    // This order is the order of reveal, and valueOf picks its figures by the same index, so
    // change both together.
    fields_ = {{{&parts.get<qe::Label>("ScorePoints/scoreClear"), &scoreVisible, false, false},
                {&parts.get<qe::Label>("ScorePoints/scoreTime"), &timeVisible, false, true},
                {&parts.get<qe::Label>("ScorePoints/scoreExtra"), &bonusVisible, false, true},
                {&parts.get<qe::Label>("ScorePoints/scoreFinal"), &totalVisible, false, true}}};
    scoreTotal_ = &parts.get<qe::Label>("ScorePoints/scoreTotal");
    recordLines_ = &parts.get<qe::Label>("RecordLines");
    recordsPlayer_ = &parts.player("RecordsPlayer", "showRecords");

    giveFeedback(*playAgain_, {playAgain_});
    playAgain_->pressed.connect([this] { playAgain(); });
    players_[0]->finished.connect([this](const std::string& n) { boardClearFinished(n); });
    players_[2]->finished.connect([this](const std::string& n) {
        if (n == "showScore") tallyScore = true;
    });
    bindMethod("playWinSound2", [this] { playWinSound2(); });
    // The play-again button is the only way off this screen.
    onCancel = [] { return true; };
    make<AfterChildren>("FieldChecks",
                        [this] { runChecks(0, tree()->ticksDone() * qe::kTickUnits); });
}

// Clears what an earlier showing may have left: with the flags up and tallyScore down, no figure
// is revealed or counted until win() has started the animations.
void WinScreenSplash::onEnterTree() {
    if (qe::AudioChannel* s = shell_.gm().channel("WinSound")) s->play();
    playAgain_->hide();
    veil_->setColor(Palette::boardTransparentColor);
    for (auto* p : players_) p->stop();
    recordsPlayer_->stop();
    recordLines_->setText("");
    for (auto* e : emitters_) e->setEmitting(false);
    scoreVisible = timeVisible = bonusVisible = totalVisible = true;
    tallyScore = false;
    insertScoreWithFormatting();
}

void WinScreenSplash::insertScoreWithFormatting() {
    const std::string placeholder = std::to_string(shell_.gm().tmpScore);
    for (auto& f : fields_) f.label->setText(placeholder);
    scoreTotal_->setText(std::to_string(shell_.gm().bankScoreShow));
}

void WinScreenSplash::showRecordLines() {
    const GameManager& gm = shell_.gm();
    const RecordsFile* file = gm.records();
    const auto lines = recordLines(gm.wonDifficulty, gm.recordsBroken,
                                   file ? file->bestsOf(gm.wonDifficulty) : records::Bests{});
    // With nothing to say the label stays empty, as onEnterTree left it, and its animation does
    // not play.
    if (lines.empty()) return;
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "   \u00b7   ") + line;
    recordLines_->setText(text);
    recordsPlayer_->play("showRecords");
}

void WinScreenSplash::win() {
    if (qe::Node* hud = shell_.gm().hud()) hud->hide();
    players_[0]->play("boardClear");
    if (shell_.gm().saveFile().getBool("animationsEnabled"))
        for (auto* e : emitters_) e->setEmitting(true);
}

void WinScreenSplash::boardClearFinished(const std::string& name) {
    if (name != "boardClear") return;
    tree()->after(*this, kIntervalSeconds, [this] { players_[2]->play("showScore"); });
}

void WinScreenSplash::playWinSound2() {
    if (qe::AudioChannel* s = shell_.gm().channel("WinSound2")) s->play();
}

std::int64_t WinScreenSplash::valueOf(size_t field) const {
    const GameManager& gm = shell_.gm();
    switch (field) {
        case 0:
            return gm.score;
        case 1:
            return gm.seconds;
        case 2:
            return gm.bonus;
        default:
            return gm.totalScore;
    }
}

// A hidden field is reset and passed over, and so is one already revealed. The first opaque field
// still waiting ends the pass, so later fields and the tally are held back until its reveal calls
// runChecks again from the next index.
void WinScreenSplash::runChecks(size_t from, qe::Time at) {
    for (size_t i = from; i < fields_.size(); ++i) {
        Field& f = fields_[i];
        const qe::Color tint = f.label->modulate();
        if (tint == kTransparentWhite) {
            f.label->setText(std::to_string(shell_.gm().tmpScore));
            // The flag is down only after a reveal, so fields hidden from the start are reset in
            // silence.
            if (!*f.flag && f.soundOnReset) playWinSound2();
            *f.flag = true;
            continue;
        }
        if (tint == kOpaqueWhite && *f.flag) {
            // The checks come back every tick during the delay; pending keeps them from setting a
            // second timer for the same field.
            if (!f.pending) {
                f.pending = true;
                // Counted from the moment of these checks, not from the frame
                // that runs them, which may come a little later.
                const qe::Time due = at + qe::seconds(kRevealDelay);
                // If checks made for 10.00 s run at 10.02 s, the timer gets 0.48 s and the reveal
                // is due at 10.50 s. Passing that due time on puts the next field, if already
                // opaque, at 11.00 s, so late frames do not add up.
                tree()->after(*this, qe::toSeconds(due - tree()->now()), [this, i, due] {
                    Field& g = fields_[i];
                    g.label->setText(std::to_string(valueOf(i)));
                    *g.flag = false;
                    g.pending = false;
                    if (i + 1 == fields_.size()) showRecordLines();
                    runChecks(i + 1, due);
                });
            }
            return;
        }
    }
    tallyStep();
}

void WinScreenSplash::tallyStep() {
    if (!tallyScore) return;
    GameManager& gm = shell_.gm();
    const std::int64_t bank = gm.saveFile().getInt("bankScore");
    if (gm.bankScoreShow <= bank) {
        playWinSound2();
        // The extra 100 keeps the step at 5 or more, so the count must pass the bank and end. From
        // 0 to a bank of 1000 the first step is 55, the next 52.25, giving 107 after rounding.
        const double step = static_cast<double>(bank + 100 - gm.bankScoreShow) * 0.05;
        gm.bankScoreShow = std::llround(static_cast<double>(gm.bankScoreShow) + step);
        scoreTotal_->setText(std::to_string(gm.bankScoreShow));
    } else {
        tallyScore = false;
        // The count has overshot by now, so the label gets the exact bank.
        scoreTotal_->setText(std::to_string(bank));
        playAgain_->show();
        tree()->setFocus(playAgain_, tree()->focusVisible());
    }
}

void WinScreenSplash::playAgain() {
    // The screen outlives queueFree for a while, and a second press in that time would reset the
    // new game.
    if (isQueuedForDeletion()) return;
    GameManager& gm = shell_.gm();
    if (gm.hud()) gm.hud()->show();
    gm.resetGame();
    if (gm.grid()) gm.grid()->setModulate(Palette::btnColorStandard);
    queueFree();
}

}  // namespace quorrin
