#pragma once
// The platform services of one running game: pictures, fonts, sound, the
// renderer and the folders. The program and each test install their own.

#include <filesystem>
#include <memory>

#include "engine/fonts.h"
#include "engine/image.h"

namespace qe {

class AudioBackend;
class Renderer;

struct Services {
    ImageCache images;
    FontCache fonts;
    AudioBackend* audio = nullptr;
    Renderer* renderer = nullptr;
    std::filesystem::path assetRoot;
};

Services& services();
// Makes `s` the current services (null restores a default, empty set).
void installServices(Services* s);

// The folder of the running program's assets: "assets" beside the program.
std::filesystem::path defaultAssetRoot();

}  // namespace qe
