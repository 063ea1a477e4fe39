#pragma once
// Where a WAV file keeps its samples and how they are stored, read from its
// chunk headers alone: the samples themselves are not read.

#include <cstdint>
#include <optional>
#include <string>

namespace qe {

struct WavLayout {
    int formatTag = 0;  // 1: integer PCM
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::uint64_t dataOffset = 0;  // of the first sample, from the file's start
    std::uint64_t dataBytes = 0;

    int frameBytes() const { return channels * bits / 8; }
    std::uint64_t frames() const { return frameBytes() > 0 ? dataBytes / frameBytes() : 0; }
    double seconds() const { return rate > 0 ? static_cast<double>(frames()) / rate : 0; }
};

// Nothing when the file is not a RIFF WAVE with a format and a data chunk.
std::optional<WavLayout> readWavLayout(const std::string& path);

}  // namespace qe
