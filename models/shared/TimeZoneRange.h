#pragma once
// A range of time zones as offsets from UTC in minutes, each in (-720, 720]. A range whose maximum
// is below its minimum wraps past the date line.

#include <cstdint>

namespace Vexlings::Models {

class TypeDescriptor;

class TimeZoneRange {
public:
    TimeZoneRange() = default;
    TimeZoneRange(int minTimeZone, int maxTimeZone)
        : MinTimeZone(EnsureProperRange(minTimeZone)), MaxTimeZone(EnsureProperRange(maxTimeZone)) {}
    explicit TimeZoneRange(int uniqueTimeZone) : TimeZoneRange(uniqueTimeZone, uniqueTimeZone) {}

    std::int16_t MinTimeZone = 0;
    std::int16_t MaxTimeZone = 0;

    bool IsSingleTimeZone() const noexcept { return MinTimeZone == MaxTimeZone; }
    bool AdvanceToNextDay() const noexcept { return MaxTimeZone < MinTimeZone; }

    // Whole days of 1440 minutes added or taken away until the offset lies in (-720, 720].
    static std::int16_t EnsureProperRange(int minutes);

    static const TypeDescriptor& Describe();
};

} // namespace Vexlings::Models
