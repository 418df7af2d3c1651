#pragma once
// One event as an analytics service received it: its kind, its name and its named values in the
// order they were given. The local services keep these in memory and write them as JSON lines.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Engine {

// A value an analytics service can carry: nothing, a yes/no, a whole number, a number or a text.
using AnalyticsValue = std::variant<std::monostate, bool, std::int64_t, double, std::string>;
// Named values, in the order they were given.
using AnalyticsData = std::vector<std::pair<std::string, AnalyticsValue>>;

struct AnalyticsRecord {
    // "standard" or "custom" for the engine's analytics; "design", "resource", "ad", "progression"
    // or "business" for the analytics SDK; "user" for user attributes.
    std::string Kind;
    std::string Name;
    AnalyticsData Data;

    friend bool operator==(const AnalyticsRecord&, const AnalyticsRecord&) = default;
};

} // namespace Engine
