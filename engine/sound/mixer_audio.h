#pragma once
// The sound backend of the program: SDL_mixer. Levels keep 6 dB of headroom,
// so +5 dB is still louder than 0 dB.
//
// Effects (WAV) are held whole as chunks, converted once to the device's
// format. Music (Ogg Vorbis) is streamed by SDL_mixer's music player, one
// piece at a time. The device plays through one buffer size.
//
// SDL's mixing thread wakes once per buffer even when nothing plays, so once
// nothing has been audible for a moment the device is closed, and opened
// again when something audible starts. Meanwhile a sound started at -80 dB
// "plays" on the clock, as in the silent backend, and the music goes on from
// where it would be by then. Closing waits for SDL's mixing thread to play
// out what it has, so it is done on a worker, as the first opening is.
//
// start() opens the device on a short-lived thread of its own,
// so that the first frame waits neither for the sound server nor for ALSA's
// attempts (and, without a sound device, for SDL letting go of ALSA). Until
// the device is there everything plays on the clock; the frame loop's
// update() takes it over then, and the music starts from where it was when it
// was asked for.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/clock.h"
#include "engine/sound/audio_backend.h"

namespace qe {

class MixerAudio final : public AudioBackend {
public:
    // Opens the device; falls back to the dummy driver. Null if even that
    // fails.
    static std::unique_ptr<MixerAudio> open(const Clock& clock);
    // The same, with the device opened on a worker thread; update() takes
    // it over. No other thread of the program may start or
    // stop an SDL subsystem meanwhile. Without a device at all it plays
    // silently on the clock.
    static std::unique_ptr<MixerAudio> start(const Clock& clock);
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
    // Where the music is: seconds into its file (0 when none plays).
    double musicSeconds() const;
    // A worker is still opening the device, or closing it (and opening it
    // again if asked).
    bool opening() const { return opening_ != nullptr; }
    // That worker has finished, and update() has yet to take over.
    bool openingDone() const;

    static constexpr int kRate = 44100;
    // Frames: 46 ms, short enough for a press to be heard at once, long
    // enough for the mixing thread to wake only 22 times a second.
    static constexpr int kBuffer = 2048;
    static constexpr Time kQuietBeforeClosing = seconds(2.0);
    // An effect started while the device was being opened again is heard
    // from where it is by then, if it is not later than this.
    static constexpr Time kTakenUpLate = seconds(0.25);
    // Music taken up in the middle rises from silence over this long.
    static constexpr int kMusicFadeInMs = 50;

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
    bool openDevice();
    bool openDummy(const std::string& why);
    void deviceOpened();
    void takeOverDevice();
    // Closes it on a worker, which opens it again if `reopen`.
    void closeDevice(bool reopen = false);
    bool deviceFailed(const std::string& why);
    bool isMusic(int sound) const;
    bool audible(int channel) const;
    bool effectsAudible() const;
    bool musicHeard() const;  // playing through the open device, audibly
    double musicSecondsAt(Time now) const;
    void startMusic(double from);
    void freeMusic();
    Chan* chan(int channel);
    const Chan* chan(int channel) const;

    const Clock& clock_;
    bool started_ = false;  // the first opening is taken over
    std::unique_ptr<Opening> opening_;
    std::vector<std::unique_ptr<Clip>> clips_;
    std::map<std::string, int> byPath_;
    std::vector<Chan> chans_;
    std::vector<int> released_;
    int allocated_ = 0;  // mixer channels
    bool open_ = false, dummy_ = false, failed_ = false, audioInit_ = false;
    Time quietSince_ = kNever;
    // The music: which channel holds it, and where it was when the device
    // closed (seconds into the file, at clock time musicAt_).
    int musicChannel_ = -1;
    void* music_ = nullptr;  // Mix_Music*
    // The music file's bytes, read whole before it plays: the mixing thread
    // decodes from memory and never waits on the disk.
    std::vector<unsigned char> musicBytes_;
    int musicSound_ = -1;
    double musicPos_ = 0;
    Time musicAt_ = 0;
    bool musicHeld_ = false;  // where it was asked for, while the device is first taken over
};

}  // namespace qe
