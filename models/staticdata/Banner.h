#pragma once
// A purchasable profile banner; its art is found by its id.

#include "models/PurchasableVersionedVexlingsEntity.h"

namespace Vexlings::Models {

class Banner : public PurchasableVersionedVexlingsEntity {
public:
    Banner() = default;

    static const TypeDescriptor& Describe();
};

} // namespace Vexlings::Models
