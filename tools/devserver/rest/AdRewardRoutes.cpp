// The rewards of a bonus video watched in the menus: coins, at most once in the time the server
// sets between two such videos.

#include "tools/devserver/control/ServerLog.h"
#include "tools/devserver/rest/ApiContext.h"
#include "tools/devserver/rest/RestRouter.h"

#include <nlohmann/json.hpp>

#include <chrono>

namespace Vexlings::DevServer {

namespace {

// RewardType.Coins, RewardCause.ManualVideoAdWatched as the client reads them, and the sample's reward.
constexpr int kRewardCoins = 1;
constexpr int kCauseVideoAd = 24;
constexpr int kManualAdCoins = 25;
constexpr auto kTimeBetweenManualAds = std::chrono::seconds(5);

ApiResponse RedeemManualAdRewards(ApiRequest& request, ApiContext& context) {
    auto lock = context.State.Lock();
    const Session session = RequireSession(request, context.State);
    const Clock::time_point now = Clock::now();
    const auto last = context.State.LastManualAdRewards.find(session.PlayerId);
    if (last != context.State.LastManualAdRewards.end() && now - last->second < kTimeBetweenManualAds)
        throw ApiError::Unallowed("Manual ad rewarded too soon", "No new bonus video yet: please come back later.");
    context.State.LastManualAdRewards[session.PlayerId] = now;
    nlohmann::json& balance = (*context.State.PlayerOf(session.PlayerId))["Balance"];
    const nlohmann::json* coins = StaticData::Member(balance, "Coins");
    balance["Coins"] = (coins != nullptr && coins->is_number() ? coins->get<double>() : 0.0) + kManualAdCoins;
    context.Log.Write("ADS manual video rewarded to player " + std::to_string(session.PlayerId));
    return ApiResponse::Json(nlohmann::json::array({{{"Type", kRewardCoins}, {"Cause", kCauseVideoAd}, {"Content", kManualAdCoins}, {"Reason", "VideoAd"}}}).dump());
}

} // namespace

void AddAdRewardRoutes(RestRouter& router, ApiContext& context) {
    router.Add("POST", "/api/purchase/redeemmanualadrewards",
               [&context](ApiRequest& request) { return RedeemManualAdRewards(request, context); });
}

} // namespace Vexlings::DevServer
