#pragma once
// Gamepads through SDL's game controller interface, plugged in and out while
// the game runs: the d-pad and the left stick hold a direction (the tree moves
// the focus and repeats it on its own clock), A is Enter, B is Escape and
// Start is the menu key.

#include <map>
#include <vector>

#include "engine/scene/scene_tree.h"

union SDL_Event;
struct _SDL_GameController;

namespace qe {

class Gamepads {
public:
    Gamepads() = default;
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Starts SDL's game controller support; pads already plugged in then
    // arrive as plug-in events. False (and one message) when it cannot start.
    bool start();
    // True when `e` was a gamepad's; what it means is appended to `out`.
    bool translate(const SDL_Event& e, std::vector<InputEvent>& out);
    size_t connected() const;

    // The stick counts beyond this share of its travel, and lets go below the second.
    static constexpr float kStickOn = 0.5f;
    static constexpr float kStickOff = 0.35f;

private:
    struct Pad {
        _SDL_GameController* controller = nullptr;
        float x = 0, y = 0;
        Key stick = Key::None;  // the direction the stick holds
    };
    void stickMoved(Pad& pad, std::vector<InputEvent>& out);

    bool started_ = false;
    std::map<int, Pad> pads_;  // by joystick instance
};

}  // namespace qe
