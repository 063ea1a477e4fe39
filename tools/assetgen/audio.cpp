/*
 * Shapes sampled sound and stores it. The filter setters turn a rate, a frequency and a Q into
 * five coefficients, which Biquad::process then applies sample by sample. The level functions
 * change a Sound in place and cover the right channel when there is one. saveSound writes and
 * measures the buffer exactly as it stands, so fades and levelling have to come before it.
 */
#include "assetgen/audio.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <stdexcept>

#include "assetgen/loudness.h"
#include "assetgen/ogg_vorbis.h"

namespace assetgen {

void Biquad::set(double b0, double b1, double b2, double a0, double a1, double a2) {
    // Dividing by a0 here lets process() leave a0 out of its sum. The x and y history is left
    // alone, so a filter can be re-tuned between samples.
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

void Biquad::setLowPass(double rate, double freq, double q) {
    // The cutoff is held at 0.45 of the rate, below the Nyquist limit: at 44100 Hz a request for
    // 30000 becomes 19845.
    double w = 2 * M_PI * std::min(freq, rate * 0.45) / rate, c = std::cos(w),
           al = std::sin(w) / (2 * q);
    set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + al, -2 * c, 1 - al);
}

void Biquad::setBandPass(double rate, double freq, double q) {
    double w = 2 * M_PI * std::min(freq, rate * 0.45) / rate, c = std::cos(w),
           al = std::sin(w) / (2 * q);
    set(al, 0, -al, 1 + al, -2 * c, 1 - al);
}

Biquad Biquad::lowPass(double rate, double freq, double q) {
    Biquad f;
    f.setLowPass(rate, freq, q);
    return f;
}

Biquad Biquad::highPass(double rate, double freq, double q) {
    Biquad f;
    double w = 2 * M_PI * freq / rate, c = std::cos(w), al = std::sin(w) / (2 * q);
    f.set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + al, -2 * c, 1 - al);
    return f;
}

Biquad Biquad::bandPass(double rate, double freq, double q) {
    Biquad f;
    f.setBandPass(rate, freq, q);
    return f;
}

double peakOf(const Sound& s) {
    double p = 0;
    for (float v : s.samples) p = std::max(p, static_cast<double>(std::fabs(v)));
    for (float v : s.right) p = std::max(p, static_cast<double>(std::fabs(v)));
    return p;
}

void normalize(Sound& s, double peak) {
    double p = peakOf(s);
    // Silence has no peak to scale from, and dividing by it would fail.
    if (p <= 0) return;
    // One factor serves both channels, which keeps the stereo balance: a peak of 0.5 and a target
    // of 0.9 give 1.8.
    double k = peak / p;
    for (float& v : s.samples) v = static_cast<float>(v * k);
    for (float& v : s.right) v = static_cast<float>(v * k);
}

void fadeEdges(Sound& s, double inSeconds, double outSeconds) {
    auto n = s.samples.size();
    auto fin = std::min(n, static_cast<size_t>(inSeconds * s.rate));
    auto fout = std::min(n, static_cast<size_t>(outSeconds * s.rate));
    for (std::vector<float>* ch : {&s.samples, &s.right}) {
        // Skips the empty right channel of a mono sound, since the loops below index up to n.
        if (ch->size() != n) continue;
        std::vector<float>& x = *ch;
        for (size_t i = 0; i < fin; ++i)
            x[i] *= static_cast<float>(0.5 - 0.5 * std::cos(M_PI * static_cast<double>(i) / fin));
        for (size_t i = 0; i < fout; ++i) {
            x[n - 1 - i] *=
                static_cast<float>(0.5 - 0.5 * std::cos(M_PI * static_cast<double>(i) / fout));
        }
        // Pins the end samples to zero even when a fade is too short to have run.
        if (n > 0) {
            x.front() = 0;
            x.back() = 0;
        }
    }
}

void softClip(Sound& s, double drive) {
    // Dividing by tanh(drive) keeps full scale at full scale; drive must not be zero. With drive
    // 2, an input of 0.5 becomes 0.762 / 0.964, about 0.79.
    double norm = std::tanh(drive);
    for (float& v : s.samples) v = static_cast<float>(std::tanh(drive * v) / norm);
    for (float& v : s.right) v = static_cast<float>(std::tanh(drive * v) / norm);
}

namespace {

void put16(std::ofstream& f, std::uint16_t v) {
    // WAV is little-endian, so the low byte goes first whatever the host's byte order.
    char b[2] = {static_cast<char>(v & 255), static_cast<char>(v >> 8)};
    f.write(b, 2);
}
void put32(std::ofstream& f, std::uint32_t v) {
    put16(f, static_cast<std::uint16_t>(v & 0xffff));
    put16(f, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

void writeWav(const std::filesystem::path& path, const Sound& s) {
    std::ofstream f(path, std::ios::binary);
    if (!f) throw std::runtime_error("cannot write " + path.string());
    const std::uint16_t channels = s.stereo() ? 2 : 1;
    auto bytes = static_cast<std::uint32_t>(s.samples.size() * 2 * channels);
    f.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: one mono second at 44100 Hz has 88200 data
    // bytes and stores 88236.
    put32(f, 36 + bytes);
    f.write("WAVEfmt ", 8);
    put32(f, 16);
    put16(f, 1);  // PCM
    put16(f, channels);
    put32(f, static_cast<std::uint32_t>(s.rate));
    put32(f, static_cast<std::uint32_t>(s.rate * 2 * channels));
    put16(f, 2 * channels);
    put16(f, 16);
    f.write("data", 4);
    put32(f, bytes);
    auto pcm = [](float v) {
        // Clamping first keeps the product within 16 bits; -1 maps to -32767, not -32768.
        double c = std::clamp(static_cast<double>(v), -1.0, 1.0);
        return static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(c * 32767)));
    };
    for (size_t i = 0; i < s.samples.size(); ++i) {
        put16(f, pcm(s.samples[i]));
        // Left and right alternate, so a stereo sound needs a right channel at least as long as
        // the left.
        if (s.stereo()) put16(f, pcm(s.right[i]));
    }
    if (!f) throw std::runtime_error("cannot write " + path.string());
}

void saveSound(JobList& jobs, const std::string& relative, const Sound& s, double levelDb) {
    const std::filesystem::path path = jobs.asset(relative);
    if (path.extension() == ".ogg")
        writeOggVorbis(path, s, kMusicQuality);
    else
        writeWav(path, s);
    const double peak = peakOf(s);
    const Loudness loud = loudnessOf(s, levelDb);
    jobs.reportSound({relative, s.rate, s.stereo() ? 2 : 1, s.seconds(), peak, levelDb,
                      loud.integrated, loud.momentary, loud.brief});
}

}  // namespace assetgen
