#include "engine/app/app.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>

#include "engine/app/memory.h"
#include "engine/draw/picture_decode.h"
#include "engine/platform/heap.h"
#include "engine/platform/language.h"
#include "engine/platform/renderer_choice.h"
#include "engine/platform/sdl_worker.h"
#include "engine/platform/window_environment.h"
#include "engine/scene/template.h"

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

bool initSdlLibraries(bool video) {
    settleProcessorFeatures();  // before the prefetch and sound threads start
    if (video && !SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "quorrin: %s\n",
                     // TRANSLATORS: {1} says why.
                     qe::fill(qe::tr("cannot start video: {1}"), {SDL_GetError()}).c_str());
        return false;
    }
    static bool libs = false;
    if (!libs) {
        libs = true;
        if (!TTF_WasInit() && TTF_Init() != 0)
            std::fprintf(
                stderr, "quorrin: %s\n",
                // TRANSLATORS: {1} says why.
                qe::fill(qe::tr("cannot start text rendering: {1}"), {TTF_GetError()}).c_str());
    }
    registerEngineTypes();
    return true;
}

namespace {

// No desktop to show a window on: SDL would quietly fall back to a driver that
// draws nowhere (tests and tools ask for those by name, and may have them).
// Without DISPLAY and WAYLAND_DISPLAY there is nothing to look for; else the
// driver SDL settled on (`probed`) tells.
bool noDisplay(bool probed) {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    if (set("SDL_VIDEODRIVER")) return false;
    if (!probed) return !set("DISPLAY") && !set("WAYLAND_DISPLAY");
    const char* drv = SDL_GetCurrentVideoDriver();
    const std::string got = drv ? drv : "";
    return got == "offscreen" || got == "dummy";
}

}  // namespace

WindowSize firstWindowSize(Vec2 canvas, int usableW, int usableH) {
    const int cw = static_cast<int>(canvas.x), ch = static_cast<int>(canvas.y);
    // Nothing known of the display: the canvas's own size.
    if (usableW <= 0 || usableH <= 0 || (cw <= usableW && ch <= usableH)) return {cw, ch};
    // The largest size of the canvas's shape inside the usable area.
    int w = std::min(usableW, static_cast<int>(static_cast<long long>(usableH) * cw / ch));
    int h = static_cast<int>(static_cast<long long>(w) * ch / cw);
    return {std::max(w, 1), std::max(h, 1)};
}

App::App() = default;

App::~App() {
    tree_.reset();
    services_.images.clear();
    installServices(nullptr);
    renderer_.reset();
    // The window goes at once; closing the sound waits for SDL's mixing
    // thread to play out its buffers.
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    mixer_.reset();
}

bool App::init(const std::string& title, Vec2 canvas, const std::string& firstScreen) {
    returnLargeBlocksWhenFreed();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The sound server and the desktop name the program after it.
    SDL_SetHint(SDL_HINT_APP_NAME, title.c_str());
    // Before any thread of ours starts: it adds to the environment.
    prepareWindowLibraries();
    auto refuse = [] {
        std::fprintf(stderr, "quorrin: %s\n",
                     qe::tr("no display to open the window on (neither DISPLAY nor "
                            "WAYLAND_DISPLAY leads to one)"));
        return false;
    };
    if (noDisplay(false)) return refuse();
    if (!initSdlLibraries(true)) return false;
    if (noDisplay(true)) return refuse();

    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
    const WindowSize first = firstWindowSize(canvas, usable.w, usable.h);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               first.w, first.h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        std::fprintf(stderr, "quorrin: %s\n",
                     // TRANSLATORS: {1} says why.
                     qe::fill(qe::tr("cannot open a window: {1}"), {SDL_GetError()}).c_str());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 640, 400);
    services_.assetRoot = defaultAssetRoot();
    services_.images.setRoot(services_.assetRoot);
    // The window is on the screen: the first screen's pictures are
    // prefetched while the renderer and the game are put in place, and
    // fontconfig finds the fonts.
    if (!firstScreen.empty()) prefetch(services_, services_.assetRoot / firstScreen);
    SDL_Renderer* r = createWindowRenderer(window_);
    if (!r) {
        std::fprintf(stderr, "quorrin: %s\n",
                     // TRANSLATORS: {1} says why.
                     qe::fill(qe::tr("cannot draw in the window: {1}"), {SDL_GetError()}).c_str());
        return false;
    }
    renderer_ = std::make_unique<Renderer>(r, canvas, Renderer::keepFor(r));

    services_.renderer = renderer_.get();
    installServices(&services_);
    tree_ = std::make_unique<SceneTree>(canvas);
    tree_->setMaxTicksPerFrame(8);
    followFreedNodes(*tree_, services_);
    input_.onQuit = [this] { quit_ = true; };
    input_.onToggleFullscreen = [this] { toggleFullscreen(); };
    input_.onResize = [this] { updateScale(); };
    input_.toCanvas = [this](Vec2 p) { return renderer_->windowToCanvas(p); };
    input_.onExposed = [this] {
        renderer_->redrawWhole();
        tree_->markDirty();
    };
    // The sound device opens beside the first frames (the subsystems above are
    // all started: the worker starts SDL's audio on its own).
    mixer_ = MixerAudio::start(clock_);
    if (mixer_) {
        services_.audio = mixer_.get();
    } else {
        // MixerAudio has said why, in its one line.
        silent_ = std::make_unique<SilentAudio>(clock_);
        services_.audio = silent_.get();
    }
    updateScale();
    return true;
}

void prefetch(Services& services, const std::filesystem::path& screen) {
    services.images.prefetch(picturesNamedIn(screen));
    services.fonts.findFilesAhead();
}

void App::updateScale() {
    renderer_->fitOutput();
    tree_->markDirty();
}

void App::followScreenSaver() {
    const bool allowed = tree_->screenSaverAllowed();
    if (allowed == (SDL_IsScreenSaverEnabled() == SDL_TRUE)) return;
    if (allowed)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}

void App::setBackdrop(const std::string& picture) {
    if (renderer_) renderer_->setBackdrop(services_.images.load(picture));
}

void App::setWindowIcon(const std::filesystem::path& png) {
    if (!shown_) {
        icon_ = png;  // once the first frame is shown
        return;
    }
    std::string why;
    SDL_Surface* icon = decodePictureFile(png.string(), why);
    if (!icon) {
        std::fprintf(stderr, "quorrin: %s\n",
                     // TRANSLATORS: {1} says why.
                     qe::fill(qe::tr("no window icon ({1})"), {why}).c_str());
        return;
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

namespace {

// Whether a window manager frames the window: it gives a decorated window
// its frame's size. Under X with none, SDL's full screen only asks for one,
// and draws at the display's size into the window that nobody resized.
bool framedByWindowManager(SDL_Window* window) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return true;
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_BORDERLESS) return true;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) return true;
    return top || left || bottom || right;
}

}  // namespace

void App::toggleFullscreen() {
    if (!fullscreen_) {
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        ownFullscreen_ = !framedByWindowManager(window_);
        SDL_Rect display{0, 0, 0, 0};
        const int index = SDL_GetWindowDisplayIndex(window_);
        if (ownFullscreen_ && SDL_GetDisplayBounds(index < 0 ? 0 : index, &display) == 0) {
            // Nobody to ask: the window covers the display itself.
            SDL_SetWindowBordered(window_, SDL_FALSE);
            SDL_SetWindowPosition(window_, display.x, display.y);
            SDL_SetWindowSize(window_, display.w, display.h);
        } else {
            ownFullscreen_ = false;
            SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
        fullscreen_ = true;
    } else {
        if (ownFullscreen_)
            SDL_SetWindowBordered(window_, SDL_TRUE);
        else
            SDL_SetWindowFullscreen(window_, 0);
        // Said again, for SDL keeps the full screen's size when no window
        // manager answered; with one it is the size the window has anyway.
        if (windowed_.w > 0 && windowed_.h > 0)
            SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        if (ownFullscreen_) SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        fullscreen_ = false;
        ownFullscreen_ = false;
    }
    updateScale();
}

void App::afterFirstFrame() {
    // What the first frame does not need waits for it: SDL reads its table of
    // gamepads and looks for devices, and the icon is decoded. A pad already
    // plugged in is reported as it is found, as one plugged in later is.
    input_.gamepads().start();
    if (!icon_.empty()) setWindowIcon(std::exchange(icon_, {}));
}

void App::markFirstFrame() {
    // For measuring start-up from outside: the wall-clock moment the first
    // frame reached the window, in nanoseconds, written where asked.
    const char* path = std::getenv("QUORRIN_FIRST_FRAME_MARK");
    if (!path || !*path) return;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    if (FILE* f = std::fopen(path, "w")) {
        std::fprintf(f, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fclose(f);
    }
}

int App::run() {
    std::vector<InputEvent> events;
    SDL_Event e;
    while (!quit_) {
        events.clear();
        // A wait that ran out has just looked for input and found none: what
        // comes after it is taken up when the loop next waits, before it
        // sleeps, and nothing else need ask the desktop again for this frame.
        bool looked = false;
        if (!tree_->dirty()) {
            Time now = clock_.now();
            Time next = tree_->nextEventTime();
            if (mixer_) next = std::min(next, mixer_->nextCheck());
            // Sleep until the next timer, wait or tick, or until input comes.
            int ms = INT_MAX;
            if (next != kNever) {
                Time left = next - now;
                ms = left <= 0
                         ? 0
                         : static_cast<int>((left * 1000 + kUnitsPerSecond - 1) / kUnitsPerSecond);
            }
            if (ms > 0) {
                bool got = ms == INT_MAX ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, ms);
                if (got)
                    input_.translate(e, events);
                else
                    looked = true;
            }
        }
        if (!looked) input_.drain(events);
        if (quit_) break;
        tree_->runFrame(clock_.now(), events);
        followScreenSaver();
        if (mixer_) mixer_->update();
        if (tree_->dirty()) {
            tree_->draw(*renderer_);
            renderer_->present();
            if (!shown_) {
                markFirstFrame();
                shown_ = true;
                afterFirstFrame();
            }
        }
    }
    return 0;
}

}  // namespace qe
