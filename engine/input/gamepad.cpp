/*
 * Turns SDL game controller events into the engine's key events. start() brings up the subsystem;
 * translate() then opens and closes pads as they come and go, maps buttons directly and passes
 * stick positions to stickMoved(), which remembers per pad the direction it holds. Pads are keyed
 * by joystick instance, the number that later events carry. A direction held by a stick is
 * released before that stick holds another.
 */
#include "engine/input/gamepad.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>

#include "engine/platform/language.h"

namespace qe {

namespace {

InputEvent hold(Key k, bool on) {
    InputEvent e{on ? InputEvent::Type::Hold : InputEvent::Type::Release};
    e.key = k;
    return e;
}

InputEvent press(Key k) {
    InputEvent e{InputEvent::Type::Key};
    e.key = k;
    return e;
}

Key dpadKey(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::Right;
        default:
            return Key::None;
    }
}

}  // namespace

Gamepads::~Gamepads() {
    // An entry may lack a controller: stick motion from an instance not opened here creates one
    // through pads_[].
    for (auto& [id, pad] : pads_)
        if (pad.controller) SDL_GameControllerClose(pad.controller);
}

size_t Gamepads::connected() const {
    size_t n = 0;
    for (const auto& [id, pad] : pads_) n += pad.controller ? 1 : 0;
    return n;
}

bool Gamepads::start() {
    if (started_) return true;
    // A subsystem that is already running is used as it is. started_ is set only on success, so a
    // failed start can be tried again.
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "quorrin: %s\n",
                     // TRANSLATORS: {1} says why.
                     qe::fill(qe::tr("gamepads are off: {1}"), {SDL_GetError()}).c_str());
        return false;
    }
    started_ = true;
    return true;
}

bool Gamepads::translate(const SDL_Event& e, std::vector<InputEvent>& out) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // `which` is the device's index here, its instance from now on.
            SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
            if (!c) return true;
            const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
            Pad& pad = pads_[id];
            if (!pad.controller)
                pad.controller = c;
            else
                SDL_GameControllerClose(c);  // already ours: opening again only counts up
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = pads_.find(e.cdevice.which);
            if (it == pads_.end()) return true;
            // No further motion will come from this pad, so the direction its stick holds is let
            // go here; otherwise it would stay held.
            if (it->second.stick != Key::None) out.push_back(hold(it->second.stick, false));
            if (it->second.controller) SDL_GameControllerClose(it->second.controller);
            pads_.erase(it);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            const Uint8 b = e.cbutton.button;
            if (Key k = dpadKey(b); k != Key::None) {
                out.push_back(hold(k, down));
            } else if (down) {
                // These act once, on the way down; their release adds nothing to out but still
                // counts as a gamepad's event.
                if (b == SDL_CONTROLLER_BUTTON_A) out.push_back(press(Key::Enter));
                if (b == SDL_CONTROLLER_BUTTON_B) out.push_back(press(Key::Escape));
                if (b == SDL_CONTROLLER_BUTTON_START) out.push_back(press(Key::Menu));
            }
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const Uint8 axis = e.caxis.axis;
            if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return true;
            Pad& pad = pads_[e.caxis.which];
            // The axis runs from -32768 to 32767, so full left would come out slightly below -1
            // without the max.
            const float v = std::max(-1.f, e.caxis.value / 32767.f);
            (axis == SDL_CONTROLLER_AXIS_LEFTX ? pad.x : pad.y) = v;
            stickMoved(pad, out);
            return true;
        }
        default:
            return false;
    }
}

void Gamepads::stickMoved(Pad& pad, std::vector<InputEvent>& out) {
    // The stronger axis decides; a held direction lets go only well inside
    // the dead zone, so a stick resting near its edge does not flicker.
    const float ax = std::fabs(pad.x), ay = std::fabs(pad.y);
    const float reach = std::max(ax, ay);
    // Starting from the held direction covers the band between the thresholds: pushing right to
    // 0.6 holds Right, easing to 0.4 changes nothing, and 0.3 releases it.
    Key want = pad.stick;
    if (reach >= kStickOn)
        want = ax >= ay ? (pad.x < 0 ? Key::Left : Key::Right) : (pad.y < 0 ? Key::Up : Key::Down);
    else if (reach < kStickOff)
        want = Key::None;
    if (want == pad.stick) return;
    // The old direction is released before the new one is held, so one stick never holds two at
    // once.
    if (pad.stick != Key::None) out.push_back(hold(pad.stick, false));
    pad.stick = want;
    if (want != Key::None) out.push_back(hold(want, true));
}

}  // namespace qe
