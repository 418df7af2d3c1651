/*
 * Codes a friend's invitation and decides whether it can be handled at this moment. Both decisions
 * rest on which friend the invitation dialog shows, asked anew from MenuHooks on each call, so the
 * answers can change between calls. Nothing about the dialog is stored in the message.
 */
#include "lobby/messages/InvitationMessage.h"

#include "backend/RestClient.h"
#include "lobby/codec/BinaryReader.h"
#include "lobby/codec/BinaryWriter.h"
#include "models/notifications/GameInvitationNotification.h"
#include "runtime/MenuHooks.h"

#include "base/text/Format.h"

namespace Vexlings::Models::Proxy::BinaryMessages {

InvitationMessage::InvitationMessage(const Models::GameInvitationNotification& notification)
    : _type(BinaryMessageType::MatchInvitation), PlayerId(notification.PlayerId), LastAckTime(vx::DateTime::UtcNow()),
      Platform(Game::ApiProxy::RestClient::ClientFamily()), Status(MatchInvitationStatus::FriendAck),
      MatchType(notification.MatchType) {}

void InvitationMessage::Serialize(BinaryWriter& writer) const {
    writer.Write(PlayerId);
    writer.Write(LastAckTime);
    // The platform goes out as 32 bits, the status and match type as one byte each; the reader
    // must use the same widths.
    writer.Write(static_cast<std::int32_t>(Platform));
    writer.Write(static_cast<std::uint8_t>(Status));
    writer.Write(static_cast<std::uint8_t>(MatchType));
}

void InvitationMessage::Deserialize(BinaryReader& reader) {
    PlayerId = reader.ReadInt32();
    LastAckTime = reader.ReadDateTime();
    Platform = static_cast<ClientType>(reader.ReadInt32());
    Status = static_cast<MatchInvitationStatus>(reader.ReadByte());
    MatchType = static_cast<Models::MatchType>(reader.ReadByte());
}

std::string InvitationMessage::ToString() const {
    return vx::Format("{0} (PlayerId: {1}, Type: {2}, Date: {3}, Platform: {4})", _type, PlayerId, MatchType,
                      LastAckTime.ToString("o"), Platform);
}

bool InvitationMessage::CanBeProcessedNow(std::string& errorMessage) const {
    const auto shown = Game::Utils::MenuHooks::InvitationDialogFriend();
    // With friend 7 shown, an invitation from 7 passes and one from 9 is refused with a reason
    // that names 7.
    if (!shown || *shown == PlayerId) {
        errorMessage.clear();
        return true;
    }
    errorMessage = vx::Format("InvitationsManager is dealing with another invitation (player id: {0})", *shown);
    return false;
}

bool InvitationMessage::IgnoreConcurrentMessages() const {
    const auto shown = Game::Utils::MenuHooks::InvitationDialogFriend();
    // No dialog gives true; with friend 7 shown, the result is false for 7 and true for 9.
    return !(shown && *shown == PlayerId);
}

} // namespace Vexlings::Models::Proxy::BinaryMessages
