#pragma once
// Sound: channels with a level in dB (-80 dB is silent), start (restarting a
// channel that plays), is-playing, and looping for music. The program plays
// through SDL_mixer (mixer_audio.h); tests use a silent backend that still
// knows how long each sound lasts, on the game's clock.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/clock.h"
#include "engine/scene/node.h"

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

// Knows lengths and plays nothing; "playing" is measured on the given clock.
class SilentAudio final : public AudioBackend {
public:
    explicit SilentAudio(const Clock& clock) : clock_(clock) {}
    int load(const std::string& path) override;
    double length(int sound) const override;
    int newChannel() override;
    void play(int channel, int sound, bool loop) override;
    void stop(int channel) override;
    bool isPlaying(int channel) const override;
    void setVolumeDb(int channel, float db) override;
    bool silent() const override { return true; }

    // For tests: how often a channel was started, and its level.
    int starts(int channel) const;
    float volumeDb(int channel) const;

private:
    struct Chan {
        int sound = -1;
        Time started = 0;
        bool loop = false, playing = false;
        int starts = 0;
        float db = 0;
    };
    const Clock& clock_;
    std::vector<double> lengths_;
    std::map<std::string, int> byPath_;
    std::vector<Chan> chans_;
};

// A node that plays one sound on its own channel.
class AudioChannel : public Node {
public:
    explicit AudioChannel(std::string name = "Audio");
    ~AudioChannel() override;
    void setStream(const std::string& path);  // relative to the asset folder
    const std::string& stream() const { return path_; }
    void setVolumeDb(float db);
    float volumeDb() const { return db_; }
    void setLoop(bool l) { loop_ = l; }
    bool loop() const { return loop_; }
    void play();
    void stop();
    bool isPlaying() const;
    double length() const;
    int channel() const { return channel_; }

    void onEnterTree() override;

private:
    void bind();
    std::string path_;
    float db_ = 0;
    bool loop_ = false;
    bool autoplay_ = false;
    int sound_ = -1, channel_ = -1;
    AudioBackend* backend_ = nullptr;
    friend void registerAudioType();
};

float dbToGain(float db);

}  // namespace qe
