// Every letter the catalogues use is in the fonts the game draws its texts
// in: SDL_ttf has no fallback, so a missing glyph would show as a box.
#include "engine/draw/fonts.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <set>

#include "tests/language/languages.h"

namespace {

// The code points of a UTF-8 text.
std::set<char32_t> codePoints(const std::string& s) {
    std::set<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = len == 1 ? b : b & (0xFF >> (len + 1));
        for (int k = 1; k < len && i + k < s.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.insert(c);
        i += len;
    }
    return out;
}

TEST(Fonts, HoldEveryLetterOfEveryCatalogue) {
    if (!TTF_WasInit()) {
        ASSERT_EQ(TTF_Init(), 0);
    }
    qe::FontCache fonts;
    // The faces the screens write in; the emoji face draws pictures only.
    for (const char* face : {"sans", "sans-bold", "serif-bold"}) {
        const auto font = fonts.get(face, 24);
        ASSERT_TRUE(font) << face;
        for (const std::string& language : qt::translatedLanguages()) {
            // The digit group separators of the locales' numbers are drawn too.
            std::set<char32_t> used = {U'\u00a0', U'\u202f'};
            for (const qt::CatalogueEntry& e :
                 qt::readCatalogue(std::string(QUORRIN_PO_DIR) + "/" + language + ".po"))
                for (const std::string& t : e.translations) used.merge(codePoints(t));
            EXPECT_GT(used.size(), 26u) << language << ": the catalogue has no words";
            for (char32_t c : used) {
                if (c == '\n' || c == '\t') continue;
                EXPECT_TRUE(TTF_GlyphIsProvided32(font.get(), static_cast<Uint32>(c)))
                    << language << ": U+" << std::hex << static_cast<unsigned>(c) << " is not in "
                    << face;
            }
        }
    }
}

}  // namespace
