#pragma once
// Another device that looks for an arena or ranked match invites this player: the inviting device,
// the kind of match and the inviter's gender (for the invitation's wording).

#include "lobby/codec/IBinaryMessage.h"
#include "models/extensions/Gender.h"
#include "models/match/MatchmakingType.h"

#include <cstdint>

namespace Vexlings::Models::Proxy::BinaryMessages {

class RandomMatchInvitationMessage final : public virtual IBinaryMessage {
public:
    RandomMatchInvitationMessage() = default;
    RandomMatchInvitationMessage(std::int32_t opponentDeviceId, MatchmakingType matchType, Extensions::Gender gender)
        : OpponentDeviceId(opponentDeviceId), MatchType(matchType), Gender(gender) {}

    BinaryMessageType MessageType() const override { return BinaryMessageType::RandomMatchInvitation; }
    void Serialize(BinaryWriter& writer) const override;
    void Deserialize(BinaryReader& reader) override;
    // "Random match invitation (OpponentDeviceId: {0}, MatchType: {1}, Gender: {2})".
    std::string ToString() const override;

    std::int32_t OpponentDeviceId = 0;
    MatchmakingType MatchType = MatchmakingType::Invalid;
    Extensions::Gender Gender = Extensions::Gender::NotAvailable;
};

} // namespace Vexlings::Models::Proxy::BinaryMessages
