#pragma once
// An AMQP session on a connection: the links of the hub client live on one.

#include "lobby/hub/amqp/AmqpError.h"

#include <memory>
#include <optional>
#include <string>

namespace Vexlings::Game::IoTHubProxy::Amqp {

class AmqpConnection;
class AmqpCore;

class AmqpSession {
public:
    // Begins the session and waits for the peer's answer; AmqpException when it refuses, closed
    // the connection or did not answer.
    explicit AmqpSession(AmqpConnection& connection, double waitSeconds = 60.0);
    AmqpSession(const AmqpSession&) = delete;
    AmqpSession& operator=(const AmqpSession&) = delete;

    void Close(double waitSeconds = 60.0);
    bool IsClosed() const;
    std::optional<ErrorRecord> Error() const;
    // "session {n} (open)".
    std::string Description() const;

    const std::shared_ptr<AmqpCore>& Core() const noexcept { return _core; }
    int Id() const noexcept { return _id; }

private:
    std::shared_ptr<AmqpCore> _core;
    int _id = 0;
};

} // namespace Vexlings::Game::IoTHubProxy::Amqp
