/*
 * Describes the answer to a random match invitation for its JSON form.
 */
#include "models/match/RandomMatchInvitation.h"

#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

const TypeDescriptor& RandomMatchInvitation::Describe() {
    using I = RandomMatchInvitation;
    // MatchType here holds a MatchmakingType, whose numbers differ from those of the enum
    // MatchType: Brawl is 8 there and 2 here.
    static const TypeDescriptor descriptor = TypeDescriptor::For<I>("RandomMatchInvitation")
                                                 .Field("InvitingDeviceId", &I::InvitingDeviceId)
                                                 .Field("MatchType", &I::MatchType)
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models
