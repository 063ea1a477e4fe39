/*
 * Hands out shared SDL_ttf fonts by face and point size. A request passes from the face to a
 * fontconfig pattern, then to a file path, then to an open font, and both the path and the font
 * are remembered. findFilesAhead() may run the slow first lookup on another thread, and the first
 * get() waits for it before touching SDL_ttf. A font lives as long as the cache or a caller holds
 * it.
 */
#include "engine/draw/fonts.h"

#include <SDL_ttf.h>

#include <cstdio>
#include <system_error>

#include "engine/platform/font_files.h"
#include "engine/platform/language.h"

namespace qe {

FontCache::~FontCache() {
    if (ahead_.valid()) ahead_.wait();
}

void FontCache::closeUnused() {
    // A count of one is the map's own reference. erase() returns the next entry, which keeps the
    // loop valid.
    for (auto it = fonts_.begin(); it != fonts_.end();)
        it = it->second.use_count() == 1 ? fonts_.erase(it) : std::next(it);
}

const char* FontCache::patternFor(const std::string& face) {
    if (face == "sans") return "DejaVu Sans:style=Book";
    if (face == "sans-bold") return "DejaVu Sans:style=Bold";
    if (face == "serif-bold") return "DejaVu Serif:style=Bold";
    if (face == "emoji") return "Noto Color Emoji";
    return nullptr;
}

bool FontCache::knownFace(const std::string& face) {
    return patternFor(face) != nullptr;
}

std::string FontCache::fileFor(const std::string& face) {
    const char* pattern = patternFor(face);
    return pattern ? fontFileFor(pattern) : std::string();
}

void FontCache::findFilesAhead() {
    if (ahead_.valid()) return;
    try {
        ahead_ = std::async(std::launch::async, [] {
            // The paths are dropped and files_ is left alone, so no lock is needed; get() asks
            // again on its own thread.
            for (const char* face : {"sans", "sans-bold", "serif-bold", "emoji"}) fileFor(face);
        });
    } catch (const std::system_error&) {
        // No thread to spare: each face is looked up when first drawn.
    }
}

std::shared_ptr<TTF_Font> FontCache::get(const std::string& face, int pointSize) {
    // get() empties the future, so later calls skip the wait.
    if (ahead_.valid()) ahead_.get();
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    auto key = std::make_pair(face, pointSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    auto known = files_.find(face);
    // An empty path is stored too: a face without a file is searched for once.
    if (known == files_.end()) known = files_.emplace(face, fileFor(face)).first;
    const std::string& file = known->second;
    TTF_Font* f = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pointSize);
    if (!f) {
        // One message per face, whatever the sizes asked for.
        if (!failed_.insert(face).second) return nullptr;
        if (file.empty())
            std::fprintf(
                stderr, "quorrin: %s\n",
                // TRANSLATORS: {1} is a font's face name, {2} what was asked of fontconfig.
                qe::fill(qe::tr("no font for '{1}' (fontconfig knows no {2})"),
                         {face, patternFor(face) ? patternFor(face) : "such face"})
                    .c_str());
        else
            std::fprintf(
                stderr, "quorrin: %s\n",
                // TRANSLATORS: {1} is a font's face name, {2} its file, {3} says why.
                qe::fill(qe::tr("cannot open font '{1}' ({2}): {3}"), {face, file, TTF_GetError()})
                    .c_str());
        return nullptr;
    }
    // Closed by whoever lets go of it last, while SDL_ttf is still up.
    std::shared_ptr<TTF_Font> font(f, [](TTF_Font* open) {
        // After TTF_Quit the font must not be closed.
        if (TTF_WasInit()) TTF_CloseFont(open);
    });
    fonts_[key] = font;
    return font;
}

}  // namespace qe
