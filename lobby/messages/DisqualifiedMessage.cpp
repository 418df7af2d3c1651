/*
 * Codes a body of two ids, the match first and the player second; writer and reader must keep that
 * same order.
 */
#include "lobby/messages/DisqualifiedMessage.h"

#include "lobby/codec/BinaryReader.h"
#include "lobby/codec/BinaryWriter.h"

namespace Vexlings::Models::Proxy::BinaryMessages {

void DisqualifiedMessage::Serialize(BinaryWriter& writer) const {
    writer.Write(MatchId());
    writer.Write(PlayerId);
}

void DisqualifiedMessage::Deserialize(BinaryReader& reader) {
    SetMatchId(reader.ReadInt32());
    PlayerId = reader.ReadInt32();
}

} // namespace Vexlings::Models::Proxy::BinaryMessages
