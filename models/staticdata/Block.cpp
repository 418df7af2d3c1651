#include "models/staticdata/Block.h"

#include <cmath>
#include <limits>

#include "data/Cache.h"
#include "engine/core/math/Mathf.h"
#include "models/staticdata/Joint.h"
#include "models/staticdata/Material.h"
#include "models/json/TypeDescriptor.h"
#include "models/extensions/ModelNavigationExtensions.h"

namespace Vexlings::Models {

namespace {

constexpr float Infinity = std::numeric_limits<float>::infinity();
constexpr Block::Range EmptyRange{Infinity, -Infinity};

struct SharedRanges {
    Block::Range Value = EmptyRange;
    Block::Range Durability = EmptyRange;
    Block::Range Weight = EmptyRange;
};

SharedRanges& Ranges() {
    static SharedRanges ranges;
    return ranges;
}

void Widen(Block::Range& range, float value) {
    if (value < range.first) range.first = value;
    if (value > range.second) range.second = value;
}

bool IsEmpty(const Block::Range& range) {
    return std::isinf(range.first);
}

} // namespace

float Block::GetResistance(DamageType type) const {
    const auto& resistances = CachedMaterial().Resistances;
    const auto entry = resistances.find(type);
    return entry == resistances.end() ? 1.0f : entry->second;
}

const Material& Block::CachedMaterial() const {
    if (!_material) _material = Extensions::ModelNavigationExtensions::GetMaterial(*this);
    return *_material;
}

float Block::ValueRatio() const {
    if (_valueApplicationMode == FortressValueApplicationMode::PercentageChange ||
        _valueApplicationMode == FortressValueApplicationMode::PercentageChange_HorizontalProximityBased)
        return 1.0f;
    const float ratio = PositionIn(ValueRange(), std::abs(_totalValue));
    return _totalValue < 0 ? -ratio : ratio;
}

float Block::DurabilityRatio() const {
    return PositionIn(DurabilityRange(), MaxDurability);
}

float Block::WeightRatio() const {
    return PositionIn(WeightRange(), TotalWeight);
}

Block::Range Block::ValueRange() {
    if (IsEmpty(Ranges().Value)) CalculateRanges();
    return Ranges().Value;
}

Block::Range Block::DurabilityRange() {
    if (IsEmpty(Ranges().Durability)) CalculateRanges();
    return Ranges().Durability;
}

Block::Range Block::WeightRange() {
    if (IsEmpty(Ranges().Weight)) CalculateRanges();
    return Ranges().Weight;
}

void Block::CalculateRanges() {
    const Caching::Cache& cache = Caching::Cache::Manager();
    SharedRanges found;
    for (const auto& block : cache.GetAll<Block>(false)) {
        if (block == nullptr || block->Availability() != EntityAvailability::Available) continue;
        if (block->TotalValue() > 0) Widen(found.Value, block->TotalValue());
        if (block->MaxDurability > 0) Widen(found.Durability, block->MaxDurability);
        if (block->TotalWeight > 0) Widen(found.Weight, block->TotalWeight);
    }
    for (const auto& joint : cache.GetAll<Joint>(false)) {
        if (joint == nullptr) continue;
        Widen(found.Value, joint->TotalValue());
        Widen(found.Durability, joint->MaxDurability() * Joint::JOINT_TO_BLOCK_DURABILITY_RATIO);
    }
    // A range once found stays as it is for the process: blocks shown earlier keep their places
    // when static data is updated.
    SharedRanges& ranges = Ranges();
    if (IsEmpty(ranges.Value)) ranges.Value = found.Value;
    if (IsEmpty(ranges.Durability)) ranges.Durability = found.Durability;
    if (IsEmpty(ranges.Weight)) ranges.Weight = found.Weight;
}

void Block::ResetRanges() {
    Ranges() = SharedRanges{};
}

float Block::PositionIn(Range range, float value) {
    if (!(range.first <= range.second)) return 0.0f;
    const float position = Engine::Mathf::InverseLerp(range.first, range.second, value);
    return std::isnan(position) ? 0.0f : position;
}

const TypeDescriptor& Block::Describe() {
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
