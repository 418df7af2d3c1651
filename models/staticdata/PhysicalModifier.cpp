/*
 * Builds the JSON description of the physical modifier, reaching its three private values through
 * the getter and setter pairs that the interface declares.
 */
#include "models/staticdata/PhysicalModifier.h"

#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

const TypeDescriptor& PhysicalModifier::Describe() {
    // Built on the first call and shared by reference afterwards.
    static const TypeDescriptor descriptor =
        TypeDescriptor::For<PhysicalModifier>("PhysicalModifier")
            .Property("MaterialId", &PhysicalModifier::MaterialId, &PhysicalModifier::SetMaterialId)
            .Property("DensityModifier", &PhysicalModifier::DensityModifier, &PhysicalModifier::SetDensityModifier)
            .Property("DurabilityModifier", &PhysicalModifier::DurabilityModifier, &PhysicalModifier::SetDurabilityModifier)
            .Build();
    return descriptor;
}

} // namespace Vexlings::Models
