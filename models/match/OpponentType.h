#pragma once
// Who the opponent of a match is: a person online (a friend, a random player, a ranked rival), the
// online bot, a person on the same device or the computer. Bit flags: IsOnline and IsAgainstAi
// combine with the kind.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings::Models {

VX_FLAGS_ENUM(OpponentType, std::int32_t, (Invalid, 0), (IsOnline, 1), (IsAgainstAi, 2), (FriendUponInvite, 5),
              (RandomOnlineOpponent, 9), (RandomOnlineBot, 19), (RankedOpponent, 33), (LocalHuman, 64),
              (LocalAi, 130), (TutorialLocalAi, 258), (DebuggingLocalAi, 514));

} // namespace Vexlings::Models
