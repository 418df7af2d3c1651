#pragma once
// A time-limited in-app gems offer with bonus rewards. A player's own start of the offer is fixed
// the first time it is seen and kept across runs in the text preference SpecialOfferStartTime.

#include <optional>
#include <string>

#include "base/time/DateTime.h"
#include "models/economy/BasicRewardCollection.h"
#include "models/economy/InAppPurchasedGemsType.h"
#include "models/VexlingsEntity.h"

namespace Vexlings::Models {

class SpecialOffer : public VexlingsEntity {
public:
    std::string Description;
    std::optional<vx::DateTime> StartDateUtc;
    std::optional<vx::DateTime> EndDateUtc;
    InAppPurchasedGemsType IapItem{};
    std::optional<BasicRewardCollection> BonusItems;
    std::optional<double> DurationInDays;
    float ValueRatio = 0.0f;

    SpecialOffer() = default;

    // Not before StartDateUtc, not after EndDateUtc (either may be absent).
    bool IsAvailable() const;
    // The stored start of this offer (newlyAssignedNow false), or now (StartDateUtc when later),
    // stored for next time (newlyAssignedNow true).
    vx::DateTime GetStartTime(bool& newlyAssignedNow) const;

    static const TypeDescriptor& Describe();
};

} // namespace Vexlings::Models
