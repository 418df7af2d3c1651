#pragma once
// A physical material of blocks and projectiles: density, bounciness, friction, durability, the
// resistance to each kind of damage and the base of its value.

#include <cstdint>
#include <map>

#include "models/staticdata/DamageType.h"
#include "models/IVersioned.h"
#include "models/staticdata/MaterialType.h"
#include "models/VexlingsEntity.h"

namespace Vexlings::Models {

class Material : public VexlingsEntity, public IVersioned {
public:
    // Hit points per unit of mass of a block.
    static constexpr float HP_PER_KG = 200.0f;

    MaterialType Type = MaterialType::Generic;
    float Density = 0;
    float Restitution = 0;
    float Friction = 0;
    float DurabilityModifier = 0;
    // A type missing from the table resists with factor 1.
    std::map<DamageType, float> Resistances;
    float ValueModifier = 0;

    Material() = default;

    // The value modifier times the resistance factor of every type but Heal, times durability and density.
    float GetValuePerUnit() const;
    // r × 0.5 + 0.5 for a resistance r of the type, 1 without one.
    float ValueModifierPerResistance(DamageType resistanceType) const;

    static const TypeDescriptor& Describe();
};

} // namespace Vexlings::Models
