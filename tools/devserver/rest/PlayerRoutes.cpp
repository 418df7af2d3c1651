// The logged-in player's own endpoints: the profile, its settings and time zone, the blob-store
// signature, and purchases, whose price the server works out from its own records.

#include "tools/devserver/control/ServerLog.h"
#include "tools/devserver/rest/ApiContext.h"
#include "tools/devserver/rest/RestRouter.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace Vexlings::DevServer {

namespace {

// RewardType and RewardCause values the client reads.
constexpr int kRewardCoins = 1;
constexpr int kRewardGems = 2;
constexpr int kCausePurchase = 14;

struct PurchasableKind {
    int Type; // PurchasableEntityType
    const char* StaticType;
    const char* OwnedMember;
    int RewardType;
};
constexpr PurchasableKind kPurchasable[] = {
    {0, "race", "UnlockedRacesIds", 8},         {1, "skin", "UnlockedSkinsIds", 9},
    {3, "weapon", "UnlockedWeaponsIds", 7},     {4, "block", "UnlockedBlocksIds", 5},
    {6, "joint", "UnlockedJointsIds", 6},       {7, "colorset", "UnlockedColorSetsIds", 12},
    {8, "banner", "UnlockedBannersIds", 13},
};

nlohmann::json ParseBody(const ApiRequest& request) {
    if (request.Body.empty()) return nullptr;
    try {
        return nlohmann::json::parse(request.Body);
    } catch (const nlohmann::json::exception&) {
        throw ApiError::IncorrectParameter("body", "The request could not be read.");
    }
}

// An amount of a currency object ("Coins", "coins", ...); 0 when absent.
double Amount(const nlohmann::json* currency, std::string_view name) {
    if (currency == nullptr) return 0;
    const nlohmann::json* amount = StaticData::Member(*currency, name);
    return amount != nullptr && amount->is_number() ? amount->get<double>() : 0;
}

bool Contains(const nlohmann::json& list, std::int64_t id) {
    if (!list.is_array()) return false;
    for (const auto& entry : list)
        if (entry.is_number_integer() && entry.get<std::int64_t>() == id) return true;
    return false;
}

// The name under which the object holds `name`, in whatever letter case; `name` when it holds none.
std::string MemberName(const nlohmann::json& object, const std::string& name) {
    if (object.is_object())
        for (const auto& [key, value] : object.items())
            if (ToLower(key) == ToLower(name)) return key;
    return name;
}

// AppUpdateType values.
constexpr int kNoNeedToUpdate = 0;
constexpr int kSuggestToUpdate = 1;
constexpr int kForceUpdate = 2;

// The profile, with whether the version the client runs (the body) should or must be updated.
ApiResponse Profile(ApiRequest& request, ApiContext& context) {
    const nlohmann::json version = ParseBody(request);
    if (!version.is_null() && !version.is_number_integer())
        throw ApiError::IncorrectParameter("version", "The version is not valid.");
    const std::int64_t running = version.is_number_integer() ? version.get<std::int64_t>() : 0;
    auto lock = context.State.Lock();
    const Session session = RequireSession(request, context.State);
    nlohmann::json& player = *context.State.PlayerOf(session.PlayerId);
    player["StaticDataVersionAvailable"] = context.State.Static.Version();
    const int updateMode = running < context.State.RequiredClientVersion ? kForceUpdate
                           : running < context.State.LatestClientVersion ? kSuggestToUpdate
                                                                         : kNoNeedToUpdate;
    // A sample's member keeps the letter case it was written in: names are matched without it.
    nlohmann::json& clientVersion = player[MemberName(player, "ClientVersion")];
    if (!clientVersion.is_object()) clientVersion = nlohmann::json::object();
    clientVersion[MemberName(clientVersion, "UpdateMode")] = updateMode;
    // The friends list is kept as ids and friendships; the profile shows who they are.
    nlohmann::json answer = player;
    if (const nlohmann::json* friends = StaticData::Member(player, "Friends"); friends && friends->is_array())
        answer[MemberName(player, "Friends")] = FriendsSeenBy(context.State, session.PlayerId);
    return ApiResponse::Json(answer.dump());
}

ApiResponse Timezone(ApiRequest& request, ApiContext& context) {
    const std::optional<int> offset = TimezoneOffset(ParseBody(request));
    if (!offset) throw ApiError::IncorrectParameter("timezone", "The time zone is not valid.");
    auto lock = context.State.Lock();
    const Session session = RequireSession(request, context.State);
    context.State.Timezones[session.PlayerId] = *offset;
    return ApiResponse::Empty();
}

// Device and account settings and the viewed help collections are flag numbers the client owns; the
// server keeps what it is told, under the player's own letter case of the member.
ApiResponse SaveSettings(ApiRequest& request, ApiContext& context, const char* member) {
    const nlohmann::json value = ParseBody(request);
    if (!value.is_number_integer()) throw ApiError::IncorrectParameter(member, "The settings are not valid.");
    auto lock = context.State.Lock();
    const Session session = RequireSession(request, context.State);
    nlohmann::json& player = *context.State.PlayerOf(session.PlayerId);
    player[MemberName(player, member)] = value;
    return ApiResponse::Empty();
}

// Accepting another device's invitation to a random match: the server pairs the two devices and
// answers whether the invitation could be taken.
ApiResponse AcceptRandomMatch(ApiRequest& request, ApiContext& context) {
    const nlohmann::json body = ParseBody(request);
    const nlohmann::json* device = body.is_object() ? StaticData::Member(body, "InvitingDeviceId") : nullptr;
    const nlohmann::json* type = body.is_object() ? StaticData::Member(body, "MatchType") : nullptr;
    constexpr int kArena = 1, kRanked = 2;
    if (device == nullptr || !device->is_number_integer() || type == nullptr || !type->is_number_integer() ||
        (type->get<int>() & (kArena | kRanked)) == 0)
        throw ApiError::IncorrectParameter("invitation", "The invitation is not valid.");
    auto lock = context.State.Lock();
    RequireSession(request, context.State);
    return ApiResponse::Json("true");
}

ApiResponse BlobSignature(ApiRequest& request, ApiContext& context) {
    auto lock = context.State.Lock();
    const Session session = RequireSession(request, context.State);
    return ApiResponse::Json(nlohmann::json(context.State.BlobSignature(session.PlayerId)).dump());
}

ApiResponse PurchaseItem(ApiRequest& request, ApiContext& context) {
    const nlohmann::json body = ParseBody(request);
    const nlohmann::json* type = StaticData::Member(body, "Type");
    const nlohmann::json* itemId = StaticData::Member(body, "ItemId");
    const nlohmann::json* paid = StaticData::Member(body, "PaidAmount");
    // Members left out are at their default (type 0, the first race).
    const int typeValue = type != nullptr && type->is_number_integer() ? type->get<int>() : 0;
    const std::int64_t id = itemId != nullptr && itemId->is_number_integer() ? itemId->get<std::int64_t>() : 0;

    auto lock = context.State.Lock();
    const Session session = RequireSession(request, context.State);
    const PurchasableKind* kind = nullptr;
    for (const auto& candidate : kPurchasable)
        if (candidate.Type == typeValue) kind = &candidate;
    if (kind == nullptr)
        throw ApiError::Unallowed("Purchases of type " + std::to_string(typeValue) + " are not sold here",
                                  "This item cannot be bought.");
    const auto record = context.State.Static.Find(kind->StaticType, id);
    if (!record) throw ApiError::NotFound(std::string(kind->StaticType) + " " + std::to_string(id));
    nlohmann::json& player = *context.State.PlayerOf(session.PlayerId);
    if (Contains(player[kind->OwnedMember], id))
        throw ApiError::Unallowed("Already owned", "You already own this item.");

    // The price is the server's: the client's amount must be the item's price in one currency.
    const nlohmann::json* price = StaticData::Member(*record, "basePrice");
    const double coinsPaid = Amount(paid, "Coins");
    const double gemsPaid = Amount(paid, "Gems");
    const double coinPrice = Amount(price, "Coins");
    const double gemPrice = Amount(price, "Gems");
    const bool paysCoins = coinsPaid > 0 && gemsPaid == 0 && coinPrice > 0 && coinsPaid == coinPrice;
    const bool paysGems = gemsPaid > 0 && coinsPaid == 0 && gemPrice > 0 && gemsPaid == gemPrice;
    if (!paysCoins && !paysGems) {
        context.Log.Write("PURCHASE refused for player " + std::to_string(session.PlayerId) + ": amount paid is not the price of " +
                          kind->StaticType + " " + std::to_string(id));
        throw ApiError::Unallowed("The amount paid is not the price of the item",
                                  "The price of this item has changed. Please try again.");
    }
    nlohmann::json& balance = player["Balance"];
    const char* currency = paysCoins ? "Coins" : "Gems";
    const double cost = paysCoins ? coinPrice : gemPrice;
    if (Amount(&balance, currency) < cost)
        throw ApiError::Unallowed("Balance too low", paysCoins ? "You do not have enough coins." : "You do not have enough gems.");
    balance[currency] = Amount(&balance, currency) - cost;
    player[kind->OwnedMember].push_back(id);
    const std::string transaction = RandomToken(12);
    const nlohmann::json rewards = nlohmann::json::array({
        {{"Type", kind->RewardType}, {"Cause", kCausePurchase}, {"Content", id}, {"Reason", "Purchase"}},
        {{"Type", paysCoins ? kRewardCoins : kRewardGems},
         {"Cause", kCausePurchase},
         {"Content", -static_cast<std::int64_t>(std::llround(cost))},
         {"Reason", "Purchase"}},
    });
    context.Log.Write("PURCHASE by player " + std::to_string(session.PlayerId) + ": " + kind->StaticType + " " +
                      std::to_string(id));
    return ApiResponse::Json(rewards.dump());
}

// Rewards of friends who joined through the player's invitations, and the credit of a purchase made
// outside the game: the development backend grants neither, so both answer an empty list.
ApiResponse NoRewards(ApiRequest& request, ApiContext& context) {
    auto lock = context.State.Lock();
    (void)RequireSession(request, context.State);
    return ApiResponse::Json("[]");
}

} // namespace

void AddPlayerRoutes(RestRouter& router, ApiContext& context) {
    router.Add("POST", "/api/player", [&context](ApiRequest& request) { return Profile(request, context); });
    router.Add("POST", "/api/player/timezone", [&context](ApiRequest& request) { return Timezone(request, context); });
    router.Add("POST", "/api/player/savedevicesettings",
               [&context](ApiRequest& request) { return SaveSettings(request, context, "DeviceSettings"); });
    router.Add("POST", "/api/player/saveaccountsettings",
               [&context](ApiRequest& request) { return SaveSettings(request, context, "AccountSettings"); });
    router.Add("POST", "/api/player/savehintsstatus",
               [&context](ApiRequest& request) { return SaveSettings(request, context, "HintStatus"); });
    router.Add("POST", "/api/matchmaking/accept",
               [&context](ApiRequest& request) { return AcceptRandomMatch(request, context); });
    router.Add("GET", "/api/player/getblobsas", [&context](ApiRequest& request) { return BlobSignature(request, context); });
    router.Add("POST", "/api/purchase/item", [&context](ApiRequest& request) { return PurchaseItem(request, context); });
    router.Add("GET", "/api/player/checkforinvitationrewards",
               [&context](ApiRequest& request) { return NoRewards(request, context); });
    router.Add("POST", "/api/purchase/redeemcredit", [&context](ApiRequest& request) { return NoRewards(request, context); });
}

} // namespace Vexlings::DevServer
