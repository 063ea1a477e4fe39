/*
 * Turns a sound's samples into three loudness figures. Each channel is scaled and run through two
 * filters in series, squared, and added to the other. Prefix sums over that energy then give the
 * mean of any window by one subtraction, which serves both the sliding maxima and the gated
 * blocks. Means stay linear until lufs() converts them, because decibel values cannot be averaged
 * as energy.
 */
#include "assetgen/loudness.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen {

namespace {

// The K-weighting: a high shelf of about +4 dB above 1.5 kHz (the head's
// effect), then a high-pass at 38 Hz; BS.1770's filters for any sample rate.
struct KWeighting {
    // The feedback terms are divided by a0, so a[f][0] stands for 1 and is neither set nor read.
    double b[2][3], a[2][3];
    explicit KWeighting(double rate) {
        {
            const double f0 = 1681.974450955533, gain = 3.999843853973347, q = 0.7071752369554196;
            const double k = std::tan(M_PI * f0 / rate), vh = std::pow(10.0, gain / 20),
                         vb = std::pow(vh, 0.4996667741545416);
            const double a0 = 1 + k / q + k * k;
            b[0][0] = (vh + vb * k / q + k * k) / a0;
            b[0][1] = 2 * (k * k - vh) / a0;
            b[0][2] = (vh - vb * k / q + k * k) / a0;
            a[0][1] = 2 * (k * k - 1) / a0;
            a[0][2] = (1 - k / q + k * k) / a0;
        }
        {
            const double f0 = 38.13547087602444, q = 0.5003270373238773;
            const double k = std::tan(M_PI * f0 / rate), a0 = 1 + k / q + k * k;
            b[1][0] = 1;
            b[1][1] = -2;
            b[1][2] = 1;
            a[1][1] = 2 * (k * k - 1) / a0;
            a[1][2] = (1 - k / q + k * k) / a0;
        }
    }
    // The weighted signal's squares.
    std::vector<double> squares(const std::vector<float>& x, double gain) const {
        std::vector<double> out(x.size());
        // Per filter: the last two inputs, then the last two outputs. It starts at zero on each
        // call, so channels don't affect each other.
        double s[2][4] = {};
        for (size_t i = 0; i < x.size(); ++i) {
            double v = x[i] * gain;
            for (int f = 0; f < 2; ++f) {
                double y = b[f][0] * v + b[f][1] * s[f][0] + b[f][2] * s[f][1] - a[f][1] * s[f][2] -
                           a[f][2] * s[f][3];
                s[f][1] = s[f][0];
                s[f][0] = v;
                s[f][3] = s[f][2];
                s[f][2] = y;
                // The shelf's output is the high-pass's input.
                v = y;
            }
            out[i] = v * v;
        }
        return out;
    }
};

// Silence has no logarithm, so it gets -120, which is under the -70 gate; a mean square of 1 gives
// -0.691.
double lufs(double meanSquare) {
    return meanSquare > 0 ? -0.691 + 10 * std::log10(meanSquare) : -120.0;
}

}  // namespace

Loudness loudnessOf(const Sound& s, double gainDb) {
    const double gain = std::pow(10.0, gainDb / 20);
    KWeighting k(s.rate);
    std::vector<double> sq = k.squares(s.samples, gain);
    // A mono sound counts twice, which adds about 3 LU over one channel alone.
    std::vector<double> right = s.stereo() ? k.squares(s.right, gain) : sq;
    for (size_t i = 0; i < sq.size(); ++i) sq[i] += right[i];
    // Running sums, so that every window's mean comes at once.
    std::vector<double> sum(sq.size() + 1, 0.0);
    for (size_t i = 0; i < sq.size(); ++i) sum[i + 1] = sum[i] + sq[i];
    auto loudest = [&](double seconds) {
        const size_t w = static_cast<size_t>(seconds * s.rate);
        // Windows advance by a tenth of their length: at 48 kHz, 100 ms is 4800 samples and the
        // step 480.
        const size_t step = std::max<size_t>(1, w / 10);
        double best = 0;
        // A sound shorter than the window is still divided by the full window, as if padded with
        // silence: 50 ms in a 100 ms window reads 3 LU lower.
        if (sq.size() <= w) return lufs(sum.back() / static_cast<double>(w));
        for (size_t at = 0; at + w <= sq.size(); at += step)
            best = std::max(best, (sum[at + w] - sum[at]) / static_cast<double>(w));
        return lufs(best);
    };
    // Integrated: 400 ms blocks, 75 % overlap, gated absolutely at -70 LUFS and
    // then 10 LU under the mean of what passed.
    const size_t w = static_cast<size_t>(0.4 * s.rate), step = w / 4;
    std::vector<double> blocks;
    for (size_t at = 0; at + w <= sq.size(); at += step)
        blocks.push_back((sum[at + w] - sum[at]) / static_cast<double>(w));
    // Under 400 ms no block fits, so the whole energy is spread over one block.
    if (blocks.empty()) blocks.push_back(sum.back() / static_cast<double>(w));
    auto gatedMean = [&](double gate) {
        double total = 0;
        int n = 0;
        for (double b : blocks)
            if (lufs(b) > gate) total += b, ++n;
        return n ? total / n : 0.0;
    };
    // If the blocks above -70 average -20 LUFS, the second pass keeps those above -30.
    const double relative = lufs(gatedMean(-70.0)) - 10.0;
    return {lufs(gatedMean(relative)), loudest(0.4), loudest(0.1)};
}

}  // namespace assetgen
