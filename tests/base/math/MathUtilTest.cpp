/*
 * Checks the rounding helpers against exact expected doubles: ties go to the even neighbour unless
 * a mode is passed, and a digit count moves the rounding place.
 */
#include "base/math/MathUtil.h"

#include <gtest/gtest.h>

#include "base/errors/Exception.h"

namespace {

TEST(MathUtilTest, RoundHalfEven) {
    const struct {
        double value, expected;
    } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {2.4999, 2}, {2.5001, 3}, {-0.4, -0.0}};
    // Round without a mode must agree with RoundHalfEven. The -0.4 row cannot prove the sign of
    // its zero, because -0.0 == 0.0.
    for (const auto& c : cases) {
        EXPECT_EQ(vx::RoundHalfEven(c.value), c.expected) << c.value;
        EXPECT_EQ(vx::Round(c.value), c.expected) << c.value;
    }
    EXPECT_EQ(vx::RoundHalfEven(2.5f), 2.0f);
}

TEST(MathUtilTest, RoundModesAndDigits) {
    EXPECT_EQ(vx::Round(2.5, vx::MidpointRounding::AwayFromZero), 3);
    EXPECT_EQ(vx::Round(-2.5, vx::MidpointRounding::AwayFromZero), -3);
    EXPECT_EQ(vx::Round(-2.7, vx::MidpointRounding::ToZero), -2);
    EXPECT_EQ(vx::Round(-2.1, vx::MidpointRounding::ToNegativeInfinity), -3);
    EXPECT_EQ(vx::Round(2.1, vx::MidpointRounding::ToPositiveInfinity), 3);
    // 1.125 is exact in binary, so this is a true tie.
    EXPECT_EQ(vx::Round(1.125, 2), 1.12);
    EXPECT_EQ(vx::Round(1.125, 2, vx::MidpointRounding::AwayFromZero), 1.13);
    EXPECT_EQ(vx::Round(123.456, 0), 123);
    EXPECT_EQ(vx::Round(1e17 + 0.0, 3), 1e17);
    EXPECT_THROW(vx::Round(1.0, 16), vx::ArgumentOutOfRangeException);
}

} // namespace
