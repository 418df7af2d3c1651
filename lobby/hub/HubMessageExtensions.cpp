/*
 * Looks up one application property of a hub message and returns it as text; the caller's default
 * stands in when the property map or the key is absent.
 */
#include "lobby/hub/HubMessageExtensions.h"

#include "lobby/hub/HubMessage.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"

#include <variant>

namespace Vexlings::Game::Utils::ExtensionMethods {

std::optional<std::string> GetPropertyValue(const IoTHubProxy::HubMessage* message, const std::string& propertyName,
                                            std::optional<std::string> defaultValue) {
    if (message == nullptr) throw vx::ArgumentNullException("message");
    if (!message->ApplicationProperties) return defaultValue;
    const auto found = message->ApplicationProperties->find(propertyName);
    if (found == message->ApplicationProperties->end()) return defaultValue;
    // The variant holds a text, an integer or a double, and each gets its text form: an integer
    // 200 comes back as "200".
    return std::visit([](const auto& value) { return vx::Format("{0}", value); }, found->second);
}

} // namespace Vexlings::Game::Utils::ExtensionMethods
