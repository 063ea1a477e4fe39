#pragma once
// Fonts by face and point size. Faces: "sans", "sans-bold", "emoji". A font
// stays open while something holds it (a text drawn in it); the sizes nothing
// holds any more are closed when a screen has gone, and opened again when
// asked for.

#include <future>
#include <map>
#include <memory>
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
    std::shared_ptr<TTF_Font> get(const std::string& face, int pointSize);
    // Closes the fonts that only the cache holds.
    void closeUnused();
    bool isOpen(const std::string& face, int pointSize) const {
        return fonts_.count({face, pointSize}) != 0;
    }
    // Finds the files of every face on a thread of its own, starting now:
    // fontconfig starts up there, not in the frame of the first text. The
    // first get() waits for it.
    void findFilesAhead();
    // The font file of a face, found through fontconfig; empty when none.
    static std::string fileFor(const std::string& face);
    static bool knownFace(const std::string& face);

private:
    // The fontconfig pattern of a face; null when unknown.
    static const char* patternFor(const std::string& face);

    std::map<std::pair<std::string, int>, std::shared_ptr<TTF_Font>> fonts_;
    std::map<std::string, std::string> files_;  // by face, once found
    std::set<std::string> failed_;
    std::future<void> ahead_;
};

}  // namespace qe
