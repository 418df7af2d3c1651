#pragma once
// An AMQP 1.0 connection of the hub client, over TLS with the server's certificate and name
// verified (or plain, for an AMQP address), authenticating with SASL ANONYMOUS. Opened at
// construction. Every call blocks its thread until the peer answered or the wait, in the engine's
// real time, ran out; a hub thread that is interrupted leaves its wait.

#include "lobby/hub/amqp/AmqpAddress.h"
#include "lobby/hub/amqp/AmqpError.h"

#include <memory>
#include <optional>
#include <string>

namespace Vexlings::Game::IoTHubProxy::Amqp {

class AmqpCore;

class AmqpConnection {
public:
    struct Options {
        // The name the server's certificate is checked against (and the virtual host).
        std::string ServerName;
        // The authorities trusted for the server's certificate; empty: the system's.
        std::string AuthorityFile;
    };

    static constexpr double kDefaultWait = 60.0;

    // Opens the connection and waits for the peer's open. SocketException when the host cannot be
    // reached or does not answer; AmqpException when the peer refuses (TLS, SASL, the protocol).
    AmqpConnection(const AmqpAddress& address, const Options& options, double waitSeconds = kDefaultWait);
    // Closes without waiting.
    ~AmqpConnection();
    AmqpConnection(const AmqpConnection&) = delete;
    AmqpConnection& operator=(const AmqpConnection&) = delete;

    // Closes, waiting up to `waitSeconds` for the peer's close; the connection's thread ends.
    void Close(double waitSeconds = kDefaultWait);
    bool IsClosed() const;
    // The error the connection ended with, or none.
    std::optional<ErrorRecord> Error() const;
    // "amqps://host:port/ (open)".
    std::string Description() const;

    const std::shared_ptr<AmqpCore>& Core() const noexcept { return _core; }

private:
    std::shared_ptr<AmqpCore> _core;
};

} // namespace Vexlings::Game::IoTHubProxy::Amqp
