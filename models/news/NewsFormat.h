#pragma once
// The markup a news text is converted into: the interface's rich text, or HTML.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings::Models {

VX_ENUM(NewsFormat, std::uint8_t, RichText, Html);

} // namespace Vexlings::Models
