// Test sound files: a 16-bit PCM WAV of silence of a given length and format.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace qt {

inline std::string writeSilentWav(const std::filesystem::path& file, int rate, int frames,
                                  int channels = 1) {
    auto le = [](std::vector<char>& out, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    uint32_t data = static_cast<uint32_t>(frames * channels * 2);
    std::vector<char> b;
    for (char c : std::string("RIFF")) b.push_back(c);
    le(b, 36 + data, 4);
    for (char c : std::string("WAVEfmt ")) b.push_back(c);
    le(b, 16, 4);
    le(b, 1, 2);  // PCM
    le(b, static_cast<uint32_t>(channels), 2);
    le(b, static_cast<uint32_t>(rate), 4);
    le(b, static_cast<uint32_t>(rate * channels * 2), 4);
    le(b, static_cast<uint32_t>(channels * 2), 2);
    le(b, 16, 2);
    for (char c : std::string("data")) b.push_back(c);
    le(b, data, 4);
    b.resize(b.size() + data, 0);
    std::ofstream(file, std::ios::binary).write(b.data(), static_cast<long>(b.size()));
    return file.string();
}

}  // namespace qt
