#pragma once
// A failure to reach the backend or the message hub; displays treat it as a connection issue.

#include "runtime/exceptions/UserFriendlyException.h"

namespace Vexlings::Exceptions {

class ConnectivityException : public UserFriendlyException {
public:
    explicit ConnectivityException(std::string message, std::optional<std::string> userMessage = std::nullopt)
        : UserFriendlyException(std::move(message), std::move(userMessage), nullptr, ExceptionCategory::ConnectionIssues) {}
    ConnectivityException(std::string message, std::exception_ptr innerException,
                          std::optional<std::string> userMessage = std::nullopt)
        : UserFriendlyException(std::move(message), std::move(userMessage), std::move(innerException),
                                ExceptionCategory::ConnectionIssues) {}
    std::string TypeName() const override { return "Vexlings.Exceptions.ConnectivityException"; }
};

} // namespace Vexlings::Exceptions
