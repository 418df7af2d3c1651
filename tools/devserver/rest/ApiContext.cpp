/*
 * Turns the credentials and shared values of a request into checked results or a thrown ApiError.
 * The session check takes the bearer token from the Authorization header and looks it up in the
 * server state, and the admin check builds on the session this yields. The client check stands
 * apart from both and needs no session. The time-zone check throws nothing and leaves the refusal
 * to its caller.
 */
#include "tools/devserver/rest/ApiContext.h"

#include <charconv>

namespace Vexlings::DevServer {

std::string BearerToken(const ApiRequest& request) {
    const std::string authorization = request.Header("Authorization");
    const std::string scheme = "bearer ";
    // The scheme matches in any letter case. "Bearer abc" gives "abc", while "Bearer " with
    // nothing after it is no longer than the scheme and counts as no token.
    if (authorization.size() <= scheme.size() || ToLower(authorization.substr(0, scheme.size())) != scheme) return {};
    return authorization.substr(scheme.size());
}

Session RequireSession(const ApiRequest& request, ServerState& state) {
    const std::string token = BearerToken(request);
    if (token.empty()) throw ApiError::Unauthorized();
    const auto session = state.SessionOfAccessToken(token);
    if (!session) throw ApiError::Unauthorized();
    return *session;
}

void RequireClient(const std::string& clientId, const std::string& clientSecret, const ServerState& state, bool oauth) {
    long long type = 0;
    // The number must fill the whole text, so "8x" fails because the end pointer stops at the x. A
    // power of two shares no bit with the number below it: 8 & 7 is 0 and passes, 6 & 5 is 4 and
    // does not.
    const auto [end, error] = std::from_chars(clientId.data(), clientId.data() + clientId.size(), type);
    // One platform flag, from JavaScript (1) to WebJobs (4096).
    const bool knownType = error == std::errc() && end == clientId.data() + clientId.size() && type > 0 &&
                           type <= 4096 && (type & (type - 1)) == 0;
    const bool knownSecret = SameSecret(clientSecret, state.Options().ClientSecret);
    if (knownType && knownSecret) return;
    if (oauth) throw ApiError::OAuth("invalid_client", "The client is not known.");
    throw ApiError::Unallowed("Unknown client", "This version of the game cannot reach the servers.");
}

std::optional<int> TimezoneOffset(const nlohmann::json& value) {
    constexpr std::int64_t kMostMinutes = 14 * 60;
    // The unsigned case comes first because is_number_integer is true for unsigned values too, and
    // reading a huge one as signed would wrap. So 840 passes here, -300 passes in the signed
    // branch, and 841 or 1.5 gives no offset.
    if (value.is_number_unsigned()) {
        const auto minutes = value.get<std::uint64_t>();
        if (minutes <= static_cast<std::uint64_t>(kMostMinutes)) return static_cast<int>(minutes);
    } else if (value.is_number_integer()) {
        const auto minutes = value.get<std::int64_t>();
        if (minutes >= -kMostMinutes && minutes <= kMostMinutes) return static_cast<int>(minutes);
    }
    return std::nullopt;
}

void RequireAdmin(const Session& session, ServerState& state) {
    // The role is read from the account at each call, not from the session, so a changed role
    // counts at the next request.
    const Account* account = state.AccountOf(session.PlayerId);
    if (account == nullptr || !account->IsAdmin)
        throw ApiError::Unallowed("Player " + std::to_string(session.PlayerId) + " is not an administrator",
                                  "You are not allowed to do this.");
}

} // namespace Vexlings::DevServer
