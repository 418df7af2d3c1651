// Binary frames posted by a device, forwarded to the hub link of the device they are meant for, and
// the match logs the clients upload.

#include "tools/devserver/control/ServerLog.h"
#include "tools/devserver/hub/MessageHub.h"
#include "tools/devserver/rest/ApiContext.h"
#include "tools/devserver/rest/RestRouter.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace Vexlings::DevServer {

namespace {

// BinaryMessageType values the server reads.
constexpr std::uint8_t kPlayerStatusChange = 9;
constexpr std::uint8_t kShoot = 10;
constexpr std::uint8_t kSkipTurn = 11;
constexpr std::uint8_t kSpecialMove = 12;
constexpr std::uint8_t kPingOpponent = 15;
constexpr std::uint8_t kNeedToResync = 22;

// A little-endian 32-bit field at `offset`; a 400 error when the frame is too short.
std::int32_t Int32At(const std::string& frame, std::size_t offset) {
    if (frame.size() < offset + 4) throw ApiError::IncorrectParameter("message", "The message could not be read.");
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<std::uint8_t>(frame[offset + static_cast<std::size_t>(i)]);
    return static_cast<std::int32_t>(value);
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

ApiResponse BinaryMessage(ApiRequest& request, ApiContext& context) {
    const std::string& frame = request.Body;
    if (frame.empty()) throw ApiError::IncorrectParameter("message", "The message could not be read.");
    const std::uint8_t type = static_cast<std::uint8_t>(frame[0]);
    std::vector<int> recipients;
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
            context.State.Presence[playerId] = {{"Status", static_cast<std::uint8_t>(frame[5])},
                                                {"Availability", static_cast<std::uint8_t>(frame[6])}};
            break;
        }
        case kShoot:
        case kSkipTurn:
        case kSpecialMove:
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
    for (int device : recipients) context.Hub.Deliver(device, frame);
    return ApiResponse::Empty();
}

ApiResponse MatchLog(ApiRequest& request, ApiContext& context) {
    nlohmann::json log;
    try {
        log = nlohmann::json::parse(request.Body);
    } catch (const nlohmann::json::exception&) {
        throw ApiError::IncorrectParameter("log", "The match log could not be read.");
    }
    auto lock = context.State.Lock();
    const Session session = RequireSession(request, context.State);
    context.State.MatchLogs.push_back({{"PlayerId", session.PlayerId}, {"Log", std::move(log)}});
    return ApiResponse::Empty();
}

} // namespace

void AddMessageRoutes(RestRouter& router, ApiContext& context) {
    router.Add("POST", "/api/binarymessage", [&context](ApiRequest& request) { return BinaryMessage(request, context); });
    router.Add("POST", "/api/log/addmatchlog", [&context](ApiRequest& request) { return MatchLog(request, context); });
}

} // namespace Vexlings::DevServer
