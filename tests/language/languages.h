#pragma once
// The languages the game is translated into, and a way to play in one: the
// environment a desktop in that language gives (LANGUAGE over a UTF-8
// locale), taken up as the program takes it up at start.

#include <map>
#include <string>
#include <vector>

namespace qt {

// The codes in po/LINGUAS, "de", "pt_BR", ...
std::vector<std::string> translatedLanguages();

// While it lives the game speaks `language` ("" for the C locale's English);
// afterwards, English again, as every other test expects.
class SpokenLanguage {
public:
    explicit SpokenLanguage(const std::string& language);
    ~SpokenLanguage();
    SpokenLanguage(const SpokenLanguage&) = delete;
    SpokenLanguage& operator=(const SpokenLanguage&) = delete;
};

// One entry of a catalogue: the English, its plural, and the translations
// (one, or one for each plural form).
struct CatalogueEntry {
    std::string english;
    std::string englishPlural;
    std::vector<std::string> translations;
};
// The entries of a .po or .pot file, its header left out.
std::vector<CatalogueEntry> readCatalogue(const std::string& file);

}  // namespace qt
