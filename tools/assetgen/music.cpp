#include "assetgen/music.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "assetgen/audio.h"
#include "assetgen/random.h"

namespace assetgen {

namespace {

// 90 beats a minute at 22050 Hz gives exactly 14700 samples a beat, so the
// loop is a whole number of samples and every note lands on a sample.
constexpr int kRate = 22050;
constexpr int kBeat = 14700;
constexpr double kBeatSec = static_cast<double>(kBeat) / kRate;
constexpr int kBars = 32;
constexpr int kLoop = kBars * 4 * kBeat;
constexpr double kPeakMusic = 0.89;

struct Chord {
    double beat;               // start, in beats from the top of the form
    double beats;              // length
    std::vector<int> voicing;  // electric piano, MIDI notes
    int root;                  // bass root, MIDI
    std::vector<int> scale;    // melody notes that fit (MIDI, around F4..F5)
};

// A 16-bar form in F major, played twice: A (bars 1-8) and B (bars 9-16).
std::vector<Chord> form() {
    std::vector<Chord> c;
    double b = 0;
    auto add = [&](double beats, std::vector<int> v, int root, std::vector<int> scale) {
        c.push_back({b, beats, std::move(v), root, std::move(scale)});
        b += beats;
    };
    const std::vector<int> fMaj = {65, 67, 69, 72, 74, 76, 77};
    add(4, {57, 60, 64, 67}, 41, fMaj);                      // Fmaj9
    add(4, {57, 60, 62, 65}, 38, {62, 65, 69, 72, 74, 76});  // Dm9
    add(4, {58, 62, 65, 69}, 43, {62, 65, 67, 70, 74, 77});  // Gm9
    add(4, {58, 62, 64, 69}, 36, {64, 67, 69, 72, 74, 76});  // C13
    add(4, {55, 60, 64, 67}, 45, {64, 67, 69, 72, 76});      // Am7
    add(4, {57, 60, 62, 66}, 38, {62, 66, 69, 72, 74});      // D9
    add(4, {57, 62, 65, 69}, 46, {65, 69, 70, 74, 77});      // Bbmaj9 (no 3rd in bass reg.)
    add(2, {58, 62, 65, 67}, 36, {65, 67, 70, 72, 74});      // C9sus4
    add(2, {58, 61, 64, 67}, 36, {64, 67, 70, 72, 73});      // C7b9
    add(4, {57, 60, 64, 67}, 41, fMaj);                      // Fmaj9
    add(4, {55, 58, 62, 65}, 39, {63, 65, 67, 70, 74});      // Eb9
    add(4, {58, 62, 65, 69}, 46, {65, 69, 70, 74, 77});      // Bbmaj7
    add(4, {58, 61, 65, 68}, 46, {65, 68, 70, 72, 73});      // Bbm6
    add(4, {57, 60, 64, 67}, 45, {64, 67, 69, 72, 76});      // Am7
    add(4, {57, 60, 62, 66}, 38, {62, 66, 69, 72, 74});      // D7
    add(4, {58, 62, 65, 69}, 43, {62, 65, 67, 70, 74});      // Gm9
    add(4, {58, 62, 64, 69}, 36, {64, 67, 69, 72, 76});      // C13
    return c;
}

// All voices write into one circular buffer, so a tail that runs past the
// end sounds at the start: the loop has no seam.
class Loop {
public:
    Loop() : buf_(kLoop, 0.0) {}
    void add(long sample, double v) {
        buf_[static_cast<size_t>(((sample % kLoop) + kLoop) % kLoop)] += v;
    }
    std::vector<double>& data() { return buf_; }

private:
    std::vector<double> buf_;
};

long at(double beat) {
    return std::lround(beat * kBeat);
}

// Electric piano: a two-operator FM tone whose bell fades into a warm sine.
void piano(Loop& out, double beat, double beats, int midi, double vel) {
    const double hz = midiToHz(midi);
    const long start = at(beat), n = static_cast<long>((beats * kBeatSec + 1.2) * kRate);
    for (long i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double held = beats * kBeatSec;
        double env = std::min(1.0, t / 0.004) * std::exp(-t / 1.6) *
                     (t > held ? std::exp(-(t - held) / 0.25) : 1.0);
        double index = 0.3 + 1.6 * std::exp(-t / 0.25);
        double mod = std::sin(2 * M_PI * hz * t);
        double trem = 1 + 0.08 * std::sin(2 * M_PI * 4.5 * t);
        double v = std::sin(2 * M_PI * hz * t + index * mod) * env * trem;
        out.add(start + i, v * vel);
    }
}

// Bass: a round plucked tone with a touch of the second harmonic.
void bass(Loop& out, double beat, double beats, int midi, double vel) {
    const double hz = midiToHz(midi);
    const long start = at(beat), n = static_cast<long>((beats * kBeatSec + 0.15) * kRate);
    const double held = beats * kBeatSec;
    for (long i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double env = std::min(1.0, t / 0.006) * std::exp(-t / 0.9) *
                     (t > held ? std::exp(-(t - held) / 0.03) : 1.0);
        double v =
            std::sin(2 * M_PI * hz * t) + 0.25 * std::sin(4 * M_PI * hz * t) * std::exp(-t / 0.2);
        out.add(start + i, v * env * vel);
    }
}

// Melody: a soft, breathy flute-like lead with delayed vibrato.
void lead(Loop& out, double beat, double beats, int midi, double vel, Rng& rng) {
    const double hz = midiToHz(midi);
    const double held = beats * kBeatSec * 0.92;
    const long start = at(beat), n = static_cast<long>((held + 0.25) * kRate);
    Biquad breath = Biquad::bandPass(kRate, hz * 2, 3);
    double ph = 0;
    for (long i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double env = std::min(1.0, t / 0.05) * (t > held ? std::exp(-(t - held) / 0.07) : 1.0);
        double vib =
            0.006 * std::sin(2 * M_PI * 5 * t) * std::min(1.0, std::max(0.0, (t - 0.25) / 0.4));
        ph += 2 * M_PI * hz * (1 + vib) / kRate;
        double v = std::sin(ph) + 0.18 * std::sin(2 * ph) + 0.06 * std::sin(3 * ph) +
                   0.12 * breath.process(rng.range(-1, 1));
        out.add(start + i, v * env * vel);
    }
}

// Pad: a slow-swelling, slightly detuned pair of soft tones.
void pad(Loop& out, double beat, double beats, int midi, double vel) {
    const double hz = midiToHz(midi);
    const double held = beats * kBeatSec;
    const long start = at(beat), n = static_cast<long>((held + 0.8) * kRate);
    for (long i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double env = std::min(1.0, t / 0.5) * (t > held ? std::exp(-(t - held) / 0.25) : 1.0);
        double v = std::sin(2 * M_PI * hz * 1.003 * t) + std::sin(2 * M_PI * hz * 0.997 * t) +
                   0.3 * std::sin(4 * M_PI * hz * t);
        out.add(start + i, v * env * vel);
    }
}

void kick(Loop& out, double beat, double vel) {
    const long start = at(beat), n = static_cast<long>(0.25 * kRate);
    double phase = 0;
    for (long i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        phase += 2 * M_PI * (48 + 70 * std::exp(-t / 0.03)) / kRate;
        out.add(start + i, std::sin(phase) * std::exp(-t / 0.12) * std::min(1.0, t / 0.002) * vel);
    }
}

void rim(Loop& out, double beat, double vel, Rng& rng) {
    const long start = at(beat), n = static_cast<long>(0.12 * kRate);
    Biquad band = Biquad::bandPass(kRate, 1900, 1.2);
    for (long i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double v = band.process(rng.range(-1, 1)) * std::exp(-t / 0.03) +
                   0.5 * std::sin(2 * M_PI * 420 * t) * std::exp(-t / 0.015);
        out.add(start + i, v * std::min(1.0, t / 0.001) * vel);
    }
}

void hat(Loop& out, double beat, double vel, double decay, Rng& rng) {
    const long start = at(beat), n = static_cast<long>(decay * 5 * kRate);
    Biquad high = Biquad::highPass(kRate, 7000);
    for (long i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        out.add(start + i, high.process(rng.range(-1, 1)) * std::exp(-t / decay) *
                               std::min(1.0, t / 0.001) * vel);
    }
}

// A loose Schroeder reverb, run over the loop twice so its tail wraps too.
void reverb(std::vector<double>& x, double wet) {
    const int combs[] = {1116, 1188, 1277, 1356};
    const int allpass[] = {556, 441};
    std::vector<double> dry = x, out(x.size(), 0.0);
    for (int d : combs) {
        int len = d * kRate / 44100;
        std::vector<double> line(static_cast<size_t>(len), 0.0);
        size_t p = 0;
        double lp = 0;
        for (int pass = 0; pass < 2; ++pass) {
            for (size_t i = 0; i < x.size(); ++i) {
                double y = line[p];
                lp = 0.7 * y + 0.3 * lp;
                line[p] = dry[i] + 0.8 * lp;
                p = (p + 1) % line.size();
                if (pass == 1) out[i] += y * 0.25;
            }
        }
    }
    for (int d : allpass) {
        int len = d * kRate / 44100;
        std::vector<double> line(static_cast<size_t>(len), 0.0);
        std::vector<double> in = out;
        size_t p = 0;
        for (int pass = 0; pass < 2; ++pass) {
            for (size_t i = 0; i < in.size(); ++i) {
                double b = line[p];
                double y = -in[i] + b;
                line[p] = in[i] + 0.5 * b;
                p = (p + 1) % line.size();
                if (pass == 1) out[i] = y;
            }
        }
    }
    for (size_t i = 0; i < x.size(); ++i) x[i] = dry[i] + wet * out[i];
}

Sound smoothJazz() {
    Rng rng(2024);
    const std::vector<Chord> chords = form();
    const double formBeats = 64;
    Loop keys, low, melody, drums, pads;

    for (int rep = 0; rep < 2; ++rep) {
        const double base = rep * formBeats;
        for (size_t ci = 0; ci < chords.size(); ++ci) {
            const Chord& c = chords[ci];
            const double b = base + c.beat;
            const Chord& next = chords[(ci + 1) % chords.size()];
            // Comping: a held chord on the one, a lighter push on the "and" of two.
            for (int note : c.voicing) piano(keys, b, 1.4, note, 0.16 + 0.02 * rng.uniform());
            if (c.beats >= 4) {
                for (int note : c.voicing) piano(keys, b + 2.5, 1.3, note, 0.11);
            }
            // Bass: root, fifth, and a chromatic step into the next root.
            bass(low, b, 1.4, c.root, 0.55);
            if (c.beats >= 4) {
                bass(low, b + 1.5, 0.5, c.root + 7, 0.38);
                bass(low, b + 2, 1.3, c.root + 12, 0.42);
                int approach = next.root + (next.root > c.root ? -1 : 1);
                bass(low, b + 3.5, 0.5, approach, 0.4);
            } else {
                bass(low, b + 1.5, 0.5, c.root + 7, 0.36);
            }
        }
        // Drums, bar by bar; a light fill at the end of each eight bars.
        for (int bar = 0; bar < 16; ++bar) {
            const double b = base + bar * 4;
            kick(drums, b, 0.55);
            kick(drums, b + 2.5, 0.35);
            rim(drums, b + 1, 0.22, rng);
            rim(drums, b + 3, 0.22, rng);
            for (int e = 0; e < 8; ++e) {
                // Lightly swung eighths, the off-beats softer and shorter.
                double pos = b + e / 2 + (e % 2 ? 0.6 : 0.0);
                hat(drums, pos, e % 2 ? 0.06 : 0.1, e % 2 ? 0.018 : 0.03, rng);
            }
            if (bar % 8 == 7) rim(drums, b + 3.6, 0.14, rng);
        }
    }

    // Melody: two-bar phrases answered by two bars of rest (the keys fill
    // in). Two motifs, a rhythm with a melodic contour each, return in an
    // A A B A order so the tune hangs together; each note is snapped to the
    // nearest note that fits the chord under it.
    struct MotifNote {
        double beat;  // from the phrase start
        int step;     // semitones from the previous note, before snapping
    };
    const std::vector<MotifNote> motifA = {{0, 0}, {0.5, 2}, {1, 3}, {2.5, -2}, {3, -3}, {4, 2}};
    const std::vector<MotifNote> motifB = {{0.5, 5}, {1, -1},  {1.5, -2},
                                           {2, -2},  {3.5, 4}, {4.5, -3}};
    const int plan[8] = {0, 0, 1, 0, 0, 1, 1, 0};
    const int startPitch[8] = {72, 74, 76, 72, 69, 77, 76, 72};
    for (int phrase = 0; phrase < kBars / 4; ++phrase) {
        const double start = phrase * 16.0;
        const auto& motif = plan[phrase] == 0 ? motifA : motifB;
        int pitch = startPitch[phrase];
        for (size_t k = 0; k < motif.size(); ++k) {
            double beat = start + motif[k].beat;
            double nextBeat = k + 1 < motif.size() ? start + motif[k + 1].beat : start + 7;
            double len = std::min(nextBeat - beat, k + 1 == motif.size() ? 2.5 : 2.0);
            double inForm = std::fmod(beat, formBeats);
            const Chord* c = &chords.front();
            for (const Chord& ch : chords) {
                if (ch.beat <= inForm) c = &ch;
            }
            int target = std::clamp(pitch + motif[k].step, 64, 79);
            int best = c->scale.front();
            for (int note : c->scale) {
                if (std::abs(note - target) < std::abs(best - target)) best = note;
            }
            pitch = best;
            lead(melody, beat, len, pitch, k == 0 ? 0.26 : 0.22, rng);
        }
    }

    // A soft pad holds each chord an octave up, under everything.
    for (int rep = 0; rep < 2; ++rep) {
        for (const Chord& c : chords) {
            for (int note : c.voicing)
                pad(pads, rep * formBeats + c.beat, c.beats, note + 12, 0.035);
        }
    }

    std::vector<double> mix(kLoop, 0.0);
    for (size_t i = 0; i < mix.size(); ++i) {
        mix[i] = 0.85 * keys.data()[i] + 0.9 * low.data()[i] + 0.7 * melody.data()[i] +
                 0.75 * drums.data()[i] + pads.data()[i];
    }
    // Warm the top end a little, then add the room.
    Biquad tone = Biquad::lowPass(kRate, 7000);
    for (int pass = 0; pass < 2; ++pass) {
        for (double& v : mix) {
            double y = tone.process(v);
            if (pass == 1) v = y;
        }
    }
    reverb(mix, 0.35);
    Sound s(kRate, static_cast<double>(kLoop) / kRate);
    for (size_t i = 0; i < mix.size(); ++i) s.samples[i] = static_cast<float>(mix[i]);
    normalize(s, 0.95);
    softClip(s, 1.1);
    normalize(s, kPeakMusic);
    return s;
}

}  // namespace

void addMusicJobs(JobList& jobs) {
    jobs.addHeavy("music/smooth_jazz.ogg",
                  [&jobs] { saveSound(jobs, "music/smooth_jazz.ogg", smoothJazz()); });
}

}  // namespace assetgen
