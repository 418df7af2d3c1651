#pragma once
// What the routes of the API and the blob store work with, and the checks every route shares.

#include "tools/devserver/rest/ApiExchange.h"
#include "tools/devserver/state/ServerState.h"

#include <optional>

namespace Vexlings::DevServer {

class BlobStore;
class MessageHub;
class RestRouter;
class ServerLog;

struct ApiContext {
    ServerState& State;
    MessageHub& Hub;
    BlobStore& Blobs;
    ServerLog& Log;
};

// The request's bearer token; empty when it has none.
std::string BearerToken(const ApiRequest& request);
// The session of the request's bearer token; a 401 answer when there is none or it is no longer valid.
// The caller holds the state's lock.
Session RequireSession(const ApiRequest& request, ServerState& state);
// The OAuth client of a token or account request: a known client type and the client secret; a
// refusal otherwise (OAuth form for the token endpoint, the server-side form elsewhere).
void RequireClient(const std::string& clientId, const std::string& clientSecret, const ServerState& state, bool oauth);
// A time-zone offset in minutes from a JSON number: a whole number within 14 hours of UTC, taken
// as the number it is (a value beyond 32 bits is no offset, not the offset it wraps to).
std::optional<int> TimezoneOffset(const nlohmann::json& value);

// A refusal unless the session's player has the admin role.
void RequireAdmin(const Session& session, ServerState& state);

// What every player may see of another: the public members of a player record.
nlohmann::json PublicProfile(const nlohmann::json& player);
// The player's friends as the player's own profile carries them: each friend's public profile with
// the friendship the player's list records for that friend. The caller holds the state's lock.
nlohmann::json FriendsSeenBy(ServerState& state, int playerId);

void AddAccountRoutes(RestRouter& router, ApiContext& context);
void AddExternalAccountRoutes(RestRouter& router, ApiContext& context);
void AddIapRoutes(RestRouter& router, ApiContext& context);
void AddAdRewardRoutes(RestRouter& router, ApiContext& context);
void AddPlayerRoutes(RestRouter& router, ApiContext& context);
void AddPlayerDataRoutes(RestRouter& router, ApiContext& context);
void AddFriendRoutes(RestRouter& router, ApiContext& context);
void AddStaticDataRoutes(RestRouter& router, ApiContext& context);
void AddMessageRoutes(RestRouter& router, ApiContext& context);
void AddMatchRoutes(RestRouter& router, ApiContext& context);
void AddRankedRoutes(RestRouter& router, ApiContext& context);
void AddBlobRoutes(RestRouter& router, ApiContext& context);

} // namespace Vexlings::DevServer
