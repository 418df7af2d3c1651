#pragma once
// The server acknowledges the match-making handshake of a random match: its id and the kind of
// match searched.

#include "lobby/codec/IBinaryMessage.h"
#include "models/match/MatchmakingType.h"

#include <cstdint>

namespace Vexlings::Models::Proxy::BinaryMessages {

class AckMessage final : public virtual IBinaryMessage {
public:
    AckMessage() = default;
    AckMessage(std::int64_t handshakeId, MatchmakingType matchType) : HandshakeId(handshakeId), MatchType(matchType) {}

    std::int64_t HandshakeId = 0;
    MatchmakingType MatchType = MatchmakingType::Invalid;

    BinaryMessageType MessageType() const override { return BinaryMessageType::MatchmakingAck; }
    void Serialize(BinaryWriter& writer) const override;
    void Deserialize(BinaryReader& reader) override;
    // "Handshake ACK (HandshakeId: {0}, MatchType: {1})".
    std::string ToString() const override;
};

} // namespace Vexlings::Models::Proxy::BinaryMessages
