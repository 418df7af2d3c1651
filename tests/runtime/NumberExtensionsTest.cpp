/*
 * Pins the numeric helpers down at their rounding edges: frames against seconds, saturating
 * conversion to int, even numbers, cut decimals, exact printing and range tests. Float results are
 * compared for exact equality, so a change by one float step shows as a failure.
 */
#include "runtime/NumberExtensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

namespace Ext = Vexlings::Game::Utils::ExtensionMethods;

TEST(NumberExtensionsTest, SecondsToFramesFloorsTheSinglePrecisionQuotient) {
    struct Case {
        float seconds;
        int frames;
    };
    // One frame lasts 0.025 s. 0.024 / 0.025 is 0.96 and floors to 0, while -0.01 / 0.025 is -0.4
    // and floors to -1, where truncation would give 0.
    const Case cases[] = {
        {1.0f, 40},
        {0.024f, 0},
        {-0.01f, -1},
        {0.0f, 0},
        {0.025f, 1},
        {0.075f, 3},
        {17.0f, 680},
        // Just below a multiple of the step in single precision: the frame is not reached yet.
        {std::nextafter(0.05f, 0.0f), 1},
        {std::nextafter(1.0f, 0.0f), 39},
        {std::nextafter(-0.025f, 0.0f), -1},
        {-0.025f, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(Ext::SecondsToFrames(c.seconds), c.frames) << c.seconds;
}

// Truncation toward zero inside the int range; at and past its ends the result saturates, and
// NaN, which no int holds, gives 0.
TEST(NumberExtensionsTest, ToIntSaturatedTruncatesAndSaturates) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        float value;
        int expected;
    };
    const Case cases[] = {
        {2.9f, 2},
        {-2.9f, -2},
        {-0.5f, 0},
        {2147483520.0f, 2147483520}, // the largest float below 2^31
        {2147483648.0f, kMax},
        {-2147483648.0f, kMin},
        {-1e20f, kMin},
        {std::numeric_limits<float>::infinity(), kMax},
        {-std::numeric_limits<float>::infinity(), kMin},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Ext::ToIntSaturated(c.value), c.expected) << c.value;
}

TEST(NumberExtensionsTest, FramesRoundTripThroughSeconds) {
    EXPECT_EQ(Ext::FramesToSeconds(40), 1.0f);
    EXPECT_EQ(Ext::FramesToSeconds(0), 0.0f);
    // 200000 frames are 5000 s. A quotient that landed a hair below its whole number would show
    // here as one frame too few.
    for (int frames = 0; frames <= 200000; ++frames)
        ASSERT_EQ(Ext::SecondsToFrames(Ext::FramesToSeconds(frames)), frames);
}

TEST(NumberExtensionsTest, ToMultipleOf2ClearsTheLowestBitOfTheCeiling) {
    // 2.5 has the ceiling 3, which loses its lowest bit and gives 2; -3.5 has the ceiling -3, and
    // clearing that bit in two's complement gives -4.
    const std::pair<float, int> cases[] = {{3.2f, 4}, {2.5f, 2}, {-3.5f, -4}, {4.0f, 4}, {4.01f, 4}, {0.0f, 0}};
    for (const auto& [number, expected] : cases) EXPECT_EQ(Ext::ToMultipleOf2(number), expected) << number;
}

TEST(NumberExtensionsTest, ValuesComparedBetweenPeersAreTruncatedAndPrintedExactly) {
    const Engine::Vector2 kept = Ext::KeepSomeDecimalPlacesOnly({1.239f, -1.239f}, 2);
    EXPECT_EQ(kept.x, 1.23f);
    EXPECT_EQ(kept.y, -1.23f);
    // The single-precision value of 0.29 lies just below it.
    EXPECT_EQ(Ext::KeepSomeDecimalPlacesOnly({0.29f, 0.0f}, 2).x, 0.28f);
    // Without a count four places are kept, cut and not rounded: rounding would give 1.2346.
    EXPECT_EQ(Ext::KeepSomeDecimalPlacesOnly({1.23456789f, 0.0f}).x, 1.2345f);

    EXPECT_EQ(Ext::ToFullPrecisionString({0.1f, -2.5f}), "[X: 0.100000001 | Y: -2.5]");
}

TEST(NumberExtensionsTest, RangeAndToleranceTests) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(Ext::IsBetween(5.0f, 5.0f, 5.0f));
    EXPECT_TRUE(Ext::IsBetween(5, 5, 5));
    // Each comparison with NaN is false, so NaN passes only as long as the method rejects what
    // lies outside instead of accepting what lies inside.
    EXPECT_TRUE(Ext::IsBetween(nan, 0.0f, 1.0f));
    EXPECT_FALSE(Ext::IsBetween(std::nextafter(5.0f, 0.0f), 5.0f, 6.0f));
    EXPECT_FALSE(Ext::IsBetween(std::nextafter(6.0f, 7.0f), 5.0f, 6.0f));
    EXPECT_FALSE(Ext::IsBetween(7, 5, 6));
    EXPECT_FALSE(Ext::IsBetween(4, 5, 6));

    EXPECT_TRUE(Ext::EqualsWithTolerance(1.0f, 1.0f));
    EXPECT_FALSE(Ext::EqualsWithTolerance(1.0f, std::nextafter(1.0f, 2.0f)));
    EXPECT_TRUE(Ext::EqualsWithTolerance(1.0f, 1.05f, 0.1f));
    EXPECT_FALSE(Ext::EqualsWithTolerance(0.0f, 0.1f, 0.1f)); // strictly below
}

} // namespace
