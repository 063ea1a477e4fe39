/*
 * Plays sounds through whichever backend the services hold, and simulates playback for the silent
 * one. An AudioChannel keeps its path, level and loop flag itself, and bind turns them into a
 * channel and a sound id on the current backend. SilentAudio makes no sound: it stores lengths and
 * start times and works out from the clock whether a sound is still going.
 */
#include "engine/sound/audio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/scene/services.h"
#include "engine/scene/template.h"
#include "engine/sound/sound_length.h"

namespace qe {

// Twenty dB is a factor of ten, so -20 gives 0.1 and 0 gives 1; at -80 and below the gain is
// exactly zero.
float dbToGain(float db) {
    return db <= -80.f ? 0.f : std::pow(10.f, db / 20.f);
}

// ---- SilentAudio -----------------------------------------------------------------

int SilentAudio::load(const std::string& path) {
    if (auto it = byPath_.find(path); it != byPath_.end()) return it->second;
    std::optional<double> len = soundFileSeconds(path);
    if (!len) {
        std::fprintf(stderr, "quorrin: cannot load sound %s: not a readable WAV or Ogg file\n",
                     path.c_str());
        // The failure is remembered too, so a second request returns -1 without reading the file
        // or printing again.
        byPath_[path] = -1;
        return -1;
    }
    // A sound's id is its index in lengths_, so entries must never be removed or reordered.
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
    ++c.starts;
}

void SilentAudio::stop(int channel) {
    if (channel >= 0 && channel < static_cast<int>(chans_.size())) chans_[channel].playing = false;
}

// Nothing clears `playing` when a sound runs out; the clock decides. A 2 second sound started at
// 10 s plays until just before 12 s, while a loop plays until stopped.
bool SilentAudio::isPlaying(int channel) const {
    if (channel < 0 || channel >= static_cast<int>(chans_.size())) return false;
    const Chan& c = chans_[channel];
    if (!c.playing || c.sound < 0) return false;
    if (c.loop) return true;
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

// ---- AudioChannel ------------------------------------------------------------------

AudioChannel::AudioChannel(std::string name) : Node(std::move(name)) {}

// The backend is held by a raw pointer and called here, so it must outlive the nodes bound to it.
AudioChannel::~AudioChannel() {
    if (backend_ && channel_ >= 0) backend_->releaseChannel(channel_);
}

// Ids mean something only to the backend that gave them out. When the services hold a different
// one, both are reset, then the channel, sound and level are set up anew from the stored values.
void AudioChannel::bind() {
    AudioBackend* b = services().audio;
    if (b == backend_) return;
    backend_ = b;
    sound_ = channel_ = -1;
    if (!backend_) return;
    channel_ = backend_->newChannel();
    if (!path_.empty()) sound_ = backend_->load(services().images.resolve(path_).string());
    backend_->setVolumeDb(channel_, db_);
}

void AudioChannel::setStream(const std::string& path) {
    path_ = path;
    // An unbound channel needs no load here, as bind loads the path just stored.
    if (backend_)
        sound_ = path_.empty() ? -1 : backend_->load(services().images.resolve(path_).string());
    else
        bind();
}

void AudioChannel::setVolumeDb(float db) {
    db_ = db;
    bind();
    if (backend_) backend_->setVolumeDb(channel_, db_);
}

// Binding first picks up a backend installed since the last call; with no backend or no loaded
// sound, nothing happens.
void AudioChannel::play() {
    bind();
    if (backend_ && sound_ >= 0) backend_->play(channel_, sound_, loop_);
}

void AudioChannel::stop() {
    if (backend_) backend_->stop(channel_);
}

bool AudioChannel::isPlaying() const {
    return backend_ && backend_->isPlaying(channel_);
}

double AudioChannel::length() const {
    return backend_ ? backend_->length(sound_) : 0;
}

void AudioChannel::onEnterTree() {
    bind();
    // A node that enters the tree again while its sound still plays does not restart it.
    if (autoplay_ && !isPlaying()) play();
}

void registerAudioType() {
    registerNodeType("Audio", [](Props& p) {
        auto n = std::make_unique<AudioChannel>();
        n->setStream(p.str("stream"));
        n->setVolumeDb(static_cast<float>(p.num("volume_db", 0)));
        n->setLoop(p.boolean("loop", false));
        n->autoplay_ = p.boolean("autoplay", false);
        return n;
    });
}

}  // namespace qe
