#pragma once
// The type byte that opens every binary frame between the game server and the device; it chooses
// the message class that reads the body.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings::Models::Proxy::BinaryMessages {

VX_ENUM(BinaryMessageType, std::uint8_t, (MatchInvitation, 0), (MatchmakingAck, 1), (MatchInvitationDeclined, 2),
        (MatchFound, 3), (MatchConfigurationFinished, 4), (FriendRequestReceived, 5), (FriendRequestAccepted, 6),
        (Error, 7), (RandomMatchInvitation, 8), (PlayerStatusChange, 9), (Shoot, 10), (SkipTurn, 11),
        (SpecialMove, 12), (ForwardData, 13), (BattlefieldStatus, 14), (PingOpponent, 15), (VocalMessage, 16),
        (RematchProposed, 17), (OpponentSurrended, 18), (MatchAborted, 19), (IngameChatMessage, 20),
        (FreeRacesChanged, 21), (NeedToResync, 22), (MatchResumed, 23), (OpponentMatchConfigurationConfirmed, 24),
        (CheckForServerMaintenance, 25), (Disqualified, 26), (DisqualifyOpponentPrompt, 27));

} // namespace Vexlings::Models::Proxy::BinaryMessages
