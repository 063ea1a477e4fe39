// Quorrin's asset generator: draws every card, back, gallery picture and
// piece of the interface kit, and synthesises every sound and the music, into
// the folder given as the first argument. A contact sheet and a sound report
// go into the folder given as the second argument.
//
// To add pictures for a new screen, write a file with an add...Jobs(JobList&)
// function (see ui_kit.cpp for the pattern) and call it below.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "assetgen/app_icon.h"
#include "assetgen/card_backs.h"
#include "assetgen/cards_classic.h"
#include "assetgen/cards_themed.h"
#include "assetgen/contact_sheet.h"
#include "assetgen/gallery.h"
#include "assetgen/gallery_screens_art.h"
#include "assetgen/jobs.h"
#include "assetgen/music.h"
#include "assetgen/settings_art.h"
#include "assetgen/shell_art.h"
#include "assetgen/sounds.h"
#include "assetgen/ui_kit.h"

namespace fs = std::filesystem;

namespace {

void writeSoundReport(const std::vector<assetgen::SoundStats>& sounds, const fs::path& out) {
    std::ofstream f(out);
    f << "sound                        rate    ch  seconds  peak    peak dBFS\n";
    for (const auto& s : sounds) {
        char line[160];
        std::snprintf(line, sizeof line, "%-28s %-7d %-3d %7.3f  %.4f  %6.2f\n", s.path.c_str(),
                      s.sampleRate, s.channels, s.seconds, s.peak,
                      20 * std::log10(std::max(s.peak, 1e-9)));
        f << line;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <asset-dir> <screens-dir>\n", argv[0]);
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    assetgen::JobList jobs({fs::path(argv[1]), fs::path(argv[2])});
    for (const char* sub : {"cards1", "cards2", "cards3", "cards4", "cardsBack", "gallery",
                            "sounds", "music", "ui", "icons"}) {
        fs::create_directories(jobs.dirs().assets / sub);
    }
    fs::create_directories(jobs.dirs().screens);
    if (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) == 0) {
        std::fprintf(stderr, "assetgen: SDL_image: %s\n", IMG_GetError());
        return 1;
    }

    // In the order of the contact sheet; the long jobs mark themselves heavy
    // and start first.
    assetgen::addClassicCardJobs(jobs);
    assetgen::addThemedCardJobs(jobs);
    assetgen::addCardBackJobs(jobs);
    assetgen::addUiKitJobs(jobs);
    assetgen::addShellArtJobs(jobs);
    assetgen::addSettingsArtJobs(jobs);
    assetgen::addAppIconJobs(jobs);
    assetgen::addGalleryJobs(jobs);
    assetgen::addGalleryScreenJobs(jobs);
    assetgen::addSoundJobs(jobs);
    assetgen::addMusicJobs(jobs);

    unsigned threads = std::max(2u, std::thread::hardware_concurrency());
    bool ok = jobs.run(threads);
    if (ok) {
        try {
            assetgen::writeContactSheet(jobs.dirs().assets, jobs.sheet(),
                                        jobs.dirs().screens / "contact-sheet.png");
        } catch (const std::exception& e) {
            std::fprintf(stderr, "assetgen: contact sheet failed: %s\n", e.what());
            ok = false;
        }
        writeSoundReport(jobs.sounds(), jobs.dirs().screens / "sounds.txt");
    }
    IMG_Quit();
    const double secs =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("assetgen: %s in %.1f s on %u threads\n", ok ? "all assets written" : "FAILED",
                secs, threads);
    return ok ? 0 : 1;
}
