#pragma once
// A value entered or passed by the player is not acceptable.

#include "runtime/exceptions/UserFriendlyException.h"

namespace Vexlings::Exceptions {

class IncorrectParameterException : public UserFriendlyException {
public:
    IncorrectParameterException(const std::string& parameterName, std::optional<std::string> userMessage);
    std::string TypeName() const override { return "Vexlings.Exceptions.IncorrectParameterException"; }
};

} // namespace Vexlings::Exceptions
