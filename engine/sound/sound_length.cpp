#include "engine/sound/sound_length.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/sound/wav_layout.h"

namespace qe {

namespace {

uint64_t readLe(const unsigned char* p, int bytes) {
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// The sample rate sits in the identification header; the last page's granule
// position is the number of samples in the stream.
std::optional<double> oggVorbisSeconds(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
    if (d.size() < 58 || std::memcmp(d.data(), "OggS", 4) != 0) return std::nullopt;
    static const unsigned char kIdent[] = {1, 'v', 'o', 'r', 'b', 'i', 's'};
    size_t at = 0;
    for (size_t i = 0; i + sizeof kIdent + 9 < d.size() && i < 512; ++i)
        if (std::memcmp(&d[i], kIdent, sizeof kIdent) == 0) {
            at = i;
            break;
        }
    if (at == 0) return std::nullopt;
    uint64_t rate = readLe(&d[at + 12], 4);
    if (rate == 0) return std::nullopt;
    for (size_t i = d.size() - 27; i-- > 0;)
        if (std::memcmp(&d[i], "OggS", 4) == 0) {
            uint64_t granule = readLe(&d[i + 6], 8);
            if (granule == UINT64_MAX) continue;  // a page where no packet ends
            return static_cast<double>(granule) / static_cast<double>(rate);
        }
    return std::nullopt;
}

}  // namespace

std::optional<double> soundFileSeconds(const std::string& path) {
    // Plain PCM from its headers: a long WAV is not read whole for its length.
    if (std::optional<WavLayout> w = readWavLayout(path);
        w && w->formatTag == 1 && w->frameBytes() > 0)
        return w->seconds();
    // Other WAV encodings through SDL, which decodes them.
    SDL_AudioSpec wav;
    Uint8* buf = nullptr;
    Uint32 bytes = 0;
    if (SDL_LoadWAV(path.c_str(), &wav, &buf, &bytes)) {
        int frame = SDL_AUDIO_BITSIZE(wav.format) / 8 * wav.channels;
        SDL_FreeWAV(buf);
        if (frame <= 0 || wav.freq <= 0) return std::nullopt;
        return static_cast<double>(bytes) / frame / wav.freq;
    }
    return oggVorbisSeconds(path);
}

}  // namespace qe
