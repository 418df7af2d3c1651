// The match endpoints of a player around a match (invitations of friends, the set-up, readiness,
// resuming, missed inputs, aborting, chat and vocal messages, rematches, the video boost and
// disqualification), the match-making searches (two players searching a common kind are paired,
// each acknowledges its handshake, then their match is made and announced), and the completed
// tutorial steps. The server decides who may act in a match: only its players, only while it is on
// (or, for what follows its end, once it has ended), and only with what they own.

#include "tools/devserver/control/ServerLog.h"
#include "tools/devserver/hub/MessageHub.h"
#include "tools/devserver/rest/ApiContext.h"
#include "tools/devserver/rest/RestRouter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <cstdint>
#include <string>
#include <vector>

namespace Vexlings::DevServer {

namespace {

// BinaryMessageType values the server sends.
constexpr std::uint8_t kMatchmakingAck = 1;
constexpr std::uint8_t kMatchFound = 3;
constexpr std::uint8_t kMatchConfigurationFinished = 4;
constexpr std::uint8_t kVocalMessage = 16;
constexpr std::uint8_t kRematchProposed = 17;
constexpr std::uint8_t kMatchAborted = 19;
constexpr std::uint8_t kIngameChatMessage = 20;
constexpr std::uint8_t kOpponentMatchConfigurationConfirmed = 24;
constexpr std::uint8_t kDisqualified = 26;
// PlayerStatus values of a player that is in a match.
constexpr int kIngameStatus = 3;
constexpr int kMatchSetupStatus = 4;
// How long a player must have been gone from a match before the other player may disqualify it.
constexpr std::chrono::seconds kAbsenceBeforeDisqualification{60};
// CoinBoost values a watched video may ask for.
constexpr int kCoinBoostSingle = 1;
constexpr int kCoinBoostTriple = 3;
constexpr int kRewardCoins = 1;
constexpr int kCauseVideoBoost = 10;
// The coins a watched video adds per step of boost.
constexpr int kVideoBoostCoins = 50;

nlohmann::json ParseBody(const ApiRequest& request, const char* what) {
    if (request.Body.empty()) throw ApiError::IncorrectParameter(what, "The request could not be read.");
    try {
        return nlohmann::json::parse(request.Body);
    } catch (const nlohmann::json::exception&) {
        throw ApiError::IncorrectParameter(what, "The request could not be read.");
    }
}

int IntegerOf(const nlohmann::json& value, const char* what) {
    if (!value.is_number_integer()) throw ApiError::IncorrectParameter(what, "The request could not be read.");
    const auto number = value.get<long long>();
    if (number < INT32_MIN || number > INT32_MAX) throw ApiError::IncorrectParameter(what, "The request could not be read.");
    return static_cast<int>(number);
}

// A whole-number member of an object body; the client leaves out members at their default, so an
// absent one is 0.
int IntegerMember(const nlohmann::json& body, const char* member) {
    if (!body.is_object()) throw ApiError::IncorrectParameter(member, "The request could not be read.");
    const nlohmann::json* value = StaticData::Member(body, member);
    return value == nullptr ? 0 : IntegerOf(*value, member);
}

// The frame writer of the hub messages: little-endian integers, texts with a 7-bit length.
struct Frame {
    std::string bytes;
    explicit Frame(std::uint8_t type) { bytes.push_back(static_cast<char>(type)); }
    Frame& Int32(std::int32_t value) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xff));
        return *this;
    }
    Frame& Int64(std::int64_t value) {
        for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<char>((static_cast<std::uint64_t>(value) >> (8 * i)) & 0xff));
        return *this;
    }
    Frame& Text(const std::string& text) {
        std::size_t length = text.size();
        do {
            std::uint8_t part = length & 0x7f;
            length >>= 7;
            if (length != 0) part |= 0x80;
            bytes.push_back(static_cast<char>(part));
        } while (length != 0);
        bytes += text;
        return *this;
    }
};

// The server's time in the API's date-time form.
std::string NowUtcText() {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                  utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

// The match of that id, checked: the caller plays in it.
MatchRecord& MatchOfPlayer(ServerState& state, int matchId, int playerId) {
    MatchRecord* match = state.FindMatch(matchId);
    if (match == nullptr || !match->Involves(playerId))
        throw ApiError::Unallowed("Player " + std::to_string(playerId) + " does not play match " + std::to_string(matchId),
                                  "You cannot act in this match.");
    return *match;
}

MatchRecord& PlayingMatchOfPlayer(ServerState& state, int matchId, int playerId) {
    MatchRecord& match = MatchOfPlayer(state, matchId, playerId);
    if (!match.Playing) throw ApiError::Unallowed("Match " + std::to_string(matchId) + " has ended", "This match has ended.");
    return match;
}

MatchRecord& CurrentMatchOfPlayer(ServerState& state, int playerId) {
    MatchRecord* match = state.CurrentMatchOf(playerId);
    if (match == nullptr) throw ApiError::Unallowed("No match being played", "You are not playing a match.");
    return *match;
}

// The device the player last logged in on; 0 when none.
int DeviceOf(const ServerState& state, int playerId) {
    const std::vector<int> devices = state.DevicesOf(playerId);
    return devices.empty() ? 0 : devices.front();
}

struct Delivery {
    int Device = 0;
    std::string Frame;
};

void Deliver(ApiContext& context, const std::vector<Delivery>& deliveries) {
    for (const Delivery& delivery : deliveries)
        if (delivery.Device != 0) context.Hub.Deliver(delivery.Device, delivery.Frame);
}

bool IsFriendOf(ServerState& state, int playerId, int friendId) {
    const nlohmann::json* player = state.PlayerOf(playerId);
    const nlohmann::json* friends = player != nullptr ? StaticData::Member(*player, "Friends") : nullptr;
    if (friends == nullptr || !friends->is_array()) return false;
    // A request not yet answered makes no friend; an entry without a friendship is an accepted one.
    return std::any_of(friends->begin(), friends->end(), [&](const nlohmann::json& entry) {
        const nlohmann::json* friendship = StaticData::Member(entry, "Friendship");
        return StaticData::IdOf(entry) == friendId && (friendship == nullptr || *friendship == 4);
    });
}

bool Owns(ServerState& state, int playerId, const char* ownedMember, const nlohmann::json* id) {
    if (id == nullptr || id->is_null()) return true;
    if (!id->is_number_integer()) return false;
    const nlohmann::json* player = state.PlayerOf(playerId);
    const nlohmann::json* owned = player != nullptr ? StaticData::Member(*player, ownedMember) : nullptr;
    if (owned == nullptr || !owned->is_array()) return false;
    return std::any_of(owned->begin(), owned->end(), [&](const nlohmann::json& entry) { return entry == *id; });
}

// The invitation of `fromId` to `toId`, when there is one.
nlohmann::json* InvitationOf(ServerState& state, int fromId, int toId) {
    for (auto& invitation : state.Invitations)
        if (invitation["FromId"] == fromId && invitation["ToId"] == toId) return &invitation;
    return nullptr;
}

// MatchInvitationStatus values, and the three states of an invitation as the server keeps it, told
// from the side of the player who sent it: waiting for an answer, accepted (the match was made),
// declined.
constexpr int kSelfAck = 0;
constexpr int kSelfReject = 1;
constexpr int kFriendAck = 2;
constexpr int kFriendReject = 3;
constexpr int kWaiting = kSelfAck;
constexpr int kAccepted = kFriendAck;
constexpr int kDeclined = kFriendReject;
// BinaryMessageType values of invitations.
constexpr std::uint8_t kMatchInvitation = 0;
constexpr std::uint8_t kMatchInvitationDeclined = 2;
// ClientType of the server's own messages.
constexpr std::int32_t kClientTypeUndefined = 0;

// The status as `viewerId` sees it: for the invited player the sender's invitation, waiting or
// accepted, is its friend's acknowledgement, and its refusal is its own.
int StatusSeenBy(const nlohmann::json& invitation, int viewerId) {
    const int status = invitation["Status"].get<int>();
    if (viewerId == invitation["FromId"].get<int>()) return status;
    return status == kDeclined ? kSelfReject : kFriendAck;
}

// An invitation as the client reads it, seen by `viewerId`: FriendId is the other player.
nlohmann::json InvitationView(const nlohmann::json& invitation, int viewerId) {
    const int from = invitation["FromId"].get<int>();
    const int to = invitation["ToId"].get<int>();
    return {{"FriendId", viewerId == from ? to : from},
            {"LastAckTime", invitation["LastAckTime"]},
            {"Status", StatusSeenBy(invitation, viewerId)},
            {"MatchType", invitation["MatchType"]}};
}

// The lobby message that tells `viewerId` of the invitation: the other player, the moment as UTC
// ticks, the platform, the status as the viewer sees it and the kind of match.
std::string InvitationFrame(std::uint8_t type, const nlohmann::json& invitation, int viewerId) {
    const int from = invitation["FromId"].get<int>();
    const int to = invitation["ToId"].get<int>();
    Frame frame(type);
    frame.Int32(viewerId == from ? to : from);
    constexpr std::uint64_t kUnixEpochTicks = 621355968000000000ULL;
    constexpr std::uint64_t kUtcKind = 0x4000'0000'0000'0000ULL;
    const std::uint64_t ticks = (static_cast<std::uint64_t>(invitation["AckUnix"].get<std::int64_t>()) * 10000000ULL + kUnixEpochTicks) | kUtcKind;
    for (int i = 0; i < 8; ++i) frame.bytes.push_back(static_cast<char>((ticks >> (8 * i)) & 0xff));
    frame.Int32(kClientTypeUndefined);
    frame.bytes.push_back(static_cast<char>(StatusSeenBy(invitation, viewerId)));
    frame.bytes.push_back(static_cast<char>(invitation["MatchType"].get<int>()));
    return frame.bytes;
}

void Acknowledge(nlohmann::json& invitation, int status, int matchType) {
    invitation["Status"] = status;
    invitation["MatchType"] = matchType;
    invitation["LastAckTime"] = NowUtcText();
    invitation["AckUnix"] = static_cast<std::int64_t>(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()));
}

// One request invites a friend, accepts the friend's invitation (same kind of match: the match is
// made) or answers it with another kind (a new invitation the other way). Said again, an accepted
// invitation changes nothing: both dialogs confirm once the match is made.
ApiResponse SendInvitation(ApiRequest& request, ApiContext& context) {
    const nlohmann::json body = ParseBody(request, "invitation");
    const int friendId = IntegerMember(body, "FriendId");
    const int matchType = IntegerMember(body, "MatchType");
    if (friendId <= 0 || matchType <= 0 || matchType > 255) throw ApiError::IncorrectParameter("invitation", "The invitation is not valid.");
    std::vector<Delivery> deliveries;
    nlohmann::json answer;
    {
        auto lock = context.State.Lock();
        const Session session = RequireSession(request, context.State);
        const int me = session.PlayerId;
        if (friendId == me || !IsFriendOf(context.State, me, friendId))
            throw ApiError::Unallowed("Player " + std::to_string(friendId) + " is not a friend of player " + std::to_string(me),
                                      "You can only invite your friends.");
        const int friendDevice = DeviceOf(context.State, friendId);
        nlohmann::json* theirs = InvitationOf(context.State, friendId, me);
        nlohmann::json* mine = InvitationOf(context.State, me, friendId);
        const auto acceptedAlready = [&](nlohmann::json* invitation) {
            return invitation != nullptr && (*invitation)["Status"] == kAccepted && (*invitation)["MatchType"] == matchType;
        };
        if (acceptedAlready(theirs) || acceptedAlready(mine)) {
            answer = InvitationView(acceptedAlready(theirs) ? *theirs : *mine, me);
        } else if (theirs != nullptr && (*theirs)["Status"] == kWaiting && (*theirs)["MatchType"] == matchType) {
            // The friend invited first to this very kind of match: accepted, and the two play.
            Acknowledge(*theirs, kAccepted, matchType);
            const int matchId = context.State.AddMatch(friendId, me);
            deliveries.push_back({friendDevice, InvitationFrame(kMatchInvitation, *theirs, friendId)});
            deliveries.push_back({friendDevice, Frame(kMatchFound).Int32(matchId).Int32(me).Int32(matchId).bytes});
            deliveries.push_back({DeviceOf(context.State, me), Frame(kMatchFound).Int32(matchId).Int32(friendId).Int32(matchId).bytes});
            context.Log.Write("INVITATION accepted by player " + std::to_string(me) + ": match " + std::to_string(matchId));
            answer = InvitationView(*theirs, me);
        } else {
            // A new invitation, or an answer that proposes another kind of match: the friend's
            // invitation gives way to this one.
            if (theirs != nullptr)
                context.State.Invitations.erase(context.State.Invitations.begin() + (theirs - context.State.Invitations.data()));
            mine = InvitationOf(context.State, me, friendId);
            if (mine == nullptr) {
                context.State.Invitations.push_back({{"FromId", me}, {"ToId", friendId}});
                mine = &context.State.Invitations.back();
            }
            Acknowledge(*mine, kWaiting, matchType);
            deliveries.push_back({friendDevice, InvitationFrame(kMatchInvitation, *mine, friendId)});
            answer = InvitationView(*mine, me);
        }
    }
    Deliver(context, deliveries);
    return ApiResponse::Json(answer.dump());
}

// The friends' invitations waiting for the player's answer, as the player sees them.
ApiResponse PendingInvitations(ApiRequest& request, ApiContext& context) {
    auto lock = context.State.Lock();
    const Session session = RequireSession(request, context.State);
    nlohmann::json pending = nlohmann::json::array();
    for (const auto& invitation : context.State.Invitations)
        if (invitation["ToId"] == session.PlayerId && invitation["Status"] == kWaiting)
            pending.push_back(InvitationView(invitation, session.PlayerId));
    return ApiResponse::Json(pending.dump());
}

// The player declines the friend's waiting invitation; the friend hears of it.
ApiResponse DeclineInvitation(ApiRequest& request, ApiContext& context) {
    const int friendId = IntegerOf(ParseBody(request, "playerId"), "playerId");
    std::vector<Delivery> deliveries;
    nlohmann::json answer;
    {
        auto lock = context.State.Lock();
        const Session session = RequireSession(request, context.State);
        nlohmann::json* invitation = InvitationOf(context.State, friendId, session.PlayerId);
        if (invitation == nullptr || (*invitation)["Status"] != kWaiting)
            throw ApiError::Unallowed("No waiting invitation of player " + std::to_string(friendId), "This invitation no longer exists.");
        Acknowledge(*invitation, kDeclined, (*invitation)["MatchType"].get<int>());
        deliveries.push_back({DeviceOf(context.State, friendId), InvitationFrame(kMatchInvitationDeclined, *invitation, friendId)});
        answer = InvitationView(*invitation, session.PlayerId);
    }
    Deliver(context, deliveries);
    return ApiResponse::Json(answer.dump());
}

// A player's set-up for a match: only with a race, skin and weapons the player owns.
ApiResponse SetupConfirm(ApiRequest& request, ApiContext& context) {
    const int matchId = static_cast<int>(request.NumberParameter("id"));
    nlohmann::json composition = ParseBody(request, "composition");
    if (!composition.is_object()) throw ApiError::IncorrectParameter("composition", "The set-up could not be read.");
    std::vector<Delivery> deliveries;
    {
        auto lock = context.State.Lock();
        const Session session = RequireSession(request, context.State);
        MatchRecord& match = PlayingMatchOfPlayer(context.State, matchId, session.PlayerId);
        bool owned = Owns(context.State, session.PlayerId, "UnlockedRacesIds", StaticData::Member(composition, "RaceId")) &&
                     Owns(context.State, session.PlayerId, "UnlockedSkinsIds", StaticData::Member(composition, "SkinId"));
        if (const nlohmann::json* weapons = StaticData::Member(composition, "WeaponsIds"); weapons && weapons->is_object())
            for (const auto& [animal, weapon] : weapons->items())
                owned = owned && Owns(context.State, session.PlayerId, "UnlockedWeaponsIds", &weapon);
        if (!owned)
            throw ApiError::Unallowed("The set-up holds items player " + std::to_string(session.PlayerId) + " does not own",
                                      "You do not own everything you chose.");
        match.Compositions[session.PlayerId] = composition;
        const int opponent = match.OpponentOf(session.PlayerId);
        deliveries.push_back({DeviceOf(context.State, opponent), Frame(kOpponentMatchConfigurationConfirmed).Int32(matchId).bytes});
        if (match.Compositions.size() == 2)
            for (const int player : match.PlayerIds)
                deliveries.push_back({DeviceOf(context.State, player), Frame(kMatchConfigurationFinished).Int32(matchId).bytes});
    }
    Deliver(context, deliveries);
    return ApiResponse::Json(composition.dump());
}

// Whether both players have set up the match: the configuration message when they have, nothing yet otherwise.
ApiResponse ReadyCheck(ApiRequest& request, ApiContext& context) {
    const int matchId = static_cast<int>(request.NumberParameter("id"));
    auto lock = context.State.Lock();
    const Session session = RequireSession(request, context.State);
    const MatchRecord& match = MatchOfPlayer(context.State, matchId, session.PlayerId);
    if (match.Compositions.size() < 2) return ApiResponse::Empty();
    return {200, Frame(kMatchConfigurationFinished).Int32(matchId).bytes, "application/octet-stream", {}};
}

ApiResponse Abort(ApiRequest& request, ApiContext& context) {
    const int matchId = static_cast<int>(request.NumberParameter("id"));
    std::vector<Delivery> deliveries;
    {
        auto lock = context.State.Lock();
        const Session session = RequireSession(request, context.State);
        MatchRecord& match = PlayingMatchOfPlayer(context.State, matchId, session.PlayerId);
        match.Playing = false;
        deliveries.push_back({DeviceOf(context.State, match.OpponentOf(session.PlayerId)), Frame(kMatchAborted).Int32(matchId).bytes});
        context.Log.Write("MATCH " + std::to_string(matchId) + " aborted by player " + std::to_string(session.PlayerId));
    }
    Deliver(context, deliveries);
    return ApiResponse::Empty();
}

// The record of a match the player plays, to take it up again.
ApiResponse Resume(ApiRequest& request, ApiContext& context) {
    const int matchId = IntegerOf(ParseBody(request, "matchId"), "matchId");
    auto lock = context.State.Lock();
    const Session session = RequireSession(request, context.State);
    const MatchRecord& match = PlayingMatchOfPlayer(context.State, matchId, session.PlayerId);
    context.Log.Write("MATCH " + std::to_string(matchId) + " resumed by player " + std::to_string(session.PlayerId) + " after " +
                      std::to_string(match.Attacks.size()) + " inputs");
    if (!match.Record.is_null()) return ApiResponse::Json(match.RecordWithAttacks().dump());
    nlohmann::json record = {{"Id", match.Id}, {"LeftPlayerId", match.PlayerIds[0]}, {"RightPlayerId", match.PlayerIds[1]},
                             {"AttacksPerformed", match.Attacks}};
    for (int side = 0; side < 2; ++side)
        if (const auto found = match.Compositions.find(match.PlayerIds[side]); found != match.Compositions.end())
            record[side == 0 ? "LeftComposition" : "RightComposition"] = found->second;
    return ApiResponse::Json(record.dump());
}

// The other player's last input of the match at or after the turn asked for; nothing when none.
ApiResponse LastOpponentAction(ApiRequest& request, ApiContext& context) {
    const nlohmann::json body = ParseBody(request, "request");
    const int matchId = IntegerMember(body, "MatchId");
    const int turn = IntegerMember(body, "Turn");
    auto lock = context.State.Lock();
    const Session session = RequireSession(request, context.State);
    const MatchRecord& match = MatchOfPlayer(context.State, matchId, session.PlayerId);
    const int opponent = match.OpponentOf(session.PlayerId);
    for (auto it = match.Attacks.rbegin(); it != match.Attacks.rend(); ++it)
        if ((*it)["AttackingPlayerId"] == opponent && (*it)["Turn"].get<int>() >= turn) return ApiResponse::Json(it->dump());
    return ApiResponse::Empty();
}

ApiResponse SendChat(ApiRequest& request, ApiContext& context) {
    const int chatMessage = IntegerOf(ParseBody(request, "message"), "message");
    if (chatMessage <= 0 || chatMessage > 255 || (chatMessage & (chatMessage - 1)) != 0)
        throw ApiError::IncorrectParameter("message", "This message cannot be sent.");
    std::vector<Delivery> deliveries;
    {
        auto lock = context.State.Lock();
        const Session session = RequireSession(request, context.State);
        const MatchRecord& match = CurrentMatchOfPlayer(context.State, session.PlayerId);
        context.State.ChatMessages.push_back({{"PlayerId", session.PlayerId}, {"MatchId", match.Id}, {"Kind", "chat"}, {"Value", chatMessage}});
        deliveries.push_back({DeviceOf(context.State, match.OpponentOf(session.PlayerId)),
                              Frame(kIngameChatMessage).Int32(match.Id).Int32(chatMessage).Int32(session.PlayerId).bytes});
    }
    Deliver(context, deliveries);
    return ApiResponse::Empty();
}

// A vocal message the player uploaded to the blob store, announced to the other player.
ApiResponse SendVocal(ApiRequest& request, ApiContext& context) {
    const nlohmann::json body = ParseBody(request, "fileGuid");
    const std::string guid = body.is_string() ? body.get<std::string>() : std::string();
    const bool wellFormed = guid.size() == 36 && std::all_of(guid.begin(), guid.end(), [](char c) {
                                return std::isxdigit(static_cast<unsigned char>(c)) || c == '-';
                            });
    if (!wellFormed) throw ApiError::IncorrectParameter("fileGuid", "This message cannot be sent.");
    std::vector<Delivery> deliveries;
    {
        auto lock = context.State.Lock();
        const Session session = RequireSession(request, context.State);
        const MatchRecord& match = CurrentMatchOfPlayer(context.State, session.PlayerId);
        context.State.ChatMessages.push_back({{"PlayerId", session.PlayerId}, {"MatchId", match.Id}, {"Kind", "vocal"}, {"Value", guid}});
        deliveries.push_back({DeviceOf(context.State, match.OpponentOf(session.PlayerId)),
                              Frame(kVocalMessage).Int32(match.Id).Text(guid).bytes});
    }
    Deliver(context, deliveries);
    return ApiResponse::Empty();
}

void CompleteMatchRecord(ServerState& state, nlohmann::json& record, int left, int right);

// Both players of an ended match asked for a rematch: the next match of their streak, on the same
// sides and of the same kind, announced to both.
void MakeRematch(ApiContext& context, MatchRecord& ended, std::vector<Delivery>& deliveries) {
    ServerState& state = context.State;
    const int left = ended.PlayerIds[0];
    const int right = ended.PlayerIds[1];
    const nlohmann::json previous = ended.Record;
    const int matchId = state.AddMatch(left, right);
    MatchRecord& before = ended;
    before.Rematch = matchId;
    const nlohmann::json* streak = previous.is_object() ? StaticData::Member(previous, "StartingMatchId") : nullptr;
    const int first = streak != nullptr && streak->is_number_integer() ? streak->get<int>() : before.Id;
    MatchRecord& match = *state.FindMatch(matchId);
    match.Record = {{"Id", matchId}, {"LeftPlayerId", left}, {"RightPlayerId", right}, {"Status", 0}, {"StartingMatchId", first},
                    {"MatchStartTime", NowUtcText()}};
    for (const char* kept : {"OpponentType", "MatchType"})
        if (const nlohmann::json* value = previous.is_object() ? StaticData::Member(previous, kept) : nullptr) match.Record[kept] = *value;
    CompleteMatchRecord(state, match.Record, left, right);
    for (const int player : {left, right})
        deliveries.push_back({DeviceOf(state, player), Frame(kMatchFound).Int32(matchId).Int32(match.OpponentOf(player)).Int32(first).bytes});
    context.Log.Write("REMATCH of match " + std::to_string(before.Id) + ": match " + std::to_string(matchId));
}

// A rematch of a match that has ended: the other player hears of it; once both asked, their next
// match is made.
ApiResponse Rematch(ApiRequest& request, ApiContext& context) {
    const int matchId = IntegerOf(ParseBody(request, "matchId"), "matchId");
    std::vector<Delivery> deliveries;
    {
        auto lock = context.State.Lock();
        const Session session = RequireSession(request, context.State);
        MatchRecord& match = MatchOfPlayer(context.State, matchId, session.PlayerId);
        if (match.Playing) throw ApiError::Unallowed("Match " + std::to_string(matchId) + " is still on", "This match is not over yet.");
        if (std::find(match.RematchRequests.begin(), match.RematchRequests.end(), session.PlayerId) == match.RematchRequests.end())
            match.RematchRequests.push_back(session.PlayerId);
        deliveries.push_back({DeviceOf(context.State, match.OpponentOf(session.PlayerId)), Frame(kRematchProposed).Int32(matchId).bytes});
        if (match.RematchRequests.size() == 2 && !match.Rematch) MakeRematch(context, match, deliveries);
    }
    Deliver(context, deliveries);
    return ApiResponse::Json("true");
}

// The winner of a match watched a video for more coins: once per match, a boost of one to three.
ApiResponse VideoBoost(ApiRequest& request, ApiContext& context) {
    const int matchId = static_cast<int>(request.NumberParameter("id"));
    const int boost = IntegerOf(ParseBody(request, "coinBoost"), "coinBoost");
    if (boost < kCoinBoostSingle || boost > kCoinBoostTriple) throw ApiError::IncorrectParameter("coinBoost", "This boost is not valid.");
    auto lock = context.State.Lock();
    const Session session = RequireSession(request, context.State);
    MatchRecord& match = MatchOfPlayer(context.State, matchId, session.PlayerId);
    if (match.Playing || match.WinnerId() != session.PlayerId)
        throw ApiError::Unallowed("Player " + std::to_string(session.PlayerId) + " did not win match " + std::to_string(matchId),
                                  "Only the winner of a match gets this boost.");
    if (match.VideoBoostGranted) throw ApiError::Unallowed("Boost already granted", "This boost has already been given.");
    match.VideoBoostGranted = true;
    const int coins = boost * kVideoBoostCoins;
    nlohmann::json& balance = (*context.State.PlayerOf(session.PlayerId))["Balance"];
    const nlohmann::json* current = StaticData::Member(balance, "Coins");
    balance["Coins"] = (current != nullptr && current->is_number() ? current->get<double>() : 0.0) + coins;
    const nlohmann::json outcome = {
        {"Rewards", nlohmann::json::array({{{"Type", kRewardCoins}, {"Cause", kCauseVideoBoost}, {"Content", coins}, {"Reason", "VideoBoost"}}})},
        {"AskForFortressRatings", false},
        {"NewRankedStatus", nullptr}};
    return ApiResponse::Json(outcome.dump());
}

// A player disqualifies the other one, who has been gone from their match for a minute.
ApiResponse Disqualify(ApiRequest& request, ApiContext& context) {
    const int matchId = static_cast<int>(request.NumberParameter("id"));
    const int opponentId = static_cast<int>(request.NumberParameter("opponent"));
    std::vector<Delivery> deliveries;
    {
        auto lock = context.State.Lock();
        const Session session = RequireSession(request, context.State);
        MatchRecord& match = PlayingMatchOfPlayer(context.State, matchId, session.PlayerId);
        if (opponentId == session.PlayerId || match.OpponentOf(session.PlayerId) != opponentId)
            throw ApiError::Unallowed("Player " + std::to_string(opponentId) + " is not the opponent in match " + std::to_string(matchId),
                                      "You cannot act in this match.");
        if (const auto presence = context.State.Presence.find(opponentId); presence != context.State.Presence.end()) {
            const int status = presence->second.value("Status", 0);
            const bool inThisMatch = (status == kIngameStatus || status == kMatchSetupStatus) &&
                                     presence->second.value("MatchId", 0) == matchId;
            const auto since = presence->second.value("ReceivedAt", std::int64_t{0});
            const auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
            if (inThisMatch && now - since < kAbsenceBeforeDisqualification.count())
                throw ApiError::Unallowed("Player " + std::to_string(opponentId) + " is still in match " + std::to_string(matchId),
                                          "Your opponent is still playing.");
        }
        match.Playing = false;
        match.Outcome = MatchOutcome{session.PlayerId, std::nullopt, {}};
        deliveries.push_back({DeviceOf(context.State, opponentId), Frame(kDisqualified).Int32(matchId).Int32(opponentId).bytes});
        context.Log.Write("MATCH " + std::to_string(matchId) + ": player " + std::to_string(opponentId) + " disqualified");
    }
    Deliver(context, deliveries);
    return ApiResponse::Json("true");
}

// MatchmakingType flags a search may name.
constexpr int kSearchableKinds = 1 | 2 | 8 | 16 | 32 | 64;

// OpponentType of two people the match making paired, and MatchType values by searched kind.
constexpr int kRandomOnlineOpponent = 9;
int MatchTypeOfKind(int kind) {
    switch (kind) {
    case 8: return 2;   // Brawl
    case 16: return 4;  // Skirmish
    case 32: return 8;  // Battle
    case 64: return 16; // Warfare
    default: return 4;  // Arena and ranked matches are skirmishes
    }
}

// Another player searching a kind this one searches too, and not already paired: the two are
// proposed to each other, each with a handshake of its own to acknowledge.
void PairSearches(ApiContext& context, int playerId, std::vector<Delivery>& deliveries) {
    ServerState& state = context.State;
    const int kinds = state.MatchmakingSearches.at(playerId);
    for (const auto& [other, otherKinds] : state.MatchmakingSearches) {
        if (other == playerId || (kinds & otherKinds) == 0 || state.MatchmakingPartners.count(other) != 0) continue;
        const int common = kinds & otherKinds;
        const int kind = common & -common;
        for (const int player : {playerId, other}) {
            const std::int64_t handshake = state.NextHandshakeId++;
            state.MatchmakingHandshakes[player] = {handshake, kind};
            deliveries.push_back({DeviceOf(state, player), Frame(kMatchmakingAck).Int64(handshake).Int32(kind).bytes});
        }
        state.MatchmakingPartners[playerId] = other;
        state.MatchmakingPartners[other] = playerId;
        context.Log.Write("MATCHMAKING players " + std::to_string(other) + " and " + std::to_string(playerId) + " paired");
        return;
    }
}

// MatchStatus of a match whose sides are set up and that starts at once.
constexpr int kReadyToStart = 1;

// What a device needs of a paired match: both players as the client shows them and the side that
// plays first (the left one); when the server picks the sides, both compositions (those of the
// sample recorded match, which every device can build from the static data) and a status past the
// set-up, so both devices go to the battle at once and simulate the same one.
void CompleteMatchRecord(ServerState& state, nlohmann::json& record, int left, int right) {
    const auto profile = [&state](int playerId) {
        nlohmann::json player = {{"Id", playerId}};
        if (const nlohmann::json* full = state.PlayerOf(playerId))
            for (const char* member : {"Name", "ExperiencePoints", "Level"})
                if (const nlohmann::json* value = StaticData::Member(*full, member)) player[member] = *value;
        return player;
    };
    record["LeftPlayer"] = profile(left);
    record["RightPlayer"] = profile(right);
    record["PlayerInTurn"] = left;
    if (!state.Options().MatchmakingPicksSides) return;
    const MatchRecord* sample = nullptr;
    for (const auto& [id, match] : state.Matches)
        if (match.Record.is_object() && StaticData::Member(match.Record, "LeftComposition") != nullptr) {
            sample = &match;
            break;
        }
    if (sample == nullptr) return;
    for (const char* side : {"LeftComposition", "RightComposition"})
        if (const nlohmann::json* composition = StaticData::Member(sample->Record, side)) record[side] = *composition;
    record["Status"] = kReadyToStart;
}

// Both players of a pairing acknowledged it: their match, announced to both.
void MakePairedMatch(ApiContext& context, int playerId, int kind, std::vector<Delivery>& deliveries) {
    ServerState& state = context.State;
    const int other = state.MatchmakingPartners.at(playerId);
    // The first to search plays on the left.
    const int left = std::min(playerId, other);
    const int right = std::max(playerId, other);
    const int matchId = state.AddMatch(left, right);
    MatchRecord& match = *state.FindMatch(matchId);
    match.Record = {{"Id", matchId},
                    {"LeftPlayerId", left},
                    {"RightPlayerId", right},
                    {"OpponentType", kRandomOnlineOpponent},
                    {"MatchType", MatchTypeOfKind(kind)},
                    {"Status", 0},
                    {"StartingMatchId", matchId},
                    {"MatchStartTime", NowUtcText()}};
    CompleteMatchRecord(state, match.Record, left, right);
    for (const int player : {left, right}) {
        state.MatchmakingSearches.erase(player);
        state.MatchmakingPartners.erase(player);
        state.MatchmakingAcknowledged.erase(player);
        deliveries.push_back({DeviceOf(state, player), Frame(kMatchFound).Int32(matchId).Int32(match.OpponentOf(player)).Int32(matchId).bytes});
    }
    context.Log.Write("MATCHMAKING match " + std::to_string(matchId) + " made");
}

// Leaves the pairing a player was in: the other player searches on, free to be paired again.
void LeavePairing(ServerState& state, int playerId) {
    const auto partner = state.MatchmakingPartners.find(playerId);
    if (partner == state.MatchmakingPartners.end()) return;
    const int other = partner->second;
    state.MatchmakingPartners.erase(other);
    state.MatchmakingPartners.erase(playerId);
    state.MatchmakingAcknowledged.erase(other);
    state.MatchmakingAcknowledged.erase(playerId);
    state.MatchmakingHandshakes.erase(other);
}

ApiResponse StartMatchmaking(ApiRequest& request, ApiContext& context) {
    const int kinds = IntegerOf(ParseBody(request, "matchType"), "matchType");
    if (kinds == 0 || (kinds & ~kSearchableKinds) != 0) throw ApiError::IncorrectParameter("matchType", "This kind of match cannot be searched.");
    std::vector<Delivery> deliveries;
    {
        auto lock = context.State.Lock();
        const Session session = RequireSession(request, context.State);
        if (context.State.CurrentMatchOf(session.PlayerId) != nullptr)
            throw ApiError::Unallowed("Player " + std::to_string(session.PlayerId) + " plays a match", "You are already playing a match.");
        LeavePairing(context.State, session.PlayerId);
        context.State.MatchmakingSearches[session.PlayerId] = kinds;
        PairSearches(context, session.PlayerId, deliveries);
    }
    Deliver(context, deliveries);
    return ApiResponse::Json("true");
}

ApiResponse StopMatchmaking(ApiRequest& request, ApiContext& context) {
    auto lock = context.State.Lock();
    const Session session = RequireSession(request, context.State);
    LeavePairing(context.State, session.PlayerId);
    context.State.MatchmakingSearches.erase(session.PlayerId);
    context.State.MatchmakingHandshakes.erase(session.PlayerId);
    return ApiResponse::Json("true");
}

// The acknowledgement of a found opponent: only of the handshake the server gave this player.
ApiResponse AckMatchmaking(ApiRequest& request, ApiContext& context) {
    const nlohmann::json body = ParseBody(request, "handshakeId");
    if (!body.is_number_integer()) throw ApiError::IncorrectParameter("handshakeId", "The request could not be read.");
    const std::int64_t handshake = body.get<std::int64_t>();
    std::vector<Delivery> deliveries;
    {
        auto lock = context.State.Lock();
        const Session session = RequireSession(request, context.State);
        const auto found = context.State.MatchmakingHandshakes.find(session.PlayerId);
        if (found == context.State.MatchmakingHandshakes.end() || found->second.first != handshake)
            throw ApiError::Unallowed("Handshake " + std::to_string(handshake) + " is not player " + std::to_string(session.PlayerId) + "'s",
                                      "This opponent is no longer available.");
        const int kind = found->second.second;
        context.State.MatchmakingHandshakes.erase(found);
        context.State.MatchmakingAcks.push_back({{"PlayerId", session.PlayerId}, {"HandshakeId", handshake}});
        const auto partner = context.State.MatchmakingPartners.find(session.PlayerId);
        if (partner != context.State.MatchmakingPartners.end()) {
            context.State.MatchmakingAcknowledged.insert(session.PlayerId);
            if (context.State.MatchmakingAcknowledged.count(partner->second) != 0)
                MakePairedMatch(context, session.PlayerId, kind, deliveries);
        }
    }
    Deliver(context, deliveries);
    return ApiResponse::Json("true");
}

// TutorialStep values a player completes.
constexpr int kFirstTutorialStep = 1;
constexpr int kLastTutorialStep = 2;

ApiResponse TutorialCompleted(ApiRequest& request, ApiContext& context) {
    const std::string step = request.Parameters.at("step");
    int value = step == "firststep" ? 1 : step == "secondstep" ? 2 : 0;
    if (value == 0) value = static_cast<int>(request.NumberParameter("step"));
    if (value < kFirstTutorialStep || value > kLastTutorialStep)
        throw ApiError::IncorrectParameter("step", "This tutorial step does not exist.");
    auto lock = context.State.Lock();
    const Session session = RequireSession(request, context.State);
    std::vector<int>& steps = context.State.TutorialSteps[session.PlayerId];
    if (std::find(steps.begin(), steps.end(), value) == steps.end()) steps.push_back(value);
    const nlohmann::json outcome = {{"Rewards", nlohmann::json::array()}, {"AskForFortressRatings", false}, {"NewRankedStatus", nullptr}};
    return ApiResponse::Json(outcome.dump());
}

} // namespace

void AddMatchRoutes(RestRouter& router, ApiContext& context) {
    const auto route = [&](const char* method, const char* pattern, ApiResponse (*answer)(ApiRequest&, ApiContext&)) {
        router.Add(method, pattern, [&context, answer](ApiRequest& request) { return answer(request, context); });
    };
    route("POST", "/api/matchinvitation/send", &SendInvitation);
    route("GET", "/api/matchinvitation/pending", &PendingInvitations);
    route("POST", "/api/matchinvitation/decline", &DeclineInvitation);
    route("POST", "/api/match/{id}/setup", &SetupConfirm);
    route("GET", "/api/match/{id}/isready", &ReadyCheck);
    route("POST", "/api/match/{id}/abort", &Abort);
    route("POST", "/api/match/resume", &Resume);
    route("POST", "/api/match/lastopponentaction", &LastOpponentAction);
    route("POST", "/api/match/sendchat", &SendChat);
    route("POST", "/api/match/sendvocal", &SendVocal);
    route("POST", "/api/match/rematch", &Rematch);
    route("POST", "/api/match/{id}/videoboost", &VideoBoost);
    route("POST", "/api/match/disqualify/{id}/{opponent}", &Disqualify);
    route("POST", "/api/matchmaking/start", &StartMatchmaking);
    route("POST", "/api/matchmaking/stop", &StopMatchmaking);
    route("POST", "/api/matchmaking/ack", &AckMatchmaking);
    route("POST", "/api/player/tutorialcompleted/{step}", &TutorialCompleted);
}

} // namespace Vexlings::DevServer
