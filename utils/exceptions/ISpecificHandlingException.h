#pragma once
// An exception that chooses how its failure is presented (the REST client's errors do).

#include <cstdint>

namespace Vexlings::Game::ApiProxy {
// How a REST call's failures are presented (backend/ErrorHandlingAction.h).
enum class ErrorHandlingAction : std::uint8_t;
} // namespace Vexlings::Game::ApiProxy

namespace Vexlings::Exceptions {

class ISpecificHandlingException {
public:
    virtual ~ISpecificHandlingException() = default;
    virtual Game::ApiProxy::ErrorHandlingAction ErrorAction() const = 0;
};

} // namespace Vexlings::Exceptions
