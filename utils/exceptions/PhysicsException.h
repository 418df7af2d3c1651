#pragma once
// A failure of the battle's physics simulation in one match.

#include "runtime/exceptions/UserFriendlyException.h"

namespace Vexlings::Exceptions {

class PhysicsException : public UserFriendlyException {
public:
    PhysicsException(int matchId, const std::string& error, std::optional<std::string> userMessage = std::nullopt);
    std::string TypeName() const override { return "Vexlings.Exceptions.PhysicsException"; }
};

} // namespace Vexlings::Exceptions
