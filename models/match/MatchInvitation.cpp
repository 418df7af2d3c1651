/*
 * Decides whether a friend may be invited again and describes the invitation for its JSON form.
 * The decision combines the stored status with LastAckTime, the same time that AdjustTimezone
 * moves.
 */
#include "models/match/MatchInvitation.h"

#include "models/extensions/DateHelpers.h"
#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

bool MatchInvitation::CanSendInvitationNow() const {
    if (Status == MatchInvitationStatus::FriendAck || Status == MatchInvitationStatus::SelfReject) return true;
    // The comparison is strict: after an acknowledgement at 12:00 UTC, 13:00 exactly is still too
    // early. LastAckTime has to be in UTC here, or the wait grows or shrinks by the zone offset.
    return vx::DateTime::UtcNow() > LastAckTime.AddMinutes(MINUTES_AFTER_REINVITATION_ALLOWED);
}

void MatchInvitation::AdjustTimezone(double hoursDifference) {
    LastAckTime = Extensions::ExtensionMethods::TimezoneShift(LastAckTime, hoursDifference);
}

const TypeDescriptor& MatchInvitation::Describe() {
    using I = MatchInvitation;
    static const TypeDescriptor descriptor = TypeDescriptor::For<I>("MatchInvitation")
                                                 .Field("FriendId", &I::FriendId)
                                                 .Field("LastAckTime", &I::LastAckTime)
                                                 .Field("Status", &I::Status)
                                                 .Field("MatchType", &I::MatchType)
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models
