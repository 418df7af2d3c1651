#pragma once
// A message received from the cloud message hub, with the application properties the server set on
// it (none when it set none).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace Vexlings::Game::IoTHubProxy {

using HubPropertyValue = std::variant<std::string, double>;

class HubMessage {
public:
    std::optional<std::map<std::string, HubPropertyValue>> ApplicationProperties;
};

} // namespace Vexlings::Game::IoTHubProxy
