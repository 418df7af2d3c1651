#pragma once
// The server's parameters for valuing a fortress design: height thresholds and factors, and the
// ranges of the value modifiers for animal spacing, overcrowding, block count and repetition.

#include <cstdint>

namespace Vexlings::Models {
class TypeDescriptor;
}

namespace Vexlings {

class FortressSettings {
public:
    float ExpensiveThreshold = 0.0f;
    float CheapThreshold = 0.0f;
    float ExpensiveMultiplier = 0.0f;
    float CheapMultiplier = 0.0f;
    float CheapAnimalModifier = 0.0f;
    float ExpensiveAnimalModifier = 0.0f;

    float RepeatedBlocksJointAttenuation = 0.0f;
    float DefaultFortressHeight = 0.0f;

    // The largest allowed number of blocks and joints.
    std::int32_t MaxAllowedBlocks() const noexcept;

    // Each maps its input from the input range onto the output range, clamped at both ends; an
    // empty input range gives the lower output.
    float GetDistanceValueModifier(float ratio) const;
    float GetOvercrowdedValueModifier(float ratio) const;
    float GetTooManyBlocksValueModifier(float totalBlocksAndJoints) const;
    float GetRepeatedValueModifier(float ratio) const;

    static const Models::TypeDescriptor& Describe();

private:
    float _minAnimalDistance = 0.0f;
    float _maxAnimalDistance = 0.0f;
    float _minAnimalDistanceValueModifier = 0.0f;
    float _maxAnimalDistanceValueModifier = 0.0f;
    float _minOvercrowdedRatio = 0.0f;
    float _maxOvercrowdedRatio = 0.0f;
    float _minOvercrowdedValueModifier = 0.0f;
    float _maxOvercrowdedValueModifier = 0.0f;
    float _minTooManyBlocksRatio = 0.0f;
    float _maxTooManyBlocksRatio = 0.0f;
    float _minTooManyBlocksValueModifier = 0.0f;
    float _maxTooManyBlocksValueModifier = 0.0f;
    std::int32_t _repeatedBlocksMinCount = 0;
    std::int32_t _repeatedBlocksMaxCount = 0;
    float _repeatedBlockMinMalus = 0.0f;
    float _repeatedBlockMaxMalus = 0.0f;
};

} // namespace Vexlings
