#pragma once
// The application properties of a message hub message as text.

#include <optional>
#include <string>

namespace Vexlings::Game::IoTHubProxy {
class HubMessage;
}

namespace Vexlings::Game::Utils::ExtensionMethods {

// The text form of the message's application property `propertyName`, or `defaultValue` when the
// message has no such property. Argument-null error "message" for none.
std::optional<std::string> GetPropertyValue(const IoTHubProxy::HubMessage* message, const std::string& propertyName,
                                            std::optional<std::string> defaultValue = std::nullopt);

} // namespace Vexlings::Game::Utils::ExtensionMethods
