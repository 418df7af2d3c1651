#pragma once
// Where an AMQP connection goes: host, port, path and scheme ("AMQPS": AMQP over TLS, or "AMQP").
// It carries no user credentials: the hub's devices authenticate with a token after connecting.

#include <string>

namespace Vexlings::Game::IoTHubProxy::Amqp {

struct AmqpAddress {
    std::string Host;
    int Port = 5671;
    std::string Path = "/";
    std::string Scheme = "AMQPS";

    bool UsesTls() const;
    // "amqps://host:port/".
    std::string ToString() const;
};

} // namespace Vexlings::Game::IoTHubProxy::Amqp
