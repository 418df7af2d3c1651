/*
 * Puts the gap between two dates into an English phrase. Humanize cuts the tick difference down to
 * whole seconds, minutes, hours and days, and the first test that matches picks the wording, so
 * the tests must stay in ascending order.
 */
#include "base/time/DateHumanizer.h"

#include "base/time/TimeSpan.h"

#include <cstdint>
#include <string>

namespace vx {

namespace {

// "one day" or "3 days".
std::string Count(std::int64_t n, const char* unit) {
    return n == 1 ? std::string("one ") + unit : std::to_string(n) + " " + unit + "s";
}

std::string Relative(const std::string& amount, bool past) { return past ? amount + " ago" : "in " + amount; }

} // namespace

std::string DateHumanizer::Humanize(const DateTime& date, const DateTime& now) {
    const std::int64_t difference = now.Ticks() - date.Ticks();
    const bool past = difference >= 0;
    const std::int64_t ticks = past ? difference : -difference;
    const std::int64_t seconds = ticks / TimeSpan::TicksPerSecond;
    const std::int64_t minutes = ticks / TimeSpan::TicksPerMinute;
    const std::int64_t hours = ticks / TimeSpan::TicksPerHour;
    const std::int64_t days = ticks / TimeSpan::TicksPerDay;
    if (seconds < 1) return "now";
    if (seconds < 60) return Relative(Count(seconds, "second"), past);
    if (minutes < 2) return Relative("a minute", past);
    if (minutes < 45) return Relative(Count(minutes, "minute"), past);
    // 45 to 89 minutes read as "an hour"; at 90 the hour count takes over and gives "one hour".
    if (minutes < 90) return Relative("an hour", past);
    if (hours < 24) return Relative(Count(hours, "hour"), past);
    if (hours < 48) return past ? "yesterday" : "tomorrow";
    if (days < 30) return Relative(Count(days, "day"), past);
    // Months are 30 days and years 365, both rounded down: 59 days give "one month", 364 days "12
    // months".
    if (days < 365) return Relative(Count(days / 30, "month"), past);
    return Relative(Count(days / 365, "year"), past);
}

} // namespace vx
