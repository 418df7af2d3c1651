/*
 * Shifts dates by hours and numbers days from a fixed reference day.
 */
#include "models/extensions/DateHelpers.h"

#include "base/time/TimeSpan.h"

namespace Vexlings::Models::Extensions::ExtensionMethods {

namespace {

const vx::DateTime& ReferenceDay() {
    static const vx::DateTime referenceDay(2018, 12, 5);
    return referenceDay;
}

} // namespace

vx::DateTime TimezoneShift(vx::DateTime datetime, double hoursDifference) {
    return datetime.AddHours(hoursDifference);
}

std::int32_t GetDayId(vx::DateTime date) {
    const std::int64_t ticks = (date - ReferenceDay()).Ticks();
    std::int64_t days = ticks / vx::TimeSpan::TicksPerDay;
    // Integer division rounds toward zero, so a partial day before the reference needs one less: 4
    // December 2018 18:00 is -6 hours, quotient 0, day -1.
    if (ticks % vx::TimeSpan::TicksPerDay < 0) --days;
    return static_cast<std::int32_t>(days);
}

} // namespace Vexlings::Models::Extensions::ExtensionMethods
