/*
 * Joins two existing tables, the entity and price members first and the versioning members second;
 * the class adds no member of its own.
 */
#include "models/PurchasableVersionedVexlingsEntity.h"

#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

const TypeDescriptor& PurchasableVersionedVexlingsEntity::Describe() {
    static const TypeDescriptor descriptor =
        TypeDescriptor::For<PurchasableVersionedVexlingsEntity>("PurchasableVersionedVexlingsEntity")
            .Base<PurchasableVexlingsEntity>()
            .Base<IVersioned>()
            .Build();
    return descriptor;
}

} // namespace Vexlings::Models
