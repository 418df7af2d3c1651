#pragma once
// Misuse of an operation; when the caller can survive it, it is logged rather than thrown.

#include "runtime/exceptions/UserFriendlyException.h"

namespace Vexlings::Exceptions {

class UnallowedOperationException : public UserFriendlyException {
public:
    explicit UnallowedOperationException(std::string message, std::optional<std::string> userMessage = std::nullopt)
        : UserFriendlyException(std::move(message), std::move(userMessage)) {}
    UnallowedOperationException(std::string message, std::exception_ptr innerException,
                                std::optional<std::string> userMessage = std::nullopt)
        : UserFriendlyException(std::move(message), std::move(userMessage), std::move(innerException)) {}
    std::string TypeName() const override { return "Vexlings.Exceptions.UnallowedOperationException"; }
};

} // namespace Vexlings::Exceptions
