// The generator's work list: every asset is one independent job, run on a few
// threads. Jobs also declare what they produce, for the contact sheet and the
// sound report.
#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace assetgen {

struct OutputDirs {
    std::filesystem::path assets;   // where the game reads its files
    std::filesystem::path screens;  // contact sheet and sound report
};

// A picture to show on the contact sheet: its section and its path relative
// to the asset folder, drawn at thumbWidth x thumbHeight.
struct SheetEntry {
    std::string section;
    std::string path;
    int thumbWidth;
    int thumbHeight;
};

// One written sound: its format, length and peak, and how loud it is at the
// level the game plays it (levelDb, the channel's level).
struct SoundStats {
    std::string path;
    int sampleRate;
    int channels;
    double seconds;
    double peak;
    double levelDb;
    double integratedLufs, momentaryLufs, briefLufs;  // at levelDb
};

class JobList {
public:
    explicit JobList(OutputDirs dirs) : dirs_(std::move(dirs)) {}

    const OutputDirs& dirs() const { return dirs_; }
    std::filesystem::path asset(const std::string& relative) const {
        return dirs_.assets / relative;
    }

    void add(std::string name, std::function<void()> job);
    // A long job: started before all others so that the threads finish together.
    void addHeavy(std::string name, std::function<void()> job);
    void showOnSheet(SheetEntry entry) { sheet_.push_back(std::move(entry)); }
    // One picture: a job that makes the file at `relative`, shown on the contact
    // sheet in `section` at thumbWidth x thumbHeight.
    void picture(const std::string& section, const std::string& relative, int thumbWidth,
                 int thumbHeight, std::function<void(const std::filesystem::path&)> make) {
        showOnSheet({section, relative, thumbWidth, thumbHeight});
        add(relative, [path = asset(relative), make = std::move(make)] { make(path); });
    }
    // Called from jobs, on any thread.
    void reportSound(SoundStats stats);

    // Runs every job on `threads` threads; returns false if any job failed
    // (the failures are printed on stderr).
    bool run(unsigned threads);
    // The threads to run on: QUORRIN_JOBS from the environment when it is a
    // positive number (the build's own cap on its jobs), else one a core, at
    // least two.
    static unsigned threadsWanted();

    const std::vector<SheetEntry>& sheet() const { return sheet_; }
    std::vector<SoundStats> sounds() const;  // sorted by path

private:
    OutputDirs dirs_;
    std::vector<std::pair<std::string, std::function<void()>>> jobs_;
    size_t heavyCount_ = 0;
    std::vector<SheetEntry> sheet_;
    mutable std::mutex soundMutex_;
    std::vector<SoundStats> sounds_;
};

}  // namespace assetgen
