#pragma once
// The answer to another device's invitation to a random match: the inviting device and the kind of
// match, as the server's match making takes it.

#include "models/match/MatchmakingType.h"

#include <cstdint>

namespace Vexlings::Models {

class TypeDescriptor;

class RandomMatchInvitation {
public:
    RandomMatchInvitation() = default;
    RandomMatchInvitation(std::int32_t invitingDeviceId, MatchmakingType matchType)
        : InvitingDeviceId(invitingDeviceId), MatchType(matchType) {}

    std::int32_t InvitingDeviceId = 0;
    MatchmakingType MatchType = MatchmakingType::Invalid;

    static const TypeDescriptor& Describe();
};

} // namespace Vexlings::Models
