#pragma once
// How an error meant for the player is grouped, so that a display can skip an error of a kind it
// already shows (the help advisor) or pick its wording.

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings::Exceptions {

VX_ENUM(ExceptionCategory, std::uint8_t, Generic, ConnectionIssues, WrongInput);

// Whether an exception is meant for the player; kept for the shape of the family, read by no one.
VX_ENUM(ExceptionType, std::uint8_t, None, UserFriendly, Internal);

} // namespace Vexlings::Exceptions
