#pragma once
// The server's battle tuning: how far a boosted projectile is pushed.

#include <cstdint>

namespace Vexlings::Models {
class TypeDescriptor;
}

namespace Vexlings {

class GameplaySettings {
public:
    // The gap range over which a boost grows from 1 to the maximum multiplier.
    float ProjectileBoost_MinGap = 0.0f;
    float ProjectileBoost_MaxGap = 0.0f;
    float ProjectileBoost_MaxMultiplier = 0.0f;
    // The multiplier is rounded down to a multiple of 1 / this number.
    std::int32_t ProjectileBoost_IncrementSteps = 0;

    static const Models::TypeDescriptor& Describe();
};

} // namespace Vexlings
