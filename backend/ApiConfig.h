#pragma once
// The static configuration of the game backend: the endpoints of its REST API, each fixing the URL,
// the verb, the error policy and whether the call is non-repeatable. Every REST call starts from one.

#include "backend/ErrorHandlingAction.h"
#include "backend/HttpMethod.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"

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

// An endpoint whose URL is a composite format filled with arguments (numbers in invariant form,
// enumeration values by name, flags as True or False); the filled URL is lower-cased as a whole.
class ParameterizedApiEndpoint final : public ApiEndpoint {
public:
    ParameterizedApiEndpoint(std::string_view url, HttpMethod method, ErrorHandlingAction errorAction,
                             bool prefixMainUrl, bool isCriticalCall)
        : ApiEndpoint(url, method, errorAction, prefixMainUrl, isCriticalCall) {}

    // No arguments is an argument error "parameters".
    template <class... Args>
    std::string GetUrl(const Args&... arguments) const {
        if constexpr (sizeof...(Args) == 0) {
            throw vx::ArgumentException("The endpoint's URL takes arguments", "parameters");
        } else {
            return Lower(vx::Format(_url, arguments...));
        }
    }

private:
    static std::string Lower(std::string text);
};

class ApiConfig {
public:
    ApiConfig() = delete;

    // The header that carries the request GUID of a non-repeatable call.
    static constexpr const char* NON_REPEATABLE_REQUEST_HEADER = "unique-request-guid";

    // The message hub: its host name (setting "IoTHubHost"), its port ("IoTHubPort", 5671 by
    // default) and the type of its shared-access tokens ("IoTHubTokenType").
    static std::string IoTHubHost();
    static int IoTHubPort();
    static std::string IoTHubTokenType();

    // The API base and the endpoint table, made on first use in each engine run; thread-safe to read.
    class Urls {
    public:
        Urls() = delete;

        // The API base URL: the setting "ApiHost" (the local development backend by default)
        // followed by "/api".
        static const std::string& Main();

        static const ParameterlessApiEndpoint& DirectBinaryMessagesSending();
        static const ParameterlessApiEndpoint& ClientTypeChecking();
        static const ParameterlessApiEndpoint& AuthMode();
        static const ParameterlessApiEndpoint& RegisterAccount();
        static const ParameterlessApiEndpoint& ChangePassword();
        static const ParameterizedApiEndpoint& StaticDataRetrieval();
        static const ParameterizedApiEndpoint& AllEntitiesRetrieval();
        static const ParameterizedApiEndpoint& AllVersionedEntitiesRetrieval();
        static const ParameterizedApiEndpoint& SelectedEntitiesRetrieval();
        static const ParameterizedApiEndpoint& SingleEntitySave();
        static const ParameterlessApiEndpoint& OwnProfile();
        static const ParameterizedApiEndpoint& FriendDetails();
        static const ParameterlessApiEndpoint& OnlineFriends();
        static const ParameterlessApiEndpoint& MatchmakingAccept();
        static const ParameterlessApiEndpoint& MatchGetPending();
        static const ParameterlessApiEndpoint& MatchGetRecent();
        static const ParameterlessApiEndpoint& SaveDeviceSettings();
        static const ParameterlessApiEndpoint& SaveAccountSettings();
        static const ParameterlessApiEndpoint& Timezone();
        static const ParameterlessApiEndpoint& PurchaseItem();
        static const ParameterlessApiEndpoint& GetBlobSas();
        static const ParameterlessApiEndpoint& GetAllFortressToRevalidate_Admin();
        static const ParameterlessApiEndpoint& Token();
        static const ParameterlessApiEndpoint& MatchLog();
        static const ParameterlessApiEndpoint& MatchLastOpponentAction();
        static const ParameterlessApiEndpoint& UpdateFavorites();
        // The other player's live status in a match ({0}: the match id).
        static const ParameterizedApiEndpoint& GetOpponentStatus();
        // The end-of-match report (body EndgameStatus, answer EndgameOutcome).
        static const ParameterlessApiEndpoint& MatchEnd();
        // Disqualifies a lost opponent ({0}: the match id, {1}: the opponent's player id).
        static const ParameterizedApiEndpoint& Disqualify();
        // Resigns the match the player is playing (no body: the server knows which).
        static const ParameterlessApiEndpoint& MatchSurrender();
    };
};

} // namespace Vexlings::Game::ApiProxy
