#pragma once
// The desktop program: a resizable window showing the canvas letterboxed with
// its aspect kept, real time, the sound device, and the frame loop that draws
// only when something changed and sleeps until the next thing happens.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/draw/renderer.h"
#include "engine/input/sdl_input.h"
#include "engine/platform/clock.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/services.h"
#include "engine/sound/mixer_audio.h"
#include "engine/sound/silent_audio.h"

struct SDL_Window;

namespace qe {

class App {
public:
    App();
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Opens the window, renderer, fonts and sound. False (and a message) on
    // failure. `firstScreen`, a template file in the asset folder, names the
    // screen shown first: its pictures are decoded while the window opens.
    bool init(const std::string& title, Vec2 canvas = {1280, 800},
              const std::string& firstScreen = {});
    SceneTree& tree() { return *tree_; }
    Services& services() { return services_; }
    const Clock& clock() const { return clock_; }
    // Runs until the window is closed; returns the exit code.
    int run();
    void toggleFullscreen();
    // The picture in the bars beside the canvas when the window's shape differs.
    void setBackdrop(const std::string& picture);
    // The picture the desktop shows for the window (task bar, switcher), set
    // once the first frame is shown. A missing or unreadable file is said
    // once; the window keeps the default.
    void setWindowIcon(const std::filesystem::path& png);
    // Ends run() after the current frame.
    void quit() { quit_ = true; }

private:
    void updateScale();
    void markFirstFrame();
    void afterFirstFrame();
    void followScreenSaver();

    RealClock clock_;
    Services services_;
    std::unique_ptr<MixerAudio> mixer_;
    std::unique_ptr<SilentAudio> silent_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<SceneTree> tree_;
    SdlInput input_;
    bool quit_ = false;
    bool shown_ = false;
    std::filesystem::path icon_;  // to set once the first frame is shown
    // Full screen: the window's place and size to go back to, and whether we
    // made it full screen by our own hand (no window manager to ask).
    bool fullscreen_ = false;
    bool ownFullscreen_ = false;
    SDL_Rect windowed_{0, 0, 0, 0};
};

// The first window: the canvas's size where it fits in the display's usable
// area (w x h, 0 when unknown), else the largest size of its shape inside it.
struct WindowSize {
    int w, h;
};
WindowSize firstWindowSize(Vec2 canvas, int usableW, int usableH);

// Prefetch for the first screen (a template file), each on a short-lived
// thread of its own while the window opens and the game is put in place:
// its pictures decoded (Image::prefetch), the font files found
// (FontCache::findFilesAhead).
void prefetch(Services& services, const std::filesystem::path& screen);

// Registers the node types of the whole engine with the template loader.
void registerEngineTypes();
// SDL and SDL_ttf, once per process.
bool initSdlLibraries(bool video);

}  // namespace qe
