#pragma once
// A component that an operation needs is not on the object (or its children) it looked at.

#include "base/errors/Exception.h"

namespace Engine {

VX_DECLARE_EXCEPTION(MissingComponentException, vx::Exception, "Engine.MissingComponentException",
                     "A component the operation needs is missing.");

} // namespace Engine
