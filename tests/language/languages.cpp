/*
 * Splits the built-in language list into codes, switches the process from one language to another
 * through its environment variables, and reads .po catalogues into entries. The variables must be
 * set before speakDesktopLanguage is called, since that call is what takes the language up. The
 * catalogue reader goes line by line: a keyword line picks the string to fill, and the quoted
 * lines after it add to that same string.
 */
#include "tests/language/languages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/scene/template.h"
#include "shell/language.h"

namespace qt {

std::vector<std::string> translatedLanguages() {
    std::vector<std::string> out;
    std::stringstream list(QUORRIN_LANGUAGE_LIST);
    for (std::string code; std::getline(list, code, ',');)
        if (!code.empty()) out.push_back(code);
    return out;
}

SpokenLanguage::SpokenLanguage(const std::string& language) {
    if (language.empty()) {
        unsetenv("LANGUAGE");
        setenv("LC_ALL", "C", 1);
    } else {
        setenv("LANGUAGE", language.c_str(), 1);
        setenv("LC_ALL", "C.UTF-8", 1);
    }
    quorrin::speakDesktopLanguage(QUORRIN_ASSET_DIR);
}

SpokenLanguage::~SpokenLanguage() {
    unsetenv("LANGUAGE");
    setenv("LC_ALL", "C", 1);
    quorrin::speakDesktopLanguage(QUORRIN_ASSET_DIR);
    qe::setTextTranslator({});
}

namespace {

// A quoted piece of a .po line, its escapes undone.
std::string unquoted(const std::string& line) {
    const std::size_t open = line.find('"'), close = line.rfind('"');
    std::string out;
    if (open == std::string::npos || close <= open) return out;
    for (std::size_t i = open + 1; i < close; ++i) {
        if (line[i] != '\\' || i + 1 >= close) {
            out += line[i];
            continue;
        }
        // Steps over the backslash, so an escaped quote or backslash comes out as itself.
        const char c = line[++i];
        out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
    }
    return out;
}

}  // namespace

std::vector<CatalogueEntry> readCatalogue(const std::string& file) {
    std::ifstream in(file);
    EXPECT_TRUE(in) << file;
    std::vector<CatalogueEntry> out;
    // The string the last keyword opened; null after a blank line or comment, so stray quoted
    // lines are dropped.
    std::string* into = nullptr;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("msgid_plural ", 0) == 0) {
            into = &out.back().englishPlural;
        } else if (line.rfind("msgid ", 0) == 0) {
            out.emplace_back();
            into = &out.back().english;
        } else if (line.rfind("msgstr", 0) == 0) {
            // The prefix has no space after it, so msgstr[0] and msgstr[1] each add a translation
            // too.
            out.back().translations.emplace_back();
            into = &out.back().translations.back();
        } else if (line.rfind('"', 0) != 0) {
            into = nullptr;
            continue;
        }
        if (into) *into += unquoted(line);
    }
    // The header has an empty msgid. This waits until the end because a long msgid also starts
    // with an empty piece.
    std::erase_if(out, [](const CatalogueEntry& e) { return e.english.empty(); });
    return out;
}

}  // namespace qt
