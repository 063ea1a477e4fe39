// How loud a sound is to the ear: K-weighted loudness (ITU-R BS.1770), the
// measure behind LUFS, so the sound report can set each effect against the
// music at the levels the game plays them.
#pragma once

#include "assetgen/audio.h"

namespace assetgen {

struct Loudness {
    double integrated;  // LUFS over the whole sound, gated as BS.1770 gates
    double momentary;   // the loudest 400 ms, LUFS
    double brief;       // the loudest 100 ms, LUFS: how a short effect strikes the ear
};

// Measured as the game plays it: both channels (a mono sound on both), scaled
// by `gainDb`.
Loudness loudnessOf(const Sound& s, double gainDb);

}  // namespace assetgen
