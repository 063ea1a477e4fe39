#include "engine/pcm_stream.h"

#include <SDL_endian.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/wav_layout.h"

namespace qe {

namespace {

constexpr int kFrameBytes = 4;  // 16-bit stereo

// Scales samples to `volume` / 128 as SDL_mixer scales its own music, so the
// level is the same whichever way a stream plays. Written for the compiler to
// vectorise: this loop is most of what the music costs.
void applyVolume(std::int16_t* s, size_t n, int volume) {
    if constexpr (SDL_BYTEORDER == SDL_BIG_ENDIAN)
        for (size_t i = 0; i < n; ++i) s[i] = static_cast<std::int16_t>(SDL_SwapLE16(s[i]));
    if (volume >= 128) return;
    auto scale = [volume](std::int16_t v) { return static_cast<std::int16_t>(v * volume / 128); };
    // Blocks of a fixed size: GCC vectorises these at -O2 as well.
    constexpr size_t kBlock = 16;
    size_t i = 0;
    for (; i + kBlock <= n; i += kBlock)
        for (size_t k = 0; k < kBlock; ++k) s[i + k] = scale(s[i + k]);
    for (; i < n; ++i) s[i] = scale(s[i]);
}

}  // namespace

std::unique_ptr<PcmStream> PcmStream::open(const std::string& path, int rate, void (*ended)()) {
    std::optional<WavLayout> w = readWavLayout(path);
    if (!w || w->formatTag != 1 || w->channels != 2 || w->bits != 16 || w->rate != rate ||
        w->frames() == 0)
        return nullptr;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    return std::unique_ptr<PcmStream>(new PcmStream(fd, w->dataOffset, w->frames(), rate, ended));
}

PcmStream::PcmStream(int fd, std::uint64_t offset, std::uint64_t frames, int rate, void (*ended)())
    : fd_(fd), offset_(offset), frames_(frames), rate_(rate), ended_(ended) {}

PcmStream::~PcmStream() {
    ::close(fd_);
}

double PcmStream::seconds() const {
    return static_cast<double>(frames_) / rate_;
}

double PcmStream::position() const {
    return static_cast<double>(at_.load()) / rate_;
}

void PcmStream::start(double from, bool loop) {
    auto at = static_cast<std::uint64_t>(std::llround(std::max(0.0, from * rate_)));
    at_ = loop ? at % frames_ : std::min(at, frames_);
    loop_ = loop;
    playing_ = at_ < frames_;
}

void PcmStream::stop() {
    playing_ = false;
}

void PcmStream::mix(void* stream, std::uint8_t* out, int bytes) {
    static_cast<PcmStream*>(stream)->fill(out, bytes);
}

void PcmStream::fill(std::uint8_t* out, int bytes) {
    if (!playing_ || bytes < kFrameBytes) return;
    const size_t want = static_cast<size_t>(bytes) / kFrameBytes;
    std::uint64_t at = at_;
    size_t done = 0;
    bool ended = false;
    while (done < want) {
        const size_t n = static_cast<size_t>(std::min<std::uint64_t>(want - done, frames_ - at));
        const ssize_t got = ::pread(fd_, out + done * kFrameBytes, n * kFrameBytes,
                                    static_cast<off_t>(offset_ + at * kFrameBytes));
        const size_t frames = got > 0 ? static_cast<size_t>(got) / kFrameBytes : 0;
        if (frames == 0) {  // the file is shorter than it said, or unreadable now
            ended = true;
            break;
        }
        done += frames;
        at += frames;
        if (at >= frames_) {
            if (!loop_) {
                ended = true;
                break;
            }
            at = 0;  // the end runs straight into the start
        }
    }
    // Whatever a short read left in the rest of the buffer is silenced again.
    std::memset(out + done * kFrameBytes, 0, static_cast<size_t>(bytes) - done * kFrameBytes);
    applyVolume(reinterpret_cast<std::int16_t*>(out), done * 2, volume_);
    at_ = at;
    if (ended) {
        playing_ = false;
        if (ended_) ended_();
    }
}

}  // namespace qe
