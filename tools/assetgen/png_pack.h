#pragma once
// PNG files written for the game to decode quickly. Each row is stored as its
// difference from the pixel to its left (PNG's "Sub" filter) and compressed
// hard. Against libpng's default of choosing a filter row by row, the game's
// pictures come out smaller or about as large, and decode in about half the
// time (the felt under every screen: 11 ms to 6 ms), which is time the first
// frame waits for.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace assetgen {

// Writes the picture that the PNG file `png` holds to `path`, pixel for pixel
// and in its colour type and depth, stored as above. Throws on an unreadable
// file or a failed write.
void writeQuickPng(const std::vector<std::uint8_t>& png, const std::filesystem::path& path);

}  // namespace assetgen
