#include "models/shared/MailContact.h"

#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

const TypeDescriptor& MailContact::Describe() {
    using M = MailContact;
    static const TypeDescriptor descriptor = TypeDescriptor::For<M>("MailContact")
                                                 .Field("Type", &M::Type)
                                                 .Field("MailAddress", &M::MailAddress)
                                                 .Field("DisplayedName", &M::DisplayedName)
                                                 .Field("PlayerId", &M::PlayerId)
                                                 .Field("CrowdfundingId", &M::CrowdfundingId)
                                                 .Field("CrowdfundingPledge", &M::CrowdfundingPledge)
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models
