/*
 * Keeps a borrowed pointer to the current services, which must outlive its installation; until one
 * is installed, a static default set answers.
 */
#include "engine/services.h"

#include <SDL.h>

namespace qe {

namespace {
Services* current = nullptr;
}

Services& services() {
    static Services fallback;
    return current ? *current : fallback;
}

void installServices(Services* s) {
    current = s;
}

// Without a base path from SDL the result is the relative "assets".
std::filesystem::path defaultAssetRoot() {
    std::filesystem::path base;
    if (char* p = SDL_GetBasePath()) {
        base = p;
        SDL_free(p);
    }
    return base / "assets";
}

}  // namespace qe
