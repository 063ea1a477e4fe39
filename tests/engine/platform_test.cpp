// Desktop services: the per-user data folder and opening web addresses.
#include "engine/platform/platform.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/own_environment.h"
#include "engine/platform/window_environment.h"
#include "tests/harness/headless.h"

namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the life of the object.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvVar() {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

TEST(DataFolder, HonoursXdgDataHome) {
    qt::Headless h;
    fs::path base = h.dataDir() / "xdg";
    EnvVar xdg("XDG_DATA_HOME", base.c_str());
    fs::path dir = qe::userDataDir();
    EXPECT_EQ(fs::weakly_canonical(dir), fs::weakly_canonical(base / "quorrin"));
    EXPECT_TRUE(fs::is_directory(dir)) << "made when missing";
}

TEST(DataFolder, FallsBackToHome) {
    qt::Headless h;
    fs::path home = h.dataDir() / "home";
    fs::create_directories(home);
    EnvVar xdg("XDG_DATA_HOME", nullptr);
    EnvVar hm("HOME", home.c_str());
    EXPECT_EQ(fs::weakly_canonical(qe::userDataDir()),
              fs::weakly_canonical(home / ".local/share/quorrin"));
}

TEST(DataFolder, AnEmptyOrRelativeXdgDataHomeIsIgnored) {
    qt::Headless h;
    fs::path home = h.dataDir() / "home";
    fs::create_directories(home);
    EnvVar hm("HOME", home.c_str());
    for (const char* bad : {"", "relative/data"}) {
        SCOPED_TRACE(bad);
        EnvVar xdg("XDG_DATA_HOME", bad);
        EXPECT_EQ(fs::weakly_canonical(qe::userDataDir()),
                  fs::weakly_canonical(home / ".local/share/quorrin"));
        EXPECT_STREQ(std::getenv("XDG_DATA_HOME"), bad) << "the environment is left as it was";
    }
}

TEST(DataFolder, NoneWithoutHomeOrXdg) {
    EnvVar xdg("XDG_DATA_HOME", nullptr);
    EnvVar hm("HOME", nullptr);
    EXPECT_TRUE(qe::userDataDir().empty());
    EXPECT_TRUE(qe::userDataDir().empty()) << "and asking again is just as harmless";
}

TEST(Urls, OnlyPlainWebAddressesAreOpened) {
    const struct {
        const char* url;
        bool ok;
    } cases[] = {
        {"https://example.org/people/ana", true},
        {"http://example.org", true},
        {"https://example.org/a?b=c&d=e#f", true},
        {"ftp://example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"HTTPS//example.org", false},
        {"example.org", false},
        {"", false},
        {"https://example.org/with space", false},
        {"https://example.org/\ttab", false},
        {"https://example.org/\nnewline", false},
        {"https://example.org/\x7f", false},
        {"-https://example.org", false},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(qe::isWebAddress(c.url), c.ok);
    }
}

// A stand-in for the browser: waits until the test says go, then writes down
// its arguments one per line, and says something on its own output.
struct Recorder {
    fs::path dir, script, record, go;
    explicit Recorder(const fs::path& d)
        : dir(d), script(d / "browser"), record(d / "record"), go(d / "go") {
        std::ofstream(script) << "#!/bin/sh\n"
                                 "n=0\n"
                                 "while [ ! -e '"
                              << go.string()
                              << "' ] && [ $n -lt 200 ]; do sleep 0.05; n=$((n+1)); done\n"
                                 "[ -e '"
                              << go.string() << "' ] || echo 'the game waited for me' >> '"
                              << record.string()
                              << ".tmp'\n"
                                 "echo \"args=$#\" >> '"
                              << record.string()
                              << ".tmp'\n"
                                 "for a in \"$@\"; do printf '%s\\n' \"$a\" >> '"
                              << record.string()
                              << ".tmp'; done\n"
                                 "echo 'browser chatter on stdout'\n"
                                 "echo 'browser chatter on stderr' >&2\n"
                                 "mv '"
                              << record.string() << ".tmp' '" << record.string() << "'\n";
        chmod(script.c_str(), 0755);
        qe::setUrlOpener(script.string());
    }
    ~Recorder() { qe::setUrlOpener("xdg-open"); }
    std::string waitForRecord() const {
        for (int i = 0; i < 400 && !fs::exists(record); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        std::ifstream in(record);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

TEST(Urls, RefusedAddressesStartNothing) {
    qt::Headless h;
    Recorder rec(h.dataDir());
    std::ofstream(rec.go) << "go";
    EXPECT_FALSE(qe::openUrl("file:///etc/passwd"));
    EXPECT_FALSE(qe::openUrl("https://example.org/a b"));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(fs::exists(rec.record));
}

TEST(Urls, TheAddressIsOneArgumentWithNoShellAndNoWaiting) {
    qt::Headless h;
    Recorder rec(h.dataDir());
    fs::path marker = h.dataDir() / "pwned";
    const std::string url = "https://example.org/?q=$(touch%20" + marker.string() +
                            ")&x=`touch%20" + marker.string() + "`;touch%20" + marker.string() +
                            "|'\"";
    ASSERT_TRUE(qe::isWebAddress(url));

    // Our output goes to a file for the length of the call, to see that the
    // browser's chatter does not land in it.
    fs::path captured = h.dataDir() / "captured";
    std::fflush(stdout);
    std::fflush(stderr);
    int savedOut = dup(1), savedErr = dup(2);
    FILE* cap = std::fopen(captured.c_str(), "w");
    dup2(fileno(cap), 1);
    dup2(fileno(cap), 2);
    bool opened = qe::openUrl(url);
    // Only now may the browser go on: had openUrl waited for it, it would have
    // given up and said so in its record.
    std::ofstream(rec.go) << "go";
    std::string record = rec.waitForRecord();
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(savedOut, 1);
    dup2(savedErr, 2);
    close(savedOut);
    close(savedErr);
    std::fclose(cap);

    EXPECT_TRUE(opened);
    EXPECT_EQ(record, "args=1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(marker)) << "nothing in the address was run";
    std::ifstream in(captured);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(ss.str().find("browser chatter"), std::string::npos) << ss.str();
}

// No browser on the path, or none at the path named: the address is not
// opened, the game goes on, and stderr hears of it once at most, however
// often a link is pressed.
TEST(Urls, AMissingBrowserIsRefusedAndToldOnce) {
    ::testing::internal::CaptureStderr();
    qe::setUrlOpener("no-such-browser-anywhere");
    for (int press = 0; press < 3; ++press) EXPECT_FALSE(qe::openUrl("https://example.org"));
    qe::setUrlOpener("/nonexistent/browser");
    EXPECT_FALSE(qe::openUrl("https://example.org"));
    const std::string said = ::testing::internal::GetCapturedStderr();
    qe::setUrlOpener("xdg-open");
    EXPECT_LE(std::count(said.begin(), said.end(), '\n'), 1) << said;
    if (!said.empty()) {
        EXPECT_NE(said.find("cannot open web addresses: no 'no-such-browser-anywhere' found"),
                  std::string::npos)
            << said;
    }
}

// An opener that is there but cannot be started (a folder, a file that is no
// program) is refused as well: its failure comes after the fork, and must not
// be taken for success.
TEST(Urls, AnOpenerThatCannotStartIsRefusedAndToldOnce) {
    qt::Headless h;
    fs::path folder = h.dataDir() / "a-folder";
    fs::path junk = h.dataDir() / "not-a-program";
    fs::create_directories(folder);
    std::ofstream(junk) << "\x7f\x01garbage";
    fs::permissions(junk, fs::perms::owner_all);
    ::testing::internal::CaptureStderr();
    for (const fs::path& opener : {folder, junk}) {
        qe::setUrlOpener(opener.string());
        EXPECT_FALSE(qe::openUrl("https://example.org")) << opener;
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    qe::setUrlOpener("xdg-open");
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("'" + folder.string() + "' could not be started"), std::string::npos)
        << said;
}

TEST(Urls, TheOpenerIsFoundOnThePath) {
    qt::Headless h;
    Recorder rec(h.dataDir());
    std::string path =
        h.dataDir().string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "");
    EnvVar p("PATH", path.c_str());
    qe::setUrlOpener("browser");
    std::ofstream(rec.go) << "go";
    EXPECT_TRUE(qe::openUrl("https://example.org/x"));
    EXPECT_EQ(rec.waitForRecord(), "args=1\nhttps://example.org/x\n");
}

// What the game adds to its environment for its own libraries stays with the
// game; the browser gets the rest of the environment as it was.
TEST(Urls, TheBrowserDoesNotGetTheGamesOwnSettings) {
    qt::Headless h;
    const std::vector<std::string> names = {"XCOMPOSEFILE"};
    // What the browser should see of each: the player's value, or nothing.
    std::string expected;
    for (const std::string& n : names) {
        const char* v = std::getenv(n.c_str());
        if (v && qe::addedForOwnUse(n + "=" + v)) v = nullptr;  // ours, from a test before
        expected += (v ? v : "none") + std::string(" ");
    }
    qe::prepareWindowLibraries();
    std::vector<std::string> ours;
    for (const std::string& n : names)
        if (const char* v = std::getenv(n.c_str()); v && qe::addedForOwnUse(n + "=" + v))
            ours.push_back(n + "=" + v);
    if (ours.empty()) GTEST_SKIP() << "the player has set all of them, and the game adds nothing";
    EnvVar passed("QUORRIN_PASSED_ON", "yes");
    const fs::path script = h.dataDir() / "browser-env";
    const fs::path record = h.dataDir() / "browser-env.txt";
    std::ofstream(script)
        << "#!/bin/sh\n"
           "printf '%s %s\\n' \"${XCOMPOSEFILE-none}\" \"${QUORRIN_PASSED_ON-none}\" > '"
        << record.string() << ".tmp'\nmv '" << record.string() << ".tmp' '" << record.string()
        << "'\n";
    chmod(script.c_str(), 0755);
    qe::setUrlOpener(script.string());
    EXPECT_TRUE(qe::openUrl("https://example.org/"));
    for (int i = 0; i < 400 && !fs::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    qe::setUrlOpener("xdg-open");
    std::ifstream in(record);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), expected + "yes\n");
    for (const std::string& entry : ours) {
        const std::string name = entry.substr(0, entry.find('='));
        EXPECT_EQ(name + "=" + std::getenv(name.c_str()), entry) << "the game keeps it";
    }
}

}  // namespace
