/*
 * Pins the arithmetic of small value types: linear range mapping, joint angle limits, canvas
 * margins, smoothing towards a target and a tween keyframe. The range tests run over tables that
 * hold each input beside its expected result. The smoothers carry a velocity from one Smooth call
 * to the next, so an independent check there starts with Reset or a new object.
 */
#include "utils/geometry/AngleRange.h"
#include "utils/components/FloatSmoother.h"
#include "utils/geometry/Margins.h"
#include "utils/geometry/MinMaxRange.h"
#include "utils/components/TimedTween.h"
#include "utils/components/Vector3Smoother.h"

#include "tests/support/LogCapture.h"

#include "base/errors/Exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace Vexlings::Game::Utils;
using Engine::Vector2;
using Engine::Vector3;

TEST(ValueTypesTest, MinMaxRangeMapsClampedBothWays) {
    struct Case {
        MinMaxRange range;
        float input;
        float output;
    };
    // The four values are input start, input end, output start and output end; without the last
    // two the output runs from 0 to 1. With {10, 0, 0, 1} the input runs backwards, so 2.5 lies
    // (2.5 - 10) / (0 - 10) = 0.75 of the way. An input span of zero gives the output start, 3, on
    // either side.
    const Case cases[] = {
        {{0, 10, 100, 200}, 5, 150},   {{0, 10, 100, 200}, -3, 100}, {{0, 10, 100, 200}, 20, 200},
        {{1, 1, 3, 7}, -50, 3},        {{1, 1, 3, 7}, 50, 3},        {{0, 10}, 2.5f, 0.25f},
        {{10, 0, 0, 1}, 2.5f, 0.75f},  {{0, 10, 1, 0}, 2.5f, 0.75f}, {{}, 4, 0},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(c.range.GetOutput(c.input), c.output) << c.input;
    // The inverse gives (175 - 100) / (200 - 100) * 10 = 7.5 and clamps as well, so 500 ends at
    // 10.
    EXPECT_FLOAT_EQ(MinMaxRange(0, 10, 100, 200).GetInverse(175), 7.5f);
    EXPECT_FLOAT_EQ(MinMaxRange(0, 10, 100, 200).GetInverse(500), 10.0f);
    EXPECT_FLOAT_EQ(MinMaxRange(0, 10, 100, 200).MaxOutput(), 200.0f);
}

TEST(ValueTypesTest, AngleRangeTruncatesSanitisesAndMirrors) {
    struct Case {
        float min, max;
        float heldMin, heldMax;
        float flippedMin, flippedMax;
    };
    // Limits are cut to two decimals towards zero: -12.345 is held as -12.34, where rounding down
    // would give -12.35. Flipping negates both limits and swaps them, which keeps the minimum
    // first.
    const Case cases[] = {
        {12.345f, 99.999f, 12.34f, 99.99f, -99.99f, -12.34f},
        {-12.345f, 5.0f, -12.34f, 5.0f, -5.0f, 12.34f},
        {0.0f, 90.0f, 0.0f, 90.0f, -90.0f, 0.0f},
        // A mirrored range is the mirror image of the old one, not [-max, min].
        {-30.0f, 60.0f, -30.0f, 60.0f, -60.0f, 30.0f},
    };
    for (const Case& c : cases) {
        AngleRange range(c.min, c.max);
        EXPECT_FLOAT_EQ(range.Min(), c.heldMin) << c.min;
        EXPECT_FLOAT_EQ(range.Max(), c.heldMax) << c.max;
        for (Axis axis : {Axis::X, Axis::Y, Axis::Z}) {
            AngleRange mirrored = range;
            // Flip changes the object it is called on and returns the result, so it runs on a copy
            // to keep range intact for the next axis.
            AngleRange returned = mirrored.Flip(axis);
            EXPECT_EQ(returned, mirrored);
            EXPECT_FLOAT_EQ(mirrored.Min(), c.flippedMin) << c.min;
            EXPECT_FLOAT_EQ(mirrored.Max(), c.flippedMax) << c.max;
            EXPECT_EQ(mirrored.Flip(axis), range) << "mirroring twice gives the range back";
        }
    }
    EXPECT_EQ(AngleRange(Vector2(1.239f, -1.239f)).Vector(), Vector2(1.23f, -1.23f));
    EXPECT_FLOAT_EQ(AngleRange(Engine::JointAngleLimits2D{-45.0f, 45.0f}).AngleLimits().min, -45.0f);

    // The capture must exist before the constructor runs, because unusable limits are logged,
    // minimum first, and replaced by 0 and 360.
    Vexlings::Testing::ScopedLogCapture log;
    AngleRange broken(std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity());
    const std::vector<std::string> exceptions = log->Messages({Engine::LogType::Exception});
    EXPECT_EQ(broken.Min(), 0.0f);
    EXPECT_EQ(broken.Max(), 360.0f);
    ASSERT_EQ(exceptions.size(), 2u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that ignores the printed value.
    EXPECT_EQ(exceptions[0].rfind("Tried to set HingeJointBlock min limit to ", 0), 0u);
    EXPECT_EQ(exceptions[1].rfind("Tried to set HingeJointBlock max limit to ", 0), 0u);
}

TEST(ValueTypesTest, MarginsCompareExactlyAndConstrainPoints) {
    const Margins m(10, 20);
    EXPECT_EQ(m, Margins(10, 20, 10, 20));
    EXPECT_TRUE(m.IsSpecified());
    EXPECT_FALSE(Margins(0, 0).IsSpecified());
    EXPECT_EQ(Margins(0, 0), Margins());
    EXPECT_NE(Margins(0, 0, 0, 1e-7f), Margins());
    // Points are measured from the canvas centre: x stops at 1920 / 2 - 150 = 810 and y at -(1080
    // / 2 - 200) = -340, so the fourth margin limits negative y.
    const Margins wide(150, 300, 150, 200);
    EXPECT_EQ(wide.ConstrainInsideCanvasMargins({2000, -2000}, {1920, 1080}), Vector2(810, -340));
    EXPECT_EQ(wide.ConstrainInsideCanvasMargins({5, 6}, {1920, 1080}), Vector2(5, 6));
    // Margins wider than the canvas: the lower bound wins below it, the upper bound above it.
    const Margins huge(100, 0, 100, 0);
    // The lower bound is -50 + 100 = 50 and the upper one 50 - 100 = -50, so the two have crossed.
    EXPECT_EQ(huge.ConstrainInsideCanvasMargins({-200, 0}, {100, 100}).x, 50.0f);
    EXPECT_EQ(huge.ConstrainInsideCanvasMargins({0, 0}, {100, 100}).x, 50.0f);
    EXPECT_EQ(huge.ConstrainInsideCanvasMargins({60, 0}, {100, 100}).x, -50.0f);
}

TEST(ValueTypesTest, SmoothersApproachTheTargetAndStopOnIt) {
    const float dt = 1.0f / 30.0f;
    FloatSmoother f(0.3f);
    EXPECT_EQ(f.Smooth(9.97f, 10.0f, 1.0f, dt), 10.0f) << "within the last-step approximation";
    f.Reset();
    float value = 0.0f;
    float previous = value;
    for (int i = 0; i < 60; ++i) {
        value = f.Smooth(value, 10.0f, 1.0f, dt);
        EXPECT_GE(value, previous) << "never overshoots";
        EXPECT_LE(value, 10.0f);
        previous = value;
    }
    // Exact equality holds only because the last small step lands on the target instead of
    // creeping towards it.
    EXPECT_EQ(value, 10.0f);
    FloatSmoother slow(1.0f), fast(1.0f);
    EXPECT_LT(slow.Smooth(0, 10, 1.0f, dt), fast.Smooth(0, 10, 3.0f, dt)) << "a speed coefficient shortens the damping";
    FloatSmoother capped(0.3f, 1.0f);
    EXPECT_LE(capped.Smooth(0, 10, 1.0f, 1.0f), 1.0f + 1e-4f) << "the change is limited by MaxSpeed";

    // A paused frame (no time) on the target stops the motion instead of spoiling it.
    FloatSmoother paused(0.3f);
    EXPECT_EQ(paused.Smooth(10.0f, 10.0f, 1.0f, 0.0f), 10.0f);
    // The velocity left by the paused call feeds this step, so a NaN stored there would show up
    // here.
    const float afterPause = paused.Smooth(5.0f, 10.0f, 1.0f, dt);
    EXPECT_TRUE(std::isfinite(afterPause)) << afterPause;
    FloatSmoother fresh(0.3f);
    EXPECT_EQ(afterPause, fresh.Smooth(5.0f, 10.0f, 1.0f, dt)) << "as from rest";
    Vector3Smoother pausedVector(0.3f);
    pausedVector.Smooth({1, 2, 3}, {1, 2, 3}, 1.0f, 0.0f);
    EXPECT_EQ(pausedVector.Velocity(), Vector3::zero());

    Vector3Smoother v(0.3f);
    Vector3 p;
    for (int i = 0; i < 120; ++i) p = v.Smooth(p, {3, 4, 0}, 1.0f, dt);
    EXPECT_EQ(p, Vector3(3, 4, 0));
    EXPECT_EQ(v.Velocity(), Vector3::zero()) << "an overshoot stops on the target";
    Vector3Smoother limited(0.5f, 2.0f);
    // The bound checked is 1, tighter than the 2 units that a speed of 2 would cover in this
    // one-second step. Limiting x and y separately would lose the 30 / 40 = 0.75 ratio.
    Vector3 step = limited.Smooth({}, {30, 40, 0}, 1.0f, 1.0f);
    EXPECT_LE(step.magnitude(), 1.0f + 1e-4f) << "the vector change is limited by its length";
    EXPECT_NEAR(step.x / step.y, 0.75f, 1e-5f) << "and keeps its direction";
    limited.Reset();
    EXPECT_EQ(limited.Velocity(), Vector3::zero());
}

TEST(ValueTypesTest, TimedTweenHoldsItsKeyframe) {
    constexpr TimedTween<float> key(0.5f, 0.8f);
    // Checked at compile time, which also requires the constructor to stay constexpr.
    static_assert(key.EaseType == Engine::Ease::Unset);
    EXPECT_EQ(key, TimedTween<float>(0.5f, 0.8f, Engine::Ease::Unset));
    EXPECT_NE(key, TimedTween<float>(0.5f, 0.8f, Engine::Ease::Linear));
    EXPECT_EQ(static_cast<int>(Axis::Z), 2);
}
