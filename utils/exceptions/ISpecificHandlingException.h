#pragma once
// An exception that chooses how its failure is presented (the REST client's errors do).

#include "backend/ErrorHandlingAction.h"

namespace Vexlings::Exceptions {

class ISpecificHandlingException {
public:
    virtual ~ISpecificHandlingException() = default;
    virtual Game::ApiProxy::ErrorHandlingAction ErrorAction() const = 0;
};

} // namespace Vexlings::Exceptions
