#include "battle/core/ai/DefaultParabolicAim.h"
#include "battle/core/ai/AiRandom.h"

#include "engine/physics/Physics2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::Battlefield::Core::AiRandom;
using Vexlings::Game::Battlefield::Core::AI::AiCalculatedHandicap;
using Vexlings::Game::Battlefield::Core::AI::AiCalculatedShot;
using Vexlings::Game::Battlefield::Core::AI::DefaultParabolicAim;

constexpr float kDt = 0.025f;
// The step gravity of the engine's default gravity (0, -9.81).
constexpr float kStepGravity = kDt * kDt * -9.81f;

Engine::Vector2 LaunchVelocity(const AiCalculatedShot& shot) {
    const float radians = shot.AngleInDeg / 57.29578f;
    return Engine::Vector2(std::cos(radians), std::sin(radians)) * (shot.PowerRatio * 30.0f);
}

// The discrete trajectory after n steps, and its apex, written out from the model itself.
TEST(DefaultParabolicAimTest, TrajectoryPointsAndApexFollowTheStepModel) {
    ASSERT_EQ(Engine::Physics2D::gravity().y, -9.81f);
    struct Case {
        std::string name;
        Engine::Vector2 start, velocity;
        int step;
        Engine::Vector2 point;
    };
    const std::vector<Case> cases{
        {"step 0 is the start", {1, 2}, {10, 20}, 0, {1, 2}},
        {"one step: one velocity step and one gravity step", {0, 0}, {10, 20}, 1, {0.25f, 0.5f + kStepGravity}},
        {"ten steps: gravity counts (n*n+n)/2 times", {0, 0}, {4, 8}, 10, {1.0f, 2.0f + 55.0f * kStepGravity}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Engine::Vector2 p = DefaultParabolicAim::GetTrajectoryPoint(c.start, c.velocity, c.step);
        EXPECT_NEAR(p.x, c.point.x, 1e-5f);
        EXPECT_NEAR(p.y, c.point.y, 1e-5f);
    }
    EXPECT_EQ(DefaultParabolicAim::GetMaxHeight({3, 4}, {1, -2}), 4.0f) << "falling already: the start is the top";
    // The apex of the formula is the top of the walked trajectory, to the rounding of n.
    const Engine::Vector2 start{0, 1};
    const Engine::Vector2 velocity{5, 12};
    float walkedTop = start.y;
    for (int n = 0; n < 200; ++n) walkedTop = std::max(walkedTop, DefaultParabolicAim::GetTrajectoryPoint(start, velocity, n).y);
    EXPECT_NEAR(DefaultParabolicAim::GetMaxHeight(start, velocity), walkedTop, 0.01f);
}

// The aimed shot flies through the aim point, 1.5 above the target's head, on its way down; an
// aim point 20 or more above the shooter is reached through an apex of exactly 25.
TEST(DefaultParabolicAimTest, TheAimedParabolaPassesThroughTheAimPoint) {
    struct Case {
        std::string name;
        Engine::Vector2 distance;
        bool apexIsExactly25;
    };
    const std::vector<Case> cases{
        {"level, to the right", {16, 0}, false},
        {"below, to the left", {-22, -3}, false},
        {"far and a little up", {35, 4}, false},
        {"20 above the shooter", {10, 18.5f}, true},
        {"higher, to the left", {-6, 21}, true},
    };
    AiRandom::InitState(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DefaultParabolicAim aim;
        AiCalculatedHandicap handicap(0.15f);
        const AiCalculatedShot shot = aim.CalculatePowerAndAngle(c.distance, handicap);
        EXPECT_EQ(handicap.MinAngleError, -0.15f) << "the parabolic aim leaves the handicap alone";
        const Engine::Vector2 velocity = LaunchVelocity(shot);
        const Engine::Vector2 target = c.distance + Engine::Vector2(0, 1.5f);
        const float apex = DefaultParabolicAim::GetMaxHeight({0, 0}, velocity);
        if (c.apexIsExactly25) EXPECT_NEAR(apex, 25.0f, 0.05f);
        else {
            EXPECT_GE(apex, std::min(target.y + 5.0f, 25.0f) - 0.05f);
            EXPECT_LE(apex, 25.05f);
        }
        // Where the flight crosses the aim point's x, it is at the aim point's height.
        const int steps = static_cast<int>(std::lround(target.x / (velocity.x * kDt)));
        const Engine::Vector2 there = DefaultParabolicAim::GetTrajectoryPoint({0, 0}, velocity, steps);
        const Engine::Vector2 before = DefaultParabolicAim::GetTrajectoryPoint({0, 0}, velocity, steps - 1);
        EXPECT_NEAR(there.x, target.x, 0.2f);
        // The aim solves the continuous parabola while the flight moves in fixed steps: over the
        // apexes the aim draws, the step nearest the aim point's x passes within 0.6 of its height.
        EXPECT_NEAR(there.y, target.y, 0.6f);
        EXPECT_GT(before.y, there.y) << "reached coming down";
    }
}

// The errors are drawn from the handicap's ranges of the computer players' generator: a seed gives the same
// shot again, the angle error is the range times 90 degrees, and the power is kept within 0..1.
TEST(DefaultParabolicAimTest, RandomErrorsStayInTheirRangesAndFollowTheSeed) {
    const auto aimOnce = [](int seed) {
        AiRandom::InitState(seed);
        DefaultParabolicAim aim;
        AiCalculatedHandicap handicap(0.15f);
        const AiCalculatedShot shot = aim.CalculatePowerAndAngle({18, -2}, handicap);
        return std::vector<float>{shot.AngleInDeg, shot.PowerRatio, handicap.AddRandomAngleError(shot.AngleInDeg),
                                  handicap.AddRandomPowerError(shot.PowerRatio)};
    };
    EXPECT_EQ(aimOnce(3), aimOnce(3));
    EXPECT_NE(aimOnce(3), aimOnce(4)) << "the apex height is drawn";

    AiCalculatedHandicap handicap(0.15f);
    for (int i = 0; i < 500; ++i) {
        const float angle = handicap.AddRandomAngleError(30.0f);
        EXPECT_GE(angle, 30.0f - 13.5f - 1e-4f);
        EXPECT_LE(angle, 30.0f + 13.5f + 1e-4f);
        const float power = handicap.AddRandomPowerError(0.5f);
        EXPECT_GE(power, 0.5f * 0.85f - 1e-6f);
        EXPECT_LE(power, 0.5f * 1.15f + 1e-6f);
    }
    const AiCalculatedHandicap none(0.0f);
    EXPECT_EQ(none.AddRandomPowerError(1.4f), 1.0f) << "more than full power is full power";
    EXPECT_EQ(none.AddRandomPowerError(-0.2f), 0.0f);
    EXPECT_EQ(none.AddRandomAngleError(44.9f), 44.9f);
}

} // namespace
