/*
 * Codes a chat line as three 32-bit values: match, chat message, sender. The text names the line
 * and its sender but not the match. The statuses in which a line counts come from one table,
 * shared by the static and the virtual accessor.
 */
#include "lobby/messages/IngameChatMessage.h"

#include "lobby/codec/BinaryReader.h"
#include "lobby/codec/BinaryWriter.h"

#include "base/text/Format.h"

#include <array>

namespace Vexlings::Models::Proxy::BinaryMessages {

namespace {

using Game::ApiProxy::MatchSetupStatus;
// The accessors return spans that point into this array, so it needs static storage; a local array
// would leave them dangling.
constexpr std::array kChatStatuses{MatchSetupStatus::Configuring, MatchSetupStatus::Playing, MatchSetupStatus::Ended,
                                   MatchSetupStatus::AwaitingRematch};

} // namespace

void IngameChatMessage::Serialize(BinaryWriter& writer) const {
    writer.Write(MatchId());
    writer.Write(static_cast<std::int32_t>(ChatMessageType));
    writer.Write(SenderId);
}

void IngameChatMessage::Deserialize(BinaryReader& reader) {
    SetMatchId(reader.ReadInt32());
    ChatMessageType = static_cast<IngameChatMessages>(reader.ReadInt32());
    SenderId = reader.ReadInt32();
}

std::string IngameChatMessage::ToString() const {
    return vx::Format("{0}: '{1}' chat message from player id {2}", MessageType(), ChatMessageType, SenderId);
}

std::span<const MatchSetupStatus> IngameChatMessage::ChatStatuses() { return kChatStatuses; }

std::span<const MatchSetupStatus> IngameChatMessage::CompatibleStatuses() const { return kChatStatuses; }

} // namespace Vexlings::Models::Proxy::BinaryMessages
