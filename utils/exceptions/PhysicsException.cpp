/*
 * Joins match id and error into the technical message; the player's message is passed on as given.
 */
#include "utils/exceptions/PhysicsException.h"

#include "base/text/Format.h"

namespace Vexlings::Exceptions {

PhysicsException::PhysicsException(int matchId, const std::string& error, std::optional<std::string> userMessage)
    : UserFriendlyException(vx::Format("Match: {0}] {1}", matchId, error), std::move(userMessage)) {}

} // namespace Vexlings::Exceptions
