#include "utils/extensions/SeededRandom.h"

#include "base/Exception.h"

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

} // namespace
