/*
 * Puts the match id before the error text, so the technical message tells which match went out of
 * sync.
 */
#include "utils/exceptions/PhysicsDiscrepanciesException.h"

#include "base/text/Format.h"

namespace Vexlings::Exceptions {

PhysicsDiscrepanciesException::PhysicsDiscrepanciesException(int matchId, const std::string& error, std::optional<std::string> userMessage)
    : UserFriendlyException(vx::Format("Match: {0}] {1}", matchId, error), std::move(userMessage)) {}

} // namespace Vexlings::Exceptions
