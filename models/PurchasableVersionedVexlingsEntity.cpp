#include "models/PurchasableVersionedVexlingsEntity.h"

#include "models/TypeDescriptor.h"

namespace Vexlings::Models {

const TypeDescriptor& PurchasableVersionedVexlingsEntity::Describe() {
    static const TypeDescriptor descriptor =
        TypeDescriptor::For<PurchasableVersionedVexlingsEntity>("PurchasableVersionedVexlingsEntity")
            .Base<PurchasableVexlingsEntity>()
            .Property("RowVersion", &PurchasableVersionedVexlingsEntity::RowVersion,
                      &PurchasableVersionedVexlingsEntity::SetRowVersion)
            .Property("Availability", &PurchasableVersionedVexlingsEntity::Availability,
                      &PurchasableVersionedVexlingsEntity::SetAvailability)
            .Build();
    return descriptor;
}

} // namespace Vexlings::Models
