#pragma once
// Something bound to one entity id (entity-bound views, portrait icons, components of static entities).

#include <cstdint>

namespace Vexlings::Models {

class IIdBased {
public:
    virtual ~IIdBased() = default;
    virtual std::int32_t Id() const = 0;
};

} // namespace Vexlings::Models
