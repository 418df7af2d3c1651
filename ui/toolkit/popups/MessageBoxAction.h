#pragma once
// The answer a message box gets: its buttons, and the close button of an input box.

#include "base/types/Enum.h"

#include <cstdint>

namespace Ostrel {

VX_ENUM(MessageBoxAction, std::uint8_t, (Proceed, 0), (Cancel, 1), (ThirdOption, 2), (CloseInput, 3));

} // namespace Ostrel
