#include "engine/sound/sound_length.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace qe {

namespace {

uint64_t readLe(const unsigned char* p, int bytes) {
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// Ogg pages are at most 65,307 bytes: the last one starts in the file's
// last 64 KiB.
constexpr std::streamoff kLastPageWithin = 65536 + 27 + 255;

std::vector<unsigned char> readAt(std::ifstream& in, std::streamoff at, std::streamoff bytes) {
    std::vector<unsigned char> d(static_cast<size_t>(std::max<std::streamoff>(bytes, 0)));
    in.seekg(at);
    in.read(reinterpret_cast<char*>(d.data()), bytes);
    d.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    in.clear();
    return d;
}

// The sample rate sits in the identification header; the last page's granule
// position is the number of samples in the stream.
std::optional<double> oggVorbisSeconds(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    const std::vector<unsigned char> head = readAt(in, 0, 512);
    if (head.size() < 58 || std::memcmp(head.data(), "OggS", 4) != 0) return std::nullopt;
    static const unsigned char kIdent[] = {1, 'v', 'o', 'r', 'b', 'i', 's'};
    size_t at = 0;
    for (size_t i = 0; i + sizeof kIdent + 9 < head.size(); ++i)
        if (std::memcmp(&head[i], kIdent, sizeof kIdent) == 0) {
            at = i;
            break;
        }
    if (at == 0) return std::nullopt;
    const uint64_t rate = readLe(&head[at + 12], 4);
    if (rate == 0) return std::nullopt;
    const std::streamoff from = std::max<std::streamoff>(0, size - kLastPageWithin);
    const std::vector<unsigned char> tail = readAt(in, from, size - from);
    if (tail.size() < 27) return std::nullopt;
    for (size_t i = tail.size() - 27; i-- > 0;)
        if (std::memcmp(&tail[i], "OggS", 4) == 0) {
            uint64_t granule = readLe(&tail[i + 6], 8);
            if (granule == UINT64_MAX) continue;  // a page where no packet ends
            return static_cast<double>(granule) / static_cast<double>(rate);
        }
    return std::nullopt;
}

}  // namespace

std::optional<double> soundFileSeconds(const std::string& path) {
    if (std::optional<double> ogg = oggVorbisSeconds(path)) return ogg;
    // Effects are short WAVs: decoded by SDL for their length.
    SDL_AudioSpec wav;
    Uint8* buf = nullptr;
    Uint32 bytes = 0;
    if (SDL_LoadWAV(path.c_str(), &wav, &buf, &bytes)) {
        int frame = SDL_AUDIO_BITSIZE(wav.format) / 8 * wav.channels;
        SDL_FreeWAV(buf);
        if (frame <= 0 || wav.freq <= 0) return std::nullopt;
        return static_cast<double>(bytes) / frame / wav.freq;
    }
    return std::nullopt;
}

}  // namespace qe
