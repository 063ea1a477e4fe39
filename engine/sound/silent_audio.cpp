/*
 * Does a sound device's bookkeeping without the device: load() turns a path into an index into
 * lengths_, newChannel() hands out an index into chans_, and play() stamps a channel with the
 * clock's time. No event ends a sound; isPlaying() works it out from that stamp and the sound's
 * length whenever it is asked.
 */
#include "engine/sound/silent_audio.h"

#include <cstdio>
#include <optional>

#include "engine/platform/language.h"
#include "engine/sound/sound_length.h"

namespace qe {

int SilentAudio::load(const std::string& path) {
    if (auto it = byPath_.find(path); it != byPath_.end()) return it->second;
    std::optional<double> len = soundFileSeconds(path);
    if (!len) {
        std::fprintf(
            stderr, "quorrin: %s\n",
            // TRANSLATORS: {1} is a sound's file.
            qe::fill(qe::tr("cannot load sound {1}: not a readable WAV or Ogg file"), {path})
                .c_str());
        // The failure is remembered too: loading the same path again returns -1 without another
        // read or message.
        byPath_[path] = -1;
        return -1;
    }
    lengths_.push_back(*len);
    int id = static_cast<int>(lengths_.size()) - 1;
    byPath_[path] = id;
    return id;
}

double SilentAudio::length(int sound) const {
    return sound >= 0 && sound < static_cast<int>(lengths_.size()) ? lengths_[sound] : 0;
}

int SilentAudio::newChannel() {
    chans_.push_back({});
    return static_cast<int>(chans_.size()) - 1;
}

void SilentAudio::play(int channel, int sound, bool loop) {
    if (channel < 0 || channel >= static_cast<int>(chans_.size())) return;
    Chan& c = chans_[channel];
    c.sound = sound, c.loop = loop, c.started = clock_.now(), c.playing = true;
    // Counted even for the -1 of a failed load, which isPlaying() then reports as not playing.
    ++c.starts;
}

void SilentAudio::stop(int channel) {
    if (channel >= 0 && channel < static_cast<int>(chans_.size())) chans_[channel].playing = false;
}

bool SilentAudio::isPlaying(int channel) const {
    if (channel < 0 || channel >= static_cast<int>(chans_.size())) return false;
    const Chan& c = chans_[channel];
    if (!c.playing || c.sound < 0) return false;
    if (c.loop) return true;
    // A 2-second sound started at 10 s still plays at 11.9 s and has ended at exactly 12 s.
    return clock_.now() < c.started + seconds(length(c.sound));
}

void SilentAudio::setVolumeDb(int channel, float db) {
    if (channel >= 0 && channel < static_cast<int>(chans_.size())) chans_[channel].db = db;
}

int SilentAudio::starts(int channel) const {
    return channel >= 0 && channel < static_cast<int>(chans_.size()) ? chans_[channel].starts : 0;
}

float SilentAudio::volumeDb(int channel) const {
    return channel >= 0 && channel < static_cast<int>(chans_.size()) ? chans_[channel].db : 0;
}

}  // namespace qe
