#pragma once
// A sender link: sends a message and waits for the peer to take it.

#include "lobby/hub/amqp/AmqpLink.h"

namespace Vexlings::Game::IoTHubProxy {
class HubMessage;
}

namespace Vexlings::Game::IoTHubProxy::Amqp {

class AmqpSenderLink final : public AmqpLink {
public:
    AmqpSenderLink(AmqpSession& session, std::string name, std::string targetAddress, double waitSeconds = 60.0);

    // Sends and waits up to `waitSeconds` for the peer's outcome: AmqpException when it rejected or
    // released the message or the link closed, TimeoutException when no outcome came.
    void Send(const HubMessage& message, double waitSeconds = 60.0);
};

} // namespace Vexlings::Game::IoTHubProxy::Amqp
