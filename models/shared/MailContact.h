#pragma once
// A person the game may write to: an in-game account, a mailing-list subscriber or a backer of the
// crowdfunding campaign, with the address and the name to use.

#include <cstdint>
#include <optional>
#include <string>

#include "base/types/Enum.h"
#include "base/types/Guid.h"

namespace Vexlings::Models {

class TypeDescriptor;

class MailContact {
public:
    VX_FLAGS_ENUM_IN_CLASS(ContactType, std::uint8_t, (NotSpecified, 0), (IngameAccount, 1), (MailingListIta, 2),
                           (MailingListEng, 4), (CrowdfundingBacker, 8))

    ContactType Type = ContactType::NotSpecified;
    std::string MailAddress;
    std::string DisplayedName;
    std::optional<std::int32_t> PlayerId;
    std::optional<vx::Guid> CrowdfundingId;
    std::optional<std::int32_t> CrowdfundingPledge;

    static const TypeDescriptor& Describe();
};

} // namespace Vexlings::Models
