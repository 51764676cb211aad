#pragma once
// The one random source of the whole game. Draws depend only on the seed and the order of calls, on every
// platform and library version (the distributions are our own arithmetic, not the standard library's), so a
// seeded run can be replayed exactly. Until Seed is called the generator runs from its standard default seed.
#include <cstdint>

namespace QuillonUtils {

class Random {
public:
    static void Seed(std::uint64_t seed);

    // Uniform in [0, 1], both ends included.
    static float Value();
    // Uniform integer in [min, maxExclusive); min itself when the range is empty.
    static int Range(int min, int maxExclusive);
    // Uniform in [min, max], both ends included.
    static float Range(float min, float max);
    // True when prob is at least a uniform draw from [0, 1]: prob 1 always, prob below 0 never.
    static bool BoolWithProbability(float prob);
};

}  // namespace QuillonUtils
