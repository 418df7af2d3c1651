#pragma once
// Works out the value of a fortress design from the positions and static records of its blocks
// and joints and the positions of its animals, under the server's fortress settings. Along the
// way it lists the deprecated elements and the limited ones used more often than allowed.

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "models/fortress/IFortressCostElement.h"
#include "models/settings/FortressSettings.h"

namespace Vexlings::Models {

class FortressValueCalculator {
public:
    static constexpr float MIN_PROXIMITY_SCORE_DISTANCE = 4.0f;
    static constexpr float MAX_PROXIMITY_SCORE_DISTANCE = 8.0f;
    static constexpr float PROXIMITY_SCORE_RANGE = 4.0f;

    // The copies of one block or joint in the design.
    struct RepeatedBlock {
        std::int32_t RepetitionsCount = 0;
        bool IsJoint = false;
        // Sum of the additive values of the copies.
        float TotalValue = 0;
        // The first copy seen.
        std::shared_ptr<const IFortressCostElement> Limit;

        bool ExceedsAmountLimit() const;
    };

    // A block or joint and its position in the scene.
    struct BuildingElementDescription {
        // ArgumentNullException for no element.
        BuildingElementDescription(float x, float y, std::shared_ptr<const IFortressCostElement> element);
        float X;
        float Y;
        std::shared_ptr<const IFortressCostElement> Element;
    };

    // An animal's position in the scene.
    struct Position {
        float X = 0;
        float Y = 0;
    };

    explicit FortressValueCalculator(Vexlings::FortressSettings settings);

    // Clears the previous results and works them all out. An element whose mode is not handled
    // fails with NotSupportedException, and a value that is not a finite number with
    // InvalidOperationException (TotalValue is then left at the largest float, so that the design
    // cannot pass a value check); the other results stay as far as they were worked out.
    void ProcessFortress(std::span<const BuildingElementDescription> elements, std::span<const Position> animalPositions,
                         float overcrowdedRatio);
    void Clear();

    bool MaxAllowedBlocksExceeded() const;
    // The modifiers the value is multiplied by, shown beside the repetition malus.
    float FinalModifiers() const;
    // How many more copies of a limited element may be placed (negative when over the limit); the
    // largest int for an element without a limit or not placed.
    std::int32_t GetRemainingAvailableAmount(bool isJoint, const IFortressCostElement& limit) const;
    // The factor of an element (isAnimal false) or the modifier of an animal at that height.
    float GetHeightValueModifier(float y, bool isAnimal) const;

    // One entry per element placed whose static record is not available.
    const std::vector<std::shared_ptr<const IFortressCostElement>>& DeprecatedBlocks() const noexcept { return _deprecatedBlocks; }
    // An entry over its limit, once for every copy beyond the limit.
    const std::vector<std::shared_ptr<const RepeatedBlock>>& ExcessivelyRepeatedBlocks() const noexcept {
        return _excessivelyRepeatedBlocks;
    }
    // At least 0.
    float TotalValue() const noexcept { return _totalValue; }
    std::int32_t ElementCount() const noexcept { return _elementCount; }
    float ValueModifier_BlockBased() const noexcept { return _valueModifierBlockBased; }
    float ValueModifier_VexlingsHeight() const noexcept { return _valueModifierVexlingsHeight; }
    float ValueModifier_VexlingsDistance() const noexcept { return _valueModifierVexlingsDistance; }
    // A value, not a factor.
    float ValueModifier_Repetitions() const noexcept { return _valueModifierRepetitions; }
    float ValueModifier_Overcrowded() const noexcept { return _valueModifierOvercrowded; }
    float ValueModifier_TooManyBlocks() const noexcept { return _valueModifierTooManyBlocks; }

private:
    static std::string RepetitionKey(bool isJoint, std::int32_t id);
    void AddRepeatedBlock(float value, const std::shared_ptr<const IFortressCostElement>& element);
    float GetRepetitionMalus() const;
    static float GetHorizontalProximityScore(float x, float y, std::span<const BuildingElementDescription> elements);

    // Entries in the order they were first met, so that sums over them always add in one order.
    std::vector<std::shared_ptr<RepeatedBlock>> _repeatedBlocks;
    std::map<std::string, std::shared_ptr<RepeatedBlock>> _repeatedBlocksByKey;
    Vexlings::FortressSettings _settings;
    std::vector<std::shared_ptr<const IFortressCostElement>> _deprecatedBlocks;
    std::vector<std::shared_ptr<const RepeatedBlock>> _excessivelyRepeatedBlocks;
    float _totalValue = 0;
    std::int32_t _elementCount = 0;
    float _valueModifierBlockBased = 0;
    float _valueModifierVexlingsHeight = 0;
    float _valueModifierVexlingsDistance = 0;
    float _valueModifierRepetitions = 0;
    float _valueModifierOvercrowded = 0;
    float _valueModifierTooManyBlocks = 0;
};

} // namespace Vexlings::Models
