/*
 * Words a failed entity lookup twice, once for the technical message and once for the player, and
 * hands both to the base with any inner exception.
 */
#include "utils/exceptions/EntityNotFoundException.h"

#include "base/text/Format.h"

namespace Vexlings::Exceptions {

// Without an id the technical text ends in "(id: )"; with 7 it ends in "(id: 7)".
EntityNotFoundException::EntityNotFoundException(const std::string& entityName, std::optional<int> id,
                                                 std::optional<std::string> userMessage,
                                                 std::exception_ptr innerException)
    : UserFriendlyException(vx::Format("Cannot find the requested {0} (id: {1}).", entityName,
                                       id ? std::to_string(*id) : std::string()),
                            userMessage ? std::move(userMessage) : std::optional<std::string>("Cannot find requested " + entityName),
                            std::move(innerException)) {}

} // namespace Vexlings::Exceptions
