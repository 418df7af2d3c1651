/*
 * Codes an invitation from the match making: the opponent's device id, the kind of match and the
 * gender.
 */
#include "lobby/messages/RandomMatchInvitationMessage.h"

#include "lobby/codec/BinaryReader.h"
#include "lobby/codec/BinaryWriter.h"

#include "base/text/Format.h"

namespace Vexlings::Models::Proxy::BinaryMessages {

void RandomMatchInvitationMessage::Serialize(BinaryWriter& writer) const {
    writer.Write(OpponentDeviceId);
    // The match type takes 32 bits here, while InvitationMessage writes its own in one byte; the
    // two layouts are not interchangeable.
    writer.Write(static_cast<std::int32_t>(MatchType));
    writer.Write(static_cast<std::uint8_t>(Gender));
}

void RandomMatchInvitationMessage::Deserialize(BinaryReader& reader) {
    OpponentDeviceId = reader.ReadInt32();
    MatchType = static_cast<MatchmakingType>(reader.ReadInt32());
    Gender = static_cast<Extensions::Gender>(reader.ReadByte());
}

std::string RandomMatchInvitationMessage::ToString() const {
    // Starts with fixed words, where the other messages print their type.
    return vx::Format("Random match invitation (OpponentDeviceId: {0}, MatchType: {1}, Gender: {2})", OpponentDeviceId,
                      MatchType, Gender);
}

} // namespace Vexlings::Models::Proxy::BinaryMessages
