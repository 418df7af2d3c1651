/*
 * Writes and reads the acknowledgement as a 64-bit handshake id followed by the match type as a
 * 32-bit integer.
 */
#include "lobby/messages/AckMessage.h"

#include "lobby/codec/BinaryReader.h"
#include "lobby/codec/BinaryWriter.h"

#include "base/text/Format.h"

namespace Vexlings::Models::Proxy::BinaryMessages {

void AckMessage::Serialize(BinaryWriter& writer) const {
    writer.Write(HandshakeId);
    writer.Write(static_cast<std::int32_t>(MatchType));
}

// Must read the fields in the order in which Serialize writes them.
void AckMessage::Deserialize(BinaryReader& reader) {
    HandshakeId = reader.ReadInt64();
    MatchType = static_cast<MatchmakingType>(reader.ReadInt32());
}

std::string AckMessage::ToString() const {
    return vx::Format("Handshake ACK (HandshakeId: {0}, MatchType: {1})", HandshakeId, MatchType);
}

} // namespace Vexlings::Models::Proxy::BinaryMessages
