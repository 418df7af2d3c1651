/*
 * Builds rewards, grades the victory share by match length and describes the JSON form. The
 * constructor leaves the client-only members at their defaults, and the descriptor leaves them
 * out.
 */
#include "models/economy/Reward.h"

#include "base/text/Format.h"
#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

Reward::Reward(RewardType type, RewardCause cause, std::int32_t content, std::optional<vx::Guid> transactionId,
               std::string reason)
    : Type(type), Cause(cause), Content(content), Reason(std::move(reason)), TransactionId(transactionId) {}

// The limits are tested in rising order, so the second test only sees 6 turns or more: 5 gives 0,
// 6 and 11 give 0.5, 12 gives 1.
float Reward::GetVictoryRewardsPercent(std::int32_t turnsPlayed) noexcept {
    if (turnsPlayed <= 5) return 0.0f;
    if (turnsPlayed < 12) return 0.5f;
    return 1.0f;
}

std::string Reward::ToString() const {
    return vx::Format("{0} reward (content: {1}, {2}); reason: {3})", Cause, Type, Content, Reason);
}

const TypeDescriptor& Reward::Describe() {
    // HasContent is computed from Type and Content and has no setter, so it is registered as a
    // property with a getter only.
    static const TypeDescriptor descriptor = TypeDescriptor::For<Reward>("Reward")
                                                 .Field("Type", &Reward::Type)
                                                 .Field("Cause", &Reward::Cause)
                                                 .Field("Content", &Reward::Content)
                                                 .Field("Reason", &Reward::Reason)
                                                 .Field("TransactionId", &Reward::TransactionId)
                                                 .Property("HasContent", &Reward::HasContent)
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models
