/*
 * Sends a match id followed by the recording's name, reads them back in the same order, and takes
 * its allowed set-up statuses from the chat message's list.
 */
#include "lobby/messages/VocalMessage.h"

#include "lobby/codec/BinaryReader.h"
#include "lobby/codec/BinaryWriter.h"
#include "lobby/messages/IngameChatMessage.h"

#include "base/text/Format.h"

namespace Vexlings::Models::Proxy::BinaryMessages {

void VocalMessage::Serialize(BinaryWriter& writer) const {
    writer.Write(MatchId());
    writer.Write(FileGuid);
}

void VocalMessage::Deserialize(BinaryReader& reader) {
    SetMatchId(reader.ReadInt32());
    FileGuid = reader.ReadString();
}

// An absent name prints as an empty string, so an unset message can be logged too.
std::string VocalMessage::ToString() const {
    return vx::Format("Vocal message (MatchId: {0}, Guid: {1})", MatchId(), FileGuid.value_or(""));
}

std::span<const Game::ApiProxy::MatchSetupStatus> VocalMessage::CompatibleStatuses() const {
    return IngameChatMessage::ChatStatuses();
}

} // namespace Vexlings::Models::Proxy::BinaryMessages
