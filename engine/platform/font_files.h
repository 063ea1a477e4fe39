#pragma once
// Font files found the way the desktop finds them: through fontconfig, by
// family and style, never by a fixed path.

#include <string>

namespace qe {

// The file of the installed font that best matches a fontconfig pattern
// ("DejaVu Sans:bold"), or empty when fontconfig has none of that family.
// Looked up once per pattern; safe to call from several threads.
std::string fontFileFor(const std::string& pattern);

}  // namespace qe
