#pragma once
// A friend's invitation to a match, or its decline: the friend, when the invitation was last
// acknowledged, the friend's platform, the invitation's status and the kind of match. The
// invitation dialog deals with one friend at a time: the invitations of other friends wait.

#include "lobby/codec/ILobbyProcessingCompatibilityChecker.h"
#include "lobby/codec/IBinaryMessage.h"
#include "models/match/MatchInvitationStatus.h"
#include "models/match/MatchType.h"
#include "models/settings/ClientType.h"

#include "base/time/DateTime.h"

#include <cstdint>

namespace Vexlings::Models {
class GameInvitationNotification;
}

namespace Vexlings::Models::Proxy::BinaryMessages {

class InvitationMessage final : public virtual IBinaryMessage, public ILobbyProcessingCompatibilityChecker {
public:
    explicit InvitationMessage(BinaryMessageType messageType) : _type(messageType) {}
    InvitationMessage(BinaryMessageType messageType, std::int32_t playerId, vx::DateTime lastAckTime,
                      MatchInvitationStatus status, ClientType platform, Models::MatchType matchType)
        : _type(messageType), PlayerId(playerId), LastAckTime(lastAckTime), Platform(platform), Status(status),
          MatchType(matchType) {}
    // The invitation of a push notification: acknowledged now, from this device's platform, the
    // friend ready for it.
    explicit InvitationMessage(const Models::GameInvitationNotification& notification);

    BinaryMessageType MessageType() const override { return _type; }
    void Serialize(BinaryWriter& writer) const override;
    void Deserialize(BinaryReader& reader) override;
    // "{type} (PlayerId: {0}, Type: {1}, Date: {2}, Platform: {3})".
    std::string ToString() const override;

    // True while the invitation dialog shows no friend or this one; otherwise false with the reason.
    bool CanBeProcessedNow(std::string& errorMessage) const override;
    bool CanIncompatibleProcessingBePostponed() const override { return true; }
    // Invitations do not wait for other messages, except behind the dialog of this very friend.
    bool IgnoreConcurrentMessages() const override;

private:
    BinaryMessageType _type;

public:
    std::int32_t PlayerId = 0;
    vx::DateTime LastAckTime;
    ClientType Platform = ClientType::Undefined;
    MatchInvitationStatus Status = MatchInvitationStatus::SelfAck;
    Models::MatchType MatchType = Models::MatchType::Invalid;
};

} // namespace Vexlings::Models::Proxy::BinaryMessages
