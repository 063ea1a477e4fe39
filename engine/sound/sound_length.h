#pragma once
// How long a sound file lasts, read from the file itself, without a sound
// device: Ogg Vorbis from its first and last pages, WAV through SDL.

#include <optional>
#include <string>

namespace qe {

// Seconds, or nothing when the file cannot be read as WAV or Ogg Vorbis.
std::optional<double> soundFileSeconds(const std::string& path);

}  // namespace qe
