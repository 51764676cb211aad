#include "core/QuillonRandom.h"

#include <limits>
#include <random>

#include "engine/Static.h"

namespace QuillonUtils {
namespace {

std::mt19937_64& engine() {
    static ::engine::Static<std::mt19937_64> generator(::engine::StaticScope::Process, "QuillonRandom");
    return *generator;
}

// Uniform in [0, bound): draws from the incomplete last block of bound values are thrown away, since
// they would favour the low results.
std::uint64_t below(std::uint64_t bound) {
    const std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
    const std::uint64_t limit = max - (max % bound + 1) % bound;
    std::uint64_t draw = engine()();
    while (draw > limit) draw = engine()();
    return draw % bound;
}

}  // namespace

void Random::Seed(std::uint64_t seed) { engine().seed(seed); }

float Random::Value() {
    // 24 bits fill a float's mantissa exactly, so every step of the grid is representable.
    constexpr std::uint64_t kSteps = (std::uint64_t{1} << 24) - 1;
    return static_cast<float>(engine()() >> 40) / static_cast<float>(kSteps);
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(below(span)));
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

bool Random::BoolWithProbability(float prob) { return prob >= Value(); }

}  // namespace QuillonUtils
