#pragma once
// The other player of a match recorded a vocal message: the name of the uploaded recording.

#include "lobby/messages/RunningMatchRelatedMessage.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Vexlings::Models::Proxy::BinaryMessages {

class VocalMessage : public RunningMatchRelatedMessage {
public:
    VocalMessage() : RunningMatchRelatedMessage(BinaryMessageType::VocalMessage) {}
    VocalMessage(std::int32_t matchId, std::string fileGuid)
        : RunningMatchRelatedMessage(BinaryMessageType::VocalMessage, matchId), FileGuid(std::move(fileGuid)) {}

    // Absent until set; a message without it cannot be written.
    std::optional<std::string> FileGuid;

    void Serialize(BinaryWriter& writer) const override;
    void Deserialize(BinaryReader& reader) override;
    // "Vocal message (MatchId: {0}, Guid: {1})".
    std::string ToString() const override;
    // As the chat: while choosing, playing, after the end and while a rematch is awaited.
    std::span<const Game::ApiProxy::MatchSetupStatus> CompatibleStatuses() const override;
};

} // namespace Vexlings::Models::Proxy::BinaryMessages
