#pragma once
// Where a looping clip stands: a time wrapped into [0, length). Every walking character asks this each
// frame of a clock that has run for hours, and the library's remainder works through such a quotient
// bit by bit. A remainder is always exact, and so is every step taken here, so both give the same bits.
#include <cmath>
#include <cstdint>

namespace engine {

inline double WrapInto(double time, double length) {
    // A length with a float's 24 significant bits times a whole number of laps below 2^29 is an exact
    // double, and the difference of two doubles is exact whenever it is representable, as the true
    // remainder is.
    constexpr double kExactLaps = 536870912.0;
    if (time >= 0 && time < length * kExactLaps && static_cast<double>(static_cast<float>(length)) == length) {
        const auto laps = static_cast<std::int64_t>(time / length);
        const double rest = time - static_cast<double>(laps) * length;
        // The quotient may have rounded up to the next whole lap, or down from it.
        if (rest < 0) return time - static_cast<double>(laps - 1) * length;
        if (rest >= length) return time - static_cast<double>(laps + 1) * length;
        return rest;
    }
    const double rest = std::fmod(time, length);
    return rest < 0 ? rest + length : rest;
}

}  // namespace engine
