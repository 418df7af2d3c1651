// The ranked season: joining the current one puts the player at the bottom of the lowest league
// (Wood, division E, no points) of the season under way, and asking for the rewards of an ended
// season clears the player's standing (this backend keeps no season rewards).

#include "tools/devserver/control/ServerLog.h"
#include "tools/devserver/rest/ApiContext.h"
#include "tools/devserver/rest/RestRouter.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <ctime>

namespace Vexlings::DevServer {

namespace {

constexpr int kWood = 1;
constexpr int kLowestDivision = 5;

// The season of the latest start (the 21st of March, June, September or December at 15:00 UTC):
// its two-digit year and its Season value (Spring 0 to Winter 3).
std::pair<int, int> CurrentSeason() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    int year = utc.tm_year + 1900;
    const int month = utc.tm_mon + 1;
    const bool beforeStart = utc.tm_mday < 21 || (utc.tm_mday == 21 && utc.tm_hour < 15);
    // Months of a start: 3, 6, 9, 12; the latest start at or before now.
    int startMonth = month - (month % 3);
    if (month % 3 == 0 && beforeStart) startMonth -= 3;
    if (startMonth <= 0) {
        startMonth += 12;
        year -= 1;
    }
    const int season = startMonth / 3 - 1;
    return {year % 100, season};
}

ApiResponse JoinCurrentSeason(ApiRequest& request, ApiContext& context) {
    auto lock = context.State.Lock();
    const Session session = RequireSession(request, context.State);
    const auto [year, season] = CurrentSeason();
    const nlohmann::json status = {{"Year", year}, {"Season", season}, {"Rank", kWood}, {"Division", kLowestDivision},
                                   {"DivisionPoints", 0}};
    (*context.State.PlayerOf(session.PlayerId))["CurrentRankedStatus"] = status;
    context.Log.Write("RANKED player " + std::to_string(session.PlayerId) + " joined season " + std::to_string(season) +
                      " of 20" + std::to_string(year));
    return ApiResponse::Json(status.dump());
}

ApiResponse SeasonRewards(ApiRequest& request, ApiContext& context) {
    auto lock = context.State.Lock();
    const Session session = RequireSession(request, context.State);
    context.State.PlayerOf(session.PlayerId)->erase("CurrentRankedStatus");
    return ApiResponse::Json(nlohmann::json::array().dump());
}

} // namespace

void AddRankedRoutes(RestRouter& router, ApiContext& context) {
    router.Add("POST", "/api/ranked/joincurrentseason",
               [&context](ApiRequest& request) { return JoinCurrentSeason(request, context); });
    router.Add("POST", "/api/ranked/seasonrewards", [&context](ApiRequest& request) { return SeasonRewards(request, context); });
}

} // namespace Vexlings::DevServer
