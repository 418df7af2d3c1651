#include "models/shared/TimeZoneRange.h"

#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

std::int16_t TimeZoneRange::EnsureProperRange(int minutes) {
    // A whole number of days at once, so that any int ends in range without a long loop.
    constexpr int kDay = 1440;
    if (minutes <= -720) minutes += ((-720 - minutes) / kDay + 1) * kDay;
    if (minutes > 720) minutes -= ((minutes - 720 - 1) / kDay + 1) * kDay;
    return static_cast<std::int16_t>(minutes);
}

const TypeDescriptor& TimeZoneRange::Describe() {
    using T = TimeZoneRange;
    static const TypeDescriptor descriptor = TypeDescriptor::For<T>("TimeZoneRange")
                                                 .Field("MinTimeZone", &T::MinTimeZone)
                                                 .Field("MaxTimeZone", &T::MaxTimeZone)
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models
