/*
 * Describes a fortress block's members by name, on top of those its purchasable base type
 * describes, so that generic code can reach them through the descriptor.
 */
#include "models/Block.h"

#include "models/TypeDescriptor.h"

namespace Vexlings::Models {

const TypeDescriptor& Block::Describe() {
    // Built once, on the first call, and shared afterwards. Private values go through their getter
    // and setter, public ones are bound directly. The names are separate strings, so renaming a
    // C++ member leaves the described name unchanged.
    static const TypeDescriptor descriptor =
        TypeDescriptor::For<Block>("Block")
            .Base<PurchasableVersionedVexlingsEntity>()
            .Property("MaterialId", &Block::MaterialId, &Block::SetMaterialId)
            .Property("DensityModifier", &Block::DensityModifier, &Block::SetDensityModifier)
            .Field("TotalWeight", &Block::TotalWeight)
            .Property("DurabilityModifier", &Block::DurabilityModifier, &Block::SetDurabilityModifier)
            .Field("MaxDurability", &Block::MaxDurability)
            .Field("ValueModifier", &Block::ValueModifier)
            .Property("TotalValue", &Block::TotalValue, &Block::SetTotalValue)
            .Property("ValueApplicationMode", &Block::ValueApplicationMode, &Block::SetValueApplicationMode)
            .Property("MaxAllowedAmount", &Block::MaxAllowedAmount, &Block::SetMaxAllowedAmount)
            .Field("RestrictedToRaceId", &Block::RestrictedToRaceId)
            .Field("CategoriesIds", &Block::CategoriesIds)
            .Field("Width", &Block::Width)
            .Field("Height", &Block::Height)
            .Build();
    return descriptor;
}

} // namespace Vexlings::Models
