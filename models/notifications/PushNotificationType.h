#pragma once
// The kinds of push notification the backend sends to a player's device.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings::Models {

VX_ENUM(PushNotificationType, std::uint8_t, (GameInvitation, 0), (MatchResumed, 1), (FriendRequestReceived, 2),
        (FriendRequestAccepted, 3), (RandomMatchInvitation, 4), (Ranked_SeasonEnded, 5), (RankedMatchInvitation, 6),
        (BazaarFortressRetired, 7), (NewVersionAvailable, 8), (ExpiringPendingMatch, 9), (ExpiringMission, 10),
        (FreeRaceAvailable, 11), (Ranked_SeasonStarted, 12), (PendingTutorial, 13), (GenericMessage, 14));

} // namespace Vexlings::Models
