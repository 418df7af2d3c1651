#pragma once
// The static record of a projectile: its material and physics factors and the behaviours it
// carries. The flying object in the battle is a different type that refers to this one.

#include <cstdint>
#include <string>
#include <vector>

#include "models/staticdata/IPhysicalModifier.h"
#include "models/IVersioned.h"
#include "models/VexlingsEntity.h"

namespace Vexlings::Models {

class IBehaviourRegistry;

class Projectile : public VexlingsEntity, public IPhysicalModifier, public IVersioned {
public:
    // Full names of the behaviours attached to the projectile, as the data gives them; use
    // KnownBehaviors to act on them.
    std::vector<std::string> Behaviors;

    Projectile() = default;

    std::int32_t MaterialId() const override { return _materialId; }
    void SetMaterialId(std::int32_t materialId) override { _materialId = materialId; }
    float DensityModifier() const override { return _densityModifier; }
    void SetDensityModifier(float densityModifier) override { _densityModifier = densityModifier; }
    float DurabilityModifier() const override { return _durabilityModifier; }
    void SetDurabilityModifier(float durabilityModifier) override { _durabilityModifier = durabilityModifier; }

    // The names of Behaviors that the registry knows; unknown ones are logged and left out.
    std::vector<std::string> KnownBehaviors(const IBehaviourRegistry& registry) const;

    static const TypeDescriptor& Describe();

private:
    std::int32_t _materialId = 0;
    float _densityModifier = 0;
    float _durabilityModifier = 0;
};

} // namespace Vexlings::Models
