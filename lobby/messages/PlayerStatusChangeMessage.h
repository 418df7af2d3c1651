#pragma once
// A player's presence: the player, the status, whether the device can react, the match played, the
// moment, the installed version and whether vocal messages are on. The device sends its own
// player's (the presence, log-out and disconnection); the server sends the friends'.

#include "lobby/codec/IBinaryMessage.h"
#include "models/player/ClientAvailability.h"
#include "models/player/PlayerStatus.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Vexlings::Models {
class PlayerStatusUpdate;
}

namespace Vexlings::Models::Proxy::BinaryMessages {

class PlayerStatusChangeMessage : public virtual IBinaryMessage {
public:
    // No status yet; the decoder fills a new one.
    PlayerStatusChangeMessage() : PlayerStatusChangeMessage(BinaryMessageType::PlayerStatusChange) {}
    // A new status stamped now.
    PlayerStatusChangeMessage(std::int32_t playerId, PlayerStatus newStatus, ClientAvailability clientAvailability,
                              std::int64_t installedVersion, bool vocalMessagesEnabled,
                              std::optional<std::int32_t> matchId);
    // That status; ArgumentNullException "newStatus" for none.
    explicit PlayerStatusChangeMessage(std::shared_ptr<Models::PlayerStatusUpdate> newStatus);

    BinaryMessageType MessageType() const override { return _type; }
    // ArgumentNullException "Status" without a status.
    void Serialize(BinaryWriter& writer) const override;
    void Deserialize(BinaryReader& reader) override;
    // "{type} ({player id} - {status}, {availability})".
    std::string ToString() const override;

    std::shared_ptr<Models::PlayerStatusUpdate> Status;

protected:
    explicit PlayerStatusChangeMessage(BinaryMessageType type) : _type(type) {}
    PlayerStatusChangeMessage(BinaryMessageType type, std::int32_t playerId, PlayerStatus newStatus,
                              ClientAvailability clientAvailability, std::int64_t installedVersion,
                              bool vocalMessagesEnabled, std::optional<std::int32_t> matchId);
    PlayerStatusChangeMessage(BinaryMessageType type, std::shared_ptr<Models::PlayerStatusUpdate> newStatus);

private:
    BinaryMessageType _type;
};

} // namespace Vexlings::Models::Proxy::BinaryMessages
