#pragma once
// The AI's aim for ballistic projectiles: the discrete parabola a body follows under gravity in
// fixed steps, aimed through an apex height drawn at random above the target.

#include "battle/core/ai/IAimCalculator.h"

#include "engine/core/math/Vector2.h"

namespace Vexlings::Game::Battlefield::Core::AI {

class DefaultParabolicAim final : public IAimCalculator {
public:
    AiCalculatedShot CalculatePowerAndAngle(Engine::Vector2 distanceToCover, AiCalculatedHandicap& handicap) override;

    // Where a body launched from P with velocity V is after n steps.
    static Engine::Vector2 GetTrajectoryPoint(Engine::Vector2 startingPosition, Engine::Vector2 startingVelocity, int currentStep);
    static float GetMaxHeight(Engine::Vector2 startingPosition, Engine::Vector2 startingVelocity);

private:
    static Engine::Vector2 StepGravity();
    static float GetTimestepsToTop(Engine::Vector2 velocity);
    static float CalculateVerticalVelocityForHeight(float height);
    static Engine::Vector2 GetRelativeRequiredVelocityToReachTarget(Engine::Vector2 target, float apexHeight);
};

} // namespace Vexlings::Game::Battlefield::Core::AI
