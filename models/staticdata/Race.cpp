/*
 * Works out when the current free-race week began and describes a race's JSON members. The week is
 * computed from the clock alone, with no state kept between calls.
 */
#include "models/staticdata/Race.h"

#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

namespace {

// UTC hour on Monday at which the free week changes. It is subtracted before the day is found and
// added back at the end, so both steps must use the same value.
constexpr double FreeWeekChangeHour = 4;

} // namespace

vx::DateTime Race::GetFreeWeekStartUtc() {
    // Counting the day from the hour of change keeps the start in the past: before 04:00 on a
    // Monday the week that is still running began on the previous Monday.
    const vx::DateTime shifted = vx::DateTime::UtcNow().ToUniversalTime().AddHours(-FreeWeekChangeHour);
    // Sunday counts as 0, so adding 6 modulo 7 gives Monday 0, Tuesday 1 and Sunday 6. Monday
    // 03:00 shifts to Sunday 23:00, which takes off 6 days and lands on the previous Monday.
    const int daysSinceMonday = (static_cast<int>(shifted.DayOfWeek()) + 6) % 7;
    const vx::DateTime monday = vx::DateTime::SpecifyKind(shifted.Date(), vx::DateTimeKind::Utc).AddDays(-daysSinceMonday);
    return monday.AddHours(FreeWeekChangeHour);
}

const TypeDescriptor& Race::Describe() {
    static const TypeDescriptor descriptor = TypeDescriptor::For<Race>("Race")
                                                 .Base<PurchasableVersionedVexlingsEntity>()
                                                 .Field("SkinsIds", &Race::SkinsIds)
                                                 .Field("SpecialBlocksIds", &Race::SpecialBlocksIds)
                                                 .Field("SpecialWeaponsIds", &Race::SpecialWeaponsIds)
                                                 .Field("SpecialMove", &Race::SpecialMove)
                                                 .Field("Color", &Race::Color)
                                                 .Field("HitPointsModifier", &Race::HitPointsModifier)
                                                 .Field("PitchModifier", &Race::PitchModifier)
                                                 .Field("DefaultHabitat", &Race::DefaultHabitat)
                                                 .Field("AnimalNames", &Race::AnimalNames)
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models
