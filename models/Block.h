#pragma once
// A building block of fortresses: its material and physics factors, hit points, value in a
// fortress, size and inventory categories.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "models/FortressValueApplicationMode.h"
#include "models/IFavoritable.h"
#include "models/IFortressCostElement.h"
#include "models/IPhysicalModifier.h"
#include "models/PurchasableVersionedVexlingsEntity.h"

namespace Vexlings::Models {

class Block : public PurchasableVersionedVexlingsEntity,
              public IPhysicalModifier,
              public IFavoritable,
              public IFortressCostElement {
public:
    // The block body's total mass, as measured by the item designer.
    float TotalWeight = 0;
    // The block's hit points.
    float MaxDurability = 0;
    float ValueModifier = 0;
    std::optional<std::int32_t> RestrictedToRaceId;
    std::vector<std::int32_t> CategoriesIds;
    // Whole size across and up, used by fortress previews.
    std::int32_t Width = 0;
    std::int32_t Height = 0;

    Block() = default;

    std::int32_t Id() const override { return PurchasableVersionedVexlingsEntity::Id(); }
    const std::optional<std::string>& Name() const override { return PurchasableVersionedVexlingsEntity::Name(); }
    EntityAvailability Availability() const override { return PurchasableVersionedVexlingsEntity::Availability(); }

    std::int32_t MaterialId() const override { return _materialId; }
    void SetMaterialId(std::int32_t materialId) override { _materialId = materialId; }
    float DensityModifier() const override { return _densityModifier; }
    void SetDensityModifier(float densityModifier) override { _densityModifier = densityModifier; }
    float DurabilityModifier() const override { return _durabilityModifier; }
    void SetDurabilityModifier(float durabilityModifier) override { _durabilityModifier = durabilityModifier; }

    // Negative values exist.
    float TotalValue() const override { return _totalValue; }
    void SetTotalValue(float totalValue) { _totalValue = totalValue; }
    FortressValueApplicationMode ValueApplicationMode() const override { return _valueApplicationMode; }
    void SetValueApplicationMode(FortressValueApplicationMode mode) { _valueApplicationMode = mode; }
    // Most copies allowed in one fortress; absent: unlimited.
    std::optional<std::int32_t> MaxAllowedAmount() const override { return _maxAllowedAmount; }
    void SetMaxAllowedAmount(std::optional<std::int32_t> maxAllowedAmount) { _maxAllowedAmount = maxAllowedAmount; }

    static const TypeDescriptor& Describe();

private:
    bool IsJoint() const override { return false; }

    std::int32_t _materialId = 0;
    float _densityModifier = 0;
    float _durabilityModifier = 0;
    float _totalValue = 0;
    FortressValueApplicationMode _valueApplicationMode = FortressValueApplicationMode::AddValue;
    std::optional<std::int32_t> _maxAllowedAmount;
};

} // namespace Vexlings::Models
