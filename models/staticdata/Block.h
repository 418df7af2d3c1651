#pragma once
// A building block of fortresses: its material and physics factors, hit points, value in a
// fortress, size and inventory categories, and where it stands among all blocks.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "models/staticdata/DamageType.h"
#include "models/fortress/FortressValueApplicationMode.h"
#include "models/IFavoritable.h"
#include "models/fortress/IFortressCostElement.h"
#include "models/staticdata/IPhysicalModifier.h"
#include "models/PurchasableVersionedVexlingsEntity.h"

namespace Vexlings::Models {

class Material;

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
    // None unless the data gives the list (an empty list travels back as such).
    std::optional<std::vector<std::int32_t>> CategoriesIds;
    // Whole size across and up, used by fortress previews.
    std::int32_t Width = 0;
    std::int32_t Height = 0;

    Block() = default;

    std::int32_t Id() const override { return PurchasableVersionedVexlingsEntity::Id(); }
    const std::optional<std::string>& Name() const override { return PurchasableVersionedVexlingsEntity::Name(); }
    EntityAvailability Availability() const override { return PurchasableVersionedVexlingsEntity::Availability(); }

    std::int32_t MaterialId() const override { return _materialId; }
    void SetMaterialId(std::int32_t materialId) override {
        _materialId = materialId;
        _material.reset();
    }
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

    // The material's resistance factor to the type; 1 when the material lists none. The material
    // is looked up in the cache on first use and kept; a missing one fails as the cache fails.
    float GetResistance(DamageType type) const;

    // Where the block stands among all blocks, 0 to 1. The value ratio is 1 for the percentage
    // modes and negative for a negative TotalValue (placed by its magnitude).
    float ValueRatio() const;
    float DurabilityRatio() const;
    float WeightRatio() const;

    // (minimum, maximum) over the available blocks of the cache, with the values and durabilities
    // of every joint widening the first two: computed on first use, then fixed for the process.
    // A range that no record widened is (+infinity, -infinity) and is looked for again on each use.
    using Range = std::pair<float, float>;
    static Range ValueRange();
    static Range DurabilityRange();
    static Range WeightRange();
    // Fills the ranges that are still empty from the cache; main thread only, like the cache.
    static void CalculateRanges();
    // Empties the ranges, so that the next use computes them from the cache again.
    static void ResetRanges();
    // t(a, b, v) = (v - a) / (b - a) clamped to 0..1; 0 for a range of no width or an empty one.
    static float PositionIn(Range range, float value);

    static const TypeDescriptor& Describe();

private:
    bool IsJoint() const override { return false; }
    const Material& CachedMaterial() const;

    std::int32_t _materialId = 0;
    float _densityModifier = 0;
    float _durabilityModifier = 0;
    float _totalValue = 0;
    FortressValueApplicationMode _valueApplicationMode = FortressValueApplicationMode::AddValue;
    std::optional<std::int32_t> _maxAllowedAmount;
    // Not part of the JSON form.
    mutable std::shared_ptr<const Material> _material;
};

} // namespace Vexlings::Models
