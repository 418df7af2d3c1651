#pragma once
// A player's friendship with the logged-in player.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings::Models {

VX_ENUM(FriendshipStatus, std::uint8_t, Unknown, NotRequested, InvitationSent, InvitationReceived, Accepted);

} // namespace Vexlings::Models
