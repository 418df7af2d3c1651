#pragma once
// The state of an invitation of a friend to a match: the last acknowledgement and who gave it.

#include <cstdint>

#include "base/time/DateTime.h"
#include "models/ITimezoneDependent.h"
#include "models/match/MatchInvitationStatus.h"
#include "models/match/MatchType.h"

namespace Vexlings::Models {

class TypeDescriptor;

class MatchInvitation : public ITimezoneDependent {
public:
    static constexpr double MINUTES_AFTER_INVITE_EXPIRATION = 2880;
    static constexpr double MINUTES_AFTER_REINVITATION_ALLOWED = 60;

    std::int32_t FriendId = 0;
    // The last acknowledgement (UTC).
    vx::DateTime LastAckTime;
    MatchInvitationStatus Status = MatchInvitationStatus::SelfAck;
    Models::MatchType MatchType = Models::MatchType::Invalid;

    // At once after the friend's answer or the player's own refusal; otherwise an hour after the
    // last acknowledgement (UTC).
    bool CanSendInvitationNow() const;

    void AdjustTimezone(double hoursDifference) override;

    static const TypeDescriptor& Describe();
};

} // namespace Vexlings::Models
