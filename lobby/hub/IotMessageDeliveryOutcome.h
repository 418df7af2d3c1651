#pragma once
// How the hub reports the fate of a message it delivered to a device: the hub message id, the
// device, the message and the outcome.

#include "base/types/Enum.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Vexlings::Models::Proxy::BinaryMessages {
class IBinaryMessage;
}

namespace Vexlings::Game::IoTHubProxy {

class IotMessageDeliveryOutcome {
public:
    VX_ENUM_IN_CLASS(DeliveryOucome, std::uint8_t, (Success, 0), (Expired, 1), (DeliveryCountExceeded, 2), (Rejected, 3),
                     (Purged, 4));

    IotMessageDeliveryOutcome(std::string messageId, std::int32_t deviceId,
                              std::shared_ptr<Models::Proxy::BinaryMessages::IBinaryMessage> message, DeliveryOucome outcome)
        : MessageId(std::move(messageId)), DeviceId(deviceId), Message(std::move(message)), Outcome(outcome) {}

    std::string MessageId;
    std::int32_t DeviceId = 0;
    std::shared_ptr<Models::Proxy::BinaryMessages::IBinaryMessage> Message;
    DeliveryOucome Outcome = DeliveryOucome::Success;
};

} // namespace Vexlings::Game::IoTHubProxy
