/*
 * Starts the game's catalogue, then gives the templates a translator that looks each text up when
 * it is called.
 */
#include "shell/language.h"

#include <string>

#include "engine/platform/language.h"
#include "engine/scene/template.h"

namespace quorrin {

void speakDesktopLanguage(const std::filesystem::path& assetRoot) {
    qe::startLanguage(kTextDomain, qe::findLocaleDir(assetRoot, kTextDomain));
    qe::setTextTranslator([](const std::string& text) { return qe::tr(text); });
}

}  // namespace quorrin
