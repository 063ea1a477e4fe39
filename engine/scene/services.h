#pragma once
// The platform services of one running game: pictures, fonts, sound, the
// renderer and the folders. The program and each test install their own.

#include <filesystem>
#include <memory>

#include "engine/draw/fonts.h"
#include "engine/draw/glyph_cache.h"
#include "engine/draw/image.h"

namespace qe {

class AudioBackend;
class Renderer;

struct Services {
    ImageCache images;
    FontCache fonts;
    GlyphCache glyphs;  // after the fonts: gone before them
    AudioBackend* audio = nullptr;
    Renderer* renderer = nullptr;
    std::filesystem::path assetRoot;
};

Services& services();
// Makes `s` the current services (null restores a default, empty set).
void installServices(Services* s);

// The folder of the running program's assets: "assets" beside the program (a
// build tree), else the data folder as installed relative to the program's
// folder ("../share/games/quorrin": an installed, unpacked or moved copy), else
// the data folder compiled in. The program's own path is the real one, so a
// link to it leads to the same place; the first that holds the screen
// templates is taken (else the first, for its messages).
std::filesystem::path defaultAssetRoot();
// The same, from a given program folder, data folder relative to it and
// compiled-in data folder.
std::filesystem::path findAssetRoot(const std::filesystem::path& programDir,
                                    const std::filesystem::path& dataFromProgram,
                                    const std::filesystem::path& installedDir);

}  // namespace qe
