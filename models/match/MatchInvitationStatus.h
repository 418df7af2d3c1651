#pragma once
// The state of an invitation of a friend to a match, from this player's side.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings::Models {

VX_ENUM(MatchInvitationStatus, std::uint8_t, SelfAck, SelfReject, FriendAck, FriendReject, None);

} // namespace Vexlings::Models
