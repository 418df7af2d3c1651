/*
 * Builds a wrong-input error whose technical text quotes the parameter's name.
 */
#include "utils/exceptions/IncorrectParameterException.h"

#include "base/text/Format.h"

namespace Vexlings::Exceptions {

// The nullptr is the inner exception, as this error wraps no other one.
IncorrectParameterException::IncorrectParameterException(const std::string& parameterName,
                                                         std::optional<std::string> userMessage)
    : UserFriendlyException(vx::Format("Invalid parameter specified: '{0}'", parameterName), std::move(userMessage),
                            nullptr, ExceptionCategory::WrongInput) {}

} // namespace Vexlings::Exceptions
