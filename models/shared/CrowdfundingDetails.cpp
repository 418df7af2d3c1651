#include "models/shared/CrowdfundingDetails.h"

#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

const TypeDescriptor& CrowdfundingDetails::Describe() {
    using C = CrowdfundingDetails;
    static const TypeDescriptor descriptor = TypeDescriptor::For<C>("CrowdfundingDetails")
                                                 .Field("Id", &C::Id)
                                                 .Field("EmailAddress", &C::EmailAddress)
                                                 .Field("Name", &C::Name)
                                                 .Field("DonationTierId", &C::DonationTierId)
                                                 .Field("ImageUrl", &C::ImageUrl)
                                                 .Field("PlayerId", &C::PlayerId)
                                                 .Field("PlayerName", &C::PlayerName)
                                                 .Field("OriginalCapsReward", &C::OriginalCapsReward)
                                                 .Field("BoostedCapsReward", &C::BoostedCapsReward)
                                                 .Field("PatronTitle", &C::PatronTitle)
                                                 .Field("UnlockedSkins", &C::UnlockedSkins)
                                                 .Field("NameInCredits", &C::NameInCredits)
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models
