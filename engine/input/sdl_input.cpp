/*
 * Turns SDL events into the scene tree's input events and into callbacks for the surrounding
 * program. drain() empties SDL's queue through translate(), which offers each event to the
 * gamepads first, then handles window, mouse and key events itself. Key presses go on to
 * translateKey(), where the desktop's shortcuts are taken out before a key event is built. Results
 * are appended to the caller's vector in the order SDL delivered them, while callbacks run at
 * once, in the middle of the drain.
 */
#include "engine/input/sdl_input.h"

#include <SDL.h>

namespace qe {

namespace {

// Keys without a case become Key::Other; letters and digits are then told apart by the event's
// character.
Key keyOf(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_F1:
            return Key::Help;
        default:
            return Key::Other;
    }
}

// Calling an empty std::function throws, so a callback nobody has set is skipped.
void call(const std::function<void()>& fn) {
    if (fn) fn();
}

}  // namespace

void SdlInput::drain(std::vector<InputEvent>& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) translate(e, out);
}

void SdlInput::translate(const SDL_Event& e, std::vector<InputEvent>& out) {
    using T = InputEvent::Type;
    if (gamepads_.translate(e, out)) return;
    switch (e.type) {
        case SDL_QUIT:
            call(onQuit);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                // SDL may send both events for one resize, so onResize can run twice in a row.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    call(onResize);
                    break;
                case SDL_WINDOWEVENT_LEAVE:
                    out.push_back({T::MouseLeave});
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    out.push_back({T::WindowAway});
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    out.push_back({T::WindowBack});
                    break;
                default:
                    break;
            }
            // The breaks above leave only the inner switch, so this runs after every window event,
            // and after onResize when the size changed.
            call(onExposed);
            break;
        case SDL_MOUSEMOTION:
            out.push_back({T::MouseMove, onCanvas(float(e.motion.x), float(e.motion.y))});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT) break;
            out.push_back({e.type == SDL_MOUSEBUTTONDOWN ? T::MouseDown : T::MouseUp,
                           onCanvas(float(e.button.x), float(e.button.y))});
            break;
        case SDL_KEYDOWN:
            translateKey(e, out);
            break;
        default:
            break;
    }
}

void SdlInput::translateKey(const SDL_Event& e, std::vector<InputEvent>& out) {
    const SDL_Keycode sym = e.key.keysym.sym;
    const Uint16 mod = e.key.keysym.mod;
    const bool repeat = e.key.repeat != 0;
    const bool alt = (mod & KMOD_ALT) != 0;
    const bool ctrl = (mod & KMOD_CTRL) != 0;
    // The desktop's keys: never a press on a screen, and never repeated.
    if (sym == SDLK_F11 || (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER))) {
        if (!repeat) call(onToggleFullscreen);
        return;
    }
    if (ctrl && sym == SDLK_q) {
        if (!repeat) call(onQuit);
        return;
    }
    InputEvent ev{InputEvent::Type::Key};
    ev.key = keyOf(sym);
    ev.shift = (mod & KMOD_SHIFT) != 0;
    // SDL's codes for these keys are their ASCII values, unaffected by Shift: Shift+A gives
    // character 97 ('a') with shift set.
    ev.character = (sym >= SDLK_a && sym <= SDLK_z) || (sym >= SDLK_0 && sym <= SDLK_9)
                       ? static_cast<int>(sym)
                       : 0;
    ev.repeat = repeat;
    out.push_back(ev);
}

}  // namespace qe
