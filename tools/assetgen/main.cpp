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
#include "assetgen/title_glow.h"
#include "assetgen/ui_kit.h"

namespace fs = std::filesystem;

namespace {

// Every sound as the game plays it: the file's format and length, its peak,
// and its loudness at its channel's level (K-weighted, LUFS), set against the
// music's. An effect is heard over the music when its loudest 100 ms stand
// well above the music's loudness.
void writeSoundReport(const std::vector<assetgen::SoundStats>& sounds, const fs::path& out) {
    std::ofstream f(out);
    const assetgen::SoundStats* music = nullptr;
    for (const auto& s : sounds)
        if (s.path.rfind("music/", 0) == 0) music = &s;
    f << "Levels are the game's channel levels; LUFS figures are measured at them.\n"
         "brief = the loudest 100 ms, momentary = the loudest 400 ms, integrated = the whole\n"
         "sound; 'over music' = brief minus the music's integrated loudness.\n\n";
    f << "sound                   rate   ch  seconds  peak dBFS  level dB  peak at level  "
         "integrated  momentary  brief   over music\n";
    for (const auto& s : sounds) {
        char line[256];
        const double peakDb = 20 * std::log10(std::max(s.peak, 1e-9));
        char over[32] = "";
        if (music && &s != music)
            std::snprintf(over, sizeof over, "%+6.1f LU", s.briefLufs - music->integratedLufs);
        std::snprintf(line, sizeof line,
                      "%-23s %-6d %-3d %7.3f  %8.2f  %8.1f  %13.2f  %10.1f  %9.1f  %5.1f   %s\n",
                      s.path.c_str(), s.sampleRate, s.channels, s.seconds, peakDb, s.levelDb,
                      peakDb + s.levelDb, s.integratedLufs, s.momentaryLufs, s.briefLufs, over);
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
    assetgen::addTitleGlowJobs(jobs);
    assetgen::addSettingsArtJobs(jobs);
    assetgen::addAppIconJobs(jobs);
    assetgen::addGalleryJobs(jobs);
    assetgen::addGalleryScreenJobs(jobs);
    assetgen::addSoundJobs(jobs);
    assetgen::addMusicJobs(jobs);

    const unsigned threads = assetgen::JobList::threadsWanted();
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
