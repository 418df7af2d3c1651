// The external accounts: log-in with an identity the development providers vouch for, and the
// linking and unlinking of such identities to the caller's account.

#include "tools/devserver/control/ServerLog.h"
#include "tools/devserver/rest/ApiContext.h"
#include "tools/devserver/rest/RestRouter.h"
#include "tools/devserver/security/Secrets.h"

#include <nlohmann/json.hpp>

namespace Vexlings::DevServer {

namespace {

// The flag is a single bit, since it is both the provider's key in ExternalLinks and its mark in
// the player's ExternalLogins.
struct ProviderName {
    const char* Name;
    int Flag;
};
// ExternalAccountProvider: Google is a known value without a provider of its own.
constexpr ProviderName kProviders[] = {{"facebook", 1}, {"apple", 4}};

// Accepts the provider as its number or as its name in any letter case: 4, "apple" and "Apple" all
// give 4. A null pointer, another JSON type and an unlisted provider end in the same 400 error, so
// a returned flag is one from the table.
int ProviderFlag(const nlohmann::json* value) {
    if (value != nullptr && value->is_number_integer()) {
        const auto flag = value->get<long long>();
        for (const ProviderName& provider : kProviders)
            if (provider.Flag == flag) return provider.Flag;
    }
    if (value != nullptr && value->is_string()) {
        const std::string name = ToLower(value->get<std::string>());
        for (const ProviderName& provider : kProviders)
            if (name == provider.Name) return provider.Flag;
    }
    throw ApiError::IncorrectParameter("Provider", "This identity provider is not supported.");
}

// Provider and UserId together form the key of both ExternalIdentities and ExternalLinks; the same
// user id at two providers is two identities.
struct ExternalIdentity {
    int Provider = 0;
    std::string UserId;
};

// The identity of the body, once its provider's token proves it; the caller holds the lock.
ExternalIdentity VerifiedIdentity(const ApiRequest& request, const ServerState& state) {
    nlohmann::json body;
    try {
        body = nlohmann::json::parse(request.Body);
    } catch (const nlohmann::json::exception&) {
        throw ApiError::IncorrectParameter("body", "The request could not be read.");
    }
    // A member that is absent or not a string reads as empty text, which the test further down
    // refuses.
    const auto text = [&body](const char* name) {
        const nlohmann::json* member = StaticData::Member(body, name);
        return member != nullptr && member->is_string() ? member->get<std::string>() : std::string();
    };
    // An unsupported provider is refused here with a 400 error, before the identity is looked up.
    ExternalIdentity identity{ProviderFlag(StaticData::Member(body, "Provider")), text("Username")};
    const std::string token = text("ExternalAccessToken");
    // The state holds a digest for each identity, so the token is digested before the comparison.
    // The test for a missing entry must stay ahead of the comparison, which dereferences the
    // iterator. An unknown identity and a wrong token get the same answer.
    const auto known = state.ExternalIdentities.find({identity.Provider, identity.UserId});
    if (identity.UserId.empty() || token.empty() || known == state.ExternalIdentities.end() ||
        !SameSecret(known->second, DigestOf(token)))
        throw ApiError::Unallowed("External identity not verified", "Your social account could not be verified.");
    return identity;
}

// Keeps the player record in step with ExternalLinks, one bit for each provider. With logins at 1,
// linking flag 4 gives 5, and unlinking flag 1 then leaves 4. A missing or non-integer member
// counts as 0.
void SetExternalLogins(ServerState& state, int playerId, int flag, bool linked) {
    nlohmann::json& player = *state.PlayerOf(playerId);
    int logins = player.contains("ExternalLogins") && player["ExternalLogins"].is_number_integer()
                     ? player["ExternalLogins"].get<int>()
                     : 0;
    logins = linked ? (logins | flag) : (logins & ~flag);
    player["ExternalLogins"] = logins;
}

// Log-in and linking both end here. The tokens are issued for the device that the X-Device-Guid
// header names, and no-store keeps them out of HTTP caches.
ApiResponse TokenAnswer(ServerState& state, int playerId, const ApiRequest& request) {
    const HubDevice& device = state.DeviceFor(playerId, request.Header("X-Device-Guid"));
    ApiResponse response = ApiResponse::Json(state.IssueTokens(playerId, device.Id).dump());
    response.Headers.emplace_back("Cache-Control", "no-store");
    return response;
}

// There is no session yet, so the client check and the verified identity stand in for it. The lock
// is held until the tokens are issued, so the link found cannot change in between.
ApiResponse LoginExternal(ApiRequest& request, ApiContext& context) {
    auto lock = context.State.Lock();
    RequireClient(request.Header("client_id"), request.Header("client_secret"), context.State, false);
    const ExternalIdentity identity = VerifiedIdentity(request, context.State);
    const auto link = context.State.ExternalLinks.find({identity.Provider, identity.UserId});
    if (link == context.State.ExternalLinks.end())
        throw ApiError::Unallowed("No account linked", "No account is linked to this social account yet.");
    context.Log.Write("ACCOUNT external log-in of player " + std::to_string(link->second));
    return TokenAnswer(context.State, link->second, request);
}

ApiResponse BindExternal(ApiRequest& request, ApiContext& context) {
    auto lock = context.State.Lock();
    const Session session = RequireSession(request, context.State);
    RequireClient(request.Header("client_id"), request.Header("client_secret"), context.State, false);
    const ExternalIdentity identity = VerifiedIdentity(request, context.State);
    const auto link = context.State.ExternalLinks.find({identity.Provider, identity.UserId});
    // An identity already linked to the caller passes, so repeating the request succeeds and
    // brings new tokens.
    if (link != context.State.ExternalLinks.end() && link->second != session.PlayerId)
        throw ApiError::Unallowed("Identity linked elsewhere", "This social account is linked to another player.");
    // One identity of a provider per account: a new one takes the place of the old.
    std::erase_if(context.State.ExternalLinks, [&](const auto& entry) {
        return entry.first.first == identity.Provider && entry.second == session.PlayerId;
    });
    // The erasure above may have removed the very entry that link points to, so the new one is
    // written by key and link is not used again. If player 7 had {4, "a"} and binds {4, "b"}, only
    // {4, "b"} remains for provider 4.
    context.State.ExternalLinks[{identity.Provider, identity.UserId}] = session.PlayerId;
    SetExternalLogins(context.State, session.PlayerId, identity.Provider, true);
    context.Log.Write("ACCOUNT player " + std::to_string(session.PlayerId) + " linked provider " +
                      std::to_string(identity.Provider));
    return TokenAnswer(context.State, session.PlayerId, request);
}

// A session is enough here: neither the client secret nor the provider's token is asked for, and
// the caller's current tokens stay in use.
ApiResponse UnbindExternal(ApiRequest& request, ApiContext& context) {
    auto lock = context.State.Lock();
    const Session session = RequireSession(request, context.State);
    const auto provider = request.Query.find("provider");
    // A query value is text, so only the provider's name works here; "4" arrives as a string and
    // matches no name. A missing parameter becomes a JSON null, which ProviderFlag refuses.
    const nlohmann::json name = provider == request.Query.end() ? nlohmann::json() : nlohmann::json(provider->second);
    const int flag = ProviderFlag(&name);
    // The player id in the condition keeps other players' links of this provider. When nothing was
    // linked, nothing is erased, the bit stays clear and the answer is still true.
    std::erase_if(context.State.ExternalLinks,
                  [&](const auto& entry) { return entry.first.first == flag && entry.second == session.PlayerId; });
    SetExternalLogins(context.State, session.PlayerId, flag, false);
    return ApiResponse::Json("true");
}

} // namespace

// The handlers capture the context by reference, so it must outlive their use by the router.
void AddExternalAccountRoutes(RestRouter& router, ApiContext& context) {
    router.Add("POST", "/api/accounts/loginexternal", [&context](ApiRequest& request) { return LoginExternal(request, context); });
    router.Add("POST", "/api/accounts/bindexternal", [&context](ApiRequest& request) { return BindExternal(request, context); });
    router.Add("GET", "/api/accounts/unbindexternal", [&context](ApiRequest& request) { return UnbindExternal(request, context); });
}

} // namespace Vexlings::DevServer
