/*
 * Hands out the services set by installServices(), which keeps only the pointer, so a set must
 * stay alive until another or null takes its place, and picks the asset folder by looking on disk.
 */
#include "engine/scene/services.h"

#include <SDL.h>

namespace qe {

namespace {
Services* current = nullptr;
}

Services& services() {
    static Services fallback;
    return current ? *current : fallback;
}

void installServices(Services* s) {
    current = s;
}

std::filesystem::path findAssetRoot(const std::filesystem::path& programDir,
                                    const std::filesystem::path& dataFromProgram,
                                    const std::filesystem::path& installedDir) {
    // With the program in /opt/q/bin and "../share/games/quorrin", the second becomes
    // /opt/q/share/games/quorrin; an empty relative path stays empty rather than turning into the
    // program's own folder.
    const std::filesystem::path candidates[] = {
        programDir / "assets",
        dataFromProgram.empty() ? std::filesystem::path()
                                : (programDir / dataFromProgram).lexically_normal(),
        installedDir,
    };
    for (const auto& dir : candidates) {
        // With an error code, a folder that can't be looked at counts as absent instead of
        // throwing.
        std::error_code ec;
        if (!dir.empty() && std::filesystem::is_directory(dir / "screens", ec)) return dir;
    }
    return candidates[0];
}

std::filesystem::path defaultAssetRoot() {
    // SDL reads the program's path from /proc/self/exe: links are resolved.
    std::filesystem::path base;
    if (char* p = SDL_GetBasePath()) {
        base = p;
        SDL_free(p);
    }
#ifdef QUORRIN_INSTALLED_DATA_DIR
    const std::filesystem::path fromProgram = QUORRIN_DATA_FROM_PROGRAM;
    const std::filesystem::path installed = QUORRIN_INSTALLED_DATA_DIR;
#else
    const std::filesystem::path fromProgram, installed;
#endif
    return findAssetRoot(base, fromProgram, installed);
}

}  // namespace qe
