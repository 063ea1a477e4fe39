/*
 * Finds the folder for the player's data and opens web addresses in an external program. openUrl()
 * accepts only what isWebAddress() passes, then forks twice and executes the program held by
 * urlOpener(), which setUrlOpener() replaces. The address is passed as a single argument, with no
 * shell to interpret it.
 */
#include "engine/platform.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace qe {

std::filesystem::path userDataDir() {
    // SDL honours XDG_DATA_HOME and falls back to ~/.local/share.
    char* p = SDL_GetPrefPath("", "quorrin");
    if (!p) {
        static bool said = false;
        if (!said)
            std::fprintf(stderr, "quorrin: no per-user data folder (%s); nothing will be saved\n",
                         SDL_GetError());
        said = true;
        return {};
    }
    std::filesystem::path out(p);
    SDL_free(p);
    return out;
}

std::string& urlOpener() {
    static std::string program = "xdg-open";
    return program;
}

void setUrlOpener(std::string program) {
    urlOpener() = std::move(program);
}

bool isWebAddress(const std::string& url) {
    bool scheme = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    if (!scheme) return false;
    // The cast keeps UTF-8 bytes above 127 from turning negative where char is signed, which would
    // reject them as control characters.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == '\x7f') return false;
    return true;
}

bool openUrl(const std::string& url) {
    if (!isWebAddress(url)) return false;
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        // A grandchild of our own runs the opener, so nothing is left to reap.
        setsid();
        pid_t grand = fork();
        // The middle process exits at once, so the waitpid below is short and the opener is no
        // longer the game's child.
        if (grand != 0) _exit(grand < 0 ? 1 : 0);
        int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, 0), dup2(null, 1), dup2(null, 2);
            // With a standard descriptor closed beforehand, open may itself return 0, 1 or 2,
            // which must then stay open.
            if (null > 2) close(null);
        }
        // Nor the game's window connection, sound device or files.
        close_range(3, ~0U, 0);
        const char* opener = urlOpener().c_str();
        execlp(opener, opener, url.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // True means the second fork worked; a failed exec ends the grandchild with 127, which is not
    // seen here.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace qe
