#pragma once
// The id by which a purchase names what is bought.

#include <cstdint>

namespace Vexlings::Models {

class IPurchasableBase {
public:
    virtual ~IPurchasableBase() = default;
    virtual std::int32_t Id() const = 0;
    virtual void SetId(std::int32_t id) = 0;
};

} // namespace Vexlings::Models
