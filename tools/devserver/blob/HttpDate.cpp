/*
 * Converts between epoch seconds and the date text of HTTP headers by way of a broken-down UTC
 * time, with the month table shared by both directions.
 */
#include "tools/devserver/blob/HttpDate.h"

#include <cstdio>
#include <ctime>

namespace Vexlings::DevServer {

namespace {
// Indexed by tm_wday, which counts from Sunday as 0.
constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
} // namespace

std::string FormatHttpDate(std::int64_t epochSeconds) {
    const std::time_t time = static_cast<std::time_t>(epochSeconds);
    std::tm utc{};
    gmtime_r(&time, &utc);
    char text[40];
    // tm_year counts from 1900 and tm_mon from 0: epoch second 0 has year 70 and month 0 and is
    // written "Thu, 01 Jan 1970 00:00:00 GMT".
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[utc.tm_wday], utc.tm_mday,
                  kMonths[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

std::optional<std::int64_t> ParseHttpDate(std::string_view text) {
    // "Www, DD Mmm YYYY HH:MM:SS GMT"
    if (text.size() != 29 || text[3] != ',' || text.substr(25) != " GMT") return std::nullopt;
    char month[4] = {};
    int day = 0, year = 0, hour = 0, minute = 0, second = 0;
    const std::string copy(text);
    // Reading starts after the five characters of "Sun, ". The copy is there because sscanf needs
    // a terminating null, which a string_view does not promise.
    if (std::sscanf(copy.c_str() + 5, "%2d %3s %4d %2d:%2d:%2d", &day, month, &year, &hour, &minute, &second) != 6)
        return std::nullopt;
    int monthIndex = -1;
    for (int i = 0; i < 12; ++i)
        if (std::string_view(month) == kMonths[i]) monthIndex = i;
    if (monthIndex < 0 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) return std::nullopt;
    std::tm utc{};
    utc.tm_year = year - 1900;
    utc.tm_mon = monthIndex;
    utc.tm_mday = day;
    utc.tm_hour = hour;
    utc.tm_min = minute;
    utc.tm_sec = second;
    // timegm takes the fields as UTC, where mktime would apply the local time zone. It also
    // carries over, so second 60 becomes second 0 of the next minute.
    return static_cast<std::int64_t>(timegm(&utc));
}

} // namespace Vexlings::DevServer
