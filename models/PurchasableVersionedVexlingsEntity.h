#pragma once
// Base of the purchasable static-data records that the server versions by row: blocks, joints,
// races, skins, weapons, colour sets, banners, fortresses.

#include "models/IVersioned.h"
#include "models/PurchasableVexlingsEntity.h"

namespace Vexlings::Models {

class PurchasableVersionedVexlingsEntity : public PurchasableVexlingsEntity, public IVersioned {
public:
    static const TypeDescriptor& Describe();

protected:
    PurchasableVersionedVexlingsEntity() = default;
    PurchasableVersionedVexlingsEntity(const PurchasableVersionedVexlingsEntity&) = default;
    PurchasableVersionedVexlingsEntity& operator=(const PurchasableVersionedVexlingsEntity&) = default;
    PurchasableVersionedVexlingsEntity(PurchasableVersionedVexlingsEntity&&) = default;
    PurchasableVersionedVexlingsEntity& operator=(PurchasableVersionedVexlingsEntity&&) = default;
};

} // namespace Vexlings::Models
