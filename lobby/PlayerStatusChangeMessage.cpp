/*
 * Builds a presence record and writes it out in a fixed binary order. The constructor fills the
 * record and stamps the time, and Serialize later reads it without changing it.
 */
#include "lobby/PlayerStatusChangeMessage.h"

#include "lobby/BinaryWriter.h"

#include "base/text/Format.h"
#include "engine/core/Clock.h"

namespace Vexlings::Models::Proxy::BinaryMessages {

namespace {

// A date of a frame: the ticks in bits 0 to 61, the kind in bits 62 and 63 (1: UTC).
std::int64_t UtcDateField(const vx::DateTime& date) {
    constexpr std::uint64_t kTicksMask = (std::uint64_t{1} << 62) - 1;
    constexpr std::uint64_t kUtcKind = std::uint64_t{1} << 62;
    // The mask clears the top two bits of the ticks before the kind is set there, so the kind
    // alone decides them. For example, 5 ticks become 0x4000000000000005, which stays positive as
    // a signed value because bit 63 is clear.
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(date.Ticks()) & kTicksMask) | kUtcKind);
}

} // namespace

PlayerStatusChangeMessage::PlayerStatusChangeMessage(std::int32_t playerId, PlayerStatus newStatus,
                                                     ClientAvailability clientAvailability,
                                                     std::int64_t installedVersion, bool vocalMessagesEnabled,
                                                     std::optional<std::int32_t> matchId) {
    Status.PlayerId = playerId;
    Status.Status = newStatus;
    Status.Availability = clientAvailability;
    Status.InstalledVersion = installedVersion;
    Status.AreVocalMessagesEnabled = vocalMessagesEnabled;
    Status.MatchId = matchId;
    // The stamp is the time of construction, so a message serialized later still carries the
    // moment it was built.
    Status.LastStatusUpdateUtc = Engine::Clock::UtcNow();
}

// The order of the writes is the layout, with no field names written here, so a reader has to take
// the fields in the same sequence.
void PlayerStatusChangeMessage::Serialize(BinaryWriter& writer) const {
    writer.Write(Status.PlayerId);
    writer.Write(static_cast<std::uint8_t>(Status.Status));
    writer.Write(static_cast<std::uint8_t>(Status.Availability));
    writer.WriteOptional(Status.MatchId);
    writer.Write(UtcDateField(Status.LastStatusUpdateUtc));
    writer.Write(Status.InstalledVersion);
    writer.Write(Status.AreVocalMessagesEnabled);
}

std::string PlayerStatusChangeMessage::ToString() const {
    return vx::Format("{0} ({1} - {2}, {3})", MessageType(), Status.PlayerId, Status.Status, Status.Availability);
}

} // namespace Vexlings::Models::Proxy::BinaryMessages
