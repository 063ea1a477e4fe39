/*
 * Simulates and draws short-lived particles for one scene node. While emission is on, each tick
 * moves the living particles, drops the expired ones and then adds new ones; drawing reads that
 * list without changing it. Switching emission on also starts ticking, and ticking ends itself
 * once emission is off and the last particle has gone. The registration at the end lets a template
 * build such a node from its properties.
 */
#include "engine/scene/particles.h"

#include <algorithm>
#include <cmath>

#include "engine/draw/renderer.h"
#include "engine/scene/services.h"
#include "engine/scene/template.h"

namespace qe {

Particles::Particles(std::string name) : Node(std::move(name)) {}

// Switching off leaves ticking on, so particles already in flight finish their lives; onTick stops
// it later.
void Particles::setEmitting(bool on) {
    emitting_ = on;
    if (on) setTickEnabled(true);
    redraw();
}

// Xorshift step; the top 24 bits over 2^24 give a value from 0 up to but not including 1, which a
// float holds exactly. The seed must never be zero, or it would stay zero.
float Particles::rnd() {
    seed_ ^= seed_ << 13, seed_ ^= seed_ >> 7, seed_ ^= seed_ << 17;
    return static_cast<float>(seed_ >> 40) / static_cast<float>(1ull << 24);
}

void Particles::onTick() {
    const float dt = 1.f / 60.f;
    for (auto& p : parts_) {
        p.age += dt;
        p.vel = p.vel + gravity * dt;
        // Drag is applied per tick, not scaled by dt: 60 ticks leave about 74% of the speed.
        p.vel = p.vel * 0.995f;
        p.pos = p.pos + p.vel * dt;
    }
    std::erase_if(parts_, [](const P& p) { return p.age >= p.life; });
    if (emitting_) {
        // However high the rate, one tick makes a bounded number of particles.
        carry_ = std::min(carry_ + rate * dt, 500.f);
        // The fraction left over carries to the next tick: a rate of 30 adds about 0.5 a tick, so
        // one particle every second tick.
        while (carry_ >= 1.f) {
            carry_ -= 1.f;
            float angle = std::atan2(velocity.y, velocity.x) + (rnd() * 2 - 1) * spread;
            float speed = std::hypot(velocity.x, velocity.y) * (1 + (rnd() * 2 - 1) * speedJitter);
            P p;
            p.pos = {rnd() * box.x, rnd() * box.y};
            p.vel = {std::cos(angle) * speed, std::sin(angle) * speed};
            p.age = 0;
            // Between 0.7 and 1.3 times lifetime: 2 seconds gives 1.4 to 2.6.
            p.life = lifetime * (0.7f + 0.6f * rnd());
            p.size = sizeMin + (sizeMax - sizeMin) * rnd();
            p.phase = rnd() * 6.283f;
            // Needs at least one colour, since the index is taken modulo the list's size.
            p.color = colors[static_cast<size_t>(rnd() * colors.size()) % colors.size()];
            parts_.push_back(p);
        }
    }
    if (!emitting_ && parts_.empty()) setTickEnabled(false);
    redraw();
}

void Particles::drawSelf(DisplayList& out, const Xform& xf, const Color& mod) {
    for (const auto& p : parts_) {
        float fade = 1.f - p.age / p.life;
        Color c = p.color * mod;
        // Full opacity for the first half of life, then a linear fade: at age 1.5 of 2, fade is
        // 0.25 and alpha is halved.
        c.a *= std::min(1.f, fade * 2.f);
        float w = p.size, h = p.size;
        // The width swings between 0.2 and 1 times the size, and the random phase keeps particles
        // out of step.
        if (spin) w *= std::fabs(std::cos(p.phase + p.age * 7.f)) * 0.8f + 0.2f;
        Vec2 at = xf.apply(p.pos);
        Rect dst{at.x - w * xf.scale.x / 2, at.y - h * xf.scale.y / 2, w * xf.scale.x,
                 h * xf.scale.y};
        // Each spark at a size of its own: drawn from the picture as it is, scaled.
        if (image)
            out.add(ImageOp{image.get(), dst, c, additive ? Blend::Add : Blend::Normal, false});
        else
            out.fill(dst, c);
    }
}

void registerParticleTypes() {
    registerNodeType("Particles", [](Props& p) {
        auto n = std::make_unique<Particles>();
        // At most some thousands of sparks alive at once, each within a few canvases.
        n->rate = static_cast<float>(p.num("rate", n->rate, 0, 1000));
        n->lifetime = static_cast<float>(p.num("lifetime", n->lifetime, 0, 60));
        n->velocity = p.vec2("velocity", n->velocity, -kFarthest, kFarthest);
        n->spread = static_cast<float>(p.num("spread", n->spread, 0, 7));
        n->speedJitter = static_cast<float>(p.num("speed_jitter", n->speedJitter, 0, 1));
        n->gravity = p.vec2("gravity", n->gravity, -kFarthest, kFarthest);
        n->box = p.vec2("box", n->box, 0, kFarthest);
        n->sizeMin = static_cast<float>(p.num("size_min", n->sizeMin, 0, kFarthest));
        n->sizeMax = static_cast<float>(p.num("size_max", n->sizeMax, 0, kFarthest));
        n->additive = p.boolean("additive", n->additive);
        n->spin = p.boolean("spin", n->spin);
        if (p.has("colors")) {
            const auto& cs = p.raw("colors");
            if (!cs.is_array() || cs.empty()) p.fail("'colors' must be a list of colours");
            // The listed colours replace the default white instead of joining it.
            n->colors.clear();
            for (const auto& c : cs) {
                Color col;
                if (!parseColor(c, col)) p.fail("'colors' must be a list of colours");
                n->colors.push_back(col);
            }
        }
        if (p.has("image")) n->image = services().images.load(p.str("image"));
        if (p.boolean("emitting", false)) n->setEmitting(true);
        return n;
    });
}

}  // namespace qe
