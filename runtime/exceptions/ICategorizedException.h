#pragma once
// An exception that belongs to one category of errors shown to the player.

#include "runtime/exceptions/ExceptionCategory.h"

namespace Vexlings::Exceptions {

class ICategorizedException {
public:
    virtual ~ICategorizedException() = default;
    virtual ExceptionCategory Category() const = 0;
};

} // namespace Vexlings::Exceptions
