#include "engine/platform/renderer_choice.h"

#include <SDL.h>
#include <glob.h>
#include <unistd.h>

#include <string>

namespace qe {

namespace {

// True when the renderer draws through a GL driver that runs on the CPU
// (llvmpipe and friends).
bool onSoftwareGl(SDL_Renderer* r) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) != 0 || !info.name) return false;
    std::string name = info.name;
    if (name != "opengl" && name != "opengles2") return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    const unsigned char* text = getString(0x1F01);  // GL_RENDERER
    if (!text) return false;
    std::string gl(reinterpret_cast<const char*>(text));
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (gl.find(soft) != std::string::npos) return true;
    return false;
}

// A graphics card shows itself as a DRI render node we may open; without one
// Mesa's GL can only run on the CPU.
bool haveRenderNode() {
    glob_t found{};
    bool any = false;
    if (glob("/dev/dri/renderD*", 0, nullptr, &found) == 0)
        for (size_t i = 0; i < found.gl_pathc && !any; ++i)
            any = access(found.gl_pathv[i], R_OK | W_OK) == 0;
    globfree(&found);
    return any;
}

bool onDesktop() {
    const char* drv = SDL_GetCurrentVideoDriver();
    std::string name = drv ? drv : "";
    return name == "x11" || name == "wayland";
}

SDL_Renderer* software(SDL_Window* window) {
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

}  // namespace

SDL_Renderer* createWindowRenderer(SDL_Window* window) {
    const char* forced = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (forced && *forced) {
        // SDL takes the named driver first and falls back on its own.
        SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE);
        return r ? r : software(window);
    }
    if (!onDesktop() || !haveRenderNode()) return software(window);
    SDL_Renderer* r =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (r && onSoftwareGl(r)) {
        // A card that GL does not drive (a virtual one, say): GL drawn by the
        // CPU costs several times what the software renderer does.
        SDL_DestroyRenderer(r);
        r = nullptr;
    }
    return r ? r : software(window);
}

}  // namespace qe
