#pragma once
// An index outside the bounds of an array or buffer.

#include "base/Exception.h"

namespace Vexlings::Models::Extensions {

VX_DECLARE_EXCEPTION(IndexOutOfRangeException, vx::Exception, "System.IndexOutOfRangeException",
                     "Index was outside the bounds of the array.");

} // namespace Vexlings::Models::Extensions
