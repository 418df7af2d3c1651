#pragma once
// The choices the player makes for this device and keeps on the server with the profile: vocal
// messages and which push notifications the device wants. Bit flags.

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings {

VX_FLAGS_ENUM(DeviceSettings, std::int32_t, (NotSet, 0), (VocalMessages, 1), (FriendRequestNotifications, 2),
              (GameInvitationNotifications, 4), (RandomMatchNotifications, 8), (NewGameContentNotifications, 16),
              (RankedSeasonNotifications, 32), (ExpiringMatchesAndMissions, 64), (DefaultSettings, -1));

} // namespace Vexlings
