#pragma once
// The kinds of match a player looks for, as match making and invitations name them: the way the
// opponent is found and the kind of rules. Bit flags.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings::Models {

VX_FLAGS_ENUM(MatchmakingType, std::int32_t, (Invalid, 0), (Arena, 1), (Ranked, 2), (Invitation, 4), (Brawl, 8),
              (Skirmish, 16), (Battle, 32), (Warfare, 64));

} // namespace Vexlings::Models
