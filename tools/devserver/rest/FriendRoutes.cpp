// Friends: the player's friends as the profile shows them, the search for players by name, the
// friend request, which becomes a friendship once both players asked, and the players behind the
// social-network ids of the caller's network friends (those who linked that network's account). A friends-list entry without
// a friendship is an accepted friend (the lists the tests and samples write).

#include "tools/devserver/control/ServerLog.h"
#include "tools/devserver/rest/ApiContext.h"
#include "tools/devserver/rest/RestRouter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

namespace Vexlings::DevServer {

namespace {

// The friendship values of the client's model.
constexpr int kInvitationSent = 2;
constexpr int kInvitationReceived = 3;
constexpr int kAccepted = 4;
// A search answers with this many players at most, and a longer text is no name.
constexpr std::size_t kMaxSearchResults = 50;
constexpr std::size_t kMaxSearchLength = 64;
// The social network lists at most this many friends a page.
constexpr std::size_t kMaxSocialIds = 5000;
constexpr int kSocialNetwork = 1;

nlohmann::json& FriendsListOf(nlohmann::json& player) {
    for (auto& [key, value] : player.items()) {
        std::string lower = key;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (lower == "friends") {
            if (!value.is_array()) value = nlohmann::json::array();
            return value;
        }
    }
    return player["Friends"] = nlohmann::json::array();
}

nlohmann::json* EntryFor(nlohmann::json& list, int friendId) {
    for (auto& entry : list)
        if (StaticData::IdOf(entry) == friendId) return &entry;
    return nullptr;
}

int FriendshipOf(const nlohmann::json& entry) {
    const nlohmann::json* friendship = StaticData::Member(entry, "Friendship");
    return friendship != nullptr && friendship->is_number_integer() ? friendship->get<int>() : kAccepted;
}

void SetFriendship(nlohmann::json& list, int friendId, int friendship) {
    if (nlohmann::json* entry = EntryFor(list, friendId)) {
        (*entry)["Friendship"] = friendship;
        return;
    }
    list.push_back({{"Id", friendId}, {"Friendship", friendship}});
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Players whose name holds the text, in any letter case, each with the searcher's friendship.
ApiResponse Search(ApiRequest& request, ApiContext& context) {
    const nlohmann::json body = ParseJsonBody(request.Body, "keyword", "The keyword is not valid.");
    if (!body.is_string() || body.get<std::string>().empty() || body.get<std::string>().size() > kMaxSearchLength)
        throw ApiError::IncorrectParameter("keyword", "The keyword is not valid.");
    const std::string keyword = Lower(body.get<std::string>());
    auto lock = context.State.Lock();
    const Session session = RequireSession(request, context.State);
    nlohmann::json& own = FriendsListOf(*context.State.PlayerOf(session.PlayerId));
    nlohmann::json found = nlohmann::json::array();
    for (const auto& [id, player] : context.State.Players) {
        if (found.size() >= kMaxSearchResults) break;
        const nlohmann::json* name = StaticData::Member(player, "Name");
        if (name == nullptr || !name->is_string() || Lower(name->get<std::string>()).find(keyword) == std::string::npos) continue;
        nlohmann::json profile = PublicProfile(player);
        if (const nlohmann::json* entry = EntryFor(own, id)) profile["Friendship"] = FriendshipOf(*entry);
        found.push_back(std::move(profile));
    }
    return ApiResponse::Json(found.dump());
}

// A friend request: a request both ways is a friendship; the answer is the other player as the
// requester now sees him.
ApiResponse AddFriend(ApiRequest& request, ApiContext& context) {
    const nlohmann::json body = ParseJsonBody(request.Body, "playerId", "The player is not valid.");
    if (!body.is_number_integer()) throw ApiError::IncorrectParameter("playerId", "The player is not valid.");
    const long long otherId = body.get<long long>();
    auto lock = context.State.Lock();
    const Session session = RequireSession(request, context.State);
    if (otherId == session.PlayerId) throw ApiError::IncorrectParameter("playerId", "You cannot be your own friend.");
    nlohmann::json* other = otherId > 0 && otherId < INT32_MAX ? context.State.PlayerOf(static_cast<int>(otherId)) : nullptr;
    if (other == nullptr) throw ApiError::NotFound("No player " + std::to_string(otherId));
    const int otherPlayer = static_cast<int>(otherId);
    nlohmann::json& mine = FriendsListOf(*context.State.PlayerOf(session.PlayerId));
    nlohmann::json& theirs = FriendsListOf(*other);
    const nlohmann::json* myEntry = EntryFor(mine, otherPlayer);
    const nlohmann::json* theirEntry = EntryFor(theirs, session.PlayerId);
    int friendship = kInvitationSent;
    if (myEntry != nullptr && FriendshipOf(*myEntry) == kAccepted) friendship = kAccepted;
    else if (theirEntry != nullptr && FriendshipOf(*theirEntry) == kInvitationSent) friendship = kAccepted;
    SetFriendship(mine, otherPlayer, friendship);
    SetFriendship(theirs, session.PlayerId, friendship == kAccepted ? kAccepted : kInvitationReceived);
    nlohmann::json profile = PublicProfile(*other);
    profile["Friendship"] = friendship;
    return ApiResponse::Json(profile.dump());
}

std::vector<std::int64_t> SocialIds(const ApiRequest& request) {
    const std::vector<std::int64_t> ids = ParseIdList(request.Body, "ids");
    if (ids.size() > kMaxSocialIds || std::any_of(ids.begin(), ids.end(), [](std::int64_t id) { return id <= 0; }))
        throw ApiError::IncorrectParameter("ids", "The request could not be read.");
    return ids;
}

// The players who linked the social-network accounts of these ids, in the order asked, each once
// and with the caller's friendship; the caller himself is left out.
ApiResponse SocialNetworkPlayers(ApiRequest& request, ApiContext& context) {
    const std::vector<std::int64_t> ids = SocialIds(request);
    auto lock = context.State.Lock();
    const Session session = RequireSession(request, context.State);
    nlohmann::json& own = FriendsListOf(*context.State.PlayerOf(session.PlayerId));
    nlohmann::json found = nlohmann::json::array();
    std::set<int> seen;
    for (std::int64_t socialId : ids) {
        const auto link = context.State.ExternalLinks.find({kSocialNetwork, std::to_string(socialId)});
        if (link == context.State.ExternalLinks.end() || link->second == session.PlayerId || !seen.insert(link->second).second) continue;
        const nlohmann::json* player = context.State.PlayerOf(link->second);
        if (player == nullptr) continue;
        nlohmann::json profile = PublicProfile(*player);
        profile["FacebookId"] = socialId;
        if (const nlohmann::json* entry = EntryFor(own, link->second)) profile["Friendship"] = FriendshipOf(*entry);
        found.push_back(std::move(profile));
    }
    return ApiResponse::Json(found.dump());
}

// The network friends the caller invited to the game; the development backend only notes them.
ApiResponse SocialFriendsInvited(ApiRequest& request, ApiContext& context) {
    const std::vector<std::int64_t> ids = SocialIds(request);
    auto lock = context.State.Lock();
    const Session session = RequireSession(request, context.State);
    context.Log.Write("FRIENDS player " + std::to_string(session.PlayerId) + " invited " + std::to_string(ids.size()) +
                      " social-network friends");
    return ApiResponse::Json("true");
}

} // namespace

nlohmann::json FriendsSeenBy(ServerState& state, int playerId) {
    nlohmann::json seen = nlohmann::json::array();
    nlohmann::json* player = state.PlayerOf(playerId);
    if (player == nullptr) return seen;
    for (const auto& entry : FriendsListOf(*player)) {
        const auto id = StaticData::IdOf(entry);
        const nlohmann::json* other = id > 0 && id < INT32_MAX ? state.PlayerOf(static_cast<int>(id)) : nullptr;
        nlohmann::json profile = other != nullptr ? PublicProfile(*other) : nlohmann::json{{"Id", id}};
        profile["Friendship"] = FriendshipOf(entry);
        seen.push_back(std::move(profile));
    }
    return seen;
}

void AddFriendRoutes(RestRouter& router, ApiContext& context) {
    router.Add("POST", "/api/player/search", [&context](ApiRequest& request) { return Search(request, context); });
    router.Add("POST", "/api/player/addfriend", [&context](ApiRequest& request) { return AddFriend(request, context); });
    router.Add("POST", "/api/player/facebookplayers",
               [&context](ApiRequest& request) { return SocialNetworkPlayers(request, context); });
    router.Add("POST", "/api/player/fbfriendsinvited",
               [&context](ApiRequest& request) { return SocialFriendsInvited(request, context); });
}

} // namespace Vexlings::DevServer
