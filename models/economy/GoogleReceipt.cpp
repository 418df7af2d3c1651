/*
 * Maps a store receipt to JSON, one field for each public member. The descriptor is built on the
 * first call and shared afterwards.
 */
#include "models/economy/GoogleReceipt.h"

#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

const TypeDescriptor& GoogleReceipt::Describe() {
    using M = GoogleReceipt;
    // Type is held as a plain 32-bit integer rather than as IapReceiptType, and an untouched
    // receipt carries 2, the GooglePlay value. A new member of the class stays out of the JSON
    // form until it is added here.
    static const TypeDescriptor descriptor = TypeDescriptor::For<M>("GoogleReceipt")
                                                 .Field("Id", &M::Id)
                                                 .Field("TransactionId", &M::TransactionId)
                                                 .Field("PricePaid", &M::PricePaid)
                                                 .Field("IsoCurrencyCode", &M::IsoCurrencyCode)
                                                 .Field("StoreReceipt", &M::StoreReceipt)
                                                 .Field("DeveloperPayload", &M::DeveloperPayload)
                                                 .Field("PurchaseToken", &M::PurchaseToken)
                                                 .Field("Type", &M::Type)
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models
