#pragma once
// Time is counted in whole units of 1/600000 s, so that the 60 Hz tick (10000
// units), and every timer of a tenth or hundredth of a second, is exact.

#include <cstdint>

namespace qe {

using Time = int64_t;
inline constexpr Time kUnitsPerSecond = 600000;
inline constexpr int kTicksPerSecond = 60;
inline constexpr Time kTickUnits = kUnitsPerSecond / kTicksPerSecond;
inline constexpr Time kNever = INT64_MAX;

constexpr Time seconds(double s) {
    double u = s * static_cast<double>(kUnitsPerSecond);
    return static_cast<Time>(u < 0 ? u - 0.5 : u + 0.5);
}
constexpr double toSeconds(Time t) {
    return static_cast<double>(t) / kUnitsPerSecond;
}

// The one source of time. The program reads real time; tests move it by hand.
class Clock {
public:
    virtual ~Clock() = default;
    virtual Time now() const = 0;
};

class VirtualClock final : public Clock {
public:
    Time now() const override { return now_; }
    void set(Time t) { now_ = t; }

private:
    Time now_ = 0;
};

class RealClock final : public Clock {
public:
    RealClock();
    Time now() const override;

private:
    uint64_t start_;
    uint64_t freq_;
};

}  // namespace qe
