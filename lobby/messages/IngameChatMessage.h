#pragma once
// A canned chat line of a match: which message, from which player. The server forwards the other
// player's lines; the device shows its own player's line through the same message.

#include "lobby/messages/RunningMatchRelatedMessage.h"
#include "models/match/IngameChatMessages.h"

#include <cstdint>

namespace Vexlings::Models::Proxy::BinaryMessages {

class IngameChatMessage : public RunningMatchRelatedMessage {
public:
    IngameChatMessage() : RunningMatchRelatedMessage(BinaryMessageType::IngameChatMessage) {}
    IngameChatMessage(std::int32_t matchId, IngameChatMessages chatMessageType, std::int32_t senderId)
        : RunningMatchRelatedMessage(BinaryMessageType::IngameChatMessage, matchId), ChatMessageType(chatMessageType),
          SenderId(senderId) {}

    IngameChatMessages ChatMessageType = IngameChatMessages::None;
    std::int32_t SenderId = 0;

    void Serialize(BinaryWriter& writer) const override;
    void Deserialize(BinaryReader& reader) override;
    // "{type}: '{chat message}' chat message from player id {sender}".
    std::string ToString() const override;
    // While choosing, playing, after the end and while a rematch is awaited.
    std::span<const Game::ApiProxy::MatchSetupStatus> CompatibleStatuses() const override;
    static std::span<const Game::ApiProxy::MatchSetupStatus> ChatStatuses();
};

} // namespace Vexlings::Models::Proxy::BinaryMessages
