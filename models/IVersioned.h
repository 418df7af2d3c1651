#pragma once
// A static-data record merged by the server's row version.

#include <cstdint>

#include "models/EntityAvailability.h"

namespace Vexlings::Models {

class IVersioned {
public:
    virtual ~IVersioned() = default;
    virtual std::int64_t RowVersion() const = 0;
    virtual void SetRowVersion(std::int64_t rowVersion) = 0;
    virtual EntityAvailability Availability() const = 0;
    virtual void SetAvailability(EntityAvailability availability) = 0;
};

} // namespace Vexlings::Models
