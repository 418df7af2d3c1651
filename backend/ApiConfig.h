#pragma once
// The static configuration of the game backend: the endpoints of its REST API, each fixing the URL,
// the verb, the error policy and whether the call is non-repeatable. Every REST call starts from one.

#include "backend/ErrorHandlingAction.h"
#include "backend/HttpMethod.h"

#include <string>
#include <string_view>

namespace Vexlings::Game::ApiProxy {

// One endpoint of the API. The table's endpoints live as long as the program and are only read.
class ApiEndpoint {
public:
    virtual ~ApiEndpoint() = default;

    HttpMethod Method() const noexcept { return _method; }
    // The call is non-repeatable: it carries a unique request GUID, so the server can recognise a repeat.
    bool IsCriticalCall() const noexcept { return _isCriticalCall; }
    ErrorHandlingAction ErrorAction() const noexcept { return _errorAction; }

    // Appends text to the URL (a signature, a query).
    void AppendUrlSuffix(std::string_view suffix) { _url += suffix; }

protected:
    // A missing or empty `url` is an argument-null error "url". With `prefixMainUrl` the URL is the
    // API base, "/", and `url` without its leading slashes; otherwise `url` as it is (absolute).
    ApiEndpoint(std::string_view url, HttpMethod method, ErrorHandlingAction errorAction, bool prefixMainUrl,
                bool isCriticalCall);

    std::string _url;

private:
    HttpMethod _method;
    ErrorHandlingAction _errorAction;
    bool _isCriticalCall;
};

// An endpoint whose URL takes no arguments.
class ParameterlessApiEndpoint final : public ApiEndpoint {
public:
    ParameterlessApiEndpoint(std::string_view url, HttpMethod method, ErrorHandlingAction errorAction,
                             bool prefixMainUrl, bool isCriticalCall)
        : ApiEndpoint(url, method, errorAction, prefixMainUrl, isCriticalCall) {}

    // The URL as written (a path keeps its capitals).
    const std::string& GetUrl() const noexcept { return _url; }
};

class ApiConfig {
public:
    ApiConfig() = delete;

    // The header that carries the request GUID of a non-repeatable call.
    static constexpr const char* NON_REPEATABLE_REQUEST_HEADER = "unique-request-guid";

    // The API base and the endpoint table, made on first use in each engine run; thread-safe to read.
    class Urls {
    public:
        Urls() = delete;

        // The API base URL: the setting "ApiHost" (the local development backend by default)
        // followed by "/api".
        static const std::string& Main();

        static const ParameterlessApiEndpoint& ClientTypeChecking();
        static const ParameterlessApiEndpoint& SaveDeviceSettings();
        static const ParameterlessApiEndpoint& SaveAccountSettings();
        static const ParameterlessApiEndpoint& MatchLog();
        static const ParameterlessApiEndpoint& DirectBinaryMessagesSending();
        static const ParameterlessApiEndpoint& MatchLastOpponentAction();
    };
};

} // namespace Vexlings::Game::ApiProxy
