#pragma once
// The rules a match may alter; a rule modifier record's id is its flag value.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings::Models {

VX_FLAGS_ENUM(RuleModifiers, std::int32_t, (None, 0), (AllowedFortresses, 1), (AngerMultiplier, 2),
              (AlteredXpRewards, 4), (AlteredCoinRewards, 8), (RandomPicks, 16), (DraftPicks, 32),
              (DamageModifier, 64));

} // namespace Vexlings::Models
