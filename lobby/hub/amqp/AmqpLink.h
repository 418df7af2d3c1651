#pragma once
// A link of an AMQP session, named, with its target (a sender's) or source (a receiver's) address.
// Attaching waits for the peer's attach; a peer that refuses the link attaches and detaches it with
// an error, which the link then reports as closed with that error.

#include "lobby/hub/amqp/AmqpError.h"

#include <memory>
#include <optional>
#include <string>

namespace Vexlings::Game::IoTHubProxy::Amqp {

class AmqpCore;
class AmqpSession;

class AmqpLink {
public:
    virtual ~AmqpLink() = default;
    AmqpLink(const AmqpLink&) = delete;
    AmqpLink& operator=(const AmqpLink&) = delete;

    const std::string& Name() const noexcept { return _name; }
    const std::string& Address() const noexcept { return _address; }
    // Detaches, waiting up to `waitSeconds` for the peer's detach.
    void Close(double waitSeconds = 60.0);
    // The peer has started to detach it.
    bool IsDetaching() const;
    bool IsClosed() const;
    std::optional<ErrorRecord> Error() const;
    // "{name} link (open)".
    std::string Description() const;

protected:
    AmqpLink(AmqpSession& session, std::string name, std::string address);
    // Waits for the peer's attach, or its refusal.
    void WaitForAttach(double waitSeconds);
    // AmqpException with the link's error; `fallback` when it has none.
    [[noreturn]] void ThrowClosed(const char* fallback) const;

    std::shared_ptr<AmqpCore> _core;
    int _sessionId = 0;
    int _id = 0;
    std::string _name;
    std::string _address;
};

} // namespace Vexlings::Game::IoTHubProxy::Amqp
