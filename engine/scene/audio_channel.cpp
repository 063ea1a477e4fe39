/*
 * Plays a node's sound through the audio backend that the services currently hold. Path, volume
 * and loop flag are kept in the node, so bind() can set up a channel again when the backend
 * appears or changes. A sound or channel number of -1 means there is none.
 */
#include "engine/scene/audio_channel.h"

#include <memory>
#include <utility>

#include "engine/scene/services.h"
#include "engine/scene/template.h"

namespace qe {

AudioChannel::AudioChannel(std::string name) : Node(std::move(name)) {}

AudioChannel::~AudioChannel() {
    if (backend_ && channel_ >= 0) backend_->releaseChannel(channel_);
}

// Does nothing while the backend is unchanged. The old numbers mean nothing to another backend, so
// they are reset before the channel, sound and volume are set up anew from the kept values.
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

void AudioChannel::play() {
    bind();
    // The loop flag is handed over here, so setLoop() counts from the next play().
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
    // A sound started before the node entered the tree is not begun again.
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
