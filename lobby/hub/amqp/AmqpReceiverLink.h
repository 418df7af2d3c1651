#pragma once
// A receiver link: takes the peer's messages one at a time and settles each delivery (accepted,
// rejected without an error record, or released to be delivered again).

#include "lobby/hub/amqp/AmqpLink.h"

#include <optional>

namespace Vexlings::Game::IoTHubProxy {
class HubMessage;
}

namespace Vexlings::Game::IoTHubProxy::Amqp {

class AmqpReceiverLink final : public AmqpLink {
public:
    AmqpReceiverLink(AmqpSession& session, std::string name, std::string sourceAddress, double waitSeconds = 60.0);

    // The next message, waiting up to `waitSeconds`; none when nothing came. AmqpException when the
    // link is closed or detaching, and for a delivery whose body is no binary data or text (the
    // delivery is rejected first, so it is not left unsettled).
    std::optional<HubMessage> Receive(double waitSeconds = 60.0);
    // InvalidOperationException "Message was not received by this link" for a message of another
    // link (an earlier one); AmqpException when the link or connection is closed.
    void Accept(const HubMessage& message);
    void Reject(const HubMessage& message);
    void Release(const HubMessage& message);

private:
    void Settle(const HubMessage& message, int settlement);
};

} // namespace Vexlings::Game::IoTHubProxy::Amqp
