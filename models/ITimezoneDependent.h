#pragma once
// A record whose times are shown in local time and so shifted after reading.

namespace Vexlings::Models {

class ITimezoneDependent {
public:
    virtual ~ITimezoneDependent() = default;
    // Shifts the record's times by the given hours.
    virtual void AdjustTimezone(double hoursDifference) = 0;
};

} // namespace Vexlings::Models
