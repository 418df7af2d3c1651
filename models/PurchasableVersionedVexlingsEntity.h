#pragma once
// Base of the purchasable static-data records that the server versions by row: blocks, joints,
// races, skins, weapons, colour sets, banners, fortresses.

#include <cstdint>

#include "models/EntityAvailability.h"
#include "models/IVersioned.h"
#include "models/PurchasableVexlingsEntity.h"

namespace Vexlings::Models {

class PurchasableVersionedVexlingsEntity : public PurchasableVexlingsEntity, public IVersioned {
public:
    std::int64_t RowVersion() const override { return _rowVersion; }
    void SetRowVersion(std::int64_t rowVersion) override { _rowVersion = rowVersion; }
    EntityAvailability Availability() const override { return _availability; }
    void SetAvailability(EntityAvailability availability) override { _availability = availability; }

    static const TypeDescriptor& Describe();

protected:
    PurchasableVersionedVexlingsEntity() = default;
    PurchasableVersionedVexlingsEntity(const PurchasableVersionedVexlingsEntity&) = default;
    PurchasableVersionedVexlingsEntity& operator=(const PurchasableVersionedVexlingsEntity&) = default;
    PurchasableVersionedVexlingsEntity(PurchasableVersionedVexlingsEntity&&) = default;
    PurchasableVersionedVexlingsEntity& operator=(PurchasableVersionedVexlingsEntity&&) = default;

private:
    std::int64_t _rowVersion = 0;
    EntityAvailability _availability = EntityAvailability::Available;
};

} // namespace Vexlings::Models
