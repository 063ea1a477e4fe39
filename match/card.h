#pragma once
// A playing card on the board: an image button showing its back or its face.
// A press hands the card to the game manager; the card turns over with a
// two-phase squeeze and leaves the board after a match with a slide towards
// the bottom of the screen. Both animations advance on the 60 Hz tick, and
// the card ticks only while one of them runs.

#include <cstdint>
#include <string>

#include "engine/scene/controls.h"

namespace quorrin {

class GameManager;

class Card : public qe::ImageButton {
public:
    Card(GameManager& manager, int suit, int value, int facechoice);

    // The face picture of a card, relative to the asset folder.
    static std::string facePath(int facechoice, int suit, int value);
    // Every card picture's proportions, width over height (250 x 350).
    static constexpr float kCardAspect = 250.f / 350.f;

    int suit;
    int value;
    int facechoice;
    qe::ImagePtr face;
    qe::ImagePtr back;

    int flipAnimCounter1 = 0;
    int flipAnimTimeframe1 = 18;
    bool flipAnimFinished = false;
    int flipAnimCounter2 = 0;
    int flipAnimTimeframe2 = 18;
    int discAnimCounter = 0;
    int discAnimTimeframe = 28;
    bool discAnimFinished = false;

    // Turns the card over: face up if it shows its back, face down otherwise.
    void flip();
    // Takes the card off the board after a match.
    void discard();

    // The steps of the animations; run from the tick.
    void flip2();
    void discard2();
    void flipAnim1();
    void flipAnim2();
    void discAnim1();

    bool showsBack() const { return !faceShown_; }
    // From the first step of discard on, the card is no longer in play.
    bool leaving() const { return leaving_; }
    bool discarded() const { return discarded_; }
    // The shift of the turn animation from where the card stands.
    qe::Vec2 flipOffset() const { return flipOffset_; }
    // Where the slide heads, in canvas pixels: below the bottom edge.
    static constexpr qe::Vec2 kDiscardTarget{600.f, 1000.f};

    // A card in play takes the focus, also while a turn has it face up and
    // disabled; the ring stays round its place whatever the squeeze does.
    bool takesFocus() const override { return !leaving_ && !discarded_; }
    qe::Rect focusRect() const override;

    void onTick() override;
    void drawSelf(qe::DisplayList& out, const qe::Xform& xf, const qe::Color& mod) override;

private:
    void showSide(bool faceUp);
    void moveBy(qe::Vec2 d);
    bool animationsOn() const;
    void updateTicking();
    void startSlide();

    GameManager& manager_;
    bool faceShown_ = false;
    bool headsFaceUp_ = false;  // the side the latest turn goes to
    bool leaving_ = false;
    bool discarded_ = false;
    qe::Vec2 flipOffset_{0, 0};
};

}  // namespace quorrin
