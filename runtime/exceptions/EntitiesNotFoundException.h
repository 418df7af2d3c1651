#pragma once
// Raised when entities asked for by id, or any entity at all, are missing from a set.

#include <cstdint>
#include <span>
#include <typeinfo>

#include "base/errors/Exception.h"

namespace Vexlings::Models::Caching {

class EntitiesNotFoundException : public vx::Exception {
public:
    // No ids, or an empty list: "Unable to find any entity of type '{0}'."
    explicit EntitiesNotFoundException(const std::type_info& type, std::span<const std::int32_t> ids = {});
    EntitiesNotFoundException(const std::type_info& type, std::int32_t id);

    std::string TypeName() const override { return "Vexlings.Models.Caching.EntitiesNotFoundException"; }
};

} // namespace Vexlings::Models::Caching
