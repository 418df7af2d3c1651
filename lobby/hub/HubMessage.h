#pragma once
// A message of the cloud message hub: its body (the bytes of a data section, or the UTF-8 of a text
// body), the properties "message-id" and "reply-to", and the application properties. A received
// message also names the delivery that is to be settled, on the link that received it.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Vexlings::Game::IoTHubProxy {

namespace Amqp {
struct DeliveryState;
}

// Application property values: texts and numbers.
using HubPropertyValue = std::variant<std::string, std::int64_t, double>;

class HubMessage {
public:
    std::vector<std::uint8_t> Body;
    // The body is a text (the put-token request's token) rather than binary data.
    bool BodyIsText = false;
    std::optional<std::string> MessageId;
    std::optional<std::string> ReplyTo;
    std::optional<std::map<std::string, HubPropertyValue>> ApplicationProperties;
    // Set on a received message; none on one made here.
    std::shared_ptr<const Amqp::DeliveryState> Delivery;
};

} // namespace Vexlings::Game::IoTHubProxy
