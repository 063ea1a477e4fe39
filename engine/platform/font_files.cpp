/*
 * Resolves fontconfig patterns to font file paths. fontFileFor() keeps each answer in a map for
 * the life of the process and calls lookUp() only for a pattern it has not seen.
 */
#include "engine/platform/font_files.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <memory>
#include <mutex>

namespace qe {

namespace {

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

std::string lookUp(const std::string& pattern) {
    PatternPtr want(FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str())));
    if (!want) return {};
    // FcFontMatch needs both substitutions done first: the configuration's rules, then defaults
    // for whatever the pattern leaves open.
    FcConfigSubstitute(nullptr, want.get(), FcMatchPattern);
    FcDefaultSubstitute(want.get());
    FcResult result = FcResultNoMatch;
    PatternPtr got(FcFontMatch(nullptr, want.get(), &result));
    if (!got) return {};
    // fontconfig always offers something; a face of another family is not
    // the one asked for (an emoji font's stand-in would draw empty boxes).
    FcChar8* family = nullptr;
    // Read after the substitutions, so the comparison is with the first family they left in the
    // pattern, which may come from a configured alias.
    FcChar8* askedFamily = nullptr;
    if (FcPatternGetString(want.get(), FC_FAMILY, 0, &askedFamily) == FcResultMatch &&
        (FcPatternGetString(got.get(), FC_FAMILY, 0, &family) != FcResultMatch ||
         FcStrCmpIgnoreCase(family, askedFamily) != 0))
        return {};
    FcChar8* file = nullptr;
    if (FcPatternGetString(got.get(), FC_FILE, 0, &file) != FcResultMatch) return {};
    // The string belongs to the matched pattern, so it is copied before that is destroyed.
    return reinterpret_cast<const char*>(file);
}

}  // namespace

std::string fontFileFor(const std::string& pattern) {
    static std::mutex mutex;
    static std::map<std::string, std::string> found;
    std::lock_guard<std::mutex> lock(mutex);
    auto it = found.find(pattern);
    // An empty result is stored too, so a missing font is not searched for again.
    if (it == found.end()) it = found.emplace(pattern, lookUp(pattern)).first;
    return it->second;
}

}  // namespace qe
