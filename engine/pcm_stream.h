#pragma once
// Music read straight from a WAV file that holds 16-bit stereo PCM at the
// device's rate: each mixer buffer is one read from the file and the level
// applied, with nothing to decode or convert. The mixing thread calls mix()
// (SDL_mixer's music hook); the frame loop starts it, stops it and reads where
// it is.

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
    // Only while mix() is not being called: from `from` seconds in.
    void start(double from, bool loop);
    void stop();
    bool playing() const { return playing_; }
    double position() const;                          // seconds into the file
    void setVolume(int volume) { volume_ = volume; }  // the mixer's 0..128

    // Fills `bytes` of the device's buffer, which SDL_mixer has made silent.
    static void mix(void* stream, std::uint8_t* out, int bytes);

private:
    PcmStream(int fd, std::uint64_t offset, std::uint64_t frames, int rate, void (*ended)());
    void fill(std::uint8_t* out, int bytes);

    int fd_;
    std::uint64_t offset_, frames_;
    int rate_;
    void (*ended_)();
    bool loop_ = false;
    std::atomic<std::uint64_t> at_{0};  // frames into the file
    std::atomic<bool> playing_{false};
    std::atomic<int> volume_{128};
};

}  // namespace qe
