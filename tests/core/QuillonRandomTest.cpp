/*
 * Checks the seeded generator: the same seed replays the same draws, draws stay within their
 * bounds, and probabilities come out as asked. Each test seeds first, so its result does not
 * depend on which tests ran before it.
 */
#include "core/QuillonRandom.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

using QuillonUtils::Random;

namespace {

TEST(QuillonRandom, SameSeedReplaysTheSameDrawsOnEveryBuild) {
    // Pinned values: a change of generator or arithmetic would break replays of recorded runs.
    Random::Seed(42);
    // Braced initialisers are evaluated left to right, so the order of the draws is fixed; as
    // function arguments they could be drawn in another order.
    const std::vector<int> ints = {Random::Range(0, 100), Random::Range(0, 100), Random::Range(-5, 5)};
    const float value = Random::Value();
    Random::Seed(42);
    EXPECT_EQ((std::vector<int>{Random::Range(0, 100), Random::Range(0, 100), Random::Range(-5, 5)}), ints);
    EXPECT_EQ(Random::Value(), value);
    EXPECT_EQ(ints, (std::vector<int>{6, 24, -5}));
    EXPECT_EQ(value, 0.136272684f);
}

TEST(QuillonRandom, DrawsStayInTheirRanges) {
    Random::Seed(7);
    std::vector<int> seen(10, 0);
    for (int i = 0; i < 10000; ++i) {
        const int n = Random::Range(-3, 7);
        ASSERT_GE(n, -3);
        ASSERT_LT(n, 7);
        ++seen[static_cast<std::size_t>(n + 3)];
        const float f = Random::Range(2.0f, 3.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 3.0f);
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
    for (int count : seen) EXPECT_GT(count, 800);  // every value comes up about 1000 times
    // An empty or reversed integer range gives its lower bound instead of failing.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(INT32_MIN, INT32_MIN + 1), INT32_MIN);
}

TEST(QuillonRandom, ProbabilityOneAlwaysAndBelowZeroNever) {
    Random::Seed(1);
    int hits = 0;
    for (int i = 0; i < 1000; ++i) {
        ASSERT_TRUE(Random::BoolWithProbability(1.0f));
        ASSERT_FALSE(Random::BoolWithProbability(-0.01f));
        hits += Random::BoolWithProbability(0.25f) ? 1 : 0;
    }
    // The expected count is 250 with a standard deviation of about 14, so 60 leaves more than four
    // deviations.
    EXPECT_NEAR(hits, 250, 60);
}

}  // namespace
