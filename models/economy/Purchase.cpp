/*
 * Maps a purchase request to JSON: the optional amount paid, the item's id and its kind.
 * GetPurchaseableDetails in the economy extensions fills such an object from an item.
 */
#include "models/economy/Purchase.h"

#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

const TypeDescriptor& Purchase::Describe() {
    static const TypeDescriptor descriptor = TypeDescriptor::For<Purchase>("Purchase")
                                                 .Field("PaidAmount", &Purchase::PaidAmount)
                                                 .Field("ItemId", &Purchase::ItemId)
                                                 .Field("Type", &Purchase::Type)
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models
