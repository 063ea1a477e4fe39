/*
 * Walks a RIFF file from chunk header to chunk header, takes the format from "fmt " and stops at
 * the first "data" chunk, whose place and size complete the layout. Other chunks are skipped by
 * their size. A data chunk met before the format, or a file that runs out first, gives nothing.
 */
#include "engine/sound/wav_layout.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace qe {

namespace {

// Builds the number from its last byte down, so 44 AC 00 00 gives 0xAC44, or 44100, whatever the
// host's byte order.
std::uint32_t le(const unsigned char* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

}  // namespace

std::optional<WavLayout> readWavLayout(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0)
        return std::nullopt;
    in.seekg(0, std::ios::end);
    const auto fileBytes = static_cast<std::uint64_t>(in.tellg());
    std::uint64_t at = sizeof riff;
    WavLayout w;
    bool haveFormat = false;
    // Chunks follow one another, each padded to an even length.
    while (at + 8 <= fileBytes) {
        unsigned char head[8];
        in.seekg(static_cast<std::streamoff>(at));
        if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
        const std::uint64_t size = le(head + 4, 4);
        const std::uint64_t body = at + 8;
        if (std::memcmp(head, "fmt ", 4) == 0) {
            unsigned char f[16];
            if (size < sizeof f || !in.read(reinterpret_cast<char*>(f), sizeof f))
                return std::nullopt;
            w.formatTag = static_cast<int>(le(f, 2));
            w.channels = static_cast<int>(le(f + 2, 2));
            w.rate = static_cast<int>(le(f + 4, 4));
            w.bits = static_cast<int>(le(f + 14, 2));
            haveFormat = true;
        } else if (std::memcmp(head, "data", 4) == 0) {
            if (!haveFormat || w.channels <= 0 || w.rate <= 0) return std::nullopt;
            w.dataOffset = body;
            // A data chunk cut short (or sized "to the end") ends with the file.
            w.dataBytes = std::min(size, fileBytes - body);
            return w;
        }
        // A 5-byte chunk with its body at 20 puts the next header at 26, after one pad byte. The
        // sum is 64-bit, so a size near 4 GiB cannot wrap round to an earlier chunk.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

}  // namespace qe
