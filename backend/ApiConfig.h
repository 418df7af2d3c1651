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

    // The message hub's port (setting "IoTHubPort", 5671 by default) and the type of its
    // shared-access tokens ("IoTHubTokenType").
    static int IoTHubPort();
    static std::string IoTHubTokenType();

    // The API base and the endpoint table, made on first use in each engine run; thread-safe to read.
    class Urls {
    public:
        Urls() = delete;

        // The API base URL: the setting "ApiHost" (the local development backend by default)
        // followed by "/api".
        static const std::string& Main();
        // The host name of the message hub: the setting "IoTHubHost" (this machine by default).
        static std::string IoTHub();

        // The endpoints of the API, in the order of its table. Their calls' bodies and answers belong
        // to the callers.
        static const ParameterlessApiEndpoint& DirectBinaryMessagesSending();
        static const ParameterlessApiEndpoint& ClientTypeChecking();
        static const ParameterlessApiEndpoint& AuthMode();
        static const ParameterlessApiEndpoint& BindExternalAccount();
        static const ParameterizedApiEndpoint& UnbindExternalAccount();
        static const ParameterlessApiEndpoint& LoginWithExternalAccount();
        static const ParameterlessApiEndpoint& RegisterAccount();
        static const ParameterlessApiEndpoint& RegisterPushNotificationsId();
        static const ParameterlessApiEndpoint& CheckNicknameAvailability();
        static const ParameterlessApiEndpoint& ChangePassword();
        static const ParameterlessApiEndpoint& ResetPassword();
        static const ParameterlessApiEndpoint& ResendValidationEmail();
        static const ParameterizedApiEndpoint& StaticDataRetrieval();
        static const ParameterizedApiEndpoint& AllEntitiesRetrieval();
        static const ParameterizedApiEndpoint& AllVersionedEntitiesRetrieval();
        static const ParameterizedApiEndpoint& SelectedEntitiesRetrieval();
        static const ParameterizedApiEndpoint& SingleEntitySave();
        static const ParameterlessApiEndpoint& OwnProfile();
        static const ParameterizedApiEndpoint& FriendDetails();
        static const ParameterlessApiEndpoint& SaveProfileSettings();
        static const ParameterlessApiEndpoint& SaveDeviceSettings();
        static const ParameterlessApiEndpoint& SaveAccountSettings();
        static const ParameterlessApiEndpoint& SaveHintsStatus();
        static const ParameterlessApiEndpoint& OnlineFriends();
        static const ParameterlessApiEndpoint& RegisterFacebookDetails();
        static const ParameterlessApiEndpoint& Timezone();
        static const ParameterizedApiEndpoint& TutorialStepCompleted();
        static const ParameterlessApiEndpoint& FacebookPlayersDetails();
        static const ParameterlessApiEndpoint& SearchPlayers();
        static const ParameterlessApiEndpoint& AddFriend();
        static const ParameterlessApiEndpoint& FbFriendsInvited();
        static const ParameterlessApiEndpoint& CheckForInvitationRewards();
        static const ParameterlessApiEndpoint& PlayerSetGender();
        static const ParameterlessApiEndpoint& GetRankStatuses();
        static const ParameterlessApiEndpoint& JoinCurrentRankedSeason();
        static const ParameterlessApiEndpoint& GetRankedSeasonRewards();
        static const ParameterlessApiEndpoint& OpenCrate();
        static const ParameterlessApiEndpoint& UpdateFavorites();
        static const ParameterlessApiEndpoint& RepickMission();
        static const ParameterlessApiEndpoint& PurchaseItem();
        static const ParameterizedApiEndpoint& ProcessIap();
        static const ParameterlessApiEndpoint& RedeemMarketplaceCredit();
        static const ParameterlessApiEndpoint& RedeemManualAdRewards();
        static const ParameterlessApiEndpoint& MatchInvitationSend();
        static const ParameterlessApiEndpoint& MatchInvitationGetPending();
        static const ParameterlessApiEndpoint& MatchInvitationDecline();
        static const ParameterlessApiEndpoint& MatchGetPending();
        static const ParameterlessApiEndpoint& MatchGetRecent();
        static const ParameterizedApiEndpoint& MatchSetupConfirm();
        static const ParameterizedApiEndpoint& MatchAbort();
        static const ParameterizedApiEndpoint& MatchReadyCheck();
        static const ParameterizedApiEndpoint& GetOpponentStatus();
        static const ParameterlessApiEndpoint& MatchResume();
        static const ParameterlessApiEndpoint& MatchLastOpponentAction();
        static const ParameterlessApiEndpoint& MatchmakingStart();
        static const ParameterlessApiEndpoint& MatchmakingStop();
        static const ParameterlessApiEndpoint& MatchmakingAck();
        static const ParameterlessApiEndpoint& MatchmakingAccept();
        static const ParameterlessApiEndpoint& GetBlobSas();
        static const ParameterlessApiEndpoint& SendVocalMessage();
        static const ParameterlessApiEndpoint& SendChatMessage();
        static const ParameterlessApiEndpoint& MatchEnd();
        static const ParameterizedApiEndpoint& NotifyVideoWatched();
        static const ParameterlessApiEndpoint& Rematch();
        static const ParameterlessApiEndpoint& SurrenderMatch();
        static const ParameterizedApiEndpoint& Disqualify();
        static const ParameterizedApiEndpoint& CustomFortressImageSave();
        static const ParameterlessApiEndpoint& FortressesOnSale();
        static const ParameterlessApiEndpoint& FortressSoldAmounts();
        static const ParameterizedApiEndpoint& RateFortress();
        static const ParameterizedApiEndpoint& DiscardPurchasedFortress();
        static const ParameterizedApiEndpoint& FortressRename();
        static const ParameterlessApiEndpoint& CustomFortressCreate();
        static const ParameterlessApiEndpoint& CustomFortressSave();
        static const ParameterizedApiEndpoint& CustomFortressSetOnSale();
        static const ParameterizedApiEndpoint& GetTutorialFortress();
        static const ParameterlessApiEndpoint& GetAllFortressToRevalidate_Admin();
        static const ParameterlessApiEndpoint& UpdateServerSideValidation_Admin();
        static const ParameterlessApiEndpoint& NotifyRetiredFortresses_Admin();
        static const ParameterlessApiEndpoint& Token();
        static const ParameterlessApiEndpoint& MatchLog();
        static const ParameterlessApiEndpoint& SendBetaRequest();
    };
};

} // namespace Vexlings::Game::ApiProxy
