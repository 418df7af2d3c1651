#pragma once
// The physical make-up of a body that has no static record of its own: a material and factors on
// its density and durability.

#include <cstdint>

#include "models/staticdata/IPhysicalModifier.h"

namespace Vexlings::Models {

class TypeDescriptor;

class PhysicalModifier : public IPhysicalModifier {
public:
    PhysicalModifier() = default;
    PhysicalModifier(std::int32_t materialId, float densityModifier, float durabilityModifier)
        : _materialId(materialId), _densityModifier(densityModifier), _durabilityModifier(durabilityModifier) {}

    // A new record of material 0 with both factors 1.
    static PhysicalModifier Default() { return PhysicalModifier(0, 1.0f, 1.0f); }

    std::int32_t MaterialId() const override { return _materialId; }
    void SetMaterialId(std::int32_t materialId) override { _materialId = materialId; }
    float DensityModifier() const override { return _densityModifier; }
    void SetDensityModifier(float densityModifier) override { _densityModifier = densityModifier; }
    float DurabilityModifier() const override { return _durabilityModifier; }
    void SetDurabilityModifier(float durabilityModifier) override { _durabilityModifier = durabilityModifier; }

    static const TypeDescriptor& Describe();

private:
    std::int32_t _materialId = 0;
    float _densityModifier = 0;
    float _durabilityModifier = 0;
};

} // namespace Vexlings::Models
