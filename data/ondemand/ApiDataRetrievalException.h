#pragma once
// A request of an on-demand set failed: the entity type and the ids it asked for, with the
// request's error inside.

#include <cstdint>
#include <optional>
#include <typeinfo>
#include <vector>

#include "base/errors/Exception.h"

namespace Vexlings::Game::Data {

class ApiDataRetrievalException : public vx::Exception {
public:
    // "Problem in getting fresh {type} data from API."; a missing type is ArgumentNullException "entityType".
    ApiDataRetrievalException(const std::type_info* entityType, std::exception_ptr inner,
                              std::optional<std::vector<std::int32_t>> requestedIds = std::nullopt);

    const std::type_info& EntityType() const noexcept { return *_entityType; }
    const std::optional<std::vector<std::int32_t>>& RequestedIds() const noexcept { return _requestedIds; }

    std::string TypeName() const override { return "Vexlings.Game.Data.ApiDataRetrievalException"; }

private:
    const std::type_info* _entityType;
    std::optional<std::vector<std::int32_t>> _requestedIds;
};

} // namespace Vexlings::Game::Data
