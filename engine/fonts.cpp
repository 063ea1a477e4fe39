/*
 * Opens each face and size once through SDL_ttf and keeps the handle until the cache dies; callers
 * borrow it and must not close it. Faces map to fixed file paths, and SDL_ttf is started on first
 * use.
 */
#include "engine/fonts.h"

#include <SDL_ttf.h>

#include <cstdio>

namespace qe {

FontCache::~FontCache() {
    // After TTF_Quit() the handles can no longer be closed, so they are left alone.
    if (!TTF_WasInit()) return;
    for (auto& [k, f] : fonts_) TTF_CloseFont(f);
}

bool FontCache::knownFace(const std::string& face) {
    return !fileFor(face).empty();
}

std::string FontCache::fileFor(const std::string& face) {
    if (face == "sans") return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (face == "sans-bold") return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    if (face == "serif-bold") return "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf";
    if (face == "emoji") return "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    return {};
}

TTF_Font* FontCache::get(const std::string& face, int pointSize) {
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    auto key = std::make_pair(face, pointSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    std::string file = fileFor(face);
    TTF_Font* f = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pointSize);
    if (!f) {
        // Keyed by face alone, so a face that fails at several sizes is reported once; the opening
        // itself is tried again on each call.
        if (failed_.insert(face).second)
            std::fprintf(stderr, "quorrin: cannot open font '%s' (%s): %s\n", face.c_str(),
                         file.c_str(), TTF_GetError());
        return nullptr;
    }
    fonts_[key] = f;
    return f;
}

}  // namespace qe
