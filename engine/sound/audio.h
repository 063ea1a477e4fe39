#pragma once
// Sound: channels with a level in dB (-80 dB is silent), start (restarting a
// channel that plays), is-playing, and looping for music. The program plays
// through SDL_mixer; tests, and machines without a sound device, use a silent
// backend that still knows how long each sound lasts, on the game's clock.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/clock.h"
#include "engine/scene/node.h"

namespace qe {

class PcmStream;
struct MixerLibrary;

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

// SDL_mixer. Levels keep 6 dB of headroom, so +5 dB is still louder than 0 dB.
//
// Music streams, one at a time: a WAV longer than kHeldUpTo in the format the
// device plays (44.1 kHz, 16-bit, stereo) is read straight from its file, with
// nothing to decode (PcmStream); Ogg files and other long WAVs go through
// SDL_mixer's music player. Shorter WAVs are held whole in the device's
// format, so a file written that way is used as it stands, with no conversion.
//
// SDL's mixing thread wakes once per buffer even when the device is paused, so
// once nothing has been audible for a moment the device is closed, and opened
// again when something audible starts. Meanwhile a sound started at -80 dB
// "plays" on the clock, as in the silent backend, and the music goes on from
// where it would be by then. While the music is audible the buffer is large
// (fewer wake-ups); effects alone get a small one. Closing waits for SDL's mixing thread to play
// out what it has, so it is done on a worker, as the first opening is.
//
// start() opens SDL_mixer and the device on a short-lived thread of its own,
// so that the first frame waits neither for the libraries SDL_mixer brings,
// nor for the sound server and ALSA's attempts (and, without a sound device,
// for SDL letting go of ALSA). Until the device is
// there everything plays on the clock; the frame loop's update() takes it
// over then, and the music starts from where it was when it was asked for.
class MixerAudio final : public AudioBackend {
public:
    // Opens SDL_mixer (`library` names another build of it) and the device;
    // falls back to the dummy driver. Null if even that fails. Without the
    // library it says so once and plays silently on the clock.
    static std::unique_ptr<MixerAudio> open(const Clock& clock, const char* library = nullptr);
    // The same, with the library and the device opened on a worker thread;
    // update() takes them over. No other thread of the program may start or
    // stop an SDL subsystem meanwhile. Without a device at all it plays
    // silently on the clock.
    static std::unique_ptr<MixerAudio> start(const Clock& clock, const char* library = nullptr);
    ~MixerAudio() override;
    int load(const std::string& path) override;
    double length(int sound) const override;
    int newChannel() override;
    void releaseChannel(int channel) override;
    void play(int channel, int sound, bool loop) override;
    void stop(int channel) override;
    bool isPlaying(int channel) const override;
    void setVolumeDb(int channel, float db) override;
    bool silent() const override { return dummy_; }

    // The frame loop's part: closes the device once nothing has been audible
    // for kQuietBeforeClosing. nextCheck() says when update() is next due;
    // kNever means not before a sound ends, and an ending sound wakes the loop
    // with an event of its own.
    void update();
    Time nextCheck() const;
    bool deviceOpen() const { return open_; }
    // A worker is still opening the device, or closing it (and opening it
    // again if asked).
    bool opening() const { return opening_ != nullptr; }
    // That worker has finished, and update() has yet to take over.
    bool openingDone() const;
    int bufferFrames() const { return open_ ? frames_ : 0; }

    static constexpr int kRate = 44100;
    static constexpr int kMusicBuffer = 4096;    // frames, while the music is audible
    static constexpr int kEffectsBuffer = 1024;  // frames, for effects alone
    static constexpr Time kQuietBeforeClosing = seconds(2.0);
    // An effect started while the device was being opened again is heard
    // from where it is by then, if it is not later than this.
    static constexpr Time kTakenUpLate = seconds(0.25);
    static constexpr double kHeldUpTo = 20.0;  // seconds; longer WAVs stream

    struct Clip;

private:
    struct Chan {
        int sound = -1;
        bool loop = false;
        bool active = false;   // started and not stopped
        bool onClock = false;  // plays on the clock, not in the mixer
        Time started = 0;
        float db = 0;
        int volume = 0;              // the mixer's 0..128
        std::shared_ptr<void> rest;  // the rest of an effect taken up late (a Mix_Chunk)
    };
    struct Opening;
    explicit MixerAudio(const Clock& clock);
    void hookMixer();
    void noMixer(const std::string& why);
    bool openDevice(int frames);
    bool openDummy(const std::string& why, int frames);
    void deviceOpened(int frames);
    void takeOverDevice();
    // Closes it on a worker, which opens it again with `then` frames if not 0.
    void closeDevice(int then = 0);
    bool deviceFailed(const std::string& why, int frames);
    bool isMusic(int sound) const;
    bool audible(int channel) const;
    bool anythingAudible() const;
    bool effectsAudible() const;
    bool musicHeard() const;  // playing through the open device, audibly
    bool musicAudible() const;
    void startMusic(double from);
    void freeMusic();
    bool musicPlaying() const;
    double musicPosition() const;
    void setMusicVolume(int volume);
    Chan* chan(int channel);
    const Chan* chan(int channel) const;

    const Clock& clock_;
    const MixerLibrary* mix_ = nullptr;  // null until opened, or when it cannot be
    std::unique_ptr<Opening> opening_;
    std::vector<std::unique_ptr<Clip>> clips_;
    std::map<std::string, int> byPath_;
    std::vector<Chan> chans_;
    std::vector<int> released_;
    int allocated_ = 0;  // mixer channels
    bool open_ = false, dummy_ = false, failed_ = false, audioInit_ = false;
    int frames_ = 0;
    Time quietSince_ = kNever;
    // The streamed music: which channel holds it, and where it was when the
    // device closed (seconds into the file, at clock time musicAt_).
    int musicChannel_ = -1;
    void* music_ = nullptr;           // Mix_Music*
    std::unique_ptr<PcmStream> pcm_;  // or the stream read straight from its file
    int musicSound_ = -1;
    double musicPos_ = 0;
    Time musicAt_ = 0;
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
