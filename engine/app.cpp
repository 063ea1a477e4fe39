/*
 * Runs the engine in a real window: starts SDL, creates the window, renderer, sound and scene
 * tree, and then drives the loop. App::init must succeed before App::run, since the loop uses the
 * tree and renderer made there. Each pass of the loop turns SDL events into engine input, runs one
 * frame of the tree and draws only if the tree is dirty. When nothing is due, the loop sleeps
 * inside SDL instead of spinning. Scale changes and window events mark the tree dirty, which is
 * how they lead to a new picture.
 */
#include "engine/app.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

#include "engine/renderer_choice.h"

namespace qe {

void registerAudioType();
void registerAnimationTypes();
void registerParticleTypes();

void registerEngineTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    registerAudioType();
    registerAnimationTypes();
    registerParticleTypes();
}

// With video false the video subsystem is left alone, for callers that need only the libraries and
// the engine's types. Only a failed video start returns false; a failed font start is printed and
// the program goes on.
bool initSdlLibraries(bool video) {
    if (video && !SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "quorrin: cannot start video: %s\n", SDL_GetError());
        return false;
    }
    static bool libs = false;
    if (!libs) {
        // Set before the attempt, so a failed start is not tried again on later calls.
        libs = true;
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        if (!TTF_WasInit() && TTF_Init() != 0)
            std::fprintf(stderr, "quorrin: cannot start text rendering: %s\n", TTF_GetError());
    }
    registerEngineTypes();
    return true;
}

App::App() = default;

App::~App() {
    // The order matters: the tree goes first, while the services its nodes may use are still
    // installed, then the pictures, while the renderer still exists. The window goes last because
    // the renderer draws into it.
    tree_.reset();
    services_.images.clear();
    installServices(nullptr);
    renderer_.reset();
    mixer_.reset();
    if (window_) SDL_DestroyWindow(window_);
}

bool App::init(const std::string& title, Vec2 canvas) {
    // SDL looks at hints when it creates windows, renderers and textures, so they are set before
    // any of these exist.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (!initSdlLibraries(true)) return false;
    const char* drv = SDL_GetCurrentVideoDriver();
    // Another driver only earns a message; start-up goes on with it.
    if (drv && std::string(drv) != "x11" && std::string(drv) != "wayland")
        std::fprintf(stderr, "quorrin: video driver '%s' (no display?)\n", drv);

    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               static_cast<int>(canvas.x), static_cast<int>(canvas.y),
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        std::fprintf(stderr, "quorrin: cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 640, 400);
    SDL_Renderer* r = createWindowRenderer(window_);
    if (!r) {
        std::fprintf(stderr, "quorrin: cannot draw in the window: %s\n", SDL_GetError());
        return false;
    }
    // With a logical size SDL also converts mouse positions to canvas coordinates, so translate()
    // can pass them on unchanged.
    SDL_RenderSetLogicalSize(r, static_cast<int>(canvas.x), static_cast<int>(canvas.y));
    renderer_ = std::make_unique<Renderer>(r, canvas);

    mixer_ = MixerAudio::open();
    if (mixer_) {
        services_.audio = mixer_.get();
    } else {
        std::fprintf(stderr, "quorrin: sound is off\n");
        // Without a mixer the services still get an audio object, so scene code need not ask
        // whether there is sound.
        silent_ = std::make_unique<SilentAudio>(clock_);
        services_.audio = silent_.get();
    }
    services_.renderer = renderer_.get();
    services_.assetRoot = defaultAssetRoot();
    services_.images.setRoot(services_.assetRoot);
    // The services are complete and installed before the tree is made, so nodes can rely on them
    // from the start.
    installServices(&services_);
    tree_ = std::make_unique<SceneTree>(canvas);
    tree_->setMaxTicksPerFrame(8);
    updateScale();
    return true;
}

// The smaller ratio keeps the whole canvas visible: a 1280 x 800 canvas in a 1600 x 800 output
// gives min(1.25, 1) = 1. An output of size zero falls back to 1. Needs both the renderer and the
// tree, so init() calls it last.
void App::updateScale() {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_->sdl(), &ow, &oh);
    Vec2 c = tree_->canvasSize();
    float s = std::min(ow / c.x, oh / c.y);
    renderer_->setOutputScale(s > 0 ? s : 1.f);
    tree_->markDirty();
}

void App::toggleFullscreen() {
    bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    updateScale();
}

// Appends at most one input event to out. Quitting, resizing and F11 are dealt with here and add
// nothing for the scene.
void App::translate(const SDL_Event& e, std::vector<InputEvent>& out) {
    using T = InputEvent::Type;
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                e.window.event == SDL_WINDOWEVENT_RESIZED)
                updateScale();
            else if (e.window.event == SDL_WINDOWEVENT_LEAVE)
                out.push_back({T::MouseLeave, {}, Key::None, false});
            // Done for every window event, since an uncovered or restored window may have lost its
            // picture.
            tree_->markDirty();
            break;
        case SDL_MOUSEMOTION:
            out.push_back({T::MouseMove, {float(e.motion.x), float(e.motion.y)}, Key::None, false});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT) break;
            out.push_back({e.type == SDL_MOUSEBUTTONDOWN ? T::MouseDown : T::MouseUp,
                           {float(e.button.x), float(e.button.y)},
                           Key::None,
                           false});
            break;
        case SDL_KEYDOWN: {
            Key k = Key::Other;
            switch (e.key.keysym.sym) {
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    k = Key::Enter;
                    break;
                case SDLK_SPACE:
                    k = Key::Space;
                    break;
                case SDLK_ESCAPE:
                    k = Key::Escape;
                    break;
                case SDLK_TAB:
                    k = Key::Tab;
                    break;
                case SDLK_LEFT:
                    k = Key::Left;
                    break;
                case SDLK_RIGHT:
                    k = Key::Right;
                    break;
                case SDLK_UP:
                    k = Key::Up;
                    break;
                case SDLK_DOWN:
                    k = Key::Down;
                    break;
                case SDLK_F11:
                    toggleFullscreen();
                    return;
                default:
                    break;
            }
            bool shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
            SDL_Keycode sym = e.key.keysym.sym;
            // SDL's codes for letters and digits are their plain characters, letters in lower
            // case, so M gives 'm' with or without Shift. The key itself stays Key::Other.
            int ch = (sym >= SDLK_a && sym <= SDLK_z) || (sym >= SDLK_0 && sym <= SDLK_9)
                         ? static_cast<int>(sym)
                         : 0;
            out.push_back({T::Key, {}, k, shift, ch});
            break;
        }
        default:
            break;
    }
}

int App::run() {
    std::vector<InputEvent> events;
    SDL_Event e;
    while (!quit_) {
        events.clear();
        if (!tree_->dirty()) {
            Time now = clock_.now();
            Time next = tree_->nextEventTime();
            // Sleep until the next timer, wait or tick, or until input comes.
            int ms = INT_MAX;
            if (next != kNever) {
                Time left = next - now;
                // Rounded up, so that 16.2 ms left becomes 17. Rounding down would wake the loop
                // too early, and in the last fraction of a millisecond it would spin with a wait
                // of 0.
                ms = left <= 0
                         ? 0
                         : static_cast<int>((left * 1000 + kUnitsPerSecond - 1) / kUnitsPerSecond);
            }
            if (ms > 0) {
                // The wait takes the event out of SDL's queue, so it has to be translated here;
                // the loop below would not see it again.
                bool got = ms == INT_MAX ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, ms);
                if (got) translate(e, events);
            }
        }
        while (SDL_PollEvent(&e)) translate(e, events);
        if (quit_) break;
        tree_->runFrame(clock_.now(), events);
        // Checked after the frame, because input and timers handled in it may have changed the
        // picture.
        if (tree_->dirty()) {
            tree_->draw(*renderer_);
            SDL_RenderPresent(renderer_->sdl());
        }
    }
    return 0;
}

}  // namespace qe
