#pragma once
// A purchasable pair of profile colours.

#include <cstdint>

#include "models/PurchasableVersionedVexlingsEntity.h"

namespace Vexlings::Models {

class ColorSet : public PurchasableVersionedVexlingsEntity {
public:
    // Red, green, blue and alpha packed from the highest byte down.
    std::int32_t MainColor = 0;
    std::int32_t SecondaryColor = 0;

    ColorSet() = default;

    static const TypeDescriptor& Describe();
};

} // namespace Vexlings::Models
