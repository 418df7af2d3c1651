#include "models/staticdata/Joint.h"

#include "models/staticdata/Block.h"
#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

float Joint::ValueRatio() const {
    return Block::PositionIn(Block::ValueRange(), _totalValue);
}

float Joint::DurabilityRatio() const {
    return Block::PositionIn(Block::DurabilityRange(), MaxDurability() * JOINT_TO_BLOCK_DURABILITY_RATIO);
}

const TypeDescriptor& Joint::Describe() {
    static const TypeDescriptor descriptor =
        TypeDescriptor::For<Joint>("Joint")
            .Base<PurchasableVersionedVexlingsEntity>()
            .Field("Type", &Joint::Type)
            .Field("PullResistance", &Joint::PullResistance)
            .Field("TorqueResistance", &Joint::TorqueResistance)
            .Field("MovingPartsStrength", &Joint::MovingPartsStrength)
            .Field("ValueModifier", &Joint::ValueModifier)
            .Property("TotalValue", &Joint::TotalValue, &Joint::SetTotalValue)
            .Property("MaxAllowedAmount", &Joint::MaxAllowedAmount, &Joint::SetMaxAllowedAmount)
            .Field("RestrictedToRaceId", &Joint::RestrictedToRaceId)
            .Property("MaxDurability", &Joint::MaxDurability)
            .Build();
    return descriptor;
}

} // namespace Vexlings::Models
