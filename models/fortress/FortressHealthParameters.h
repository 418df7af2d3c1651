#pragma once
// The decoded parameter of a fortress-health mission condition: a health threshold in percent,
// whether the fortress must end below or above it, and whose fortress it is. Stored as one number:
// threshold + objective x 100 + target x 1000.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings::Models {

class FortressHealthParameters {
public:
    VX_ENUM_IN_CLASS(DamageObjective, std::uint8_t, LessThan, MoreThan);
    VX_ENUM_IN_CLASS(TargetFortress, std::uint8_t, Own, Opponent);

    std::int32_t Threshold = 0;
    DamageObjective Objective = DamageObjective::LessThan;
    TargetFortress Target = TargetFortress::Own;

    FortressHealthParameters() = default;
    FortressHealthParameters(std::int32_t threshold, DamageObjective objective, TargetFortress target)
        : Threshold(threshold), Objective(objective), Target(target) {}

    // 1150 is a threshold of 50, MoreThan, Opponent.
    static FortressHealthParameters Deserialize(std::int32_t storedValue);
    std::int32_t Serialize() const noexcept;
};

} // namespace Vexlings::Models
