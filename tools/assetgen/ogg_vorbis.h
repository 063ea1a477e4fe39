// The Ogg Vorbis writer for the music: libvorbisenc at a quality the game
// streams through SDL_mixer. The same sound always makes the same bytes: the
// stream's serial number is fixed and nothing of the time or the machine goes
// into the file.
#pragma once

#include <filesystem>

#include "assetgen/audio.h"

namespace assetgen {

// Writes `s` as stereo Ogg Vorbis (a mono sound goes to both channels) at
// libvorbis's variable bit rate `quality` (-0.1 to 1; 0.5 is about 160 kbit/s).
void writeOggVorbis(const std::filesystem::path& path, const Sound& s, float quality);

}  // namespace assetgen
