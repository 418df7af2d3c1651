#pragma once
// A failed API call that answered with the API's error body: the client exception the server's
// kind maps to, with the server's stack trace and the status of the answer.

#include "utils/exceptions/ISpecificHandlingException.h"

#include "base/errors/Exception.h"

namespace Vexlings::Game::ApiProxy {

class ApiServerSideException : public vx::Exception, public Exceptions::ISpecificHandlingException {
public:
    // `serverSideException` holds the mapped client exception.
    ApiServerSideException(int statusCode, std::exception_ptr serverSideException, std::string serverSideStackTrace,
                           ErrorHandlingAction errorAction);

    int StatusCode() const noexcept { return _statusCode; }
    const std::exception_ptr& ServerSideException() const noexcept { return _serverSideException; }
    const std::string& ServerSideStackTrace() const noexcept { return _serverSideStackTrace; }
    ErrorHandlingAction ErrorAction() const override { return _errorAction; }
    std::string TypeName() const override { return "Vexlings.Game.ApiProxy.ApiServerSideException"; }

private:
    int _statusCode;
    std::exception_ptr _serverSideException;
    std::string _serverSideStackTrace;
    ErrorHandlingAction _errorAction;
};

// A server-side kind the client does not know; made from the whole error body.
class UnknownServerException : public vx::Exception {
public:
    UnknownServerException(const std::optional<std::string>& exceptionType, int statusCode,
                           const std::optional<std::string>& exceptionMessage, const std::optional<std::string>& message);
    std::string TypeName() const override { return "Vexlings.Game.ApiProxy.UnknownServerException"; }
};

} // namespace Vexlings::Game::ApiProxy
