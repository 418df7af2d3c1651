#include "tools/devserver/rest/ApiContext.h"

#include <charconv>

namespace Vexlings::DevServer {

Session RequireSession(const ApiRequest& request, ServerState& state) {
    const std::string authorization = request.Header("Authorization");
    const std::string scheme = "bearer ";
    if (authorization.size() <= scheme.size() || ToLower(authorization.substr(0, scheme.size())) != scheme)
        throw ApiError::Unauthorized();
    const auto session = state.SessionOfAccessToken(authorization.substr(scheme.size()));
    if (!session) throw ApiError::Unauthorized();
    return *session;
}

void RequireClient(const std::string& clientId, const std::string& clientSecret, const ServerState& state, bool oauth) {
    long long type = 0;
    const auto [end, error] = std::from_chars(clientId.data(), clientId.data() + clientId.size(), type);
    // One platform flag, from JavaScript (1) to WebJobs (4096).
    const bool knownType = error == std::errc() && end == clientId.data() + clientId.size() && type > 0 &&
                           type <= 4096 && (type & (type - 1)) == 0;
    const bool knownSecret = SameSecret(clientSecret, state.Options().ClientSecret);
    if (knownType && knownSecret) return;
    if (oauth) throw ApiError::OAuth("invalid_client", "The client is not known.");
    throw ApiError::Unallowed("Unknown client", "This version of the game cannot reach the servers.");
}

void RequireAdmin(const Session& session, ServerState& state) {
    const Account* account = state.AccountOf(session.PlayerId);
    if (account == nullptr || !account->IsAdmin)
        throw ApiError::Unallowed("Player " + std::to_string(session.PlayerId) + " is not an administrator",
                                  "You are not allowed to do this.");
}

} // namespace Vexlings::DevServer
