/*
 * Takes its body, codec and text unchanged from the presence message; only the type handed to the
 * base constructors differs.
 */
#pragma once
// A player accepted this player's friend request: the new friend's presence.

#include "lobby/messages/PlayerStatusChangeMessage.h"

namespace Vexlings::Models::Proxy::BinaryMessages {

class FriendshipAcceptedMessage final : public PlayerStatusChangeMessage {
public:
    // Status stays null here, so Serialize throws until Deserialize or a caller sets one.
    FriendshipAcceptedMessage() : PlayerStatusChangeMessage(BinaryMessageType::FriendRequestAccepted) {}
    FriendshipAcceptedMessage(std::int32_t playerId, PlayerStatus newStatus, ClientAvailability clientAvailability,
                              std::int64_t installedVersion, bool vocalMessagesEnabled,
                              std::optional<std::int32_t> matchId)
        : PlayerStatusChangeMessage(BinaryMessageType::FriendRequestAccepted, playerId, newStatus, clientAvailability,
                                    installedVersion, vocalMessagesEnabled, matchId) {}
    // The message shares the given object instead of copying it; a null pointer throws from the
    // base constructor.
    explicit FriendshipAcceptedMessage(std::shared_ptr<Models::PlayerStatusUpdate> newStatus)
        : PlayerStatusChangeMessage(BinaryMessageType::FriendRequestAccepted, std::move(newStatus)) {}
};

} // namespace Vexlings::Models::Proxy::BinaryMessages
