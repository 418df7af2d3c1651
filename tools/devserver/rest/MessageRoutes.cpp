// Binary frames posted by a device, forwarded to the hub link of the device they are meant for, the
// match logs the clients upload, the other player's status in a match and the end-of-match reports.

#include "tools/devserver/control/ServerLog.h"
#include "tools/devserver/hub/MessageHub.h"
#include "tools/devserver/rest/ApiContext.h"
#include "tools/devserver/rest/RestRouter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <cstring>
#include <string>

namespace Vexlings::DevServer {

namespace {

// BinaryMessageType values the server reads.
constexpr std::uint8_t kPlayerStatusChange = 9;
constexpr std::uint8_t kShoot = 10;
constexpr std::uint8_t kSkipTurn = 11;
constexpr std::uint8_t kSpecialMove = 12;
constexpr std::uint8_t kPingOpponent = 15;
constexpr std::uint8_t kNeedToResync = 22;
// PlayerStatus value of a player the server has no presence of.
constexpr int kOfflineStatus = 5;
constexpr const char* kNoDate = "0001-01-01T00:00:00Z";
// A difference of damage totals at which the clients' sync check counts a divergence.
constexpr double kDivergence = 0.001;
// The match logs the server keeps of one player, in bytes as posted: thousands of batches of 400 lines.
constexpr std::size_t kMaxMatchLogBytesPerPlayer = std::size_t{16} << 20;

// A little-endian 32-bit field at `offset`; a 400 error when the frame is too short.
std::int32_t Int32At(const std::string& frame, std::size_t offset) {
    if (frame.size() < offset + 4) throw ApiError::IncorrectParameter("message", "The message could not be read.");
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<std::uint8_t>(frame[offset + static_cast<std::size_t>(i)]);
    return static_cast<std::int32_t>(value);
}

// The server's time in the API's date-time form, to the millisecond.
std::string NowUtcText() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                  utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

// The match a frame acts in, checked: the sender plays in it and it is being played.
MatchRecord& MatchToActIn(ServerState& state, int matchId, int playerId) {
    MatchRecord* match = state.FindMatch(matchId);
    if (match == nullptr || !match->Involves(playerId))
        throw ApiError::Unallowed("Player " + std::to_string(playerId) + " does not play match " + std::to_string(matchId),
                                  "You cannot act in this match.");
    if (!match->Playing) throw ApiError::Unallowed("Match " + std::to_string(matchId) + " has ended", "This match has ended.");
    return *match;
}

// A player input frame as an attack record: the input prefix (match, 16-bit turn, action id, next
// player, bot flag, sync check), then for a shot the animal, the 16-bit angle and the power.
nlohmann::json AttackOf(const std::string& frame, std::uint8_t type, int playerId) {
    constexpr std::size_t kPrefixEnd = 24;
    if (frame.size() < kPrefixEnd || (type == kShoot && frame.size() < kPrefixEnd + 4))
        throw ApiError::IncorrectParameter("message", "The message could not be read.");
    const auto byteAt = [&frame](std::size_t at) { return static_cast<std::uint8_t>(frame[at]); };
    const int turn = byteAt(5) | (byteAt(6) << 8);
    // AttackType values: Shoot 0, Skip 1, SpecialMove 2.
    nlohmann::json attack = {{"Id", Int32At(frame, 7)},
                             {"Type", type == kShoot ? 0 : type == kSkipTurn ? 1 : 2},
                             {"Turn", turn},
                             {"AttackingPlayerId", playerId},
                             {"Time", NowUtcText()}};
    if (type == kShoot) {
        attack["ShootingAnimal"] = byteAt(kPrefixEnd);
        attack["Angle"] = static_cast<std::int16_t>(byteAt(kPrefixEnd + 1) | (byteAt(kPrefixEnd + 2) << 8));
        attack["Power"] = byteAt(kPrefixEnd + 3);
    }
    return attack;
}

// Where a player input's frame holds its sync check (a little-endian double): after the type, the
// match, the turn, the action, the next player and the bot flag.
constexpr std::size_t kSyncCheckAt = 16;

ApiResponse BinaryMessage(ApiRequest& request, ApiContext& context) {
    const std::string& frame = request.Body;
    if (frame.empty()) throw ApiError::IncorrectParameter("message", "The message could not be read.");
    const std::uint8_t type = static_cast<std::uint8_t>(frame[0]);
    std::vector<int> recipients;
    std::string forwarded = frame;
    bool dropLink = false;
    {
        auto lock = context.State.Lock();
        const Session session = RequireSession(request, context.State);
        int opponent = 0;
        switch (type) {
        case kPlayerStatusChange: {
            // A device reports its own presence only.
            const int playerId = Int32At(frame, 1);
            if (playerId != session.PlayerId)
                throw ApiError::Unallowed("Presence sent for another player", "You cannot act for another player.");
            if (frame.size() < 7) throw ApiError::IncorrectParameter("message", "The message could not be read.");
            nlohmann::json presence = {{"PlayerId", playerId},
                                       {"Status", static_cast<std::uint8_t>(frame[5])},
                                       {"Availability", static_cast<std::uint8_t>(frame[6])},
                                       {"LastStatusUpdateUtc", NowUtcText()},
                                       {"ReceivedAt", std::chrono::duration_cast<std::chrono::seconds>(
                                                          std::chrono::system_clock::now().time_since_epoch())
                                                          .count()}};
            // The match the player is in, when the frame names one (none is written as -1).
            if (frame.size() >= 11 && Int32At(frame, 7) > 0) {
                presence["MatchId"] = Int32At(frame, 7);
                // The other player of that match follows this one's presence.
                if (const MatchRecord* match = context.State.FindMatch(Int32At(frame, 7)); match != nullptr && match->Involves(playerId))
                    opponent = match->OpponentOf(playerId);
            }
            context.State.Presence[playerId] = std::move(presence);
            break;
        }
        case kShoot:
        case kSkipTurn:
        case kSpecialMove: {
            MatchRecord& match = MatchToActIn(context.State, Int32At(frame, 1), session.PlayerId);
            opponent = match.OpponentOf(session.PlayerId);
            // Kept as the match's attacks: the other device asks for the inputs it missed.
            match.Attacks.push_back(AttackOf(frame, type, session.PlayerId));
            context.Log.Write("INPUT " + std::to_string(type) + " of player " + std::to_string(session.PlayerId) + " in match " +
                              std::to_string(match.Id) + " forwarded through the hub");
            const int number = ++context.State.ForwardedInputs;
            const DevServerOptions& options = context.State.Options();
            dropLink = number == options.DropHubLinkAtInput;
            if (number == options.AlterSyncCheckAtInput && forwarded.size() >= kSyncCheckAt + 8) {
                // Another total of damage than the sender's: the receiver finds the match out of sync.
                double stamped = 0.0;
                std::memcpy(&stamped, forwarded.data() + kSyncCheckAt, sizeof stamped);
                const double altered = stamped + 1000.0;
                std::memcpy(forwarded.data() + kSyncCheckAt, &altered, sizeof altered);
                context.Log.Write("FAULT sync check of input " + std::to_string(number) + " altered");
            }
            break;
        }
        case kNeedToResync:
            opponent = MatchToActIn(context.State, Int32At(frame, 1), session.PlayerId).OpponentOf(session.PlayerId);
            break;
        case kPingOpponent: {
            MatchRecord* match = context.State.CurrentMatchOf(session.PlayerId);
            if (match == nullptr) throw ApiError::Unallowed("No match being played", "You are not playing a match.");
            opponent = match->OpponentOf(session.PlayerId);
            break;
        }
        default:
            throw ApiError::Unallowed("Messages of type " + std::to_string(type) + " are not sent by devices",
                                      "This message cannot be sent.");
        }
        if (opponent != 0) {
            // The device the opponent last logged in on.
            const std::vector<int> devices = context.State.DevicesOf(opponent);
            if (!devices.empty()) recipients.push_back(devices.front());
        }
    }
    for (int device : recipients) {
        if (dropLink) {
            // The link goes before the input reaches it: the device must fetch the input it missed.
            context.Hub.DropDeviceLink(device);
            context.Log.Write("FAULT hub link of device " + std::to_string(device) + " dropped; the input is not delivered");
            continue;
        }
        context.Hub.Deliver(device, forwarded);
    }
    return ApiResponse::Empty();
}

ApiResponse MatchLog(ApiRequest& request, ApiContext& context) {
    {
        // Nothing is read for a caller that is not logged in.
        auto lock = context.State.Lock();
        RequireSession(request, context.State);
    }
    nlohmann::json log = ParseJsonBody(request.Body, "log", "The match log could not be read.");
    auto lock = context.State.Lock();
    const Session session = RequireSession(request, context.State);
    // A player's logs are kept up to a limit: whoever keeps posting them fills no more than that.
    std::size_t& stored = context.State.MatchLogBytes[session.PlayerId];
    if (request.Body.size() > kMaxMatchLogBytesPerPlayer - std::min(stored, kMaxMatchLogBytesPerPlayer))
        throw ApiError::Unallowed("Player " + std::to_string(session.PlayerId) + " has stored " + std::to_string(stored) +
                                      " bytes of match logs, the most the server keeps",
                                  "The match log could not be sent.");
    stored += request.Body.size();
    context.State.MatchLogs.push_back({{"PlayerId", session.PlayerId}, {"Log", std::move(log)}});
    return ApiResponse::Empty();
}

// The live status of the other player of a match the caller plays.
ApiResponse OpponentStatus(ApiRequest& request, ApiContext& context) {
    const int matchId = static_cast<int>(request.NumberParameter("id"));
    auto lock = context.State.Lock();
    const Session session = RequireSession(request, context.State);
    MatchRecord* match = context.State.FindMatch(matchId);
    if (match == nullptr || !match->Involves(session.PlayerId))
        throw ApiError::Unallowed("Player " + std::to_string(session.PlayerId) + " does not play match " + std::to_string(matchId),
                                  "You cannot act in this match.");
    const int opponent = match->OpponentOf(session.PlayerId);
    nlohmann::json status = {{"PlayerId", opponent},          {"Status", kOfflineStatus},
                             {"Availability", 0},             {"MatchId", matchId},
                             {"LastStatusUpdateUtc", kNoDate}, {"InstalledVersion", 0},
                             {"AreVocalMessagesEnabled", false}};
    if (const auto found = context.State.Presence.find(opponent); found != context.State.Presence.end())
        for (const char* member : {"Status", "Availability", "LastStatusUpdateUtc"})
            if (found->second.contains(member)) status[member] = found->second[member];
    return ApiResponse::Json(status.dump());
}

// The records of the matches asked for that the caller plays and the server holds a record of, in
// the order asked.
ApiResponse SomeMatches(ApiRequest& request, ApiContext& context) {
    const std::vector<std::int64_t> ids = ParseIdList(request.Body, "ids");
    auto lock = context.State.Lock();
    const Session session = RequireSession(request, context.State);
    nlohmann::json records = nlohmann::json::array();
    for (const std::int64_t id : ids) {
        const MatchRecord* match = id > 0 && id <= INT32_MAX ? context.State.FindMatch(static_cast<int>(id)) : nullptr;
        if (match != nullptr && match->Involves(session.PlayerId) && !match->Record.is_null()) records.push_back(match->RecordWithAttacks());
    }
    return ApiResponse::Json(records.dump());
}

// The winner of a match still on, from the server's own record of its attacks: a match ends on
// the attack that decides it, and one left to expire is lost by the player whose turn it was, so
// the player of the last attack won. The inputs received come after those of the match's stored
// record. 0 when the server holds no attack of the match.
int WinnerByAttacks(const MatchRecord& match) {
    const auto attacker = [](const nlohmann::json& attack) {
        const nlohmann::json* id = StaticData::Member(attack, "AttackingPlayerId");
        return id != nullptr && id->is_number_integer() ? id->get<int>() : 0;
    };
    if (!match.Attacks.empty()) return attacker(match.Attacks.back());
    const nlohmann::json* recorded = match.Record.is_object() ? StaticData::Member(match.Record, "AttacksPerformed") : nullptr;
    if (recorded != nullptr && recorded->is_array() && !recorded->empty()) return attacker(recorded->back());
    return 0;
}

// A player's report of the end of a match it played. The outcome is always the server's: one it
// holds (a resignation, a disqualification, or the first report it took, which ends the match for
// both players), else the winner its record of the attacks gives. A report that names another
// winner, or a damage total that differs as the sync check counts a divergence, is refused and not
// kept; a match of which the server holds no attack cannot be reported won. A player's report
// taken once is answered again as it was.
ApiResponse MatchEnd(ApiRequest& request, ApiContext& context) {
    const nlohmann::json report = ParseJsonBody(request.Body, "status", "The end of the match could not be read.");
    const auto integer = [&](const char* member) {
        const auto found = report.is_object() ? report.find(member) : report.end();
        if (found == report.end() || !found->is_number_integer() ||
            (found->is_number_unsigned() ? found->get<std::uint64_t>() > INT32_MAX
                                         : found->get<std::int64_t>() < 0 || found->get<std::int64_t>() > INT32_MAX))
            throw ApiError::IncorrectParameter(member, "The end of the match could not be read.");
        return static_cast<int>(found->get<std::int64_t>());
    };
    const int matchId = integer("MatchId");
    const int winner = integer("WinningPlayerId");
    const auto damage = report.find("TotalDamageInflicted");
    if (damage == report.end() || !damage->is_number() || !std::isfinite(damage->get<double>()))
        throw ApiError::IncorrectParameter("TotalDamageInflicted", "The end of the match could not be read.");
    const double total = damage->get<double>();
    if (const auto progress = report.find("MissionProgress"); progress != report.end() && !progress->is_null() && !progress->is_array())
        throw ApiError::IncorrectParameter("MissionProgress", "The end of the match could not be read.");
    auto lock = context.State.Lock();
    const Session session = RequireSession(request, context.State);
    MatchRecord* match = context.State.FindMatch(matchId);
    if (match == nullptr || !match->Involves(session.PlayerId))
        throw ApiError::Unallowed("Player " + std::to_string(session.PlayerId) + " does not play match " + std::to_string(matchId),
                                  "You cannot act in this match.");
    if (!match->Involves(winner)) throw ApiError::IncorrectParameter("WinningPlayerId", "The winner does not play this match.");
    const nlohmann::json outcome = {{"Rewards", nlohmann::json::array()}, {"AskForFortressRatings", false}, {"NewRankedStatus", nullptr}};
    if (match->Outcome) {
        const MatchOutcome& held = *match->Outcome;
        const std::string whose = "Player " + std::to_string(session.PlayerId) + " reports the end of match " + std::to_string(matchId);
        if (winner != held.WinnerId)
            throw ApiError::Unallowed(whose + " won by player " + std::to_string(winner) + "; the server's record has player " +
                                          std::to_string(held.WinnerId),
                                      "This match ended otherwise.");
        if (held.TotalDamage && !(std::fabs(total - *held.TotalDamage) < kDivergence))
            throw ApiError::Unallowed(whose + " with a damage total of " + std::to_string(total) + "; the server's record has " +
                                          std::to_string(*held.TotalDamage),
                                      "This match ended otherwise.");
        if (held.Reporters.contains(session.PlayerId)) return ApiResponse::Json(outcome.dump());
    } else {
        const int decided = WinnerByAttacks(*match);
        const std::string whose = "Player " + std::to_string(session.PlayerId) + " reports the end of match " + std::to_string(matchId);
        if (decided == 0) throw ApiError::Unallowed(whose + ", of which the server holds no attack", "This match has not been played.");
        if (winner != decided)
            throw ApiError::Unallowed(whose + " won by player " + std::to_string(winner) + "; the server's record of the attacks has player " +
                                          std::to_string(decided),
                                      "This match ended otherwise.");
        match->Outcome = MatchOutcome{decided, total, {}};
    }
    if (!match->Outcome->TotalDamage) match->Outcome->TotalDamage = total;
    match->Outcome->Reporters.insert(session.PlayerId);
    match->Playing = false;
    context.Log.Write("MATCH " + std::to_string(matchId) + " ended: won by player " + std::to_string(match->Outcome->WinnerId) +
                      ", reported by player " + std::to_string(session.PlayerId));
    context.State.EndgameReports.push_back({{"PlayerId", session.PlayerId}, {"Report", report}});
    return ApiResponse::Json(outcome.dump());
}

// The player gives up the match it is playing: the one match of its still on, the newest when
// several are; the other player wins it, and that is the match's outcome from then on.
ApiResponse MatchSurrender(ApiRequest& request, ApiContext& context) {
    auto lock = context.State.Lock();
    const Session session = RequireSession(request, context.State);
    MatchRecord* playing = nullptr;
    for (auto& [id, match] : context.State.Matches)
        if (match.Playing && match.Involves(session.PlayerId)) playing = &match;
    if (playing == nullptr)
        throw ApiError::Unallowed("Player " + std::to_string(session.PlayerId) + " plays no match to surrender", "You are not playing a match.");
    playing->Playing = false;
    playing->Outcome = MatchOutcome{playing->OpponentOf(session.PlayerId), std::nullopt, {}};
    context.State.Surrenders.push_back({{"PlayerId", session.PlayerId}, {"MatchId", playing->Id}});
    return ApiResponse::Json("true");
}

} // namespace

void AddMessageRoutes(RestRouter& router, ApiContext& context) {
    router.Add("POST", "/api/binarymessage", [&context](ApiRequest& request) { return BinaryMessage(request, context); });
    router.Add("POST", "/api/log/addmatchlog", [&context](ApiRequest& request) { return MatchLog(request, context); });
    router.Add("GET", "/api/match/{id}/opponentstatus", [&context](ApiRequest& request) { return OpponentStatus(request, context); });
    router.Add("POST", "/api/match/some", [&context](ApiRequest& request) { return SomeMatches(request, context); });
    router.Add("POST", "/api/match/endgame", [&context](ApiRequest& request) { return MatchEnd(request, context); });
    router.Add("POST", "/api/match/surrender", [&context](ApiRequest& request) { return MatchSurrender(request, context); });
}

} // namespace Vexlings::DevServer
