/*
 * Builds, codes and prints a presence held in a shared PlayerStatusUpdate. The public constructors
 * delegate to the protected ones, which also serve derived messages with another type. Status is a
 * public pointer that can be null, so writing and printing check it first.
 */
#include "lobby/messages/PlayerStatusChangeMessage.h"

#include "lobby/codec/BinaryReader.h"
#include "lobby/codec/BinaryWriter.h"
#include "models/player/PlayerStatusUpdate.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "base/time/DateTime.h"

namespace Vexlings::Models::Proxy::BinaryMessages {

PlayerStatusChangeMessage::PlayerStatusChangeMessage(std::int32_t playerId, PlayerStatus newStatus,
                                                     ClientAvailability clientAvailability, std::int64_t installedVersion,
                                                     bool vocalMessagesEnabled, std::optional<std::int32_t> matchId)
    : PlayerStatusChangeMessage(BinaryMessageType::PlayerStatusChange, playerId, newStatus, clientAvailability,
                                installedVersion, vocalMessagesEnabled, matchId) {}

PlayerStatusChangeMessage::PlayerStatusChangeMessage(std::shared_ptr<Models::PlayerStatusUpdate> newStatus)
    : PlayerStatusChangeMessage(BinaryMessageType::PlayerStatusChange, std::move(newStatus)) {}

// Makes an object owned by this message alone at first; the other constructor instead keeps the
// caller's, so later changes to that one show up in what is written.
PlayerStatusChangeMessage::PlayerStatusChangeMessage(BinaryMessageType type, std::int32_t playerId, PlayerStatus newStatus,
                                                     ClientAvailability clientAvailability, std::int64_t installedVersion,
                                                     bool vocalMessagesEnabled, std::optional<std::int32_t> matchId)
    : _type(type) {
    Status = std::make_shared<Models::PlayerStatusUpdate>();
    Status->PlayerId = playerId;
    Status->Status = newStatus;
    Status->Availability = clientAvailability;
    Status->InstalledVersion = installedVersion;
    Status->AreVocalMessagesEnabled = vocalMessagesEnabled;
    Status->MatchId = matchId;
    // The time is that of construction, not of sending; Serialize writes it as stored.
    Status->LastStatusUpdateUtc = vx::DateTime::UtcNow();
}

PlayerStatusChangeMessage::PlayerStatusChangeMessage(BinaryMessageType type,
                                                     std::shared_ptr<Models::PlayerStatusUpdate> newStatus)
    : Status(std::move(newStatus)), _type(type) {
    // Tests the member because the parameter has already been moved from and is null by now. The
    // exception still names the parameter, which is what the caller passed.
    if (!Status) throw vx::ArgumentNullException("newStatus");
}

void PlayerStatusChangeMessage::Serialize(BinaryWriter& writer) const {
    // Needed despite the constructor check: the type-only constructor sets no status, and the
    // member can be reset from outside.
    if (!Status) throw vx::ArgumentNullException("Status");
    writer.Write(Status->PlayerId);
    writer.Write(static_cast<std::uint8_t>(Status->Status));
    writer.Write(static_cast<std::uint8_t>(Status->Availability));
    // The match is optional and sits between the availability and the time, so the reader has to
    // take it at this same place.
    writer.WriteOptional(Status->MatchId);
    writer.Write(Status->LastStatusUpdateUtc);
    writer.Write(Status->InstalledVersion);
    writer.Write(Status->AreVocalMessagesEnabled);
}

void PlayerStatusChangeMessage::Deserialize(BinaryReader& reader) {
    // A new object is filled instead of the current one, so others who share the old status see no
    // change, and a read that throws midway leaves Status as it was.
    auto status = std::make_shared<Models::PlayerStatusUpdate>();
    status->PlayerId = reader.ReadInt32();
    status->Status = static_cast<PlayerStatus>(reader.ReadByte());
    status->Availability = static_cast<ClientAvailability>(reader.ReadByte());
    status->MatchId = reader.ReadOptionalInt32();
    status->LastStatusUpdateUtc = reader.ReadDateTime();
    status->InstalledVersion = reader.ReadInt64();
    status->AreVocalMessagesEnabled = reader.ReadBoolean();
    Status = std::move(status);
}

std::string PlayerStatusChangeMessage::ToString() const {
    // Keeps a message that has not been decoded yet printable.
    if (!Status) return vx::Format("{0} (no status)", _type);
    return vx::Format("{0} ({1} - {2}, {3})", _type, Status->PlayerId, Status->Status, Status->Availability);
}

} // namespace Vexlings::Models::Proxy::BinaryMessages
