#include "assetgen/music.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <system_error>
#include <thread>
#include <vector>

#include "assetgen/audio.h"
#include "assetgen/random.h"

namespace assetgen {

namespace {

// 90 beats a minute at 44.1 kHz is exactly 29400 samples a beat, so every
// note lands on a sample and the 48 bars make a loop of a whole number of them.
constexpr int kRate = 44100;
constexpr long kBeat = 29400;
constexpr double kBeatSec = static_cast<double>(kBeat) / kRate;
constexpr int kBars = 48;
constexpr long kLoop = kBars * 4 * kBeat;  // 128 s
constexpr double kLoopSec = static_cast<double>(kLoop) / kRate;
constexpr double kPeakMusic = 0.45;

// ---- Building blocks ---------------------------------------------------------------

// A sine from a table: the synthesis runs many millions of partials.
class SineTable {
public:
    SineTable() {
        for (int i = 0; i <= kSize; ++i) t_[i] = static_cast<float>(std::sin(2 * M_PI * i / kSize));
    }
    double operator()(double cycles) const {
        double f = (cycles - std::floor(cycles)) * kSize;
        int i = static_cast<int>(f);
        double fr = f - i;
        return t_[i] + (t_[i + 1] - t_[i]) * fr;
    }

private:
    static constexpr int kSize = 4096;
    std::array<float, kSize + 1> t_;
};

const SineTable& sine() {
    static const SineTable table;
    return table;
}

// One voice, mono, circular: a tail that runs past the end sounds at the
// start, so the loop has no seam.
class Voice {
public:
    Voice() : buf_(kLoop, 0.f) {}
    void add(long i, double v) {
        buf_[static_cast<size_t>(((i % kLoop) + kLoop) % kLoop)] += static_cast<float>(v);
    }
    float operator[](size_t i) const { return buf_[i]; }

private:
    std::vector<float> buf_;
};

// Swung eighths: the off-beat comes late, at two thirds of the beat or so.
double swing(double beat) {
    double whole = std::floor(beat);
    double frac = beat - whole;
    if (std::fabs(frac - 0.5) < 1e-9) return whole + 0.62;
    return beat;
}

// The factor a sample that makes a decay of time constant `tau` seconds.
double decayStep(double tau) {
    return std::exp(-1.0 / (tau * kRate));
}

long sampleAt(double beat) {
    return std::lround(beat * kBeat);
}

// ---- Harmony -------------------------------------------------------------------------

enum class Quality { Maj9, Min9, Dom13, Dom7b9, Min7, Sus9, Dom9, Maj7s11 };

// The colour tones above the root, the root itself left to the bass.
std::vector<int> colourTones(Quality q) {
    switch (q) {
        case Quality::Maj9:
            return {4, 7, 11, 14};
        case Quality::Min9:
            return {3, 7, 10, 14};
        case Quality::Dom13:
            return {4, 10, 14, 21};
        case Quality::Dom7b9:
            return {4, 10, 13, 7};
        case Quality::Min7:
            return {3, 7, 10, 17};
        case Quality::Sus9:
            return {5, 10, 14, 7};
        case Quality::Dom9:
            return {4, 10, 14, 7};
        case Quality::Maj7s11:
            return {4, 11, 14, 18};
    }
    return {4, 7};
}

// The scale a melody note over the chord is drawn from.
std::vector<int> scaleOf(Quality q) {
    switch (q) {
        case Quality::Maj9:
            return {0, 2, 4, 7, 9, 11};  // no 4th over a major chord
        case Quality::Maj7s11:
            return {0, 2, 4, 6, 7, 9, 11};
        case Quality::Min9:
        case Quality::Min7:
            return {0, 2, 3, 5, 7, 9, 10};
        case Quality::Dom13:
        case Quality::Dom9:
            return {0, 2, 4, 7, 9, 10};
        case Quality::Dom7b9:
            return {0, 1, 4, 5, 7, 8, 10};
        case Quality::Sus9:
            return {0, 2, 5, 7, 9, 10};
    }
    return {0, 4, 7};
}

enum class Part { Intro, Head, HeadAgain, Bridge, KeysHead, Solo, Turnaround };

struct Chord {
    double beat = 0, beats = 4;
    int root = 0;  // pitch class, C = 0
    Quality q = Quality::Maj9;
    Part part = Part::Head;
    int bar = 0;            // bar within its part
    bool partEnds = false;  // the last chord of its part
    std::vector<int> voicing;
};

struct ChordSpec {
    int root;
    Quality q;
    double beats = 4;
};

enum Pc { C = 0, Db = 1, D = 2, Eb = 3, E = 4, F = 5, Gb = 6, G = 7, Ab = 8, A = 9, Bb = 10 };

// The form, 48 bars in F: an intro, the head, the head again with other
// chords under it, a bridge that leaves the key, the head on the keys, a lead
// solo over the head's changes and a turnaround back to the intro.
std::vector<Chord> form() {
    using Q = Quality;
    const std::vector<ChordSpec> head = {{F, Q::Maj9},  {D, Q::Min9},    {G, Q::Min9},
                                         {C, Q::Dom13}, {A, Q::Min7},    {D, Q::Dom7b9},
                                         {G, Q::Min9},  {C, Q::Sus9, 2}, {C, Q::Dom7b9, 2}};
    const std::vector<std::pair<Part, std::vector<ChordSpec>>> parts = {
        {Part::Intro,
         {{Bb, Q::Maj9}, {A, Q::Min7}, {G, Q::Min9}, {C, Q::Sus9, 2}, {C, Q::Dom7b9, 2}}},
        {Part::Head, head},
        {Part::HeadAgain,
         {{F, Q::Maj9},
          {D, Q::Dom7b9},
          {G, Q::Min9},
          {Gb, Q::Dom13},
          {A, Q::Min7},
          {Ab, Q::Dom9},
          {G, Q::Min9, 2},
          {C, Q::Dom13, 2},
          {F, Q::Dom9}}},
        {Part::Bridge,
         {{Bb, Q::Maj9},
          {Eb, Q::Dom13},
          {A, Q::Min7},
          {D, Q::Dom7b9},
          {G, Q::Min9},
          {C, Q::Dom13},
          {Db, Q::Maj7s11},
          {C, Q::Sus9, 2},
          {C, Q::Dom7b9, 2}}},
        {Part::KeysHead, head},
        {Part::Solo,
         {{F, Q::Maj9},
          {D, Q::Min9},
          {G, Q::Min9},
          {C, Q::Dom13},
          {A, Q::Min7},
          {D, Q::Dom7b9},
          {G, Q::Min9},
          {Gb, Q::Dom13}}},
        {Part::Turnaround,
         {{Db, Q::Maj7s11}, {C, Q::Dom13}, {Bb, Q::Maj9}, {C, Q::Sus9, 2}, {C, Q::Dom7b9, 2}}},
    };
    std::vector<Chord> out;
    double beat = 0;
    for (const auto& [part, specs] : parts) {
        double start = beat;
        for (const ChordSpec& s : specs) {
            Chord c;
            c.beat = beat;
            c.beats = s.beats;
            c.root = s.root;
            c.q = s.q;
            c.part = part;
            c.bar = static_cast<int>((beat - start) / 4);
            out.push_back(c);
            beat += s.beats;
        }
        out.back().partEnds = true;
    }
    return out;
}

// Where the keys sit in each part: the voicings move with it.
int keysCentre(Part p) {
    switch (p) {
        case Part::Intro:
            return 63;
        case Part::Head:
            return 60;
        case Part::HeadAgain:
            return 64;
        case Part::Bridge:
            return 62;
        case Part::KeysHead:
            return 57;
        case Part::Solo:
            return 61;
        case Part::Turnaround:
            return 65;
    }
    return 60;
}

// A close voicing of the chord's colour tones near `centre`, moving as little
// as it can from the one before.
std::vector<int> voice(const Chord& c, const std::vector<int>& prev, int centre) {
    std::vector<int> tones = colourTones(c.q);
    std::vector<std::vector<int>> options;
    for (int t : tones) {
        std::vector<int> o;
        for (int n = centre - 7; n <= centre + 9; ++n)
            if (((n - c.root - t) % 12 + 12) % 12 == 0) o.push_back(n);
        options.push_back(o);
    }
    std::vector<int> best;
    double bestScore = 1e9;
    std::vector<int> pick(tones.size());
    std::function<void(size_t)> search = [&](size_t k) {
        if (k == tones.size()) {
            std::vector<int> v = pick;
            std::sort(v.begin(), v.end());
            for (size_t i = 1; i < v.size(); ++i)
                if (v[i] == v[i - 1]) return;
            if (v[1] - v[0] < 2 || v.back() - v.front() > 14) return;  // no mud at the bottom
            double score = 0, mean = 0;
            for (size_t i = 0; i < v.size(); ++i) {
                mean += v[i];
                if (!prev.empty()) score += std::abs(v[i] - prev[std::min(i, prev.size() - 1)]);
            }
            mean /= static_cast<double>(v.size());
            score += 1.5 * std::fabs(mean - centre);
            if (score < bestScore) bestScore = score, best = v;
            return;
        }
        for (int n : options[k]) {
            pick[k] = n;
            search(k + 1);
        }
    };
    search(0);
    return best.empty() ? std::vector<int>{centre, centre + 4, centre + 7} : best;
}

const Chord& chordAt(const std::vector<Chord>& chords, double beat) {
    double b = std::fmod(beat, kBars * 4.0);
    const Chord* c = &chords.front();
    for (const Chord& ch : chords)
        if (ch.beat <= b + 1e-9) c = &ch;
    return *c;
}

// The nearest note to `target` that fits the chord; on a strong beat, the
// nearest chord tone.
int fit(const Chord& c, int target, bool strong) {
    std::vector<int> pcs;
    if (strong) {
        pcs.push_back(0);
        for (int t : colourTones(c.q)) pcs.push_back(t % 12);
    } else {
        pcs = scaleOf(c.q);
    }
    int best = target;
    for (int d = 0; d < 12; ++d) {
        for (int n : {target - d, target + d}) {
            int rel = ((n - c.root) % 12 + 12) % 12;
            if (std::find(pcs.begin(), pcs.end(), rel) != pcs.end()) return n;
        }
    }
    return best;
}

// ---- Instruments ---------------------------------------------------------------------

// Electric piano: a tine struck by a hammer, two operators, the bell of the
// attack fading into a round tone.
void electricPiano(Voice& out, double beat, double beats, int midi, double vel) {
    const SineTable& s = sine();
    const double hz = midiToHz(midi);
    const double held = beats * kBeatSec;
    const double decay = std::clamp(2.4 - (midi - 48) * 0.04, 0.7, 2.4);
    const long start = sampleAt(beat), n = static_cast<long>((held + 0.4) * kRate);
    const long heldN = static_cast<long>(held * kRate);
    const double i0 = 0.6 + 1.4 * vel;
    const double kEnv = decayStep(decay), kIndex = decayStep(0.3), kTine = decayStep(0.04),
                 kRelease = decayStep(0.12);
    double env = 1, index = 1, tine = 1, release = 1;
    for (long i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double attack = std::min(1.0, t / 0.002);
        double mod = s(hz * t);
        double v =
            s(hz * t + (0.2 + i0 * index) * 0.16 * mod) + 0.06 * vel * s(hz * 7.0 * t) * tine;
        out.add(start + i, v * attack * env * release * vel);
        env *= kEnv;
        index *= kIndex;
        tine *= kTine;
        if (i >= heldN) release *= kRelease;
    }
}

// Fingered electric bass: a round fundamental, the upper harmonics of the
// pluck dying away first.
void bass(Voice& out, double beat, double beats, int midi, double vel) {
    const SineTable& s = sine();
    const double hz = midiToHz(midi);
    const double held = beats * kBeatSec * 0.95;
    const long start = sampleAt(beat), n = static_cast<long>((held + 0.08) * kRate);
    const long heldN = static_cast<long>(held * kRate);
    const double k1 = decayStep(1.4), k2 = decayStep(0.3), k3 = decayStep(0.12),
                 k4 = decayStep(0.05), kRelease = decayStep(0.025);
    double e1 = 1, e2 = 1, e3 = 1, e4 = 1, release = 1;
    for (long i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double p = hz * t;
        double v = s(p) + 0.45 * s(2 * p) * e2 + 0.22 * s(3 * p) * e3 + 0.08 * s(4 * p) * e4;
        out.add(start + i, v * std::min(1.0, t / 0.004) * e1 * release * vel);
        e1 *= k1, e2 *= k2, e3 *= k3, e4 *= k4;
        if (i >= heldN) release *= kRelease;
    }
}

// The lead: a soft, reedy tone that scoops up into each note, breath and a
// vibrato that comes in late.
void lead(Voice& out, double beat, double beats, int midi, double vel, Rng& rng) {
    const SineTable& s = sine();
    const double hz = midiToHz(midi);
    const double held = std::max(0.12, beats * kBeatSec - 0.04);
    const long start = sampleAt(beat), n = static_cast<long>((held + 0.2) * kRate);
    Biquad breath = Biquad::bandPass(kRate, std::min(hz * 3, 9000.0), 1.5);
    const int harmonics = std::min(9, static_cast<int>(17000 / hz));
    double ph = 0, release = 1, scoopEnv = 1, breathEnv = 1;
    const double kRelease = decayStep(0.06), kScoop = decayStep(0.035), kBreath = decayStep(0.08);
    const long heldN = static_cast<long>(held * kRate);
    for (long i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double env = std::min(1.0, t / 0.03) * release * (1 - 0.15 * std::min(1.0, t / 1.5));
        if (i >= heldN) release *= kRelease;
        double scoop = -0.022 * scoopEnv;
        scoopEnv *= kScoop;
        double vib = 0.0045 * s(5.3 * t) * std::clamp((t - 0.28) / 0.3, 0.0, 1.0);
        ph += hz * (1 + scoop + vib) / kRate;
        double bright = 0.32 + 0.22 * vel + 0.12 * std::min(1.0, t / 0.12);
        double v = 0, a = 1;
        for (int h = 1; h <= harmonics; ++h) {
            v += a * s(h * ph) / h;
            a *= bright * 1.35;
        }
        v += 0.05 * breath.process(rng.range(-1, 1)) * (0.6 + 0.4 * breathEnv);
        breathEnv *= kBreath;
        out.add(start + i, v * env * vel);
    }
}

void kick(Voice& out, double beat, double vel) {
    const SineTable& s = sine();
    const long start = sampleAt(beat), n = static_cast<long>(0.3 * kRate);
    double ph = 0;
    for (long i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        ph += (52 + 60 * std::exp(-t / 0.025)) / kRate;
        out.add(start + i, s(ph) * std::exp(-t / 0.16) * std::min(1.0, t / 0.003) * vel);
    }
}

void tom(Voice& out, double beat, double hz, double vel, Rng& rng) {
    const SineTable& s = sine();
    const long start = sampleAt(beat), n = static_cast<long>(0.45 * kRate);
    Biquad skin = Biquad::bandPass(kRate, hz * 3, 1.0);
    double ph = 0;
    for (long i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        ph += hz * (1 + 0.25 * std::exp(-t / 0.03)) / kRate;
        double v = s(ph) * std::exp(-t / 0.22) +
                   0.5 * skin.process(rng.range(-1, 1)) * std::exp(-t / 0.03);
        out.add(start + i, v * std::min(1.0, t / 0.002) * vel);
    }
}

// A brush on the snare: a spray of wire on the head, a little of its body.
void brushTap(Voice& out, double beat, double vel, Rng& rng) {
    const SineTable& s = sine();
    const long start = sampleAt(beat), n = static_cast<long>(0.22 * kRate);
    Biquad wire = Biquad::bandPass(kRate, 4200, 0.6);
    Biquad air = Biquad::highPass(kRate, 7000);
    Biquad soft = Biquad::lowPass(kRate, 11000);
    for (long i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double nse = rng.range(-1, 1);
        double spray = soft.process(wire.process(nse) + 0.25 * air.process(nse)) *
                       std::exp(-t / 0.07) * std::min(1.0, t / 0.004);
        double body = 0.35 * s(190 * t) * std::exp(-t / 0.035) * std::min(1.0, t / 0.002);
        out.add(start + i, (spray + body) * vel);
    }
}

// A ride cymbal: inharmonic partials ringing over a short wash of noise.
void ride(Voice& out, double beat, double vel, double ring, Rng& rng) {
    const SineTable& s = sine();
    static const double partials[] = {2980, 3760, 4410, 5270, 6130, 7390, 8650, 10240};
    const long start = sampleAt(beat), n = static_cast<long>(ring * 1.4 * kRate);
    Biquad hiss = Biquad::highPass(kRate, 6500);
    double detune = 1 + rng.range(-0.02, 0.02);
    double env[8], step[8];
    for (int k = 0; k < 8; ++k) {
        env[k] = 1 / (1 + 0.15 * k);
        step[k] = decayStep(ring * (1.0 - k * 0.07));
    }
    double hissEnv = 1;
    const double kHiss = decayStep(0.035);
    for (long i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double v = 0;
        for (int k = 0; k < 8; ++k) {
            v += s(partials[k] * detune * t + k * 0.13) * env[k];
            env[k] *= step[k];
        }
        v = 0.05 * v * (0.6 + 0.4 * rng.uniform()) + 0.9 * hiss.process(rng.range(-1, 1)) * hissEnv;
        hissEnv *= kHiss;
        out.add(start + i, v * std::min(1.0, t / 0.0015) * vel);
    }
}

// The foot on the hi-hat: a short closed chick.
void chick(Voice& out, double beat, double vel, Rng& rng) {
    const long start = sampleAt(beat), n = static_cast<long>(0.06 * kRate);
    Biquad band = Biquad::bandPass(kRate, 8200, 1.2);
    for (long i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        out.add(start + i, band.process(rng.range(-1, 1)) * std::exp(-t / 0.012) * vel);
    }
}

// ---- The parts -----------------------------------------------------------------------

// Comping: when, how long and how hard the keys strike in a chord of 4 or 2 beats.
struct Hit {
    double at, beats, vel;
};

std::vector<Hit> comping(const Chord& c, Rng& rng) {
    if (c.beats < 4) return {{0, 1.4, 0.75}, {1.5, 0.45, 0.5}};
    switch (c.part) {
        case Part::Intro:
            return {{0, 3.9, 0.7}};
        case Part::Head:
            return {{0, 1.4, 0.8}, {1.5, 0.4, 0.55}, {2.5, 1.3, 0.7}};
        case Part::HeadAgain:
            return {{0, 1.5, 0.75}, {2, 0.4, 0.5}, {2.5, 1.4, 0.65}};
        case Part::Bridge:
            return {{0, 2, 0.7}, {2, 1.9, 0.6}};
        case Part::KeysHead:
            return {{0, 3.6, 0.45}};
        case Part::Turnaround:
            return {{0, 1.5, 0.8}, {1.5, 2.4, 0.6}};
        case Part::Solo: {
            const std::vector<std::vector<Hit>> choices = {
                {{0, 1.4, 0.75}, {1.5, 0.4, 0.5}, {2.5, 1.3, 0.7}},
                {{0.5, 1, 0.7}, {2, 0.4, 0.55}, {3, 0.9, 0.6}},
                {{0, 0.9, 0.8}, {1.5, 1.4, 0.6}, {3.5, 0.45, 0.55}}};
            return choices[static_cast<size_t>(rng.below(3))];
        }
    }
    return {{0, 3.9, 0.7}};
}

void playKeys(Voice& keys, std::vector<Chord>& chords, Rng& rng) {
    std::vector<int> prev;
    for (Chord& c : chords) {
        c.voicing = voice(c, prev, keysCentre(c.part));
        prev = c.voicing;
    }
    for (const Chord& c : chords) {
        for (const Hit& h : comping(c, rng)) {
            // The notes of a chord are rolled a few milliseconds apart.
            double roll = c.part == Part::Intro ? 0.06 : 0.012;
            for (size_t k = 0; k < c.voicing.size(); ++k) {
                double at = swing(c.beat + h.at) + (roll * k + rng.range(0, 0.006)) / kBeatSec;
                double vel =
                    h.vel * (0.9 + 0.1 * rng.uniform()) * (k + 1 == c.voicing.size() ? 1.1 : 1);
                electricPiano(keys, at, h.beats, c.voicing[k], vel * 0.22);
            }
        }
    }
}

int bassNote(int pc) {
    return 31 + ((pc - 7) % 12 + 12) % 12;  // G1 .. F#2
}

void playBass(Voice& low, const std::vector<Chord>& chords, Rng& rng) {
    for (size_t i = 0; i < chords.size(); ++i) {
        const Chord& c = chords[i];
        const Chord& next = chords[(i + 1) % chords.size()];
        const int root = bassNote(c.root), nextRoot = bassNote(next.root);
        const int fifth = root + 7, third = root + colourTones(c.q)[0];
        const int approach = nextRoot + (rng.below(2) ? 1 : -1);
        struct Note {
            double at, beats;
            int midi;
            double vel;
        };
        std::vector<Note> line;
        if (c.beats < 4) {
            line = {{0, 1.4, root, 0.9}, {1.5, 0.4, approach, 0.6}};
        } else {
            switch (c.part) {
                case Part::Intro:
                    line = {{0, 3.8, root, 0.85}};
                    break;
                case Part::Head:
                case Part::KeysHead:
                    line = {{0, 1.4, root, 0.95},
                            {1.5, 0.3, root, 0.45},
                            {2, 1.0, fifth, 0.75},
                            {3, 0.45, third + 12 > fifth + 5 ? third : third + 12, 0.6},
                            {3.5, 0.4, approach, 0.65}};
                    break;
                case Part::HeadAgain:
                case Part::Solo:
                    // Walking.
                    line = {{0, 0.95, root, 0.95},
                            {1, 0.95, rng.below(2) ? third : root + 12, 0.7},
                            {2, 0.95, fifth, 0.8},
                            {3, 0.95, approach, 0.7}};
                    break;
                case Part::Bridge:
                    line = {{0, 1.9, root, 0.95}, {2, 1.4, fifth, 0.75}, {3.5, 0.4, approach, 0.6}};
                    break;
                case Part::Turnaround:
                    line = {{0, 1.4, root, 0.95}, {2, 1.4, fifth, 0.75}, {3.5, 0.4, approach, 0.6}};
                    break;
            }
        }
        for (const Note& n : line)
            bass(low, swing(c.beat + n.at) + rng.range(0, 0.008) / kBeatSec, n.beats, n.midi,
                 n.vel * (0.92 + 0.08 * rng.uniform()));
    }
}

struct MelodyNote {
    double beat, beats;
    int midi;
};

// The tune of the head, eight bars in F (bar, beat within it, length, note).
std::vector<MelodyNote> headTune() {
    const double notes[][4] = {
        {0, 0.5, 0.5, 72}, {0, 1, 0.5, 74},   {0, 1.5, 1.5, 76}, {0, 3, 0.5, 74}, {0, 3.5, 0.5, 72},
        {1, 0, 2, 69},     {1, 2.5, 0.5, 72}, {1, 3, 1, 76},     {2, 0, 1.5, 77}, {2, 1.5, 0.5, 74},
        {2, 2, 1, 70},     {2, 3, 0.5, 69},   {2, 3.5, 0.5, 67}, {3, 0, 3, 69},   {3, 3.5, 0.5, 67},
        {4, 0.5, 0.5, 64}, {4, 1, 0.5, 67},   {4, 1.5, 0.5, 69}, {4, 2, 1.5, 72}, {4, 3.5, 0.5, 69},
        {5, 0, 1, 69},     {5, 1, 0.5, 66},   {5, 1.5, 0.5, 69}, {5, 2, 1, 72},   {5, 3, 1, 75},
        {6, 0, 2, 74},     {6, 2, 0.5, 72},   {6, 2.5, 0.5, 70}, {6, 3, 1, 69},   {7, 0, 1.5, 67},
        {7, 2, 1, 73},     {7, 3, 1, 70},
    };
    std::vector<MelodyNote> out;
    for (const auto& n : notes) out.push_back({n[0] * 4 + n[1], n[2], static_cast<int>(n[3])});
    return out;
}

// The bridge's tune: longer notes, higher.
std::vector<MelodyNote> bridgeTune() {
    const double notes[][4] = {
        {0, 0, 3, 77}, {0, 3, 0.5, 79}, {0, 3.5, 0.5, 81}, {1, 0, 2, 79}, {1, 2, 1, 77},
        {1, 3, 1, 73}, {2, 0, 3, 76},   {2, 3.5, 0.5, 72}, {3, 0, 1, 75}, {3, 1, 1, 74},
        {3, 2, 2, 69}, {4, 0, 1.5, 70}, {4, 1.5, 0.5, 74}, {4, 2, 2, 77}, {5, 0, 1, 76},
        {5, 1, 1, 74}, {5, 2, 2, 69},   {6, 0, 2, 72},     {6, 2, 2, 77}, {7, 0, 2, 70},
        {7, 2, 1, 73}, {7, 3, 1, 76},
    };
    std::vector<MelodyNote> out;
    for (const auto& n : notes) out.push_back({n[0] * 4 + n[1], n[2], static_cast<int>(n[3])});
    return out;
}

// The head again: the same tune, some notes pushed ahead of the beat and the
// long ones turned, every note fitted to the new chords under it.
std::vector<MelodyNote> varied(const std::vector<MelodyNote>& tune, Rng& rng) {
    std::vector<MelodyNote> out;
    for (size_t i = 0; i < tune.size(); ++i) {
        MelodyNote n = tune[i];
        bool onBeat = std::fabs(n.beat - std::round(n.beat)) < 1e-9;
        if (onBeat && n.beat > 0 && rng.uniform() < 0.35) {
            n.beat -= 0.5;
            n.beats += 0.5;
        }
        if (n.beats >= 1.5 && rng.uniform() < 0.6) {
            // A turn: the note, the one above, the note again.
            out.push_back({n.beat, 0.5, n.midi});
            out.push_back({n.beat + 0.5, 0.5, n.midi + 2});
            out.push_back({n.beat + 1, n.beats - 1, n.midi});
            continue;
        }
        out.push_back(n);
    }
    return out;
}

// A solo over eight bars: phrases of a bar or two, each a rhythm from a small
// book and a walk through the chord's scale, resting at the ends of phrases.
std::vector<MelodyNote> solo(Rng& rng) {
    const std::vector<std::vector<std::pair<double, double>>> rhythms = {
        {{0, 0.5}, {0.5, 0.5}, {1, 0.5}, {1.5, 0.5}, {2, 2}},
        {{0.5, 0.5}, {1, 1}, {2, 0.5}, {2.5, 0.5}, {3, 1}},
        {{0, 1.0 / 3}, {1.0 / 3, 1.0 / 3}, {2.0 / 3, 1.0 / 3}, {1, 2}},
        {{0, 2}, {2.5, 0.5}, {3, 0.5}, {3.5, 0.5}},
        {{0, 0.5}, {0.5, 1}, {1.5, 0.5}, {2, 0.5}, {2.5, 1.5}},
    };
    std::vector<MelodyNote> out;
    int pitch = 72;
    for (int bar = 0; bar < 8; ++bar) {
        if (bar == 3 || bar == 7) {
            // The end of a phrase: one long note.
            out.push_back({bar * 4.0, 2.5, pitch});
            continue;
        }
        const auto& r = rhythms[static_cast<size_t>(rng.below(static_cast<int>(rhythms.size())))];
        for (auto [at, len] : r) {
            int step = rng.below(5) - 2;
            if (step == 0) step = rng.below(2) ? 3 : -3;
            pitch = std::clamp(pitch + step, 62, 81);
            if (pitch >= 80) pitch -= 4;
            if (pitch <= 63) pitch += 4;
            out.push_back({bar * 4.0 + at, len, pitch});
        }
    }
    return out;
}

void playTune(Voice& out, const std::vector<Chord>& chords, double startBeat,
              const std::vector<MelodyNote>& tune, double vel, int octave, bool keys, Rng& rng) {
    for (const MelodyNote& n : tune) {
        double beat = startBeat + n.beat;
        const Chord& c = chordAt(chords, beat);
        bool strong = std::fabs(n.beat - std::round(n.beat)) < 1e-9 && n.beats >= 1;
        int midi = fit(c, n.midi, strong) + octave;
        double at = swing(beat) + rng.range(-0.004, 0.006) / kBeatSec;
        double v = vel * (0.88 + 0.12 * rng.uniform()) * (strong ? 1.08 : 1.0);
        if (keys) {
            electricPiano(out, at, n.beats, midi, v);
            electricPiano(out, at + 0.008 / kBeatSec, n.beats, midi - 12, v * 0.55);
        } else {
            lead(out, at, n.beats, midi, v, rng);
        }
    }
}

double partStart(const std::vector<Chord>& chords, Part p) {
    for (const Chord& c : chords)
        if (c.part == p) return c.beat;
    return 0;
}

void playMelody(Voice& melody, const std::vector<Chord>& chords, Rng& rng) {
    const std::vector<MelodyNote> tune = headTune();
    playTune(melody, chords, partStart(chords, Part::Head), tune, 0.22, 0, false, rng);
    playTune(melody, chords, partStart(chords, Part::HeadAgain), varied(tune, rng), 0.22, 0, false,
             rng);
    playTune(melody, chords, partStart(chords, Part::Bridge), bridgeTune(), 0.2, 0, false, rng);
    playTune(melody, chords, partStart(chords, Part::Solo), solo(rng), 0.21, 0, false, rng);
    // A pick-up at the end of the turnaround, back into the intro.
    const double turn = partStart(chords, Part::Turnaround);
    playTune(melody, chords, turn,
             {{8, 2, 77}, {10, 1, 76}, {11, 1, 74}, {12, 1.5, 72}, {14, 2, 70}}, 0.18, 0, false,
             rng);
}

// Brushes: a stroke round the head on every beat, taps on two and four,
// ghost notes, the ride in the busier parts, and a fill at the end of each part.
void playDrums(Voice& kit, Voice& brush, Voice& cymbal, const std::vector<Chord>& chords,
               Rng& rng) {
    // The sweep: noise through a soft band, swelling once a beat.
    {
        Biquad band = Biquad::bandPass(kRate, 3300, 0.55);
        Biquad low = Biquad::lowPass(kRate, 9000);
        const SineTable& s = sine();
        for (long beat = 0; beat < kBars * 4; ++beat) {
            double level =
                chordAt(chords, static_cast<double>(beat)).part == Part::Intro ? 0.09 : 0.06;
            for (long j = 0; j < kBeat; ++j) {
                double w = s(0.5 * static_cast<double>(j) / kBeat);
                double swell = 0.3 + 0.7 * w * w;
                brush.add(beat * kBeat + j,
                          low.process(band.process(rng.range(-1, 1))) * swell * level);
            }
        }
    }
    for (int bar = 0; bar < kBars; ++bar) {
        const double b = bar * 4.0;
        const Chord& c = chordAt(chords, b);
        const bool busy =
            c.part == Part::HeadAgain || c.part == Part::Bridge || c.part == Part::Solo;
        const bool lastBar = chordAt(chords, b + 4 - 0.01).partEnds;
        // Kick, soft, under the bass.
        if (c.part != Part::Intro) {
            kick(kit, b, 0.55);
            kick(kit, swing(b + 1.5), 0.25);
            if (!lastBar) kick(kit, b + 2, 0.4);
        } else if (bar % 2 == 0) {
            kick(kit, b, 0.4);
        }
        // Taps on two and four, ghosts on the swung off-beats.
        for (double beat : {1.0, 3.0})
            if (!(lastBar && beat == 3.0))
                brushTap(brush, b + beat, 0.55 + 0.05 * rng.uniform(), rng);
        if (busy) {
            for (double off : {0.5, 1.5, 2.5})
                if (rng.uniform() < 0.6)
                    brushTap(brush, swing(b + off), 0.12 + 0.08 * rng.uniform(), rng);
            // The ride: ding, ding-a ding, ding-a.
            for (auto [beat, vel] : {std::pair{0.0, 0.5},
                                     {1.0, 0.65},
                                     {1.5, 0.35},
                                     {2.0, 0.5},
                                     {3.0, 0.65},
                                     {3.5, 0.35}})
                ride(cymbal, swing(b + beat), vel * (0.9 + 0.1 * rng.uniform()), 0.45, rng);
        } else if (c.part != Part::Intro) {
            chick(cymbal, b + 1, 0.35, rng);
            chick(cymbal, b + 3, 0.35, rng);
        }
        if (!lastBar) continue;
        // A fill over the last two beats of the part, one of three kinds.
        switch (rng.below(3)) {
            case 0:
                for (int k = 0; k < 6; ++k) brushTap(brush, b + 2 + k / 3.0, 0.25 + 0.12 * k, rng);
                break;
            case 1:
                tom(kit, b + 2, 150, 0.5, rng);
                tom(kit, swing(b + 2.5), 125, 0.45, rng);
                for (int k = 0; k < 4; ++k) brushTap(brush, b + 3 + k * 0.25, 0.35 + 0.12 * k, rng);
                break;
            default:
                brushTap(brush, swing(b + 2.5), 0.5, rng);
                tom(kit, b + 3, 170, 0.5, rng);
                tom(kit, b + 3 + 1.0 / 3, 140, 0.5, rng);
                tom(kit, b + 3 + 2.0 / 3, 112, 0.55, rng);
                break;
        }
        // Into the next part with a crash on the ride.
        ride(cymbal, b + 4, 0.8, 1.6, rng);
        kick(kit, b + 4, 0.35);
    }
}

// A stereo room: combs and all-passes of slightly different lengths on each
// side, fed the voices' sends. It runs once over the loop's last seconds
// first, so the tail of the end rings into the start.
void room(const std::vector<float>& send, std::vector<float>& left, std::vector<float>& right) {
    const int combs[] = {1557, 1617, 1491, 1422, 1277, 1356};
    const int allpasses[] = {225, 556};
    const int spread = 23;
    const long warm = 4 * kRate;
    for (int side = 0; side < 2; ++side) {
        std::vector<float>& out = side ? right : left;
        std::vector<float> wet(static_cast<size_t>(kLoop), 0.f);
        for (int d : combs) {
            std::vector<float> line(static_cast<size_t>(d + side * spread), 0.f);
            size_t p = 0;
            float store = 0;
            for (long i = -warm; i < kLoop; ++i) {
                long k = (i + kLoop) % kLoop;
                float y = line[p];
                store = y * 0.75f + store * 0.25f;
                line[p] = send[static_cast<size_t>(k)] + store * 0.82f;
                p = p + 1 == line.size() ? 0 : p + 1;
                if (i >= 0) wet[static_cast<size_t>(k)] += y * (1.0f / 6);
            }
        }
        for (int d : allpasses) {
            std::vector<float> line(static_cast<size_t>(d + side * spread), 0.f);
            size_t p = 0;
            std::vector<float> in = wet;
            for (long i = -warm; i < kLoop; ++i) {
                long k = (i + kLoop) % kLoop;
                float b = line[p];
                float x = in[static_cast<size_t>(k)];
                line[p] = x + b * 0.5f;
                p = p + 1 == line.size() ? 0 : p + 1;
                if (i >= 0) wet[static_cast<size_t>(k)] = b - x;
            }
        }
        for (long i = 0; i < kLoop; ++i) out[static_cast<size_t>(i)] += wet[static_cast<size_t>(i)];
    }
}

Sound smoothJazz() {
    std::vector<Chord> chords = form();
    Voice keys, low, melody, kit, brush, cymbal;
    // Each voice on its own thread, from its own seed.
    {
        std::vector<std::thread> players;
        // The keys set the voicings in their copy of the form; the others read theirs.
        const std::vector<Chord> forOthers = chords;
        players.emplace_back([&] {
            Rng rng(11);
            playKeys(keys, chords, rng);
            // The third time round the head is the keys', in octaves.
            playTune(keys, chords, partStart(chords, Part::KeysHead), varied(headTune(), rng), 0.3,
                     12, true, rng);
        });
        players.emplace_back([&] {
            Rng rng(23);
            playMelody(melody, forOthers, rng);
        });
        players.emplace_back([&] {
            Rng rng(37);
            playBass(low, forOthers, rng);
        });
        players.emplace_back([&] {
            Rng rng(41);
            playDrums(kit, brush, cymbal, forOthers, rng);
        });
        for (auto& t : players) t.join();
    }

    // Where each voice stands, how loud, and how much of it goes to the room.
    struct Place {
        const Voice* voice;
        double gain, pan, send;
    };
    const Place places[] = {
        {&keys, 1.0, -0.25, 0.30}, {&low, 0.9, 0.0, 0.04},     {&melody, 0.85, 0.2, 0.32},
        {&kit, 0.8, 0.0, 0.05},    {&brush, 0.9, -0.35, 0.22}, {&cymbal, 0.55, 0.45, 0.2},
    };
    std::vector<float> left(static_cast<size_t>(kLoop), 0.f), right(left), send(left);
    // The keys' stereo tremolo: a whole number of sways over the loop.
    const double sway = std::round(2.6 * kLoopSec) / kLoopSec;
    const SineTable& s = sine();
    for (const Place& p : places) {
        const bool sways = p.voice == &keys;
        double gl = std::cos((p.pan + 1) * M_PI / 4), gr = std::sin((p.pan + 1) * M_PI / 4);
        for (long i = 0; i < kLoop; ++i) {
            if (sways) {
                // Equal power: the angle's cosine and sine from the table.
                double a = (p.pan + 0.3 * s(sway * i / kRate) + 1) / 8;
                gl = s(a + 0.25);
                gr = s(a);
            }
            double v = (*p.voice)[static_cast<size_t>(i)] * p.gain;
            left[static_cast<size_t>(i)] += static_cast<float>(v * gl);
            right[static_cast<size_t>(i)] += static_cast<float>(v * gr);
            send[static_cast<size_t>(i)] += static_cast<float>(v * p.send);
        }
    }
    room(send, left, right);

    Sound out(kRate, kLoopSec);
    out.samples = std::move(left);
    out.right = std::move(right);
    normalize(out, 0.95);
    softClip(out, 1.1);
    normalize(out, kPeakMusic);
    return out;
}

}  // namespace

void addMusicJobs(JobList& jobs) {
    // The WAV an older generator wrote would be installed beside the Ogg.
    std::error_code ignored;
    std::filesystem::remove(jobs.asset("music/smooth_jazz.wav"), ignored);
    jobs.addHeavy("music/smooth_jazz.ogg",
                  [&jobs] { saveSound(jobs, "music/smooth_jazz.ogg", smoothJazz(), -10); });
}

}  // namespace assetgen
