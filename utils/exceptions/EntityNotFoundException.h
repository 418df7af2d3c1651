#pragma once
// A requested entity (a fortress, a player, a static-data row...) does not exist.

#include "runtime/exceptions/UserFriendlyException.h"

namespace Vexlings::Exceptions {

class EntityNotFoundException : public UserFriendlyException {
public:
    // Without a user message the player reads "Cannot find requested " and the entity name.
    explicit EntityNotFoundException(const std::string& entityName, std::optional<int> id = std::nullopt,
                                     std::optional<std::string> userMessage = std::nullopt,
                                     std::exception_ptr innerException = nullptr);
    std::string TypeName() const override { return "Vexlings.Exceptions.EntityNotFoundException"; }
};

} // namespace Vexlings::Exceptions
