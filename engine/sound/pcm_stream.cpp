#include "engine/sound/pcm_stream.h"

#include <SDL_endian.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/sound/wav_layout.h"

namespace qe {

namespace {

constexpr int kFrameBytes = 4;  // 16-bit stereo
// The piece of the file read at a time: about a second and a half.
constexpr std::uint64_t kPieceFrames = 65536;

// Copies `n` samples from the file to `out`, scaled to `volume` / 128 as
// SDL_mixer scales its own music, so the level is the same whichever way a
// stream plays. Written for the compiler to vectorise: this loop is most of
// what the music costs.
void copyAtVolume(std::int16_t* out, const std::uint8_t* in, size_t n, int volume) {
    if (SDL_BYTEORDER == SDL_LIL_ENDIAN && volume >= 128) {
        std::memcpy(out, in, n * 2);
        return;
    }
    // Blocks of a fixed size: GCC vectorises these at -O2 as well.
    constexpr size_t kBlock = 16;
    auto copy = [&](size_t i, size_t len) {
        std::int16_t s[kBlock];
        std::memcpy(s, in + 2 * i, len * 2);
        for (size_t k = 0; k < len; ++k) {
            if constexpr (SDL_BYTEORDER == SDL_BIG_ENDIAN)
                s[k] = static_cast<std::int16_t>(SDL_SwapLE16(s[k]));
            if (volume < 128) s[k] = static_cast<std::int16_t>(s[k] * volume / 128);
        }
        std::memcpy(out + i, s, len * 2);
    };
    size_t i = 0;
    for (; i + kBlock <= n; i += kBlock) copy(i, kBlock);
    if (i < n) copy(i, n - i);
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
    : fd_(fd), offset_(offset), frames_(frames), rate_(rate), ended_(ended) {
    piece_.resize(kPieceFrames * kFrameBytes);
}

PcmStream::~PcmStream() {
    ::close(fd_);
}

double PcmStream::seconds() const {
    return static_cast<double>(frames_) / rate_;
}

double PcmStream::position() const {
    return static_cast<double>(at_.load()) / rate_;
}

void PcmStream::start(double from, bool loop, bool fadeIn) {
    gain_ = fadeIn ? 0 : kFadeFrames;
    target_ = kFadeFrames;
    auto at = static_cast<std::uint64_t>(std::llround(std::max(0.0, from * rate_)));
    at_ = loop ? at % frames_ : std::min(at, frames_);
    loop_ = loop;
    playing_ = at_ < frames_;
    pieceFrames_ = 0;  // read afresh from there
}

void PcmStream::stop() {
    playing_ = false;
}

bool PcmStream::readPiece(std::uint64_t at) {
    const std::uint64_t want = std::min<std::uint64_t>(kPieceFrames, frames_ - at) * kFrameBytes;
    std::uint64_t got = 0;
    while (got < want) {
        const ssize_t n = ::pread(fd_, piece_.data() + got, static_cast<size_t>(want - got),
                                  static_cast<off_t>(offset_ + at * kFrameBytes + got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // the file ends here, or cannot be read
        got += static_cast<std::uint64_t>(n);
    }
    pieceAt_ = at;
    pieceFrames_ = got / kFrameBytes;
    return pieceFrames_ > 0;
}

void PcmStream::mix(void* stream, std::uint8_t* out, int bytes) {
    static_cast<PcmStream*>(stream)->fill(out, bytes);
}

void PcmStream::applyFade(std::int16_t* out, size_t frames) {
    const int target = target_;
    size_t i = 0;
    for (; i < frames && gain_ != target; ++i) {
        gain_ += gain_ < target ? 1 : -1;
        out[2 * i] = static_cast<std::int16_t>(out[2 * i] * gain_ / kFadeFrames);
        out[2 * i + 1] = static_cast<std::int16_t>(out[2 * i + 1] * gain_ / kFadeFrames);
    }
    if (gain_ == 0 && i < frames) std::memset(out + 2 * i, 0, (frames - i) * kFrameBytes);
}

void PcmStream::fill(std::uint8_t* out, int bytes) {
    if (!playing_ || bytes < kFrameBytes) return;
    const size_t want = static_cast<size_t>(bytes) / kFrameBytes;
    const int volume = volume_;
    std::uint64_t at = at_;
    size_t done = 0;
    bool ended = false;
    while (done < want) {
        if ((at < pieceAt_ || at >= pieceAt_ + pieceFrames_) && !readPiece(at)) {
            ended = true;  // the file is shorter than it said
            break;
        }
        const size_t n =
            static_cast<size_t>(std::min<std::uint64_t>(want - done, pieceAt_ + pieceFrames_ - at));
        copyAtVolume(reinterpret_cast<std::int16_t*>(out + done * kFrameBytes),
                     piece_.data() + (at - pieceAt_) * kFrameBytes, n * 2, volume);
        done += n;
        at += n;
        if (at >= frames_) {
            if (!loop_) {
                ended = true;
                break;
            }
            at = 0;  // the end runs straight into the start
        }
    }
    // Whatever a short file left in the rest of the buffer is silenced again.
    std::memset(out + done * kFrameBytes, 0, static_cast<size_t>(bytes) - done * kFrameBytes);
    applyFade(reinterpret_cast<std::int16_t*>(out), done);
    at_ = at;
    if (ended) {
        playing_ = false;
        if (ended_) ended_();
    }
}

}  // namespace qe
