#pragma once
// Sound: channels with a level in dB (-80 dB is silent), start (restarting a
// channel that plays), is-playing, and looping for music. The program plays
// through SDL_mixer (mixer_audio.h); tests use a silent backend that still
// knows how long each sound lasts, on the game's clock (silent_audio.h).

#include <cmath>
#include <string>

namespace qe {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // A sound from a file (WAV or OGG); -1 when it cannot be loaded (said once).
    virtual int load(const std::string& path) = 0;
    virtual double length(int sound) const = 0;  // seconds
    virtual int newChannel() = 0;
    // The channel's node is gone: the channel may serve another once it is
    // quiet. A sound that is playing plays out, except a loop, which stops.
    virtual void releaseChannel(int) {}
    virtual void play(int channel, int sound, bool loop) = 0;
    virtual void stop(int channel) = 0;
    virtual bool isPlaying(int channel) const = 0;
    virtual void setVolumeDb(int channel, float db) = 0;
    virtual bool silent() const = 0;
};

// The gain of a level: 1 at 0 dB, 0 at -80 dB and below.
inline float dbToGain(float db) {
    return db <= -80.f ? 0.f : std::pow(10.f, db / 20.f);
}

}  // namespace qe
