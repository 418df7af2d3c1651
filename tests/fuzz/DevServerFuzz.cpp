// The development backend's request handling in process (DevServer::Answer: the routes, their
// bodies and query strings, the capture) over any request. The first byte picks a route of the
// server's table, or a path of the input's own; the second the verb of that path, the caller (none,
// two players, the administrator) and the headers a client adds; the rest is the path's parameter,
// the query text and the body, separated by NUL bytes. Whatever a request holds, the server answers
// it with a status of its own choosing, never its 500 of an unexpected failure, and an error body
// the client can read.

#include "FuzzCheck.h"

#include "tools/devserver/DevServer.h"
#include "tools/devserver/blob/HttpDate.h"
#include "tools/devserver/security/Secrets.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Vexlings::DevServer::DevServer;
using Vexlings::DevServer::IncomingRequest;

// The server's routes; "{}" takes the input's parameter text.
constexpr std::array<std::pair<const char*, const char*>, 42> kRoutes{{
    {"POST", "/api/token"},
    {"POST", "/api/accounts/register"},
    {"POST", "/api/accounts/clienttype"},
    {"POST", "/api/accounts/authmode"},
    {"POST", "/api/accounts/nicknameavailability"},
    {"POST", "/api/accounts/changepassword"},
    {"POST", "/api/player"},
    {"POST", "/api/player/timezone"},
    {"POST", "/api/player/savedevicesettings"},
    {"POST", "/api/player/saveaccountsettings"},
    {"POST", "/api/matchmaking/accept"},
    {"GET", "/api/player/getblobsas"},
    {"POST", "/api/purchase/item"},
    {"POST", "/api/player/some"},
    {"GET", "/api/player/friend/{}"},
    {"GET", "/api/player/onlinefriends"},
    {"POST", "/api/player/favorites"},
    {"GET", "/api/mission/all"},
    {"POST", "/api/mission/some"},
    {"GET", "/api/match/pending"},
    {"GET", "/api/match/recent"},
    {"GET", "/api/fortressfull/all/version/{}"},
    {"POST", "/api/fortressfull/some"},
    {"POST", "/api/binarymessage"},
    {"POST", "/api/log/addmatchlog"},
    {"GET", "/api/match/{}/opponentstatus"},
    {"POST", "/api/match/some"},
    {"POST", "/api/match/endgame"},
    {"POST", "/api/match/surrender"},
    {"PUT", "/user-data/vocal-message/{}"},
    {"PUT", "/user-data/{}/x"},
    {"GET", "/user-data/vocal-message/{}"},
    {"POST", "/api/fortress/{}/image"},
    {"GET", "/api/fortressfull/admin/getalltorevalidate"},
    {"POST", "/api/fortressfull/admin/updatevalidationoutcome"},
    {"POST", "/api/admin/notifyretiredfortresses"},
    {"GET", "/api/staticdata/version/{}"},
    {"GET", "/api/{}/all/version/0"},
    {"GET", "/api/{}/all"},
    {"POST", "/api/{}/some"},
    {"POST", "/api/{}/save"},
    {"GET", "/api/block/all/version/{}"},
}};
constexpr const char* kMethods[] = {"GET", "POST", "PUT", "DELETE", "PATCH"};

struct Session {
    std::unique_ptr<DevServer> server;
    std::vector<std::string> tokens; // a player's, another player's, the administrator's
    std::string signature;           // the first player's blob signature
    std::size_t runs = 0;
};
Session* g_session = nullptr;

std::string LogIn(DevServer& server, const Vexlings::DevServer::SeedAccount& account) {
    IncomingRequest request;
    request.Method = "POST";
    request.Path = "/api/token";
    request.Headers = {{"Content-Type", "application/x-www-form-urlencoded"}, {"X-Device-Guid", "256|fuzz"}};
    request.Body = "grant_type=password&username=" + Vexlings::DevServer::UrlEncode(account.UserName) +
                   "&password=" + Vexlings::DevServer::UrlEncode(account.Password) +
                   "&client_id=256&client_secret=" + server.Options().ClientSecret;
    const auto answer = server.Answer(request);
    if (answer.Status != 200) std::abort();
    return nlohmann::json::parse(answer.Body)["access_token"].get<std::string>();
}

// The seed again, now and then: what inputs create (accounts, logs, blobs) stays bounded.
void Seed(Session& session) {
    session.server->Reset();
    const auto& accounts = session.server->Options().Accounts;
    session.tokens = {LogIn(*session.server, accounts[0]), LogIn(*session.server, accounts[1]), LogIn(*session.server, accounts[3])};
    IncomingRequest request;
    request.Method = "GET";
    request.Path = "/api/player/getblobsas";
    request.Headers = {{"Authorization", "Bearer " + session.tokens[0]}};
    session.signature = nlohmann::json::parse(session.server->Answer(request).Body).get<std::string>();
}

std::vector<std::string_view> Parts(std::string_view text) {
    std::vector<std::string_view> parts;
    while (parts.size() < 2) {
        const std::size_t end = text.find('\0');
        if (end == std::string_view::npos) break;
        parts.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    parts.push_back(text);
    while (parts.size() < 3) parts.insert(parts.begin(), std::string_view());
    return parts;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // A server keeps what requests leave (its log, tokens, presence): memory that stays reachable
    // after an input is its state, not a leak, and looking for leaks after each input would take
    // nearly all the run. The process's leaks are still looked for when it ends.
    static std::vector<char*> arguments((*argv), (*argv) + *argc);
    static char noLeakChecks[] = "-detect_leaks=0";
    arguments.push_back(noLeakChecks);
    arguments.push_back(nullptr);
    *argc = static_cast<int>(arguments.size()) - 1;
    *argv = arguments.data();

    g_session = new Session();
    Vexlings::DevServer::DevServerOptions options;
    options.DataFolder = VX_SAMPLE_DATA_DIR;
    options.SigningKey = "fuzzing-key";
    g_session->server = std::make_unique<DevServer>(options);
    Seed(*g_session);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    Session& session = *g_session;
    if (++session.runs % 2000 == 0) Seed(session);
    const auto parts = Parts(std::string_view(reinterpret_cast<const char*>(data) + 2, size - 2));
    const std::uint8_t choice = data[0];
    const std::uint8_t flags = data[1];

    IncomingRequest request;
    if (choice < kRoutes.size()) {
        request.Method = kRoutes[choice].first;
        std::string path = kRoutes[choice].second;
        if (const auto at = path.find("{}"); at != std::string::npos) path.replace(at, 2, parts[0]);
        request.Path = path;
    } else {
        request.Method = kMethods[choice % std::size(kMethods)];
        request.Path = "/" + std::string(parts[0]);
    }
    request.Query = std::string(parts[1]);
    request.Body = std::string(parts[2]);
    // The caller: nobody, a player, another player, the administrator.
    if (const int caller = flags & 3; caller != 0)
        request.Headers.emplace_back("Authorization", "Bearer " + session.tokens[static_cast<std::size_t>(caller - 1)]);
    request.Headers.emplace_back("Content-Type", flags & 4 ? "application/x-www-form-urlencoded" : "application/json");
    if (flags & 8) {
        request.Headers.emplace_back("client_id", "256");
        request.Headers.emplace_back("client_secret", session.server->Options().ClientSecret);
        request.Headers.emplace_back("X-Device-Guid", "256|fuzz-device");
    }
    if (flags & 16) {
        request.Headers.emplace_back("x-ms-version", "2015-02-21");
        request.Headers.emplace_back("x-ms-date", Vexlings::DevServer::FormatHttpDate(std::time(nullptr)));
        request.Headers.emplace_back("x-ms-blob-type", "BlockBlob");
    }
    if (flags & 32) request.Query = session.signature + (request.Query.empty() ? "" : "&" + request.Query);

    const auto answer = session.server->Answer(request);
    if (answer.Status == 500 || answer.Status < 200 || answer.Status >= 600) {
        std::fprintf(stderr, "%s %s?%s -> %d %s\n", request.Method.c_str(), request.Path.c_str(), request.Query.c_str(),
                     answer.Status, answer.Body.c_str());
        std::abort();
    }
    if (answer.Status >= 400 && answer.ContentType == "application/json")
        VX_FUZZ_CHECK(!nlohmann::json::parse(answer.Body, nullptr, false).is_discarded());
    return 0;
}
