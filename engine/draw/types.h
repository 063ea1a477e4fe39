/*
 * Plain arithmetic for points, rectangles, tints and translate-and-scale transforms; equality
 * compares the fields exactly, with no tolerance. Colours stay unclamped floats until r8() to a8()
 * turn them into bytes.
 */
#pragma once
// Small value types shared by the whole engine.

#include <algorithm>
#include <cstdint>

namespace qe {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
    constexpr Vec2 operator*(float k) const { return {x * k, y * k}; }
    constexpr bool operator==(const Vec2&) const = default;
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    constexpr bool contains(Vec2 p) const {
        // The right and bottom edges are outside, so a point on the edge two rectangles share is
        // in just one of them, and an empty rectangle contains nothing.
        return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h;
    }
    constexpr Vec2 pos() const { return {x, y}; }
    constexpr Vec2 size() const { return {w, h}; }
    constexpr bool operator==(const Rect&) const = default;
};

// Red, green, blue, alpha, each 0 to 1. A tint multiplies channel by channel.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color rgba8(int r, int g, int b, int a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
    uint8_t r8() const { return to8(r); }
    uint8_t g8() const { return to8(g); }
    uint8_t b8() const { return to8(b); }
    uint8_t a8() const { return to8(a); }

private:
    static uint8_t to8(float v) {
        // Clamped first, since converting an out-of-range float to a byte is undefined; adding a
        // half rounds, so 0.5 gives 128 and a byte passed through rgba8() comes back unchanged.
        return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
    }
};

// A 2D transform of translation and scale only: p -> origin + scale * p.
struct Xform {
    Vec2 origin{0, 0};
    Vec2 scale{1, 1};
    constexpr Vec2 apply(Vec2 p) const { return origin + scale * p; }
    // Undoes apply(): with origin 10 and scale 2, 3 maps to 16 and back to 3. Neither scale may be
    // zero.
    constexpr Vec2 invert(Vec2 p) const {
        return {(p.x - origin.x) / scale.x, (p.y - origin.y) / scale.y};
    }
    constexpr Rect apply(Rect r) const {
        return {origin.x + scale.x * r.x, origin.y + scale.y * r.y, r.w * scale.x, r.h * scale.y};
    }
};

}  // namespace qe
