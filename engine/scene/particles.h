#pragma once
// A CPU particle emitter: sparks or confetti thrown from a box, falling under
// gravity, fading out. It runs on the 60 Hz tick and can be switched on and off.

#include <cstdint>
#include <vector>

#include "engine/draw/image.h"
#include "engine/scene/node.h"

namespace qe {

class Particles : public Node {
public:
    explicit Particles(std::string name = "Particles");

    bool emitting() const { return emitting_; }
    void setEmitting(bool on);
    size_t alive() const { return parts_.size(); }

    // Tuning, usually from the template.
    float rate = 60;           // particles per second
    float lifetime = 2;        // seconds
    Vec2 velocity{0, -300};    // mean start velocity
    float spread = 0.6f;       // radians either side
    float speedJitter = 0.3f;  // fraction
    Vec2 gravity{0, 400};
    Vec2 box{0, 0};  // emission area, from the node's position
    float sizeMin = 6, sizeMax = 12;
    std::vector<Color> colors{Color::white()};
    bool additive = false;
    bool spin = true;  // confetti flutter: the width swings
    ImagePtr image;

    void onTick() override;
    void drawSelf(DisplayList& out, const Xform& xf, const Color& mod) override;
    Image* shownPicture() const override { return image.get(); }

private:
    struct P {
        Vec2 pos, vel;
        float age, life, size, phase;
        Color color;
    };
    float rnd();
    std::vector<P> parts_;
    bool emitting_ = false;
    float carry_ = 0;
    uint64_t seed_ = 0x9E3779B97F4A7C15ull;
};

}  // namespace qe
