// The gem store's purchases: a Google Play receipt is checked against the pack it claims and
// credited once per purchase token; the answer is the rewards of the purchase.

#include "tools/devserver/control/ServerLog.h"
#include "tools/devserver/rest/ApiContext.h"
#include "tools/devserver/rest/RestRouter.h"

#include <nlohmann/json.hpp>

#include <set>

namespace Vexlings::DevServer {

namespace {

// RewardType.Gems and RewardCause.InAppPurchase as the client reads them.
constexpr int kRewardGems = 2;
constexpr int kCausePurchase = 15;

struct GemPack {
    int Type;
    const char* ProductId;
    int Gems;
};
constexpr GemPack kPacks[] = {
    {1, "golden_caps_low", 50}, {2, "golden_caps_medium", 300}, {4, "golden_caps_high", 1000}, {8, "golden_caps_extra", 10000}};

// Turns the parser's exception into an ApiError naming the layer that failed. Empty text is not
// valid JSON, so it ends here too.
nlohmann::json ParseText(const std::string& text, const char* what) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception&) {
        throw ApiError::IncorrectParameter(what, "The receipt could not be read.");
    }
}

// A record that is no object, an absent member and a member of another type all give an empty
// string. ProcessIap relies on this: a missing layer of the receipt then fails in ParseText under
// its own name.
std::string TextOf(const nlohmann::json& record, std::string_view name) {
    const nlohmann::json* member = record.is_object() ? StaticData::Member(record, name) : nullptr;
    return member != nullptr && member->is_string() ? member->get<std::string>() : std::string();
}

ApiResponse ProcessIap(ApiRequest& request, ApiContext& context) {
    if (request.Parameters["store"] != "googleplay")
        throw ApiError::IncorrectParameter("store", "Only Google Play purchases are accepted.");
    const long long type = request.NumberParameter("type");
    const GemPack* pack = nullptr;
    // Types match whole, not as flags: 4 finds golden_caps_high with 1000 gems, while 3 finds
    // nothing and is refused below.
    for (const GemPack& candidate : kPacks)
        if (candidate.Type == type) pack = &candidate;
    if (pack == nullptr) throw ApiError::IncorrectParameter("type", "There is no such gem pack.");

    const nlohmann::json body = ParseText(request.Body, "body");
    // What counts is the store's own purchase data inside the receipt, not the members beside it.
    const nlohmann::json storeReceipt = ParseText(TextOf(body, "StoreReceipt"), "StoreReceipt");
    // Each layer is a string that itself holds JSON, so it has to be parsed again before its
    // members can be read.
    const nlohmann::json payload = ParseText(TextOf(storeReceipt, "Payload"), "Payload");
    const nlohmann::json purchase = ParseText(TextOf(payload, "json"), "json");
    const std::string token = TextOf(purchase, "purchaseToken");
    // An empty token is refused because all receipts without one would share a single entry in the
    // credited set.
    if (TextOf(purchase, "productId") != pack->ProductId || token.empty())
        throw ApiError::Unallowed("Receipt of another product", "This purchase could not be verified.");

    // Held until the return, so that recording the token and raising the balance form one step for
    // other holders of this lock.
    auto lock = context.State.Lock();
    const Session session = RequireSession(request, context.State);
    // The insert both tests and records the token. It follows the session check, so a request
    // refused there does not use up its purchase. The set is not kept per player: a token credited
    // to one player is refused for another.
    if (!context.State.CreditedPurchaseTokens.insert(token).second)
        throw ApiError::Unallowed("Purchase already credited", "This purchase has already been credited.");
    nlohmann::json& balance = (*context.State.PlayerOf(session.PlayerId))["Balance"];
    const nlohmann::json* gems = StaticData::Member(balance, "Gems");
    // A missing or non-numeric count starts from 0; a balance of 20 and the 300 pack give 320.
    balance["Gems"] = (gems != nullptr && gems->is_number() ? gems->get<double>() : 0.0) + pack->Gems;
    context.Log.Write("IAP credited to player " + std::to_string(session.PlayerId) + ": " + pack->ProductId);
    const nlohmann::json rewards = nlohmann::json::array(
        {{{"Type", kRewardGems}, {"Cause", kCausePurchase}, {"Content", pack->Gems}, {"Reason", "Purchase"}}});
    return ApiResponse::Json(rewards.dump());
}

} // namespace

// The handler keeps a reference to the context, which must outlive the router's use of it.
void AddIapRoutes(RestRouter& router, ApiContext& context) {
    router.Add("POST", "/api/purchase/iap/{store}/{type}/{offer}", [&context](ApiRequest& request) { return ProcessIap(request, context); });
}

} // namespace Vexlings::DevServer
