// Test sound files: 16-bit PCM WAVs of given samples, or of silence of a given
// length and format.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace qt {

// The interleaved samples as a WAV; with `infoChunk`, a LIST chunk of odd
// length (and its pad byte) sits between the format and the samples, as some
// tools write it.
inline std::string writeWav(const std::filesystem::path& file, int rate, int channels,
                            const std::vector<std::int16_t>& samples, bool infoChunk = false) {
    std::vector<char> b;
    auto le = [&b](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto tag = [&b](const char* t) { b.insert(b.end(), t, t + 4); };
    const auto data = static_cast<uint32_t>(samples.size() * 2);
    tag("RIFF");
    le(0, 4);  // filled in below
    tag("WAVE");
    tag("fmt ");
    le(16, 4);
    le(1, 2);  // PCM
    le(static_cast<uint32_t>(channels), 2);
    le(static_cast<uint32_t>(rate), 4);
    le(static_cast<uint32_t>(rate * channels * 2), 4);
    le(static_cast<uint32_t>(channels * 2), 2);
    le(16, 2);
    if (infoChunk) {
        const char info[] = "INFOISFT\x05\0\0\0tool\0";  // 17 bytes, then the pad byte
        tag("LIST");
        le(sizeof info - 1, 4);
        b.insert(b.end(), info, info + sizeof info);
    }
    tag("data");
    le(data, 4);
    for (std::int16_t s : samples) le(static_cast<uint16_t>(s), 2);
    const auto riff = static_cast<uint32_t>(b.size() - 8);
    for (int i = 0; i < 4; ++i) b[4 + static_cast<size_t>(i)] = static_cast<char>(riff >> (8 * i));
    std::ofstream(file, std::ios::binary).write(b.data(), static_cast<long>(b.size()));
    return file.string();
}

inline std::string writeSilentWav(const std::filesystem::path& file, int rate, int frames,
                                  int channels = 1) {
    return writeWav(file, rate, channels,
                    std::vector<std::int16_t>(static_cast<size_t>(frames * channels), 0));
}

}  // namespace qt
