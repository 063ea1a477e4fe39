#include "engine/platform/language.h"

#include <langinfo.h>
#include <libintl.h>
#include <locale.h>

#include <cstdlib>
#include <string>
#include <system_error>

namespace qe {

namespace {

// The desktop's way of writing numbers, kept apart from the C library's own
// (which stays "C", so that every number read from a file means the same).
locale_t numbers = nullptr;

const char* firstSet(std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (const char* v = std::getenv(name); v && *v) return v;
    return nullptr;
}

}  // namespace

void startLanguage(const std::string& domain, const std::filesystem::path& localeDir) {
    if (!setlocale(LC_ALL, "")) {
        // The desktop names a locale this system has not generated: the texts
        // can still be its language's, through LANGUAGE, over C's UTF-8.
        const char* wanted = firstSet({"LC_ALL", "LC_MESSAGES", "LANG"});
        setlocale(LC_ALL, "C.UTF-8");
        if (wanted && !firstSet({"LANGUAGE"})) {
            std::string lang(wanted);
            lang = lang.substr(0, lang.find_first_of(".@"));
            if (lang != "C" && lang != "POSIX") setenv("LANGUAGE", lang.c_str(), 1);
        }
    }
    setlocale(LC_NUMERIC, "C");
    if (numbers) freelocale(numbers);
    numbers = newlocale(LC_NUMERIC_MASK, "", nullptr);
    if (!localeDir.empty()) bindtextdomain(domain.c_str(), localeDir.c_str());
    bind_textdomain_codeset(domain.c_str(), "UTF-8");
    textdomain(domain.c_str());
}

std::filesystem::path findLocaleDir(const std::filesystem::path& assetRoot,
                                    const std::string& domain) {
    const std::filesystem::path candidates[] = {
        (assetRoot / ".." / "locale").lexically_normal(),
        (assetRoot / ".." / ".." / "locale").lexically_normal(),
    };
    for (const auto& dir : candidates) {
        std::error_code ec;
        for (auto it = std::filesystem::directory_iterator(dir, ec);
             !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
            if (std::filesystem::is_regular_file(it->path() / "LC_MESSAGES" / (domain + ".mo"), ec))
                return dir;
    }
    return {};
}

const char* tr(const char* english) {
    // gettext("") is the catalogue's header, not an empty text.
    return english && *english ? gettext(english) : english;
}

std::string tr(const std::string& english) {
    return tr(english.c_str());
}

const char* trn(const char* one, const char* many, std::int64_t n) {
    // The plural rules are a language's for the number's size.
    const auto size = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    return ngettext(one, many, static_cast<unsigned long>(size));
}

std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
            pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const std::size_t k = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (k < values.size()) {
                out += *(values.begin() + k);
                i += 2;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

std::string localNumber(std::int64_t n) {
    const std::uint64_t magnitude =
        n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    const std::string digits = std::to_string(magnitude);
    const char* sep = numbers ? nl_langinfo_l(THOUSANDS_SEP, numbers) : "";
    const char* grouping = numbers ? nl_langinfo_l(GROUPING, numbers) : "";
    std::string out;
    if (sep && *sep && grouping && *grouping > 0) {
        // Groups from the right: each entry of `grouping` is the next group's
        // size, the last repeats; CHAR_MAX stops grouping.
        std::size_t end = digits.size();
        std::string grouped;
        const char* g = grouping;
        int size = *g;
        while (end > 0) {
            if (size <= 0 || size == 127 || end <= static_cast<std::size_t>(size)) {
                grouped.insert(0, digits.substr(0, end));
                break;
            }
            grouped.insert(0, std::string(sep) + digits.substr(end - static_cast<std::size_t>(size),
                                                               static_cast<std::size_t>(size)));
            end -= static_cast<std::size_t>(size);
            if (g[1]) size = *++g;
        }
        out = grouped;
    } else {
        out = digits;
    }
    return n < 0 ? "\u2212" + out : out;
}

}  // namespace qe
