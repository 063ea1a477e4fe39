#pragma once
// Music read straight from a WAV file that holds 16-bit stereo PCM at the
// device's rate: the file is mapped into memory, and each mixer buffer is its
// samples copied out at the level asked for, in one pass, with nothing to
// decode or convert and no call into the system. What has played is let go of
// as the music goes on, so that the file never stays in memory whole. The
// mixing thread calls mix() (SDL_mixer's music hook); the frame loop starts it,
// stops it and reads where it is.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace qe {

class PcmStream {
public:
    // Null unless `path` is a PCM WAV of 16-bit stereo samples at `rate`.
    // `ended` is called on the mixing thread when a stream that does not
    // loop reaches its end.
    static std::unique_ptr<PcmStream> open(const std::string& path, int rate, void (*ended)());
    ~PcmStream();
    PcmStream(const PcmStream&) = delete;
    PcmStream& operator=(const PcmStream&) = delete;

    double seconds() const;
    // Only while mix() is not being called: from `from` seconds in, rising
    // from silence over kFadeFrames when `fadeIn`.
    void start(double from, bool loop, bool fadeIn = false);
    void stop();
    // Fades out over kFadeFrames from the next buffer on, or back in. Faded
    // out, the stream goes on in silence: where it is keeps moving.
    void fadeTo(bool audible) { target_ = audible ? kFadeFrames : 0; }
    static constexpr int kFadeFrames = 2048;  // about 46 ms at 44.1 kHz
    bool playing() const { return playing_; }
    double position() const;                          // seconds into the file
    void setVolume(int volume) { volume_ = volume; }  // the mixer's 0..128

    // Fills `bytes` of the device's buffer, which SDL_mixer has made silent.
    static void mix(void* stream, std::uint8_t* out, int bytes);

private:
    PcmStream(const std::uint8_t* map, std::uint64_t mapBytes, std::uint64_t offset,
              std::uint64_t frames, int rate, void (*ended)());
    void fill(std::uint8_t* out, int bytes);
    // Scales the `frames` just filled by the fade, as it moves on.
    void applyFade(std::int16_t* out, size_t frames);
    // Lets go of the pages of the file read since the last time, once they
    // add up to enough (or `all` of them).
    void release(std::uint64_t upTo, bool all);

    const std::uint8_t* map_;
    std::uint64_t mapBytes_;
    std::uint64_t offset_, frames_;
    std::uint64_t present_;  // frames the file really holds, up to frames_
    int rate_;
    void (*ended_)();
    bool loop_ = false;
    std::atomic<std::uint64_t> at_{0};  // frames into the file
    std::atomic<bool> playing_{false};
    std::atomic<int> volume_{128};
    // The fade, in frames of it: kFadeFrames is the full level. The mixing
    // thread moves gain_ a frame at a time towards target_.
    std::atomic<int> target_{kFadeFrames};
    int gain_ = kFadeFrames;
    std::uint64_t readFrom_ = 0;  // bytes into the file: pages from here on may be in memory
};

}  // namespace qe
