#pragma once
// The game in the desktop's language: its catalogues, and every screen
// template's texts put through them as the screens are built.

#include <filesystem>

namespace quorrin {

// The name of the game's catalogues: quorrin.mo in <lang>/LC_MESSAGES.
inline constexpr const char* kTextDomain = "quorrin";

// Takes the language from the environment (LANGUAGE, LC_ALL, LC_MESSAGES,
// LANG), with the catalogues found beside the assets in `assetRoot`, else the
// system's. Called again, it follows a changed environment.
void speakDesktopLanguage(const std::filesystem::path& assetRoot);

}  // namespace quorrin
