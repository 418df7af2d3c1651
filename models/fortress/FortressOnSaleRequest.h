#pragma once
// The bazaar's query for a page of fortresses on sale: where to start, how many, in which order,
// of which categories and at which price step.

#include <cstdint>

#include "models/fortress/FortressCategory.h"
#include "models/fortress/FortressSortingType.h"

namespace Vexlings::Models {

class TypeDescriptor;

class FortressOnSaleRequest {
public:
    // Fortresses already shown.
    std::int32_t AmountToSkip = 0;
    FortressSortingType SortingType = FortressSortingType::NewEntries;
    // Page size.
    std::int32_t AmountToGet = 0;
    FortressCategory CategoryFilter = FortressCategory::Invalid;
    // The selected price step.
    std::int32_t PriceFilter = 0;

    static const TypeDescriptor& Describe();
};

} // namespace Vexlings::Models
