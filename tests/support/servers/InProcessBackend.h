#pragma once
// The development backend answering requests in process, without a socket or a game: the same
// faults, routes and capture the HTTP listener goes through (DevServer::Answer), for tests of what
// the server decides and keeps. Seeded from the repository's sample data.

#include "tools/devserver/DevServer.h"
#include "tools/devserver/rest/ApiExchange.h"

#include <string>
#include <utility>
#include <vector>

namespace Vexlings::Testing {

class InProcessBackend {
public:
    using Headers = std::vector<std::pair<std::string, std::string>>;

    // `captureTraffic`: whether the server keeps what it receives, as a test may ask.
    explicit InProcessBackend(bool captureTraffic = true);

    DevServer::DevServer& Server() { return _server; }
    const DevServer::SeedAccount& Account(std::size_t index) const { return _server.Options().Accounts.at(index); }

    // `target` is the path, with a query after "?" when it has one.
    DevServer::ApiResponse Send(const std::string& method, const std::string& target, std::string body = {},
                                Headers headers = {});
    // The same with the bearer token of `accessToken`.
    DevServer::ApiResponse SendAs(const std::string& accessToken, const std::string& method, const std::string& target,
                                  std::string body = {}, Headers headers = {});
    // The token answer of the password grant of a seed account (its "access_token" and "refresh_token").
    std::pair<std::string, std::string> LogIn(const DevServer::SeedAccount& account);

private:
    DevServer::DevServer _server;
};

} // namespace Vexlings::Testing
