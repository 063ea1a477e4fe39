// Sound building blocks for the generator: a sample buffer (mono, or stereo
// with a right channel), filters, envelopes, level control, and the writers:
// 16-bit WAV for the effects, which the game's mixer holds whole (a mono
// sound is stored mono, half the size, and made stereo as it is loaded), and
// Ogg Vorbis for the music, which it streams.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "assetgen/jobs.h"

namespace assetgen {

struct Sound {
    int rate = 44100;
    std::vector<float> samples;  // mono, or the left channel
    std::vector<float> right;    // empty for a mono sound

    Sound(int sampleRate, double seconds)
        : rate(sampleRate), samples(static_cast<size_t>(std::lround(seconds * sampleRate)), 0.f) {}
    size_t size() const { return samples.size(); }
    bool stereo() const { return !right.empty(); }
    double seconds() const { return static_cast<double>(samples.size()) / rate; }
    // Adds `v` at time t seconds (ignored past the end).
    void add(double t, double v) {
        auto i = static_cast<long>(std::lround(t * rate));
        if (i >= 0 && static_cast<size_t>(i) < samples.size())
            samples[static_cast<size_t>(i)] += static_cast<float>(v);
    }
};

// RBJ biquad filter.
class Biquad {
public:
    static Biquad lowPass(double rate, double freq, double q = 0.7071);
    static Biquad highPass(double rate, double freq, double q = 0.7071);
    static Biquad bandPass(double rate, double freq, double q);
    // Re-tunes a band-pass while running (for sweeps), keeping its state.
    void setBandPass(double rate, double freq, double q);
    void setLowPass(double rate, double freq, double q = 0.7071);
    double process(double x) {
        double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    void set(double b0, double b1, double b2, double a0, double a1, double a2);
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

double peakOf(const Sound& s);
// Scales so the largest sample is `peak` (0..1).
void normalize(Sound& s, double peak);
// Raised-cosine fades at both ends, so a sound starts and stops without a click.
void fadeEdges(Sound& s, double inSeconds, double outSeconds);
// Applies a gentle saturating curve (for the music's mix bus).
void softClip(Sound& s, double drive);

// Writes a 16-bit PCM WAV, mono or stereo as the sound is.
void writeWav(const std::filesystem::path& path, const Sound& s);

// libvorbis's quality for the music: about 100 kbit/s for this one.
inline constexpr float kMusicQuality = 0.3f;

// Writes the sound to `relative` under the asset folder (Ogg Vorbis for a
// name ending in .ogg, else WAV) and reports its stats, its loudness measured
// at the channel level `levelDb` the game plays it at.
void saveSound(JobList& jobs, const std::string& relative, const Sound& s, double levelDb);

inline double midiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

}  // namespace assetgen
