/*
 * Turns the tuning values of a fortress design into modifiers. Each getter hands its input and one
 * stored pair of ranges to the same interpolation helper and changes nothing. The descriptor gives
 * access to the private range fields by name, which is how they can be filled, since the class has
 * no setters for them. Until then they are all zero.
 */
#include "models/settings/FortressSettings.h"

#include "runtime/ValueHelpers.h"
#include "models/json/TypeDescriptor.h"
#include "runtime/NumberExtensions.h"

namespace Vexlings {

namespace {

// Keeps the argument order in one place: input, input range, output range. With an input range of
// 2 to 6 and outputs 0 to 1, an input of 4 gives 0.5 and an input of 9 stays at 1.
float Lerp(float input, float minInput, float maxInput, float minOutput, float maxOutput) {
    return Models::Extensions::ExtensionMethods::FullLerp(input, minInput, maxInput, minOutput, maxOutput);
}

} // namespace

// The limit is the upper end of the range used by GetTooManyBlocksValueModifier, so a design at
// the limit already gets the last modifier of that range. Changing the field moves both.
std::int32_t FortressSettings::MaxAllowedBlocks() const noexcept {
    // Saturated rather than undefined for values no block count reaches.
    return Game::Utils::ExtensionMethods::ToIntSaturated(_maxTooManyBlocksRatio);
}

float FortressSettings::GetDistanceValueModifier(float ratio) const {
    return Lerp(ratio, _minAnimalDistance, _maxAnimalDistance, _minAnimalDistanceValueModifier,
                _maxAnimalDistanceValueModifier);
}

float FortressSettings::GetOvercrowdedValueModifier(float ratio) const {
    return Lerp(ratio, _minOvercrowdedRatio, _maxOvercrowdedRatio, _minOvercrowdedValueModifier,
                _maxOvercrowdedValueModifier);
}

// Expects blocks and joints already added together, as a count on the same scale as the stored
// limits, despite their names.
float FortressSettings::GetTooManyBlocksValueModifier(float totalBlocksAndJoints) const {
    return Lerp(totalBlocksAndJoints, _minTooManyBlocksRatio, _maxTooManyBlocksRatio, _minTooManyBlocksValueModifier,
                _maxTooManyBlocksValueModifier);
}

// The input is measured against the two repetition counts, so it must be on their scale rather
// than a fraction of 1. The counts are whole numbers and are converted only for the interpolation.
float FortressSettings::GetRepeatedValueModifier(float ratio) const {
    return Lerp(ratio, static_cast<float>(_repeatedBlocksMinCount), static_cast<float>(_repeatedBlocksMaxCount),
                _repeatedBlockMinMalus, _repeatedBlockMaxMalus);
}

const Models::TypeDescriptor& FortressSettings::Describe() {
    using S = FortressSettings;
    // Private fields are registered with their leading underscore, public ones without. A new
    // setting must be added here too, or the descriptor will not know it. MaxAllowedBlocks is
    // derived and therefore has no entry.
    static const Models::TypeDescriptor descriptor = Models::TypeDescriptor::For<S>("FortressSettings")
        .Field("ExpensiveThreshold", &S::ExpensiveThreshold)
        .Field("CheapThreshold", &S::CheapThreshold)
        .Field("ExpensiveMultiplier", &S::ExpensiveMultiplier)
        .Field("CheapMultiplier", &S::CheapMultiplier)
        .Field("CheapAnimalModifier", &S::CheapAnimalModifier)
        .Field("ExpensiveAnimalModifier", &S::ExpensiveAnimalModifier)
        .Field("_minAnimalDistance", &S::_minAnimalDistance)
        .Field("_maxAnimalDistance", &S::_maxAnimalDistance)
        .Field("_minAnimalDistanceValueModifier", &S::_minAnimalDistanceValueModifier)
        .Field("_maxAnimalDistanceValueModifier", &S::_maxAnimalDistanceValueModifier)
        .Field("_minOvercrowdedRatio", &S::_minOvercrowdedRatio)
        .Field("_maxOvercrowdedRatio", &S::_maxOvercrowdedRatio)
        .Field("_minOvercrowdedValueModifier", &S::_minOvercrowdedValueModifier)
        .Field("_maxOvercrowdedValueModifier", &S::_maxOvercrowdedValueModifier)
        .Field("_minTooManyBlocksRatio", &S::_minTooManyBlocksRatio)
        .Field("_maxTooManyBlocksRatio", &S::_maxTooManyBlocksRatio)
        .Field("_minTooManyBlocksValueModifier", &S::_minTooManyBlocksValueModifier)
        .Field("_maxTooManyBlocksValueModifier", &S::_maxTooManyBlocksValueModifier)
        .Field("_repeatedBlocksMinCount", &S::_repeatedBlocksMinCount)
        .Field("_repeatedBlocksMaxCount", &S::_repeatedBlocksMaxCount)
        .Field("_repeatedBlockMinMalus", &S::_repeatedBlockMinMalus)
        .Field("_repeatedBlockMaxMalus", &S::_repeatedBlockMaxMalus)
        .Field("RepeatedBlocksJointAttenuation", &S::RepeatedBlocksJointAttenuation)
        .Field("DefaultFortressHeight", &S::DefaultFortressHeight)
        .Build();
    return descriptor;
}

} // namespace Vexlings
