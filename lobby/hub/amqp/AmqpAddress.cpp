/*
 * Tells whether an address asks for TLS and renders it as a URL.
 */
#include "lobby/hub/amqp/AmqpAddress.h"

#include <algorithm>
#include <cctype>

namespace Vexlings::Game::IoTHubProxy::Amqp {

bool AmqpAddress::UsesTls() const {
    std::string lower = Scheme;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower == "amqps";
}

std::string AmqpAddress::ToString() const {
    std::string scheme = UsesTls() ? "amqps" : "amqp";
    // A path that is not empty is appended as it stands, so it has to bring its own leading slash.
    return scheme + "://" + Host + ":" + std::to_string(Port) + (Path.empty() ? "/" : Path);
}

} // namespace Vexlings::Game::IoTHubProxy::Amqp
