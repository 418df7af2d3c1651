#pragma once
// A player's presence as a binary message: the device sends its own (where the player is, whether
// the device can react), and the server forwards the presences of friends and opponents.

#include "lobby/IBinaryMessage.h"
#include "models/player/PlayerStatusUpdate.h"

#include <cstdint>
#include <optional>

namespace Vexlings::Models::Proxy::BinaryMessages {

class PlayerStatusChangeMessage final : public IBinaryMessage {
public:
    PlayerStatusChangeMessage() = default;
    // A new status with those values, stamped with the current UTC time.
    PlayerStatusChangeMessage(std::int32_t playerId, PlayerStatus newStatus, ClientAvailability clientAvailability,
                              std::int64_t installedVersion, bool vocalMessagesEnabled,
                              std::optional<std::int32_t> matchId);

    BinaryMessageType MessageType() const override { return BinaryMessageType::PlayerStatusChange; }
    // PlayerId, Status, Availability, MatchId (optional), LastStatusUpdateUtc, InstalledVersion,
    // AreVocalMessagesEnabled.
    void Serialize(BinaryWriter& writer) const override;
    // "{type} ({player id} - {status}, {availability})".
    std::string ToString() const override;

    PlayerStatusUpdate Status;
};

} // namespace Vexlings::Models::Proxy::BinaryMessages
