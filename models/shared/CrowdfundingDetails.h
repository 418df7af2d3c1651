#pragma once
// What a backer of the game's crowdfunding campaign gets: the tier, the rewards before and after
// their boost, the title and skins unlocked, and the name shown in the credits.

#include <cstdint>
#include <optional>
#include <string>

#include "base/types/Guid.h"
#include "models/economy/Currency.h"

namespace Vexlings::Models {

class TypeDescriptor;

class CrowdfundingDetails {
public:
    vx::Guid Id;
    std::string EmailAddress;
    std::string Name;
    std::int32_t DonationTierId = 0;
    std::string ImageUrl;
    std::optional<std::int32_t> PlayerId;
    std::string PlayerName;
    Currency OriginalCapsReward;
    Currency BoostedCapsReward;
    bool PatronTitle = false;
    std::string UnlockedSkins;
    std::string NameInCredits;

    static const TypeDescriptor& Describe();
};

} // namespace Vexlings::Models
