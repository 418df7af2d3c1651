#pragma once
// A failed API call whose answer carried no error body of the API (an HTML page, an XML error of
// the blob store, an empty body): the status and the body as they came.

#include "utils/exceptions/ISpecificHandlingException.h"
#include "runtime/exceptions/UserFriendlyException.h"

namespace Vexlings::Game::ApiProxy {

class ApiCommunicationException : public Exceptions::UserFriendlyException, public Exceptions::ISpecificHandlingException {
public:
    ApiCommunicationException(std::optional<std::string> message, std::string responseContent, int statusCode,
                              std::exception_ptr innerException, ErrorHandlingAction errorAction);

    const std::string& ResponseContent() const noexcept { return _responseContent; }
    int StatusCode() const noexcept { return _statusCode; }
    ErrorHandlingAction ErrorAction() const override { return _errorAction; }
    std::string TypeName() const override { return "Vexlings.Game.ApiProxy.ApiCommunicationException"; }

private:
    std::string _responseContent;
    int _statusCode;
    ErrorHandlingAction _errorAction;
};

} // namespace Vexlings::Game::ApiProxy
