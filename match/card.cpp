#include "match/card.h"

#include "engine/draw/renderer.h"
#include "engine/scene/audio_channel.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/services.h"
#include "match/game_manager.h"

namespace quorrin {

namespace {

// The stand-in drawn where a picture is missing: a plain card of the usual
// proportions (Card::kCardAspect), cream with its value when face up, deep
// red when face down.
constexpr qe::Color kStandInFace = qe::Color::rgba8(246, 238, 219);
constexpr qe::Color kStandInBack = qe::Color::rgba8(128, 28, 36);
constexpr qe::Color kStandInEdge = qe::Color::rgba8(201, 162, 74);
constexpr qe::Color kStandInInk = qe::Color::rgba8(40, 40, 40);

void play(qe::AudioChannel* ch) {
    if (ch) ch->play();
}

void playUnlessPlaying(qe::AudioChannel* ch) {
    if (ch && !ch->isPlaying()) ch->play();
}

}  // namespace

std::string Card::facePath(int facechoice, int suit, int value) {
    return "cards" + std::to_string(facechoice) + "/card-" + std::to_string(suit) + "-" +
           std::to_string(value) + ".png";
}

Card::Card(GameManager& manager, int suitIn, int valueIn, int facechoiceIn)
    : qe::ImageButton("Card"),
      suit(suitIn),
      value(valueIn),
      facechoice(facechoiceIn),
      manager_(manager) {
    // Read for the deal: the cards of the next one read theirs again.
    constexpr auto kWhileHeld = qe::ImageCache::Keep::WhileHeld;
    face = qe::services().images.load(facePath(facechoice, suit, value), kWhileHeld);
    back = qe::services().images.load(manager_.cardBack, kWhileHeld);
    // Fills its cell; the picture keeps its proportions, centred.
    setStretch(qe::Stretch::KeepAspectCentered);
    textStyle().face = "serif-bold";
    textStyle().color = kStandInInk;
    textStyle().size = 34;
    styleChanged();
    showSide(false);
    pressed.connect([this] { manager_.chooseCard(*this); });
}

bool Card::animationsOn() const {
    return manager_.saveFile().getBool("animationsEnabled");
}

void Card::showSide(bool faceUp) {
    faceShown_ = faceUp;
    setNormalImage(faceUp ? face : back);
    // Without its picture the face still says which card it is.
    setText(faceUp && !face ? std::to_string(value) : std::string());
}

void Card::moveBy(qe::Vec2 d) {
    setPosition(position() + d);
    flipOffset_ = flipOffset_ + d;
}

void Card::updateTicking() {
    setTickEnabled(flipAnimCounter1 != 0 || flipAnimFinished || flipAnimCounter2 != 0 ||
                   discAnimCounter != 0 || discAnimFinished);
}

void Card::flip() {
    // A turn goes towards the side the card is heading to, which is the side
    // it shows unless an earlier turn has not yet reached its picture swap (a
    // pause holds the animation while the wait that frees the slots counts
    // on). Such a card is turned back before it ever showed the other side.
    const bool turnUp = !headsFaceUp_;
    headsFaceUp_ = turnUp;
    play(manager_.channel(turnUp ? "CardSound4" : "CardSound3"));
    if (animationsOn()) {
        // A squeeze under way goes on as it is; it swaps to the new side.
        if (flipAnimCounter1 == 0) flipAnimCounter1 = flipAnimTimeframe1;
    } else {
        showSide(turnUp);
    }
    updateTicking();
}

void Card::flip2() {
    flipAnimFinished = false;
    showSide(headsFaceUp_);
    if (animationsOn()) {
        flipAnimCounter2 = flipAnimTimeframe2;
    } else {
        // Animations were switched off half-way: no second phase, so the card
        // takes back its natural size and place at once.
        flipAnimCounter2 = 0;
        setScale({1.f, 1.f});
        moveBy(qe::Vec2{0, 0} - flipOffset_);
    }
    updateTicking();
}

void Card::flipAnim1() {
    qe::Vec2 s = scale();
    s.x = s.x + (0.05f - s.x) * 0.35f;
    s.y = s.y + (1.3f - s.y) * 0.1f;
    setScale(s);
    moveBy({-0.8f, -0.4f});
    --flipAnimCounter1;
    if (flipAnimCounter1 == 0) flipAnimFinished = true;
}

void Card::flipAnim2() {
    qe::Vec2 s = scale();
    s.x = s.x + (1.f - s.x) * 0.2f;
    s.y = s.y + (1.f - s.y) * 0.2f;
    setScale(s);
    moveBy({0.8f, 0.4f});
    --flipAnimCounter2;
}

void Card::discard() {
    leaving_ = true;
    play(manager_.channel("CardMatch"));
    if (animationsOn()) {
        setLiftedOut(true);
        // It flies over the board now; clicks go through to the cards beneath.
        setMouseFilter(qe::MouseFilter::Ignore);
        if (!tree()) {
            startSlide();
            return;
        }
        const std::uint64_t game = manager_.generation();
        tree()->after(*this, 0.8, [this, game] {
            if (manager_.generation() != game) return;
            startSlide();
        });
    } else {
        playUnlessPlaying(manager_.channel("CardSound2"));
        setPosition(kDiscardTarget);
        discard2();
    }
}

void Card::startSlide() {
    playUnlessPlaying(manager_.channel("CardSound2"));
    discAnimCounter = discAnimTimeframe;
    updateTicking();
}

void Card::discAnim1() {
    qe::Vec2 target = kDiscardTarget;
    if (!liftedOut() && parent()) target = target - parent()->globalPosition();
    qe::Vec2 p = position();
    setPosition(p + (target - p) * 0.05f);
    --discAnimCounter;
    if (discAnimCounter == 0) discAnimFinished = true;
}

void Card::discard2() {
    discAnimFinished = false;
    setModulate({0.6f, 0.6f, 0.6f, 0.f});
    setDisabled(true);
    setLiftedOut(false);
    setMouseFilter(qe::MouseFilter::Stop);
    // Back in its cell, with no shift left over.
    if (parent() && parent()->arranges(*this)) setPosition(parent()->arrangedRect(*this).pos());
    flipOffset_ = {0, 0};
    discarded_ = true;
    updateTicking();
}

void Card::onTick() {
    if (flipAnimCounter1 != 0) flipAnim1();
    if (flipAnimFinished) flip2();
    if (flipAnimCounter2 != 0) flipAnim2();
    if (discAnimCounter != 0) discAnim1();
    if (discAnimFinished) discard2();
    updateTicking();
}

qe::Rect Card::focusRect() const {
    // Its cell, as the grid places it at rest, narrowed to the picture.
    qe::Rect cell = globalRect();
    if (const qe::Node* grid = parent(); grid && grid->arranges(*this))
        cell = grid->globalXform().apply(grid->arrangedRect(*this));
    const qe::ImagePtr& img = normalImage();
    const float aspect = img && img->width() > 0 && img->height() > 0
                             ? static_cast<float>(img->width()) / static_cast<float>(img->height())
                             : kCardAspect;
    float w = cell.w, h = cell.h;
    if (w > h * aspect)
        w = h * aspect;
    else
        h = w / aspect;
    return {cell.x + (cell.w - w) / 2, cell.y + (cell.h - h) / 2, w, h};
}

void Card::drawSelf(qe::DisplayList& out, const qe::Xform& xf, const qe::Color& mod) {
    if (!normalImage()) {
        const qe::Vec2 s = size();
        const qe::Rect cell = xf.apply(qe::Rect{0, 0, s.x, s.y});
        float w = cell.w, h = cell.h;
        if (w > h * kCardAspect)
            w = h * kCardAspect;
        else
            h = w / kCardAspect;
        const qe::Rect card{cell.x + (cell.w - w) / 2, cell.y + (cell.h - h) / 2, w, h};
        const float radius = w * 0.08f;
        out.roundedRect(card, radius, (showsBack() ? kStandInBack : kStandInFace) * mod);
        out.stroke(card, radius, std::max(1.f, w * 0.03f), kStandInEdge * mod);
    }
    qe::ImageButton::drawSelf(out, xf, mod);
}

}  // namespace quorrin
