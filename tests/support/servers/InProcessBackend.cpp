/*
 * Turns method, target, body and headers into one request object and hands it straight to the
 * server's Answer, so a test gets the response as a return value. SendAs and LogIn both go through
 * Send, one adding a bearer header, the other a log-in form. One server object serves all calls on
 * an instance.
 */
#include "tests/support/servers/InProcessBackend.h"

#include "tests/support/data/SampleData.h"
#include "tools/devserver/security/Secrets.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <stdexcept>

namespace Vexlings::Testing {

namespace {

DevServer::DevServerOptions Options(bool captureTraffic) {
    DevServer::DevServerOptions options;
    options.DataFolder = std::filesystem::absolute(SampleDataDirectory());
    options.CaptureTraffic = captureTraffic;
    return options;
}

} // namespace

InProcessBackend::InProcessBackend(bool captureTraffic) : _server(Options(captureTraffic)) {}

DevServer::ApiResponse InProcessBackend::Send(const std::string& method, const std::string& target, std::string body,
                                              Headers headers) {
    DevServer::IncomingRequest request;
    request.Method = method;
    // Splits at the first "?": "/api/token?a=1" gives the path "/api/token" and the query "a=1".
    // Without a mark the whole target is the path.
    const auto mark = target.find('?');
    request.Path = target.substr(0, mark);
    if (mark != std::string::npos) request.Query = target.substr(mark + 1);
    request.Headers = std::move(headers);
    request.Body = std::move(body);
    return _server.Answer(request);
}

DevServer::ApiResponse InProcessBackend::SendAs(const std::string& accessToken, const std::string& method,
                                                const std::string& target, std::string body, Headers headers) {
    headers.emplace_back("Authorization", "Bearer " + accessToken);
    return Send(method, target, std::move(body), std::move(headers));
}

std::pair<std::string, std::string> InProcessBackend::LogIn(const DevServer::SeedAccount& account) {
    // The values are encoded because a raw "&" in one would end its field: the password "a&b"
    // would arrive as "a".
    const std::string form = "grant_type=password&username=" + DevServer::UrlEncode(account.UserName) +
                             "&password=" + DevServer::UrlEncode(account.Password) + "&client_id=256&client_secret=" +
                             DevServer::UrlEncode(_server.Options().ClientSecret);
    const auto answer = Send("POST", "/api/token", form, {{"Content-Type", "application/x-www-form-urlencoded"},
                                                         {"X-Device-Guid", "256|in-process-" + account.UserName}});
    // Throwing here shows the server's own answer, where parsing a refusal for tokens would fail
    // with a less useful error.
    if (answer.Status != 200) throw std::runtime_error("The seed account " + account.UserName + " cannot log in: " + answer.Body);
    const auto tokens = nlohmann::json::parse(answer.Body);
    return {tokens["access_token"].get<std::string>(), tokens["refresh_token"].get<std::string>()};
}

} // namespace Vexlings::Testing
