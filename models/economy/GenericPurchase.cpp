/*
 * Describes a generic purchase for JSON as the members of its base entity plus its kind. The kind
 * is registered with a getter alone, because the constructor fixes it.
 */
#include "models/economy/GenericPurchase.h"

#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

const TypeDescriptor& GenericPurchase::Describe() {
    static const TypeDescriptor descriptor = TypeDescriptor::For<GenericPurchase>("GenericPurchase")
                                                 .Base<PurchasableVexlingsEntity>()
                                                 .Property("PurcheasableType", &GenericPurchase::PurcheasableType)
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models
