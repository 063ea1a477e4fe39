#pragma once
// The win screen: over a dark veil it celebrates the cleared board, reveals
// the game's points, time award, bonus and final award one at a time as its
// "showScore" animation shows the fields, counts the bank up, and only then
// offers a new game.

#include <array>
#include <cstdint>

#include "engine/platform/clock.h"
#include "engine/scene/animation.h"
#include "engine/scene/audio_channel.h"
#include "engine/scene/controls.h"
#include "engine/scene/particles.h"
#include "engine/scene/screen_kit.h"

namespace quorrin {

class Shell;

class WinScreenSplash : public qe::Node {
public:
    WinScreenSplash(const qe::Template& tmpl, Shell& shell);

    // The end of a game calls it once, right after opening the screen.
    void win();
    // The play-again button.
    void playAgain();
    // For the screen's animations to call when a figure lands.
    void playWinSound2();
    // Every field shows its placeholder; the bank shows its old value.
    void insertScoreWithFormatting();
    // Under the tally, once the award is revealed: the records this game
    // broke, or else the bests of its difficulty.
    void showRecordLines();

    // A field waits to reveal its value while its flag is true.
    bool scoreVisible = true;
    bool timeVisible = true;
    bool bonusVisible = true;
    bool totalVisible = true;
    bool tallyScore = false;

    void onEnterTree() override;

    static constexpr double kRevealDelay = 0.5;
    static constexpr double kIntervalSeconds = 1.0;

private:
    struct Field {
        qe::Label* label;
        bool* flag;
        bool pending = false;
        bool soundOnReset;
    };
    std::int64_t valueOf(size_t field) const;
    // The checks from `field` on, then the tally step, made at time `at` (a
    // tick, or the end of a reveal); stops at a field whose reveal is due.
    // Made every tick after the animation players have moved, so that a
    // field turned opaque by "showScore" is seen in that same tick.
    void runChecks(size_t field, qe::Time at);
    void tallyStep();
    void boardClearFinished(const std::string& name);

    Shell& shell_;
    qe::ColorRect* veil_;
    qe::ImageButton* playAgain_;
    std::array<qe::AnimationPlayer*, 3> players_;
    std::array<qe::Particles*, 4> emitters_;
    std::array<Field, 4> fields_;
    qe::Label* scoreTotal_;
    qe::Label* recordLines_;
    qe::AnimationPlayer* recordsPlayer_;
};

}  // namespace quorrin
