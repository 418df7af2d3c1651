/*
 * Solves a straight throw from the bound boomerang's own values, and rewrites the caller's error
 * ranges in the same call. The caller must therefore add its random errors after the calculation,
 * from the handicap it passed in.
 */
#include "battle/core/ai/BoomerangAim.h"

#include "battle/entities/projectiles/Boomerang.h"

#include "base/errors/Exception.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace Vexlings::Game::Battlefield::Core::AI {

namespace {

// An error of 0.15 with target 0.02 moves to 0.0525 and is clamped to 0.02. Small errors are
// pulled too: 0.01 grows to 0.0175.
float AdjustError(float error, float target, bool clamp) {
    const float adjusted = Engine::Mathf::Lerp(error, target, 0.75f);
    return clamp ? std::clamp(adjusted, -0.04f, 0.02f) : adjusted;
}

} // namespace

vx::ObjectRef<Core::Boomerang> BoomerangAim::Boomerang() const {
    return _boomerangProjectile.alive() ? _boomerangProjectile->GetComponent<Core::Boomerang>() : vx::ObjectRef<Core::Boomerang>();
}

AiCalculatedShot BoomerangAim::CalculatePowerAndAngle(Engine::Vector2 distanceToCover, AiCalculatedHandicap& handicap) {
    const auto boomerang = Boomerang();
    if (!boomerang.alive()) throw vx::InvalidOperationException("The boomerang aim is bound to no boomerang");
    const float d = distanceToCover.magnitude();
    // The projectile stores this distance squared, hence the root.
    const float r = std::sqrt(boomerang->CollisionEnablingDistanceSqr);
    const float b = boomerang->BackwardAcceleration;
    const float s = d + r;
    const float c = std::sqrt(s / b);
    AiCalculatedShot shot;
    // Straight at the head: the angle of D itself, as the parabolic aim gives its velocity's.
    shot.AngleInDeg = distanceToCover.x == 0.0f && distanceToCover.y == 0.0f
                          ? 0.0f
                          : std::atan2(distanceToCover.y, distanceToCover.x) * 57.29578f;
    // With d = 7, r = 2 and b = 4, s is 9 and c is 1.5, so the power is (6 + 2.52) / 30 = 0.284.
    // It is not limited here; AddRandomPowerError clamps it later.
    shot.PowerRatio = (s / c + (b * c) * 0.42f) / 30.0f;
    handicap.MinAngleError = AdjustError(handicap.MinAngleError, -0.04f, true);
    handicap.MaxAngleError = AdjustError(handicap.MaxAngleError, 0.02f, true);
    handicap.MinPowerError = AdjustError(handicap.MinPowerError, -0.02f, false);
    handicap.MaxPowerError = AdjustError(handicap.MaxPowerError, 0.04f, false);
    return shot;
}

void BoomerangAim::ReleaseReferences() {
    Engine::Component::ReleaseReferences();
    // A living projectile stays bound; only a reference whose object is gone is cleared.
    if (!_boomerangProjectile.alive()) _boomerangProjectile = {};
}

} // namespace Vexlings::Game::Battlefield::Core::AI

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::Core::AI::BoomerangAim);
