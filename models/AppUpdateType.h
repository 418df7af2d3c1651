#pragma once
// Whether the server wants the running build to be updated.

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Models {

VX_ENUM(AppUpdateType, std::uint8_t, NoNeedToUpdate, SuggestToUpdate, ForceUpdate);

} // namespace Vexlings::Models
