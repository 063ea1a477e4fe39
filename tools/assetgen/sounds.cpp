#include "assetgen/sounds.h"

#include <cmath>

#include "assetgen/audio.h"
#include "assetgen/random.h"

namespace assetgen {

namespace {

constexpr int kRate = 44100;

// Peaks in the files, chosen against the levels the game plays them at
// (card turns 0 dB, fly-off +5 dB, match -11 dB, purchase -16 dB, win and
// tally -8 dB) so that they sit together; fly-off stays below 1 / 1.78.
constexpr double kPeakCardUp = 0.80;
constexpr double kPeakCardDown = 0.78;
constexpr double kPeakFlyOff = 0.30;
constexpr double kPeakMatch = 0.92;
constexpr double kPeakPurchase = 0.97;
constexpr double kPeakWin = 0.92;
constexpr double kPeakTally = 0.90;

// Turning a card up: the card lifts off the felt with a short brush of paper,
// then snaps face up with a bright, rising wooden tick.
Sound cardUp() {
    Sound s(kRate, 0.17);
    Rng rng(1);
    Biquad paper = Biquad::bandPass(kRate, 5200, 0.8);
    Biquad crisp = Biquad::highPass(kRate, 2500);
    double ph = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double n = rng.range(-1, 1);
        double lift = t < 0.03 ? 0.35 * std::sin(M_PI * t / 0.03) : 0.0;
        double snap = t >= 0.028 ? std::exp(-(t - 0.028) / 0.012) : 0.0;
        double noise = (paper.process(n) * 1.2 + crisp.process(n) * 0.6) * (lift + snap);
        // The tick glides up a fifth as it sounds: the card comes up.
        double tt = t - 0.028;
        double tick = 0;
        if (tt >= 0) {
            ph += 1180 * (1 + 0.5 * std::min(1.0, tt / 0.05)) / kRate;
            tick = (std::sin(2 * M_PI * ph) + 0.35 * std::sin(4 * M_PI * ph)) *
                   std::exp(-tt / 0.035) * std::min(1.0, tt / 0.0015);
        }
        s.samples[i] = static_cast<float>(noise + 0.55 * tick);
    }
    fadeEdges(s, 0.002, 0.03);
    return s;
}

// Turning a card down: a soft swish that falls in pitch, then the card lands
// on the felt with a dull, low knock, darker and later than the turn up.
Sound cardDown() {
    Sound s(kRate, 0.21);
    Rng rng(2);
    Biquad swish;
    Biquad body = Biquad::lowPass(kRate, 1800);
    double ph = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double n = rng.range(-1, 1);
        swish.setBandPass(kRate, 3200 * std::exp(-t / 0.05) + 500, 1.1);
        double air = t < 0.07 ? std::pow(std::sin(M_PI * t / 0.07), 2) : 0.0;
        double tt = t - 0.06;
        double knock = 0, thud = 0;
        if (tt >= 0) {
            ph += 520 * (1 - 0.35 * std::min(1.0, tt / 0.06)) / kRate;  // falls as it sounds
            knock = (std::sin(2 * M_PI * ph) + 0.25 * std::sin(6 * M_PI * ph)) *
                    std::exp(-tt / 0.04) * std::min(1.0, tt / 0.002);
            thud = body.process(n) * std::exp(-tt / 0.02);
        } else {
            body.process(0);
        }
        s.samples[i] = static_cast<float>(0.9 * swish.process(n) * air + 0.6 * knock + 1.2 * thud);
    }
    fadeEdges(s, 0.002, 0.04);
    return s;
}

// A bell-like partial: a sine with its own decay.
double bell(double t, double hz, double decay) {
    if (t < 0) return 0;
    double attack = std::min(1.0, t / 0.003);
    return attack * std::sin(2 * M_PI * hz * t) * std::exp(-t / decay);
}

Sound match() {
    // A rising third and fifth, softly struck: a glass chime.
    Sound s(kRate, 0.95);
    const double notes[] = {midiToHz(84), midiToHz(88), midiToHz(91)};  // C6 E6 G6
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate, v = 0;
        for (int k = 0; k < 3; ++k) {
            double tk = t - k * 0.07;
            v += bell(tk, notes[k], 0.28) + 0.25 * bell(tk, notes[k] * 2.76, 0.08) +
                 0.1 * bell(tk, notes[k] * 5.4, 0.03);
        }
        s.samples[i] = static_cast<float>(v);
    }
    fadeEdges(s, 0.001, 0.12);
    return s;
}

Sound flyOff() {
    // Air rushing past: noise through a band-pass that sweeps up and back.
    Sound s(kRate, 0.75);
    Rng rng(77);
    Biquad band;
    Biquad band2;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate, u = t / s.seconds();
        double centre = 350 + 2600 * std::pow(std::sin(M_PI * std::pow(u, 0.8)), 2);
        band.setBandPass(kRate, centre, 1.4);
        band2.setBandPass(kRate, centre * 1.9, 2.0);
        double n = rng.range(-1, 1);
        double env = std::pow(std::sin(M_PI * std::pow(u, 0.7)), 2.2);
        s.samples[i] = static_cast<float>((band.process(n) + 0.4 * band2.process(n)) * env);
    }
    fadeEdges(s, 0.02, 0.05);
    return s;
}

Sound purchase() {
    // A coin drop on the counter, then a bright two-note ring.
    Sound s(kRate, 1.1);
    Rng rng(5);
    Biquad click = Biquad::bandPass(kRate, 5200, 2.5);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double v = click.process(rng.range(-1, 1)) * std::exp(-t / 0.006) * 1.5;
        for (auto [at, hz] : {std::pair{0.02, midiToHz(83)}, std::pair{0.11, midiToHz(88)}}) {
            double tk = t - at;
            v += 0.55 * bell(tk, hz, 0.5) + 0.35 * bell(tk, hz * 2.0, 0.3) +
                 0.25 * bell(tk, hz * 3.01, 0.16) + 0.14 * bell(tk, hz * 4.16, 0.08);
        }
        s.samples[i] = static_cast<float>(v);
    }
    // Pressed a little, so that at its low level it still rings out clearly.
    normalize(s, 1.0);
    softClip(s, 2.2);
    fadeEdges(s, 0.001, 0.15);
    return s;
}

// A brass-like tone: harmonics that brighten with the attack, light vibrato.
double brass(double t, double hz, double length) {
    if (t < 0 || t > length + 0.35) return 0;
    double attack = std::min(1.0, t / 0.04);
    double release = t > length ? std::exp(-(t - length) / 0.09) : 1.0;
    // Vibrato of 0.4 % at 5.2 Hz, as a phase offset (the integral of the
    // frequency wobble), fading in over the first 0.3 s.
    const double vibRate = 5.2, vibDepth = 0.004;
    double wobble =
        -vibDepth * hz / vibRate * std::cos(2 * M_PI * vibRate * t) * std::min(1.0, t / 0.3);
    double bright = 0.35 + 0.65 * std::min(1.0, t / 0.06) * std::exp(-t / 1.5);
    double v = 0;
    for (int h = 1; h <= 10; ++h) {
        double amp = std::pow(bright, h - 1) / h;
        v += amp * std::sin(2 * M_PI * h * (hz * t + wobble) + h * 0.3);
    }
    return v * attack * release;
}

Sound win() {
    Sound s(kRate, 3.2);
    Rng rng(9);
    Biquad shimmer = Biquad::highPass(kRate, 6000);
    struct Note {
        double at, len, midi;
    };
    // Ta-ta-ta-taaa up the C major triad, then the full chord held.
    const Note notes[] = {{0.00, 0.12, 67}, {0.15, 0.12, 72}, {0.30, 0.12, 76}, {0.45, 0.3, 79},
                          {0.80, 0.12, 76}, {0.95, 1.8, 84},  {0.95, 1.8, 79},  {0.95, 1.8, 76},
                          {0.95, 1.8, 72},  {0.95, 1.8, 60}};
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate, v = 0;
        // The held chord's notes come in a few milliseconds apart, not as one blow.
        for (size_t k = 0; k < std::size(notes); ++k) {
            const Note& n = notes[k];
            double stagger = n.at >= 0.95 ? 0.008 * static_cast<double>(k - 5) : 0.0;
            v += 0.3 * brass(t - n.at - stagger, midiToHz(n.midi), n.len);
        }
        // Timpani under the held chord and a cymbal swell.
        double tt = t - 0.95;
        if (tt >= 0) {
            // A soft mallet on the timpani and a cymbal that swells in.
            v += 0.5 * std::sin(2 * M_PI * 65.4 * tt) * std::exp(-tt / 0.5) *
                 std::pow(std::sin(M_PI / 2 * std::min(1.0, tt / 0.03)), 2);
            v += 0.04 * shimmer.process(rng.range(-1, 1)) * std::exp(-tt / 0.5) *
                 std::min(1.0, tt / 0.12);
        } else {
            shimmer.process(0);
        }
        s.samples[i] = static_cast<float>(v);
    }
    fadeEdges(s, 0.003, 0.4);
    return s;
}

Sound tally() {
    // A tiny wooden tick, over well before the next one at 60 a second.
    Sound s(kRate, 0.016);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double env = std::min(1.0, t / 0.0008) * std::exp(-t / 0.0035);
        s.samples[i] = static_cast<float>(
            env * (std::sin(2 * M_PI * 1760 * t) + 0.3 * std::sin(2 * M_PI * 3520 * t)));
    }
    fadeEdges(s, 0.0005, 0.004);
    return s;
}

void job(JobList& jobs, const std::string& rel, Sound (*make)(), double peak, double levelDb) {
    jobs.add(rel, [&jobs, rel, make, peak, levelDb] {
        Sound s = make();
        normalize(s, peak);
        saveSound(jobs, rel, s, levelDb);
    });
}

}  // namespace

void addSoundJobs(JobList& jobs) {
    job(jobs, "sounds/card_up.wav", cardUp, kPeakCardUp, 0);
    job(jobs, "sounds/card_down.wav", cardDown, kPeakCardDown, 0);
    job(jobs, "sounds/match.wav", match, kPeakMatch, -11);
    job(jobs, "sounds/fly_off.wav", flyOff, kPeakFlyOff, 5);
    job(jobs, "sounds/purchase.wav", purchase, kPeakPurchase, -16);
    job(jobs, "sounds/win.wav", win, kPeakWin, -8);
    job(jobs, "sounds/tally.wav", tally, kPeakTally, -8);
}

}  // namespace assetgen
