#pragma once
// The two devices of a match simulated different outcomes (the match went out of sync).

#include "runtime/exceptions/UserFriendlyException.h"

namespace Vexlings::Exceptions {

class PhysicsDiscrepanciesException : public UserFriendlyException {
public:
    PhysicsDiscrepanciesException(int matchId, const std::string& error, std::optional<std::string> userMessage = std::nullopt);
    std::string TypeName() const override { return "Vexlings.Exceptions.PhysicsDiscrepanciesException"; }
};

} // namespace Vexlings::Exceptions
