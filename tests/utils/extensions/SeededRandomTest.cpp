#include "utils/extensions/SeededRandom.h"

#include "base/errors/Exception.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

namespace {

using Vexlings::Game::Utils::SeededRandom;

// The published sequences of the classic seeded subtractive generator.
TEST(SeededRandomTest, KnownSequencesForKnownSeeds) {
    struct Case {
        std::int32_t seed;
        std::vector<std::int32_t> samples;
    };
    const Case cases[] = {
        {0, {1559595546, 1755192844, 1649316166, 1198642031, 442452829}},
        {1, {534011718, 237820880, 1002897798, 1657007234, 1412011072}},
    };
    for (const Case& c : cases) {
        SeededRandom random(c.seed);
        for (std::int32_t expected : c.samples) EXPECT_EQ(random.Next(), expected) << "seed " << c.seed;
    }
    SeededRandom doubles(0);
    EXPECT_DOUBLE_EQ(doubles.NextDouble(), 0.7262432699679598);
    EXPECT_DOUBLE_EQ(doubles.NextDouble(), 0.8173253595909687);
}

TEST(SeededRandomTest, RangesAndExtremeSeeds) {
    // Negative seeds count as their absolute value; the extreme seeds wrap without overflow.
    SeededRandom negative(-1), positive(1);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(negative.Next(), positive.Next());
    for (std::int32_t seed : {INT_MAX, INT_MIN, 161803398, 161803399}) {
        SeededRandom random(seed);
        for (int i = 0; i < 1000; ++i) {
            const double d = random.NextDouble();
            ASSERT_GE(d, 0.0);
            ASSERT_LT(d, 1.0);
            const std::int32_t n = random.Next(7);
            ASSERT_GE(n, 0);
            ASSERT_LT(n, 7);
        }
    }
    SeededRandom random(5);
    EXPECT_EQ(random.Next(0), 0);
    EXPECT_THROW(random.Next(-1), vx::ArgumentOutOfRangeException);
}

// The smallest seed counts as the largest one.
TEST(SeededRandomTest, SmallestSeedIsTheLargestOne) {
    SeededRandom smallest(INT_MIN), largest(INT_MAX);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(smallest.Next(), largest.Next());
}

// An integer of a range from one sample: min + the sample times the range, truncated; an empty range
// gives its minimum (and still takes a sample); a reversed one is an error.
TEST(SeededRandomTest, IntegerOfARange) {
    struct Case {
        std::int32_t min;
        std::int32_t max;
    };
    const Case cases[] = {{0, 10}, {-5, 5}, {7, 8}, {INT_MIN, INT_MAX}, {100, 100}};
    for (const Case& c : cases) {
        SeededRandom random(42), samples(42);
        for (int i = 0; i < 50; ++i) {
            const double sample = samples.NextDouble();
            const auto expected = static_cast<std::int32_t>(
                static_cast<std::int64_t>(c.min) +
                static_cast<std::int64_t>(sample * (static_cast<double>(c.max) - static_cast<double>(c.min))));
            ASSERT_EQ(random.Next(c.min, c.max), expected) << c.min << ".." << c.max;
        }
    }
    SeededRandom random(1);
    EXPECT_THROW(random.Next(3, 2), vx::ArgumentOutOfRangeException);
}

} // namespace
