#pragma once
// Date helpers of the model: moving dates by a time-zone difference and numbering days from the
// game's reference day (5 December 2018).

#include <cstdint>

#include "base/errors/Exception.h"
#include "base/time/DateTime.h"
#include "models/ITimezoneDependent.h"

namespace Vexlings::Models::Extensions::ExtensionMethods {

vx::DateTime TimezoneShift(vx::DateTime datetime, double hoursDifference);

// Asks each record to shift its own dates; no collection does nothing. Elements are pointers or
// shared pointers to records.
template <class Range>
void AdjustTimezone(const Range* entities, double hoursDifference) {
    if (entities == nullptr) return;
    for (const auto& entity : *entities) {
        if (entity == nullptr) throw vx::ArgumentNullException("entities", "The collection holds a missing record.");
        static_cast<ITimezoneDependent&>(*entity).AdjustTimezone(hoursDifference);
    }
}

// Whole days since the reference day, rounded down (negative before it).
std::int32_t GetDayId(vx::DateTime date);

} // namespace Vexlings::Models::Extensions::ExtensionMethods
