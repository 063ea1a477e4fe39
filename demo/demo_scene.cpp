/*
 * Builds a playable card board out of engine nodes and wires their signals together. buildDemo
 * hands a Demo node to the given root; the node makes its children on entering the tree and then
 * listens there for keys. A press on a card goes to Demo::cardPressed, which turns the card over
 * and sets off a sound, the title's pulse and the sparks. The card's own timer later shows the
 * face again and reports it through a signal, on which Demo plays the second sound.
 */
#include "demo/demo_scene.h"

#include <SDL.h>

#include <string>

#include "engine/scene/animation.h"
#include "engine/scene/audio_channel.h"
#include "engine/scene/controls.h"
#include "engine/scene/particles.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/services.h"
#include "engine/scene/timer.h"

namespace qdemo {

namespace {

using qe::Color;

const Color kStandard{0.92f, 0.92f, 0.92f, 1};
const Color kHover{1.0f, 1.0f, 0.72f, 1};
const Color kPressed{0.65f, 0.75f, 1.0f, 1};

// A stand-in card when the generated art is not there: a plain gradient.
qe::ImagePtr fallbackCard(Color top, Color bottom) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 250, 350, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    for (int y = 0; y < s->h; ++y) {
        // Dividing by h - 1 makes k exactly 0 in the top row and 1 in the bottom one (349 / 349),
        // so both end colours are really reached.
        float k = static_cast<float>(y) / static_cast<float>(s->h - 1);
        Color c{top.r + (bottom.r - top.r) * k, top.g + (bottom.g - top.g) * k,
                top.b + (bottom.b - top.b) * k, 1};
        // The pitch counts bytes and may include padding, so the row is found on a byte pointer
        // before it is read as pixels.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            bool edge = x < 6 || y < 6 || x >= s->w - 6 || y >= s->h - 6;
            row[x] = edge ? SDL_MapRGBA(s->format, 40, 40, 40, 255)
                          : SDL_MapRGBA(s->format, c.r8(), c.g8(), c.b8(), 255);
        }
    }
    return std::make_shared<qe::Image>(s, "");
}

// A failed load gives a null picture, which is replaced by the painted one, so the demo also works
// without its assets.
qe::ImagePtr loadOr(const std::string& path, Color top, Color bottom) {
    qe::ImagePtr img = qe::services().images.load(path);
    return img ? img : fallbackCard(top, bottom);
}

// One card: shows its face; a press turns it to its back for 1.5 s.
class DemoCard : public qe::ImageButton {
public:
    DemoCard(std::string name, qe::ImagePtr face, qe::ImagePtr back)
        : ImageButton(std::move(name)), face_(std::move(face)), back_(std::move(back)) {
        setNormalImage(face_);
        setSelfModulate(kStandard);
        mouseEntered.connect([this] { setSelfModulate(kHover); });
        mouseExited.connect([this] { setSelfModulate(kStandard); });
        buttonDown.connect([this] { setSelfModulate(kPressed); });
        // The button can be let go after the pointer has left the card, so the tint is chosen from
        // where the pointer is now.
        buttonUp.connect([this] { setSelfModulate(hoveredNow() ? kHover : kStandard); });
        turnBack_ = make<qe::Timer>("TurnBack", 1.5, true);
        turnBack_->timeout.connect([this] { show(true); });
    }

    // Shows the back at once and leaves the way back to the timer, whose timeout calls show(true).
    void turn() {
        show(false);
        turnBack_->start();
    }

    qe::Signal<bool> turned;  // true when the face is up again

private:
    // The picture is changed before the signal goes out, so a listener finds the card already
    // turned. The signal is sent for both directions, and listeners have to look at the flag.
    void show(bool faceUp) {
        setNormalImage(faceUp ? face_ : back_);
        turned.emit(faceUp);
    }
    qe::ImagePtr face_, back_;
    qe::Timer* turnBack_;
};

// The scene's own behaviour: counters, sounds, sparks and the keys.
class Demo : public qe::Node {
public:
    Demo() : Node("Demo") { setFullRect(); }

    void build() {
        auto* bg = make<qe::ColorRect>("Background", Color::rgba8(24, 86, 58));
        bg->setFullRect();
        bg->setMouseFilter(qe::MouseFilter::Ignore);

        title_ = make<qe::Label>("Title", "Quorrin engine demo");
        title_->setRect({0, 14, 1280, 60});
        // The pivot is the middle of the 1280 x 60 rectangle, so the pulse swells the title evenly
        // about its centre.
        title_->setPivot({640, 30});
        title_->style().face = "sans-bold";
        title_->style().size = 40;
        title_->style().hAlign = qe::Align::Center;
        title_->style().vAlign = qe::Align::Center;
        title_->style().shadow = true;
        title_->styleChanged();

        status_ = make<qe::Label>("Status");
        status_->setRect({40, 740, 1200, 40});
        status_->style().size = 20;
        status_->style().color = Color::rgba8(230, 240, 230);
        status_->styleChanged();

        auto* grid = make<qe::GridContainer>("Grid");
        grid->setRect({40, 90, 1200, 630});
        grid->setColumns(13);
        grid->setSeparation({8, 12});
        qe::ImagePtr back =
            loadOr("cardsBack/cardBack1.png", {0.7f, 0.1f, 0.1f, 1}, {0.4f, 0, 0, 1});
        const Color suitTint[4] = {
            {0.95f, 0.95f, 1, 1}, {1, 0.85f, 0.85f, 1}, {0.85f, 1, 0.85f, 1}, {1, 0.95f, 0.8f, 1}};
        // The suit is the outer loop and the grid has 13 columns, so each suit fills one row. Suit
        // 1, value 13 asks for cards1/card-1-13.png and, failing that, is painted with suitTint[0]
        // at the top. One back picture is shared by all the cards.
        for (int suit = 1; suit <= 4; ++suit)
            for (int value = 1; value <= 13; ++value) {
                std::string face =
                    "cards1/card-" + std::to_string(suit) + "-" + std::to_string(value) + ".png";
                auto* c = grid->make<DemoCard>(
                    "Card" + std::to_string(suit) + "_" + std::to_string(value),
                    loadOr(face, suitTint[suit - 1], {0.6f, 0.6f, 0.6f, 1}), back);
                c->pressed.connect([this, c] { cardPressed(*c); });
                // turned also fires with false when the back comes up; that moment has its own
                // sound in cardPressed, so only the return to the face plays here.
                c->turned.connect([this](bool faceUp) {
                    if (faceUp) flipDown_->play();
                });
            }

        sparks_ = make<qe::Particles>("Sparks");
        sparks_->rate = 240;
        sparks_->lifetime = 0.9f;
        sparks_->velocity = {0, -260};
        sparks_->spread = 1.2f;
        sparks_->gravity = {0, 520};
        sparks_->box = {60, 20};
        sparks_->sizeMin = 4;
        sparks_->sizeMax = 9;
        sparks_->colors = {Color::rgba8(255, 214, 90), Color::rgba8(255, 120, 90),
                           Color::rgba8(140, 220, 255), Color::white()};

        flipUp_ = make<qe::AudioChannel>("FlipUp");
        flipUp_->setStream("sounds/card_up.wav");
        flipDown_ = make<qe::AudioChannel>("FlipDown");
        flipDown_->setStream("sounds/card_down.wav");
        flipDown_->setVolumeDb(-4);
        music_ = make<qe::AudioChannel>("Music");
        music_->setStream("music/smooth_jazz.ogg");
        music_->setLoop(true);
        music_->setVolumeDb(-10);

        // The title swells and settles on every press.
        auto* anim = make<qe::AnimationPlayer>("Anim");
        // Both tracks start and end on the title's resting values (scale 1, white), so a finished
        // pulse leaves no trace. The track name has to match the name the label was made with.
        qe::Animation pulse;
        pulse.length = 0.4;
        pulse.tracks.push_back(
            {"Title",
             "scale",
             false,
             {{0.0, qe::Vec2{1, 1}}, {0.12, qe::Vec2{1.12f, 1.12f}}, {0.4, qe::Vec2{1, 1}}}});
        pulse.tracks.push_back(
            {"Title",
             "modulate",
             false,
             {{0.0, Color::white()}, {0.12, Color{1, 0.9f, 0.5f, 1}}, {0.4, Color::white()}}});
        // The call comes at 0.4, the very end of the animation, and finds its function by the name
        // given to bindMethod below.
        pulse.calls.push_back({0.4, "pulseDone"});
        anim->add("pulse", pulse);
        anim_ = anim;
        bindMethod("pulseDone", [this] { ++pulses_; });

        updateStatus();
    }

    void onEnterTree() override {
        // title_ is null until build() has run, so it also tells whether the children exist and
        // keeps a second entry from making them twice.
        if (!title_) build();
        tree()->unhandledKey.connect([this](qe::Key k) {
            // onQuit may be empty, as it is by default in buildDemo; Escape then does nothing.
            if (k == qe::Key::Escape && onQuit) onQuit();
        });
        tree()->characterKey.connect([this](int ch) {
            if (ch == 'm') toggleMusic();
        });
    }

    std::function<void()> onQuit;

    void toggleMusic() {
        if (music_->isPlaying())
            music_->stop();
        else
            music_->play();
        updateStatus();
    }

private:
    // Runs on every press of a card, even one whose back is showing: the press is counted and the
    // effects are started each time.
    void cardPressed(DemoCard& c) {
        ++presses_;
        c.turn();
        flipUp_->play();
        anim_->play("pulse");
        qe::Rect r = c.globalRect();
        // The 30 is half the width of the sparks' box (60), which centres the box on the card: a
        // card at x = 100 and 80 wide puts it at 110. A change to the box's width needs the same
        // change here.
        sparks_->setPosition({r.x + r.w / 2 - 30, r.y + r.h / 2});
        sparks_->setEmitting(true);
        tree()->after(*sparks_, 0.25, [this] { sparks_->setEmitting(false); });
        updateStatus();
    }

    // The line is put together from the press count and the music's state, so whatever changes
    // either has to call this afterwards.
    void updateStatus() {
        status_->setText("Cards turned: " + std::to_string(presses_) + "    M: music " +
                         (music_ && music_->isPlaying() ? "on" : "off") +
                         "    F11: full screen    Tab / arrows / Enter: keyboard    Esc: quit");
    }

    qe::Label* title_ = nullptr;
    qe::Label* status_ = nullptr;
    qe::Particles* sparks_ = nullptr;
    qe::AudioChannel* flipUp_ = nullptr;
    qe::AudioChannel* flipDown_ = nullptr;
    qe::AudioChannel* music_ = nullptr;
    qe::AnimationPlayer* anim_ = nullptr;
    int presses_ = 0;
    int pulses_ = 0;
};

}  // namespace

void buildDemo(qe::Node& root, std::function<void()> quit) {
    auto demo = std::make_unique<Demo>();
    // The callback is stored first because addChild takes the node over and leaves the pointer
    // here empty.
    demo->onQuit = std::move(quit);
    root.addChild(std::move(demo));
}

}  // namespace qdemo
