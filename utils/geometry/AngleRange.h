#pragma once
// The lower and upper angle limits of a hinge joint, in degrees, kept truncated to two decimals so
// that both devices of a match hold the same limits. Mirroring an object mirrors its hinge ranges
// with Flip; the fortress designer and the battle both go through it.

#include "engine/core/math/Vector2.h"
#include "engine/physics/joints/HingeJoint2DComponent.h"
#include "utils/geometry/Axis.h"

namespace Vexlings::Game::Utils {

class AngleRange {
public:
    // Each limit truncated toward zero to two decimals, then sanitised.
    AngleRange(float min, float max);
    explicit AngleRange(Engine::Vector2 values) : AngleRange(values.x, values.y) {}
    explicit AngleRange(Engine::JointAngleLimits2D limits) : AngleRange(limits.min, limits.max) {}

    // A limit that is not finite is logged (not thrown) and replaced: min by 0, max by 360.
    void SanitizeMinMax();

    float Min() const { return _min; }
    float Max() const { return _max; }
    Engine::Vector2 Vector() const { return {_min, _max}; }
    Engine::JointAngleLimits2D AngleLimits() const { return {_min, _max}; }

    // The mirror image of the range: [a, b] becomes [-b, -a]; mirroring twice gives the range back.
    // Changes this value and returns it; every axis mirrors the same way.
    AngleRange Flip(Axis axis);

    friend bool operator==(const AngleRange&, const AngleRange&) = default;

private:
    float _min;
    float _max;
};

} // namespace Vexlings::Game::Utils
