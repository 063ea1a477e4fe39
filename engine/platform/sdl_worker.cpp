/*
 * Fills SDL's cached processor features early and frees a thread's SDL storage.
 */
#include "engine/platform/sdl_worker.h"

#include <SDL.h>

namespace qe {

void settleProcessorFeatures() {
    static_cast<void>(SDL_HasSSE2());
}

SdlWorkerScope::~SdlWorkerScope() {
    SDL_TLSCleanup();
}

}  // namespace qe
