#pragma once
// Root of the errors meant to reach the player: beside the technical message it carries a text
// for the player (which may be missing) and a category that error displays read.

#include "base/errors/Exception.h"
#include "runtime/exceptions/ICategorizedException.h"

#include <optional>
#include <string>

namespace Vexlings::Exceptions {

class UserFriendlyException : public vx::Exception, public ICategorizedException {
public:
    // The generic text for the player, shown when an error carries no user message. The support
    // contact address in its small print is the setting "SupportEmail".
    static std::string GENERIC_ERROR_MESSAGE();
    // Where players write for help: the setting "SupportEmail".
    static std::string SupportContactAddress();

    const std::optional<std::string>& UserMessage() const noexcept { return _userMessage; }
    ExceptionCategory Category() const override { return _category; }
    std::string TypeName() const override { return "Vexlings.Exceptions.UserFriendlyException"; }

protected:
    explicit UserFriendlyException(std::string exceptionMessage, std::optional<std::string> userMessage = std::nullopt,
                                   std::exception_ptr innerException = nullptr,
                                   ExceptionCategory category = ExceptionCategory::Generic)
        : vx::Exception(std::move(exceptionMessage), std::move(innerException)),
          _userMessage(std::move(userMessage)), _category(category) {}

    void SetUserMessage(std::optional<std::string> userMessage) { _userMessage = std::move(userMessage); }
    void SetCategory(ExceptionCategory category) { _category = category; }

private:
    std::optional<std::string> _userMessage;
    ExceptionCategory _category;
};

} // namespace Vexlings::Exceptions
