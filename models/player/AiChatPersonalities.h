#pragma once
// How a computer-played opponent chats.

#include <cstdint>

#include "base/types/Enum.h"

namespace Vexlings::Models {

VX_ENUM(AiChatPersonalities, std::uint8_t, None, Sociable, Aggressive, Shy);

} // namespace Vexlings::Models
