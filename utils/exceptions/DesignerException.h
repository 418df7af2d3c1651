#pragma once
// An error of the fortress designer (an invalid or unstable design, a refused edit).

#include "runtime/exceptions/UserFriendlyException.h"

namespace Vexlings::Exceptions {

class DesignerException : public UserFriendlyException {
public:
    explicit DesignerException(std::string error, std::optional<std::string> userMessage = std::nullopt)
        : UserFriendlyException(std::move(error), std::move(userMessage)) {}
    std::string TypeName() const override { return "Vexlings.Exceptions.DesignerException"; }
};

} // namespace Vexlings::Exceptions
