#pragma once
// Music read straight from a WAV file that holds 16-bit stereo PCM at the
// device's rate: the file is read a piece of about a second and a half at a
// time, and each mixer buffer is its samples copied out of that piece at the
// level asked for, in one pass, with nothing to decode or convert. The file
// never stays in memory whole, and most buffers make no call into the system.
// The mixing thread calls mix() (SDL_mixer's music hook); the frame loop
// starts it, stops it and reads where it is.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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
    PcmStream(int fd, std::uint64_t offset, std::uint64_t frames, int rate, void (*ended)());
    void fill(std::uint8_t* out, int bytes);
    // Scales the `frames` just filled by the fade, as it moves on.
    void applyFade(std::int16_t* out, size_t frames);
    // Makes the piece in memory start at frame `at`; false when the file
    // holds nothing there (it is shorter than it said).
    bool readPiece(std::uint64_t at);

    int fd_;
    std::uint64_t offset_, frames_;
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
    // The piece in memory: frames [pieceAt_, pieceAt_ + pieceFrames_) of the file.
    std::vector<std::uint8_t> piece_;
    std::uint64_t pieceAt_ = 0, pieceFrames_ = 0;
};

}  // namespace qe
