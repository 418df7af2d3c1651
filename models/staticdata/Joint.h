#pragma once
// A joint that holds two blocks of a fortress together: fixed or hinged, with the pull and torque
// it withstands, its value in a fortress and where it stands among all blocks.

#include <cstdint>
#include <optional>
#include <string>

#include "models/IFavoritable.h"
#include "models/fortress/IFortressCostElement.h"
#include "models/staticdata/JointType.h"
#include "models/PurchasableVersionedVexlingsEntity.h"

namespace Vexlings::Models {

class Joint : public PurchasableVersionedVexlingsEntity, public IFavoritable, public IFortressCostElement {
public:
    static constexpr float BREAK_TO_HEALTH_MULTIPLIER = 4.0f;
    static constexpr float JOINT_TO_BLOCK_DURABILITY_RATIO = 0.01f;

    JointType Type = JointType::Fixed;
    // Force the joint withstands.
    float PullResistance = 0;
    // Torque the joint withstands.
    float TorqueResistance = 0;
    // Absent when the joint has no moving parts.
    std::optional<float> MovingPartsStrength;
    float ValueModifier = 0;
    std::optional<std::int32_t> RestrictedToRaceId;

    Joint() = default;

    std::int32_t Id() const override { return PurchasableVersionedVexlingsEntity::Id(); }
    const std::optional<std::string>& Name() const override { return PurchasableVersionedVexlingsEntity::Name(); }
    EntityAvailability Availability() const override { return PurchasableVersionedVexlingsEntity::Availability(); }

    float TotalValue() const override { return _totalValue; }
    void SetTotalValue(float totalValue) { _totalValue = totalValue; }
    std::optional<std::int32_t> MaxAllowedAmount() const override { return _maxAllowedAmount; }
    void SetMaxAllowedAmount(std::optional<std::int32_t> maxAllowedAmount) { _maxAllowedAmount = maxAllowedAmount; }

    // (PullResistance + TorqueResistance) × BREAK_TO_HEALTH_MULTIPLIER; written, never read.
    float MaxDurability() const noexcept { return (PullResistance + TorqueResistance) * BREAK_TO_HEALTH_MULTIPLIER; }

    // Where the joint stands, 0 to 1, within the ranges shared with the blocks (Block::ValueRange,
    // Block::DurabilityRange): its TotalValue as it is, its MaxDurability scaled to a block's.
    float ValueRatio() const;
    float DurabilityRatio() const;

    static const TypeDescriptor& Describe();

private:
    // A joint always adds its value to the fortress's.
    FortressValueApplicationMode ValueApplicationMode() const override { return FortressValueApplicationMode::AddValue; }
    bool IsJoint() const override { return true; }

    float _totalValue = 0;
    std::optional<std::int32_t> _maxAllowedAmount;
};

} // namespace Vexlings::Models
