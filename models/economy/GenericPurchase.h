#pragma once
// A purchasable thing without an entity of its own: a fortress design slot, a pack of fortress
// purchase slots, a mission repick. The caller sets its price; nobody owns one.

#include "models/economy/PurchasableEntityType.h"
#include "models/PurchasableVexlingsEntity.h"

namespace Vexlings::Models {

class GenericPurchase : public PurchasableVexlingsEntity {
public:
    explicit GenericPurchase(PurchasableEntityType entityType) : _purcheasableType(entityType) {}

    // Written to JSON, never read back.
    PurchasableEntityType PurcheasableType() const noexcept { return _purcheasableType; }

    bool IsOwnedBy(const PlayerFull* player) const override { return false; }

    static const TypeDescriptor& Describe();

private:
    PurchasableEntityType _purcheasableType;
};

} // namespace Vexlings::Models
