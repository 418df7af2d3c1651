// The logged-in player's data that is not static: other players' public profiles, friends and their
// live status, active missions, pending and recent matches, fortress designs by row version, and
// the favourites blob, and the fortresses of the tutorial's matches. Registered before the static-data routes, whose patterns take any type.

#include "tools/devserver/rest/ApiContext.h"
#include "tools/devserver/rest/RestRouter.h"

#include <nlohmann/json.hpp>

#include <set>

namespace Vexlings::DevServer {

namespace {

// The sample matches belong to this player.
constexpr int kSampleMatchesPlayer = 1002;

// What every player may see of another: the members of a player record, none of the private ones.
constexpr const char* kPublicMembers[] = {
    "Id",          "Name",          "ExperiencePoints", "PortraitId",     "MainColor",          "SecondaryColor",
    "BannerId",    "BannerPole",    "AchievementSeason", "AchievementYear", "AchievementDivision", "Title",
    "FacebookName", "Gender",       "AvailableClients", "LastAccess",     "ClientVersion",
};

// The callers that use this run it before they take the state lock, so reading the request body
// does not keep other requests waiting.
std::vector<std::int64_t> RequestedIds(const ApiRequest& request) {
    return ParseIdList(request.Body, "ids");
}

// The records of a list whose id is among `ids`, in the order asked (unknown ids left out).
nlohmann::json Some(const nlohmann::json& records, const std::vector<std::int64_t>& ids) {
    // Starting from an explicit array matters when nothing matches: a default json value is null
    // and would be sent as "null" instead of "[]".
    nlohmann::json some = nlohmann::json::array();
    // The outer loop runs over the ids, which gives the order of the request and repeats a record
    // whose id is asked twice: ids 7, 3, 7 against records 3 and 7 give 7, 3, 7.
    for (std::int64_t id : ids)
        for (const auto& record : records)
            if (StaticData::IdOf(record) == id) some.push_back(record);
    return some;
}

// Looks each id up in the player table and keeps the order asked. An unknown id is skipped here,
// whereas Friend answers it with a not-found error.
ApiResponse Players(ApiRequest& request, ApiContext& context) {
    const std::vector<std::int64_t> ids = RequestedIds(request);
    // The lock is held until the handler returns, because the session check reads the shared state
    // and the profiles are built from records that live in it.
    auto lock = context.State.Lock();
    RequireSession(request, context.State);
    nlohmann::json players = nlohmann::json::array();
    for (std::int64_t id : ids)
        if (const auto found = context.State.Players.find(static_cast<int>(id)); found != context.State.Players.end())
            players.push_back(PublicProfile(found->second));
    return ApiResponse::Json(players.dump());
}

ApiResponse Friend(ApiRequest& request, ApiContext& context) {
    const long long id = request.NumberParameter("id");
    auto lock = context.State.Lock();
    RequireSession(request, context.State);
    const auto found = context.State.Players.find(static_cast<int>(id));
    // A single player was asked for, so there is no list to leave it out of: an unknown id ends
    // the request with an error.
    if (found == context.State.Players.end()) throw ApiError::NotFound("No player " + std::to_string(id));
    return ApiResponse::Json(PublicProfile(found->second).dump());
}

// The live status of the player's friends that are present: the ids of the friends list.
ApiResponse OnlineFriends(ApiRequest& request, ApiContext& context) {
    auto lock = context.State.Lock();
    const Session session = RequireSession(request, context.State);
    // A set, so an id listed twice counts once and the loop over the presence table needs just one
    // lookup per entry. It stays empty when the player has no friends array, and the answer is
    // then an empty list.
    std::set<std::int64_t> friends;
    if (const nlohmann::json* list = StaticData::Member(*context.State.PlayerOf(session.PlayerId), "Friends"); list && list->is_array())
        for (const auto& entry : *list) friends.insert(StaticData::IdOf(entry));
    nlohmann::json statuses = nlohmann::json::array();
    // Walks the presence table rather than the friends list: the statuses come in the table's
    // order, and a friend without an entry there is left out.
    for (const auto& [playerId, status] : context.State.Presence)
        if (friends.contains(playerId)) statuses.push_back(status);
    return ApiResponse::Json(statuses.dump());
}

// The session is required but not used further: the sample missions are the same for whoever asks.
ApiResponse Missions(ApiRequest& request, ApiContext& context) {
    auto lock = context.State.Lock();
    RequireSession(request, context.State);
    return ApiResponse::Json(context.State.SampleMissions.dump());
}

ApiResponse SomeMissions(ApiRequest& request, ApiContext& context) {
    const std::vector<std::int64_t> ids = RequestedIds(request);
    auto lock = context.State.Lock();
    RequireSession(request, context.State);
    return ApiResponse::Json(Some(context.State.SampleMissions, ids).dump());
}

// The member pointer selects which list of the state to send, so one handler can serve several
// lists of matches. The route that uses it passes the recent ones.
ApiResponse Matches(ApiRequest& request, ApiContext& context, nlohmann::json ServerState::*records) {
    auto lock = context.State.Lock();
    const Session session = RequireSession(request, context.State);
    // Another player gets an empty list and not an error, since having no matches is a normal
    // answer.
    if (session.PlayerId != kSampleMatchesPlayer) return ApiResponse::Json("[]");
    return ApiResponse::Json((context.State.*records).dump());
}

// The matches the player is still playing, as pending matches (the sample player has the sample
// ones as well): a device that stopped in the middle of one finds it there to resume it.
ApiResponse PendingMatches(ApiRequest& request, ApiContext& context) {
    auto lock = context.State.Lock();
    const Session session = RequireSession(request, context.State);
    // This is a copy, so the matches appended below go into the answer and never into the stored
    // samples. The array check also protects push_back, which throws on a json value that is
    // neither an array nor null.
    nlohmann::json pending = session.PlayerId == kSampleMatchesPlayer && context.State.SamplePendingMatches.is_array()
                                 ? context.State.SamplePendingMatches
                                 : nlohmann::json::array();
    for (const auto& [id, match] : context.State.Matches) {
        // A match is listed while it is being played, the caller takes part in it and its record
        // is an object to read members from. The seed match is left out by its id, whatever its
        // condition.
        if (!match.Playing || !match.Involves(session.PlayerId) || !match.Record.is_object() || id == context.State.Options().SeedMatchId)
            continue;
        // The opponent is worked out from the caller's side, so the two players of one match each
        // see the other.
        const int opponent = match.OpponentOf(session.PlayerId);
        nlohmann::json player = {{"Id", opponent}};
        if (const nlohmann::json* full = context.State.PlayerOf(opponent))
            if (const nlohmann::json* name = StaticData::Member(*full, "Name")) player["Name"] = *name;
        // A member the record lacks is sent as 0, which keeps the shape of the entry the same for
        // each match.
        const auto member = [&record = match.Record](const char* name) {
            const nlohmann::json* value = StaticData::Member(record, name);
            return value != nullptr ? *value : nlohmann::json(0);
        };
        // Because each inner pair begins with a string, the json library builds an object from
        // this list, not an array of arrays. The record's MatchType is sent under the name Type.
        pending.push_back({{"Id", id},
                           {"Opponent", player},
                           {"IsOpponentPlaying", true},
                           {"StartingMatchId", member("StartingMatchId")},
                           {"Type", member("MatchType")},
                           {"OpponentType", member("OpponentType")}});
    }
    return ApiResponse::Json(pending.dump());
}

// Indexing creates the entry of a player seen for the first time, so even a read may change the
// state. The result refers into that state: hold the lock for as long as it is used.
nlohmann::json& DesignsOf(ServerState& state, int playerId) {
    nlohmann::json& designs = state.FortressDesigns[playerId];
    if (!designs.is_array()) designs = nlohmann::json::array();
    return designs;
}

ApiResponse DesignsChangedSince(ApiRequest& request, ApiContext& context) {
    const long long version = request.NumberParameter("version");
    auto lock = context.State.Lock();
    const Session session = RequireSession(request, context.State);
    nlohmann::json changed = nlohmann::json::array();
    for (const auto& design : DesignsOf(context.State, session.PlayerId)) {
        const nlohmann::json* rowVersion = StaticData::Member(design, "rowVersion");
        // The comparison is strict: a client that sends version 12 gets designs from 13 on, and
        // not those at 12 again. A design without an integer row version is passed over here but
        // can still be fetched by id through SomeDesigns.
        if (rowVersion != nullptr && rowVersion->is_number_integer() && rowVersion->get<long long>() > version)
            changed.push_back(design);
    }
    return ApiResponse::Json(changed.dump());
}

// The search covers the caller's own designs, so the id of another player's design is treated like
// an unknown one and left out.
ApiResponse SomeDesigns(ApiRequest& request, ApiContext& context) {
    const std::vector<std::int64_t> ids = RequestedIds(request);
    auto lock = context.State.Lock();
    const Session session = RequireSession(request, context.State);
    return ApiResponse::Json(Some(DesignsOf(context.State, session.PlayerId), ids).dump());
}

// The fortresses of the tutorial's matches, by tutorial step and side: the player's and the
// computer's of the first match, the computer's of the second (the player brings its own).
struct TutorialFortress {
    int Step;
    bool ForPlayer;
    int FortressId;
};
// Each pair of step and side must appear once, as the lookup ends at the first entry that fits. A
// fortress may serve several entries, as 9002 does.
constexpr TutorialFortress kTutorialFortresses[] = {
    {1, true, 9002},
    {1, false, 9003},
    {2, true, 9002},
    {2, false, 9001},
};

ApiResponse TutorialFortressOf(ApiRequest& request, ApiContext& context) {
    const long long step = request.NumberParameter("step");
    // The key has to match the placeholder in the route pattern, which is spelled in lower case.
    const std::string side = request.Parameters.at("forplayer");
    // Any other word is refused; otherwise the comparison below would quietly take it for the
    // computer's side.
    if (side != "true" && side != "false") throw ApiError::IncorrectParameter("forPlayer", "The side must be true or false.");
    const bool forPlayer = side == "true";
    auto lock = context.State.Lock();
    RequireSession(request, context.State);
    for (const TutorialFortress& entry : kTutorialFortresses) {
        if (entry.Step != step || entry.ForPlayer != forPlayer) continue;
        for (const auto& fortress : context.State.SampleFortresses)
            if (StaticData::IdOf(fortress) == entry.FortressId) return ApiResponse::Json(fortress.dump());
        // The table knows the step but the sample data lacks its fortress, which is reported apart
        // from a step that does not exist.
        throw ApiError::NotFound("The tutorial's fortress " + std::to_string(entry.FortressId) + " is not in the sample data");
    }
    // Reached when no entry fits, for example with step 3.
    throw ApiError::IncorrectParameter("step", "This tutorial step does not exist.");
}

ApiResponse SaveFavorites(ApiRequest& request, ApiContext& context) {
    auto lock = context.State.Lock();
    const Session session = RequireSession(request, context.State);
    // The body is stored as received, without parsing, and replaces what the player saved before.
    context.State.Favorites[session.PlayerId] = request.Body;
    return ApiResponse::Empty();
}

} // namespace

// Copies by a list of permitted names, so a member newly added to the player record stays private
// until it is named in kPublicMembers. A listed member the record lacks is omitted, not sent as
// null.
nlohmann::json PublicProfile(const nlohmann::json& player) {
    nlohmann::json profile = nlohmann::json::object();
    for (const char* member : kPublicMembers)
        if (const nlohmann::json* value = StaticData::Member(player, member)) profile[member] = *value;
    return profile;
}

// The handlers keep a reference to the context, which must therefore outlive the router.
void AddPlayerDataRoutes(RestRouter& router, ApiContext& context) {
    router.Add("POST", "/api/player/some", [&context](ApiRequest& request) { return Players(request, context); });
    router.Add("GET", "/api/player/friend/{id}", [&context](ApiRequest& request) { return Friend(request, context); });
    router.Add("GET", "/api/player/onlinefriends", [&context](ApiRequest& request) { return OnlineFriends(request, context); });
    router.Add("POST", "/api/player/favorites", [&context](ApiRequest& request) { return SaveFavorites(request, context); });
    router.Add("GET", "/api/mission/all", [&context](ApiRequest& request) { return Missions(request, context); });
    router.Add("POST", "/api/mission/some", [&context](ApiRequest& request) { return SomeMissions(request, context); });
    router.Add("GET", "/api/match/pending", [&context](ApiRequest& request) { return PendingMatches(request, context); });
    router.Add("GET", "/api/match/recent", [&context](ApiRequest& request) {
        return Matches(request, context, &ServerState::SampleRecentMatches);
    });
    router.Add("GET", "/api/fortressfull/all/version/{version}",
               [&context](ApiRequest& request) { return DesignsChangedSince(request, context); });
    router.Add("POST", "/api/fortressfull/some", [&context](ApiRequest& request) { return SomeDesigns(request, context); });
    router.Add("GET", "/api/fortressfull/tutorial/{step}/{forplayer}",
               [&context](ApiRequest& request) { return TutorialFortressOf(request, context); });
}

} // namespace Vexlings::DevServer
