#pragma once
// Fonts by face and point size. Faces: "sans", "sans-bold", "emoji".

#include <map>
#include <set>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace qe {

class FontCache {
public:
    FontCache() = default;
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // Null when the face is unknown or its file is missing (said once).
    TTF_Font* get(const std::string& face, int pointSize);
    // The font file of a face, found through fontconfig; empty when none.
    static std::string fileFor(const std::string& face);
    static bool knownFace(const std::string& face);

private:
    // The fontconfig pattern of a face; null when unknown.
    static const char* patternFor(const std::string& face);

    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::set<std::string> failed_;
};

}  // namespace qe
