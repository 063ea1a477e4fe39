#pragma once
// Which SDL renderer draws in the window. GL is taken only where it can run
// on a graphics card; without one SDL's own software renderer is cheaper than
// GL drawn by the CPU, and loading GL to find that out costs for the whole run
// (its libraries and driver threads stay). SDL_RENDER_DRIVER forces a choice:
// "software", or a GL driver ("opengl", "opengles2") even on the CPU.

struct SDL_Renderer;
struct SDL_Window;

namespace qe {

// Null (and SDL's message) when no renderer can draw in the window.
SDL_Renderer* createWindowRenderer(SDL_Window* window);

}  // namespace qe
