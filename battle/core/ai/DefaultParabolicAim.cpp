/*
 * Works in whole physics steps instead of continuous time: speeds are multiplied by the step
 * length and gravity by its square, so both become distances per step. CalculatePowerAndAngle
 * draws an apex, finds the upward speed that reaches it, and spreads the horizontal distance over
 * the steps up and down. The formulas divide by the vertical step gravity, so they need it to be
 * other than zero.
 */
#include "battle/core/ai/DefaultParabolicAim.h"

#include "battle/core/Match.h"

#include "battle/core/ai/AiRandom.h"
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

namespace Vexlings::Game::Battlefield::Core::AI {

namespace {

const Engine::Vector2 kHeadOffset{0.0f, 1.5f};
Engine::Vector2 g_stepGravity;

// A uniform float of the engine's general generator, both ends included: the AI's choices are this
// device's own, only the input they make reaches the simulation.
float LocalRange(float a, float b) { return AiRandom::Range(a, b); }

} // namespace

// The error is a fraction of a right angle: 0.15 shifts the angle by 13.5 degrees.
float AiCalculatedHandicap::AddRandomAngleError(float angle) const { return LocalRange(MinAngleError, MaxAngleError) * 90.0f + angle; }

float AiCalculatedHandicap::AddRandomPowerError(float power) const {
    // The error is relative: 0.1 turns a power of 0.8 into 0.88, and a result above 1 is cut to 1.
    return std::clamp((LocalRange(MinPowerError, MaxPowerError) + 1.0f) * power, 0.0f, 1.0f);
}

Engine::Vector2 DefaultParabolicAim::StepGravity() {
    // Taken once for the process, as the aim always was: later preset changes do not reach it.
    if (g_stepGravity.x == 0.0f && g_stepGravity.y == 0.0f) {
        const float dt = Match::FIXED_DELTA_TIME;
        g_stepGravity = Engine::Physics2D::gravity() * (dt * dt);
    }
    return g_stepGravity;
}

// The step after which the next one no longer rises. With 0.2 upward per step and a step gravity
// of -0.01 it is 19.
float DefaultParabolicAim::GetTimestepsToTop(Engine::Vector2 velocity) {
    return -1.0f - (Match::FIXED_DELTA_TIME * velocity.y) / StepGravity().y;
}

float DefaultParabolicAim::CalculateVerticalVelocityForHeight(float height) {
    if (height <= 0.0f) return 0.0f;
    // The root q of a * q * q + q / 2 + height = 0 is the rise per step that peaks at the height.
    // For height 1.9 and step gravity -0.01, a is -50, c is 19.5 and q1 is 0.2, which gives the 19
    // steps of GetTimestepsToTop.
    const float a = 0.5f / StepGravity().y;
    const float d = (a * -4.0f) * height + 0.25f;
    const float c = std::sqrt(d);
    const float q1 = (-0.5f - c) / (a + a);
    const float q2 = (c - 0.5f) / (a + a);
    return (q1 < 0.0f ? q2 : q1) / Match::FIXED_DELTA_TIME;
}

Engine::Vector2 DefaultParabolicAim::GetRelativeRequiredVelocityToReachTarget(Engine::Vector2 target, float apexHeight) {
    const float up = CalculateVerticalVelocityForHeight(apexHeight);
    const float t1 = GetTimestepsToTop(Engine::Vector2(0.0f, up));
    // The fall from the apex to the target is counted as a rise over the same height, which takes
    // as many steps.
    const float down = CalculateVerticalVelocityForHeight(apexHeight - target.y);
    const float t2 = GetTimestepsToTop(Engine::Vector2(0.0f, down));
    return Engine::Vector2(target.x / (t1 + t2) / Match::FIXED_DELTA_TIME, up);
}

AiCalculatedShot DefaultParabolicAim::CalculatePowerAndAngle(Engine::Vector2 distanceToCover, AiCalculatedHandicap& /*handicap*/) {
    const Engine::Vector2 target = distanceToCover + kHeadOffset;
    // A target height of 3 draws the apex from 8 to 25; from 20 upwards it is 25. This draw
    // precedes those of the random errors, so moving it changes a seeded match.
    const float apex = LocalRange(std::min(target.y + 5.0f, 25.0f), 25.0f);
    Engine::Vector2 velocity = GetRelativeRequiredVelocityToReachTarget(target, apex);
    velocity = Engine::Vector2(velocity.x / 30.0f, velocity.y / 30.0f);
    AiCalculatedShot shot;
    shot.AngleInDeg = velocity.x == 0.0f && velocity.y == 0.0f ? 0.0f : std::atan2(velocity.y, velocity.x) * 57.29578f;
    shot.PowerRatio = velocity.magnitude();
    return shot;
}

Engine::Vector2 DefaultParabolicAim::GetTrajectoryPoint(Engine::Vector2 startingPosition, Engine::Vector2 startingVelocity,
                                                        int currentStep) {
    const float n = static_cast<float>(currentStep);
    // Gravity joins the speed before each move, so it adds up as 1 + 2 + ... + n: 6 times the step
    // gravity after 3 steps.
    return startingPosition + (startingVelocity * Match::FIXED_DELTA_TIME) * n + StepGravity() * ((n * n + n) * 0.5f);
}

float DefaultParabolicAim::GetMaxHeight(Engine::Vector2 startingPosition, Engine::Vector2 startingVelocity) {
    // A body launched downwards is highest where it starts.
    if (startingVelocity.y < 0.0f) return startingPosition.y;
    const float s = Match::FIXED_DELTA_TIME * startingVelocity.y;
    const float g = StepGravity().y;
    // Not rounded to a whole step, so the top may lie between two simulated positions.
    const float n = -1.0f - s / g;
    return startingPosition.y + s * n + g * ((n + n * n) * 0.5f);
}

} // namespace Vexlings::Game::Battlefield::Core::AI
