#pragma once
// The sound backend of the tests: it knows each sound's length and plays
// nothing; "playing" is measured on the given clock.

#include <map>
#include <string>
#include <vector>

#include "engine/platform/clock.h"
#include "engine/sound/audio_backend.h"

namespace qe {

class SilentAudio final : public AudioBackend {
public:
    explicit SilentAudio(const Clock& clock) : clock_(clock) {}
    int load(const std::string& path) override;
    double length(int sound) const override;
    int newChannel() override;
    void play(int channel, int sound, bool loop) override;
    void stop(int channel) override;
    bool isPlaying(int channel) const override;
    void setVolumeDb(int channel, float db) override;
    bool silent() const override { return true; }

    // For tests: how often a channel was started, and its level.
    int starts(int channel) const;
    float volumeDb(int channel) const;

private:
    struct Chan {
        int sound = -1;
        Time started = 0;
        bool loop = false, playing = false;
        int starts = 0;
        float db = 0;
    };
    const Clock& clock_;
    std::vector<double> lengths_;
    std::map<std::string, int> byPath_;
    std::vector<Chan> chans_;
};

}  // namespace qe
