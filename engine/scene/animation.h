#pragma once
// Keyframe animations: named animations with tracks on node properties
// (tint, own tint, position, scale, pivot, visibility, disabled, a rectangle's
// colour, named numbers) and method-call keys. They advance on the 60 Hz tick
// and say when they finish.

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/scene/node.h"

namespace qe {

using AnimValue = std::variant<float, bool, Vec2, Color>;

struct AnimTrack {
    std::string path;      // node, relative to the player's parent
    std::string property;  // "modulate", "self_modulate", "position", "scale", "pivot",
                           // "visible", "disabled", "color", "number:<name>"
    bool discrete = false;
    std::vector<std::pair<double, AnimValue>> keys;  // sorted by time
};

struct AnimCall {
    double time;
    std::string method;
};

struct Animation {
    double length = 1;
    bool loop = false;
    std::vector<AnimTrack> tracks;
    std::vector<AnimCall> calls;
};

class AnimationPlayer : public Node {
public:
    explicit AnimationPlayer(std::string name = "AnimationPlayer");

    void add(const std::string& name, Animation a) { anims_[name] = std::move(a); }
    bool has(const std::string& name) const { return anims_.count(name) > 0; }
    const Animation* get(const std::string& name) const;
    void play(const std::string& name);
    void stop();  // stays where it is, no notice
    bool isPlaying() const { return playing_; }
    const std::string& current() const { return current_; }
    double position() const { return pos_; }
    // Jumps to a time of the current animation and applies it.
    void seek(double t);

    Signal<const std::string&> finished;

    void onTick() override;
    // Empty when every track's node and property exist; otherwise what is wrong.
    std::string check() const;

private:
    void apply(double t);
    void fireCalls(double from, double to, bool includeFrom);
    Node* target(const std::string& path) const;

    std::map<std::string, Animation> anims_;
    std::string current_;
    double pos_ = 0;
    // The position is counted in whole ticks from a base, so that a key at 0.5 s
    // is met on tick 30 exactly rather than after a sum of sixtieths.
    double base_ = 0;
    int64_t ticks_ = 0;
    bool playing_ = false;
};

}  // namespace qe
