#pragma once
// The error body of the API: the server-side exception's kind, the player's text and the technical
// one. The OAuth members "error" and "error_description" read into the same two texts.

#include <optional>
#include <string>

namespace Vexlings::Models {
class TypeDescriptor;
}

namespace Vexlings::Game::ApiProxy {

class ApiExceptionModel {
public:
    std::optional<std::string> message;
    std::optional<std::string> exceptionMessage;
    std::optional<std::string> exceptionType;
    std::optional<std::string> stackTrace;
    int statusCode = 0;

    // The OAuth names: read into message and exceptionMessage, never written.
    std::optional<std::string> Error() const { return std::nullopt; }
    void SetError(std::optional<std::string> value) {
        if (value) message = std::move(value);
    }
    std::optional<std::string> ErrorDescription() const { return std::nullopt; }
    void SetErrorDescription(std::optional<std::string> value) {
        if (value) exceptionMessage = std::move(value);
    }

    static const Models::TypeDescriptor& Describe();
};

} // namespace Vexlings::Game::ApiProxy
