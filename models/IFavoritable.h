#pragma once
// An entity the player can mark as a favourite.

#include <cstdint>

namespace Vexlings::Models {

class IFavoritable {
public:
    virtual ~IFavoritable() = default;
    virtual std::int32_t Id() const = 0;
};

} // namespace Vexlings::Models
