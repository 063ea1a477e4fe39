#include "engine/platform/sdl_worker.h"

#include <SDL.h>

namespace qe {

SdlWorkerScope::~SdlWorkerScope() {
    SDL_TLSCleanup();
}

}  // namespace qe
