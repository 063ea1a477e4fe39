#include "engine/platform/platform.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/platform/language.h"
#include "engine/platform/own_environment.h"

extern char** environ;

namespace qe {

std::filesystem::path userDataDir() {
    // SDL honours XDG_DATA_HOME and falls back to ~/.local/share. A value that
    // is empty or relative must be ignored, not taken as a folder under "/"
    // or under wherever the game was started.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string keep = xdg ? xdg : "";
    bool unusable = xdg && (keep.empty() || keep[0] != '/');
    if (unusable) unsetenv("XDG_DATA_HOME");
    char* p = SDL_GetPrefPath("", "quorrin");
    if (unusable) setenv("XDG_DATA_HOME", keep.c_str(), 1);
    if (!p) {
        static bool said = false;
        if (!said)
            std::fprintf(stderr, "quorrin: %s\n",
                         // TRANSLATORS: {1} says why.
                         qe::fill(qe::tr("no per-user data folder ({1}); nothing will be saved"),
                                  {SDL_GetError()})
                             .c_str());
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
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == '\x7f') return false;
    return true;
}

namespace {

// The opener's full path, looked up in PATH here, before forking, so that the
// child only has to exec.
std::string findProgram(const std::string& name) {
    if (name.find('/') != std::string::npos)
        return access(name.c_str(), X_OK) == 0 ? name : std::string{};
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        if (!dir.empty()) {
            std::string full = dir + "/" + name;
            if (access(full.c_str(), X_OK) == 0) return full;
        }
        start = end + 1;
    }
    return {};
}

// Said once a run, whichever way opening fails.
void tellCannotOpen(const std::string& why) {
    static bool said = false;
    if (!said) {
        std::fprintf(stderr, "quorrin: %s\n",
                     // TRANSLATORS: {1} says why.
                     qe::fill(qe::tr("cannot open web addresses: {1}"), {why}).c_str());
    }
    said = true;
}

}  // namespace

bool openUrl(const std::string& url) {
    if (!isWebAddress(url)) return false;
    std::string program = findProgram(urlOpener());
    if (program.empty()) {
        tellCannotOpen("no '" + urlOpener() + "' found");
        return false;
    }
    // The opener runs in a grandchild; whether its exec worked comes back
    // through a pipe that the exec closes: nothing read means it started.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return false;
    // Everything the child needs is made before the fork.
    std::string arg0 = program;
    std::string arg1 = url;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    // The browser gets the environment the game was started with: what the
    // game added for its own libraries is not for the browser's.
    std::vector<char*> env;
    for (char** e = environ; e && *e; ++e)
        if (!addedForOwnUse(*e)) env.push_back(*e);
    env.push_back(nullptr);
    pid_t child = fork();
    if (child < 0) {
        close(report[0]), close(report[1]);
        return false;
    }
    if (child == 0) {
        // A grandchild of our own runs the opener, so nothing is left to reap.
        setsid();
        pid_t grand = fork();
        if (grand != 0) _exit(grand < 0 ? 1 : 0);
        int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, 0), dup2(null, 1), dup2(null, 2);
            if (null > 2) close(null);
        }
        // Nor the game's window connection, sound device or files: only the
        // report pipe stays, as fd 3, and it closes on exec.
        int out = report[1] == 3 ? 3 : dup3(report[1], 3, O_CLOEXEC);
        close_range(out < 0 ? 3 : 4, ~0U, 0);
        execve(argv[0], argv, env.data());
        int err = errno;
        if (out >= 0 && write(out, &err, sizeof err) < 0) {
        }
        _exit(127);
    }
    close(report[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int err = 0;
    ssize_t got;
    while ((got = read(report[0], &err, sizeof err)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    if (got > 0) {
        tellCannotOpen("'" + program + "' could not be started (" + std::strerror(err) + ")");
        return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace qe
