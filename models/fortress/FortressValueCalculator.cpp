/*
 * Computes the value of a fortress from its elements, the animals' positions and an overcrowding
 * ratio. ProcessFortress clears the previous results, sums the elements while grouping repeated
 * ones, then applies the modifiers from the settings. The other queries read the state this leaves
 * behind, so they describe the last processed fortress and need that call first. _totalValue
 * serves as the running sum of additive elements until the final formula replaces it with the
 * result.
 */
#include "models/fortress/FortressValueCalculator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/errors/Exception.h"
#include "runtime/ValueHelpers.h"

namespace Vexlings::Models {

bool FortressValueCalculator::RepeatedBlock::ExceedsAmountLimit() const {
    if (Limit == nullptr) return false;
    const std::optional<std::int32_t> maxAllowed = Limit->MaxAllowedAmount();
    // Reaching the limit is still allowed; only going above it counts.
    return maxAllowed && *maxAllowed < RepetitionsCount;
}

FortressValueCalculator::BuildingElementDescription::BuildingElementDescription(
    float x, float y, std::shared_ptr<const IFortressCostElement> element)
    : X(x), Y(y), Element(std::move(element)) {
    // Tests the member, since the parameter has already been moved from. ProcessFortress
    // dereferences Element without a check and relies on this.
    if (Element == nullptr) throw vx::ArgumentNullException("element");
}

FortressValueCalculator::FortressValueCalculator(Vexlings::FortressSettings settings) : _settings(std::move(settings)) {}

// Needed before each run because the totals are built up by addition. The settings stay.
void FortressValueCalculator::Clear() {
    _repeatedBlocks.clear();
    _repeatedBlocksByKey.clear();
    _deprecatedBlocks.clear();
    _excessivelyRepeatedBlocks.clear();
    _totalValue = 0;
    _elementCount = 0;
    _valueModifierBlockBased = 0;
    _valueModifierVexlingsHeight = 0;
    _valueModifierVexlingsDistance = 0;
    _valueModifierRepetitions = 0;
    _valueModifierOvercrowded = 0;
    _valueModifierTooManyBlocks = 0;
}

void FortressValueCalculator::ProcessFortress(std::span<const BuildingElementDescription> elements,
                                              std::span<const Position> animalPositions, float overcrowdedRatio) {
    Clear();
    for (const BuildingElementDescription& description : elements) {
        const IFortressCostElement& element = *description.Element;
        // Stays 0 for the percentage modes, so such elements count as repetitions but add nothing
        // to the repetition malus.
        float value = 0;
        switch (element.ValueApplicationMode()) {
        case FortressValueApplicationMode::AddValue:
            value = element.TotalValue() * GetHeightValueModifier(description.Y, false);
            _totalValue += value;
            break;
        // Percentages add up instead of compounding: two elements of 0.1 give a factor of 1.2, not
        // 1.21.
        case FortressValueApplicationMode::PercentageChange: _valueModifierBlockBased += element.TotalValue(); break;
        case FortressValueApplicationMode::PercentageChange_HorizontalProximityBased:
            _valueModifierBlockBased += GetHorizontalProximityScore(description.X, description.Y, elements) * element.TotalValue();
            break;
        default: throw Extensions::ExtensionMethods::ThrowNotSupportedException(element.ValueApplicationMode());
        }
        // Adds one entry per occurrence, so an element used three times is listed three times.
        if (element.Availability() != EntityAvailability::Available) _deprecatedBlocks.push_back(description.Element);
        AddRepeatedBlock(value, description.Element);
        ++_elementCount;
    }

    // Has to wait for the loop to end, because the modifier depends on the final count of each
    // element.
    _valueModifierRepetitions = GetRepetitionMalus();

    for (std::size_t i = 0; i < animalPositions.size(); ++i) {
        _valueModifierVexlingsHeight += GetHeightValueModifier(animalPositions[i].Y, true);
        // Each pair counts twice, once from each side.
        for (std::size_t j = 0; j < animalPositions.size(); ++j) {
            if (i == j) continue;
            const float dx = animalPositions[i].X - animalPositions[j].X;
            const float dy = animalPositions[i].Y - animalPositions[j].Y;
            _valueModifierVexlingsDistance += _settings.GetDistanceValueModifier(std::sqrt(dx * dx + dy * dy));
        }
    }

    _valueModifierOvercrowded = _settings.GetOvercrowdedValueModifier(overcrowdedRatio);
    // The count covers joints and percentage elements as well as blocks.
    _valueModifierTooManyBlocks = _settings.GetTooManyBlocksValueModifier(static_cast<float>(_elementCount));

    // For example, an additive sum of 1000, block percentages of 0.2, a malus of 50 and other
    // modifiers adding up to 0.1 give (1000 * 1.2 + 50) * 1.1 = 1375.
    const float result = (_totalValue * (_valueModifierBlockBased + 1) + _valueModifierRepetitions) *
                         (_valueModifierTooManyBlocks + (_valueModifierVexlingsDistance + 1 + _valueModifierVexlingsHeight +
                                                         _valueModifierOvercrowded));
    // A value that is not a number would pass every "above the limit" check.
    if (!std::isfinite(result)) {
        // Set before throwing, so a caller that catches the exception and still reads the total
        // finds it above any limit.
        _totalValue = std::numeric_limits<float>::max();
        throw vx::InvalidOperationException("The fortress value is not a finite number");
    }
    // Negative modifiers can push the result below zero; the value stops at 0.
    _totalValue = result > 0 ? result : 0;
}

bool FortressValueCalculator::MaxAllowedBlocksExceeded() const {
    return _settings.MaxAllowedBlocks() < _elementCount;
}

// The same sum as the second factor of the formula in ProcessFortress; a term added to one belongs
// in the other.
float FortressValueCalculator::FinalModifiers() const {
    return _valueModifierVexlingsDistance + 1 + _valueModifierVexlingsHeight + _valueModifierOvercrowded +
           _valueModifierTooManyBlocks;
}

// The limit is known only through processed elements, so an id that did not occur gives the
// largest int, just like an element without a limit. The result is negative above the limit: 5
// used of 3 allowed gives -2.
std::int32_t FortressValueCalculator::GetRemainingAvailableAmount(bool isJoint, const IFortressCostElement& limit) const {
    const auto entry = _repeatedBlocksByKey.find(RepetitionKey(isJoint, limit.Id()));
    if (entry == _repeatedBlocksByKey.end()) return std::numeric_limits<std::int32_t>::max();
    const RepeatedBlock& repeated = *entry->second;
    const std::optional<std::int32_t> maxAllowed = repeated.Limit ? repeated.Limit->MaxAllowedAmount() : std::nullopt;
    if (!maxAllowed) return std::numeric_limits<std::int32_t>::max();
    return *maxAllowed - repeated.RepetitionsCount;
}

// The cheap threshold is tested first and wins if both apply. The neutral result differs because
// animal modifiers are summed (0) while element multipliers are multiplied (1).
float FortressValueCalculator::GetHeightValueModifier(float y, bool isAnimal) const {
    const bool high = y >= _settings.CheapThreshold;
    const bool low = !high && y <= _settings.ExpensiveThreshold;
    if (isAnimal) return high ? _settings.CheapAnimalModifier : low ? _settings.ExpensiveAnimalModifier : 0.0f;
    return high ? _settings.CheapMultiplier : low ? _settings.ExpensiveMultiplier : 1.0f;
}

// The prefix keeps a joint and a block with the same id apart.
std::string FortressValueCalculator::RepetitionKey(bool isJoint, std::int32_t id) {
    return (isJoint ? "J_" : "BB_") + std::to_string(id);
}

void FortressValueCalculator::AddRepeatedBlock(float value, const std::shared_ptr<const IFortressCostElement>& element) {
    const std::string key = RepetitionKey(element->IsJoint(), element->Id());
    // A new key yields an empty pointer, which the else branch fills through this reference. The
    // map and the lists share one object, so later counts show in all of them.
    std::shared_ptr<RepeatedBlock>& entry = _repeatedBlocksByKey[key];
    if (entry) {
        ++entry->RepetitionsCount;
        entry->TotalValue += value;
    } else {
        entry = std::make_shared<RepeatedBlock>(RepeatedBlock{1, element->IsJoint(), value, element});
        _repeatedBlocks.push_back(entry);
    }
    // Runs for each copy above the limit: with 2 allowed, the third and fourth copies each append
    // the same entry.
    if (entry->ExceedsAmountLimit()) _excessivelyRepeatedBlocks.push_back(entry);
}

float FortressValueCalculator::GetRepetitionMalus() const {
    float malus = 0;
    for (const auto& entry : _repeatedBlocks) {
        float modifier = _settings.GetRepeatedValueModifier(static_cast<float>(entry->RepetitionsCount));
        if (modifier <= 0) continue;
        // Applies to joints only and scales their share of the malus.
        if (entry->IsJoint) modifier *= _settings.RepeatedBlocksJointAttenuation;
        // A modifier of 0.1 on copies worth 200 together adds 20. The malus raises the fortress
        // value.
        malus += modifier * entry->TotalValue;
    }
    return malus;
}

// Returns 0 to 1 for positive values: the share of the additive elements' value that lies nearby,
// doubled and capped. With 100 at full nearness and 300 out of range, 100 / 400 * 2 gives 0.5. It
// scans the whole span, so the order of elements does not matter.
float FortressValueCalculator::GetHorizontalProximityScore(float x, float y,
                                                           std::span<const BuildingElementDescription> elements) {
    float total = 0;
    float sum = 0;
    for (const BuildingElementDescription& other : elements) {
        if (other.Element->ValueApplicationMode() != FortressValueApplicationMode::AddValue) continue;
        // Leaves out elements at exactly the same position. Apart from this test, y plays no part.
        if (other.X == x && other.Y == y) continue;
        // The raw value, without the height multiplier that ProcessFortress applies.
        const float value = other.Element->TotalValue();
        total += value;
        const float distance = std::abs(other.X - x);
        if (distance <= MAX_PROXIMITY_SCORE_DISTANCE)
            sum += std::min(1.0f, (MAX_PROXIMITY_SCORE_DISTANCE - distance) * (1.0f / PROXIMITY_SCORE_RANGE)) * value;
    }
    // No other additive element, or values that cancel out: nothing to be near to.
    if (total == 0) return 0;
    return std::min(1.0f, sum / total * 2);
}

} // namespace Vexlings::Models
