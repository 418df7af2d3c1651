/*
 * Checks the scalar helpers at their edges, such as halves, empty ranges and wrapping, and then
 * the damped approach to a target over many steps.
 */
#include "engine/core/math/Mathf.h"

#include <gtest/gtest.h>

namespace {

TEST(MathfTest, RoundingClampingAndInterpolation) {
    // Halves go to the even neighbour: 0.5 to 0, 1.5 to 2, and 2.5 also to 2.
    struct { float in; float rounded; } rounds[] = {{0.5f, 0.0f}, {1.5f, 2.0f}, {2.5f, 2.0f}, {-2.5f, -2.0f}, {2.6f, 3.0f}};
    for (const auto& r : rounds) EXPECT_EQ(Engine::Mathf::Round(r.in), r.rounded) << r.in;
    EXPECT_EQ(Engine::Mathf::RoundToInt(3.5f), 4);
    EXPECT_EQ(Engine::Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Engine::Mathf::Clamp01(-1.0f), 0.0f);
    // The factor 2 is limited to 1, so the result stops at the end value.
    EXPECT_EQ(Engine::Mathf::Lerp(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_EQ(Engine::Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    // An empty range gives 0 instead of a division by zero.
    EXPECT_EQ(Engine::Mathf::InverseLerp(2.0f, 2.0f, 3.0f), 0.0f);
    EXPECT_FLOAT_EQ(Engine::Mathf::Repeat(-1.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Engine::Mathf::Repeat(7.5f, 2.5f), 0.0f);
    EXPECT_EQ(Engine::Mathf::MoveTowards(0.0f, 1.0f, 0.25f), 0.25f);
    EXPECT_EQ(Engine::Mathf::MoveTowards(0.9f, 1.0f, 0.25f), 1.0f);
    EXPECT_FLOAT_EQ(Engine::Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_TRUE(Engine::Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Engine::Mathf::Approximately(1.0f, 1.001f));
    EXPECT_FLOAT_EQ(Engine::Mathf::Deg2Rad * 180.0f, Engine::Mathf::PI);
}

TEST(MathfTest, SmoothDampSettlesWithoutOvershoot) {
    float value = 0.0f, velocity = 0.0f;
    float previous = value;
    for (int i = 0; i < 200; ++i) {
        // The velocity is carried from call to call through the reference. 200 steps of 0.025 s
        // make 5 s, long against the smoothing time of 0.3 s.
        value = Engine::Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Engine::Mathf::Infinity, 0.025f);
        EXPECT_LE(value, 10.0f);
        EXPECT_GE(value, previous);
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
}

} // namespace
