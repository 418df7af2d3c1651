#pragma once
// Where a fortress stands in the bazaar.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings::Models {

VX_ENUM(FortressSaleStatus, std::uint8_t, NotSold, OnSale, CreatorInitiatedReview, SystemInitiatedReview,
        PendingApproval, NoMoreOnSale, Revoked, CategoryChanged);

} // namespace Vexlings::Models
