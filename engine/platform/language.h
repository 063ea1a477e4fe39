#pragma once
// The player's language, the desktop's way: GNU gettext follows LANGUAGE,
// LC_ALL, LC_MESSAGES and LANG, and a text without a translation stays the
// English it is written in. Numbers are read as C writes them whatever the
// language: only the texts a player reads are the locale's.

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace qe {

// Takes the language from the environment and reads the program's
// catalogues `domain`.mo from `localeDir`/<lang>/LC_MESSAGES (the
// system's own folder when empty). May be called again after the
// environment changed: the next text looked up is in the new language.
void startLanguage(const std::string& domain, const std::filesystem::path& localeDir);

// The folder of the catalogues beside the program's assets: "locale" next to
// the asset root (build/assets → build/locale), or two folders up from an
// installed data folder (share/games/quorrin → share/locale); empty when neither holds a
// catalogue of `domain`, and the system's folder is used.
std::filesystem::path findLocaleDir(const std::filesystem::path& assetRoot,
                                    const std::string& domain);

// The text in the player's language; `english` itself when the catalogue
// has none (and an empty text stays empty).
const char* tr(const char* english);
std::string tr(const std::string& english);
// The form for `n` of a text that counts something: `one` and `many` are the
// English singular and plural; a language may have more forms.
const char* trn(const char* one, const char* many, std::int64_t n);
// Marks a text for the catalogue where it is written, to be translated
// where it is shown (a table of names).
constexpr const char* N_(const char* english) {
    return english;
}

// `pattern` with {1}, {2}, ... replaced by the values in order: a translation
// may put them where its language wants them.
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values);

// A whole number with the digit groups the player's locale writes ("12,345",
// "12.345", "12 345"); plain digits where the locale has none.
std::string localNumber(std::int64_t n);

}  // namespace qe
