#pragma once
// What a purchase request carries: the amount paid and the item bought.

#include <cstdint>
#include <optional>

#include "models/economy/Currency.h"
#include "models/economy/PurchasableEntityType.h"

namespace Vexlings::Models {

class TypeDescriptor;

class Purchase {
public:
    std::optional<Currency> PaidAmount;
    std::int32_t ItemId = 0;
    PurchasableEntityType Type = PurchasableEntityType::Race;

    static const TypeDescriptor& Describe();
};

} // namespace Vexlings::Models
