#pragma once
// The icon a message box shows.

#include "base/types/Enum.h"

#include <cstdint>

namespace Ostrel {

VX_ENUM(MessageBoxIcon, std::uint8_t, (None, 0), (Error, 1), (Warning, 2), (Invitation, 3), (NewFriend, 4),
        (FriendRequest, 5), (SocialDisconnected, 6), (SocialConnected, 7), (NewClientVersionAvailable, 8));

} // namespace Ostrel
