#pragma once
// A message that tells the lobby dispatcher whether it can be handled in the current state, whether
// it may wait for a later attempt when it cannot, and whether it bypasses the check against
// messages of mutually exclusive types being handled.

#include <string>

namespace Vexlings::Models::Proxy::BinaryMessages {

class ILobbyProcessingCompatibilityChecker {
public:
    virtual ~ILobbyProcessingCompatibilityChecker() = default;
    // Whether the message may be handled now; when not, `errorMessage` tells why (empty otherwise).
    virtual bool CanBeProcessedNow(std::string& errorMessage) const = 0;
    // When it cannot be handled now: true keeps it waiting, false drops it.
    virtual bool CanIncompatibleProcessingBePostponed() const = 0;
    virtual bool IgnoreConcurrentMessages() const = 0;
};

} // namespace Vexlings::Models::Proxy::BinaryMessages
