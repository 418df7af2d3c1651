#pragma once
// Damage per damage type, as weapons deal it and the battle interface shows it.

#include "models/staticdata/DamageType.h"

namespace Vexlings::Models {

class TypeDescriptor;

class DamageDistribution {
public:
    float Impact = 0;
    float Fire = 0;
    float Electric = 0;
    float Explosion = 0;
    float Heal = 0;

    // NotSupportedException for a value outside the five types.
    float& operator[](DamageType type);
    float operator[](DamageType type) const;

    // The five shares summed, Impact first.
    float TotalPower() const noexcept;
    // The type with the largest absolute share; ties keep the earlier of Fire, Electric, Explosion,
    // Impact, Heal. Fire's own share is the starting best as it stands, not made absolute.
    DamageType MainDamageType() const noexcept;
    void Reset() noexcept;

    static const TypeDescriptor& Describe();
};

} // namespace Vexlings::Models
