#pragma once
// Tells a date relative to another in words, the way people say it: "now", "3 minutes ago",
// "an hour ago", "yesterday", "in 2 days", "one month ago", "2 years ago".

#include "base/time/DateTime.h"

#include <string>

namespace vx {

class DateHumanizer {
public:
    DateHumanizer() = delete;

    // `date` against `now` (both taken as the same kind of time); lower case.
    static std::string Humanize(const DateTime& date, const DateTime& now);
};

} // namespace vx
