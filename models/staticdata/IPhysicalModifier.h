#pragma once
// A material with density and durability factors applied on top of it.

#include <cstdint>

namespace Vexlings::Models {

class IPhysicalModifier {
public:
    virtual ~IPhysicalModifier() = default;
    virtual std::int32_t MaterialId() const = 0;
    virtual void SetMaterialId(std::int32_t materialId) = 0;
    virtual float DensityModifier() const = 0;
    virtual void SetDensityModifier(float densityModifier) = 0;
    virtual float DurabilityModifier() const = 0;
    virtual void SetDurabilityModifier(float durabilityModifier) = 0;
};

} // namespace Vexlings::Models
