#pragma once
// SDL's events turned into the scene tree's input: the pointer, the keys, the
// window's focus, gamepads, and the keys that belong to the desktop rather than to a
// screen (full screen, quit). The window's loop and the headless harness both
// read SDL's queue through it, so tests take the program's own path.

#include <functional>
#include <vector>

#include "engine/input/gamepad.h"
#include "engine/scene/scene_tree.h"

union SDL_Event;

namespace qe {

class SdlInput {
public:
    // What the desktop's events ask of the program around the tree.
    std::function<void()> onQuit;              // the window closed, Ctrl+Q
    std::function<void()> onToggleFullscreen;  // F11, Alt+Enter
    std::function<void()> onResize;            // the window's size changed
    std::function<void()> onExposed;           // the window needs its picture again
    // The pointer's place in the window to the canvas (none: the same).
    std::function<Vec2(Vec2)> toCanvas;

    // Appends what `e` means for the tree (nothing, for most events).
    void translate(const SDL_Event& e, std::vector<InputEvent>& out);
    // Everything waiting in SDL's queue, translated.
    void drain(std::vector<InputEvent>& out);

    Gamepads& gamepads() { return gamepads_; }

private:
    void translateKey(const SDL_Event& e, std::vector<InputEvent>& out);
    Vec2 onCanvas(float x, float y) const { return toCanvas ? toCanvas({x, y}) : Vec2{x, y}; }
    Gamepads gamepads_;
};

}  // namespace qe
