#pragma once
// Who the other side of a match is: online or on this device, a person or the computer; flags, the
// named combinations being the kinds of match the menus set up.

#include <cstdint>

#include "base/Enum.h"

namespace Vexlings {

VX_FLAGS_ENUM(OpponentType, std::int32_t, (Invalid, 0), (IsOnline, 1), (IsAgainstAi, 2), (FriendUponInvite, 5),
              (RandomOnlineOpponent, 9), (RandomOnlineBot, 19), (RankedOpponent, 33), (LocalHuman, 64),
              (LocalAi, 130), (TutorialLocalAi, 258), (DebuggingLocalAi, 514));

} // namespace Vexlings
