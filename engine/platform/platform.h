#pragma once
// Services of the desktop around the game: the per-user data folder and the
// web browser.

#include <filesystem>
#include <string>

namespace qe {

// The per-user data folder ($XDG_DATA_HOME/quorrin/, or ~/.local/share/quorrin/),
// created if needed. Empty when there is none (no HOME and no XDG_DATA_HOME).
std::filesystem::path userDataDir();

// Opens an http(s) address in the user's browser without a shell, without
// waiting for it and without sharing the game's output. False if refused.
bool openUrl(const std::string& url);
bool isWebAddress(const std::string& url);
// The program that opens addresses (xdg-open); tests put a recorder in its place.
void setUrlOpener(std::string program);
std::string& urlOpener();

}  // namespace qe
