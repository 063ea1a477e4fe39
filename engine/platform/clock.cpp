/*
 * Real time as performance counter ticks since construction, converted to the program's units.
 */
#include "engine/platform/clock.h"

#include <SDL.h>

namespace qe {

RealClock::RealClock()
    : start_(SDL_GetPerformanceCounter()), freq_(SDL_GetPerformanceFrequency()) {}

Time RealClock::now() const {
    uint64_t ticks = SDL_GetPerformanceCounter() - start_;
    // Whole seconds are split off first: at 1 GHz, ticks * 600000 would overflow 64 bits after
    // about 8.5 hours.
    uint64_t whole = ticks / freq_;
    uint64_t rest = ticks % freq_;
    return static_cast<Time>(whole * kUnitsPerSecond + rest * kUnitsPerSecond / freq_);
}

}  // namespace qe
