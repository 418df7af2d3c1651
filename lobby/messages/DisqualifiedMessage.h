#pragma once
// A player of a match was disqualified by the other, for being away too long.

#include "lobby/messages/RunningMatchRelatedMessage.h"

#include <cstdint>

namespace Vexlings::Models::Proxy::BinaryMessages {

class DisqualifiedMessage : public RunningMatchRelatedMessage {
public:
    DisqualifiedMessage() : RunningMatchRelatedMessage(BinaryMessageType::Disqualified) {}
    DisqualifiedMessage(std::int32_t playerId, std::int32_t matchId)
        : RunningMatchRelatedMessage(BinaryMessageType::Disqualified, matchId), PlayerId(playerId) {}

    // The disqualified player.
    std::int32_t PlayerId = 0;

    void Serialize(BinaryWriter& writer) const override;
    void Deserialize(BinaryReader& reader) override;
};

} // namespace Vexlings::Models::Proxy::BinaryMessages
