#pragma once
// One thing given to the player: experience, an amount of coins, gems or keys, a crate or an unlock.

#include <any>
#include <cstdint>
#include <optional>
#include <string>

#include "base/types/Guid.h"
#include "models/economy/RewardCause.h"
#include "models/economy/RewardType.h"

namespace Vexlings::Models {

class TypeDescriptor;

class Reward {
public:
    RewardType Type = RewardType::Experience;
    RewardCause Cause = RewardCause::MatchWon;
    // An amount for experience, coins, gems and keys; the CrateType of a crate; the unlocked entity's id.
    std::int32_t Content = 0;
    std::string Reason;
    std::optional<vx::Guid> TransactionId;
    // Not part of the JSON form: attached and used by the client only.
    std::any AdditionalInfo;
    bool AvoidShowing = false;
    bool IsLoggedToAnalytics = false;

    Reward() = default;
    Reward(RewardType type, RewardCause cause, std::int32_t content, std::optional<vx::Guid> transactionId,
           std::string reason);

    // A crate or an unlock, or an amount above 0.
    bool HasContent() const noexcept { return Type > RewardType::Keys || Content > 0; }

    // The share of the victory rewards for a match of that many turns: 0 up to 5, 0.5 up to 11, then 1.
    static float GetVictoryRewardsPercent(std::int32_t turnsPlayed) noexcept;

    std::string ToString() const;

    static const TypeDescriptor& Describe();
};

} // namespace Vexlings::Models
