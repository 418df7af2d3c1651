#include "backend/ApiConfig.h"

#include "base/errors/Exception.h"
#include "base/text/Parse.h"
#include "engine/core/Loop.h"
#include "engine/platform/BuildSettings.h"

#include <cctype>
#include <memory>
#include <mutex>

namespace Vexlings::Game::ApiProxy {

namespace {

constexpr const char* kApiHostSetting = "ApiHost";
constexpr const char* kDefaultApiHost = "http://127.0.0.1:5080";

// The endpoints in the order of the API's table, so that the table grows by insertion.
struct EndpointTable {
    ParameterlessApiEndpoint DirectBinaryMessagesSending{"binarymessage", HttpMethod::Post,
                                                         ErrorHandlingAction::DoNotInterfere, true, false};
    ParameterlessApiEndpoint ClientTypeChecking{"accounts/clienttype", HttpMethod::Post,
                                                ErrorHandlingAction::AskForRetry, true, false};
    ParameterlessApiEndpoint AuthMode{"accounts/authmode", HttpMethod::Post, ErrorHandlingAction::AskForRetry, true,
                                      false};
    ParameterlessApiEndpoint RegisterAccount{"accounts/register", HttpMethod::Post, ErrorHandlingAction::AskForRetry,
                                             true, true};
    ParameterlessApiEndpoint ChangePassword{"accounts/changepassword", HttpMethod::Post,
                                            ErrorHandlingAction::AskForRetry, true, true};
    ParameterizedApiEndpoint StaticDataRetrieval{"staticdata/version/{0}", HttpMethod::Get,
                                                 ErrorHandlingAction::AskForRetry, true, false};
    ParameterizedApiEndpoint AllEntitiesRetrieval{"{0}/all", HttpMethod::Get, ErrorHandlingAction::AskForRetry, true,
                                                  false};
    ParameterizedApiEndpoint AllVersionedEntitiesRetrieval{"{0}/all/version/{1}", HttpMethod::Get,
                                                           ErrorHandlingAction::AskForRetry, true, false};
    ParameterizedApiEndpoint SelectedEntitiesRetrieval{"{0}/some", HttpMethod::Post, ErrorHandlingAction::AskForRetry,
                                                       true, false};
    ParameterizedApiEndpoint SingleEntitySave{"{0}/save", HttpMethod::Post, ErrorHandlingAction::AskForRetry, true,
                                              true};
    ParameterlessApiEndpoint OwnProfile{"player", HttpMethod::Post, ErrorHandlingAction::AskForRetry, true, false};
    ParameterizedApiEndpoint FriendDetails{"player/friend/{0}", HttpMethod::Get, ErrorHandlingAction::AskForRetry, true,
                                           false};
    ParameterlessApiEndpoint SaveDeviceSettings{"player/savedevicesettings", HttpMethod::Post,
                                                ErrorHandlingAction::AskForRetry, true, false};
    ParameterlessApiEndpoint SaveAccountSettings{"player/saveaccountsettings", HttpMethod::Post,
                                                 ErrorHandlingAction::AskForRetry, true, false};
    ParameterlessApiEndpoint MatchmakingAccept{"matchmaking/accept", HttpMethod::Post, ErrorHandlingAction::HideError,
                                               true, true};
    ParameterlessApiEndpoint OnlineFriends{"player/onlinefriends", HttpMethod::Get, ErrorHandlingAction::HideError, true,
                                           false};
    ParameterlessApiEndpoint MatchLastOpponentAction{"match/lastopponentaction", HttpMethod::Post,
                                                     ErrorHandlingAction::HideError, true, false};
    ParameterizedApiEndpoint GetOpponentStatus{"match/{0}/opponentstatus", HttpMethod::Get,
                                               ErrorHandlingAction::HideError, true, false};
    ParameterlessApiEndpoint MatchEnd{"match/endgame", HttpMethod::Post, ErrorHandlingAction::AskForRetry, true, true};
    ParameterlessApiEndpoint MatchSurrender{"match/surrender", HttpMethod::Post, ErrorHandlingAction::AskForRetry, true, true};
    ParameterizedApiEndpoint Disqualify{"match/disqualify/{0}/{1}", HttpMethod::Post, ErrorHandlingAction::AskForRetry,
                                        true, true};
    ParameterlessApiEndpoint Timezone{"player/timezone", HttpMethod::Post, ErrorHandlingAction::HideError, true,
                                      false};
    ParameterlessApiEndpoint PurchaseItem{"purchase/item", HttpMethod::Post, ErrorHandlingAction::AskForRetry, true,
                                          true};
    ParameterlessApiEndpoint MatchGetPending{"match/pending", HttpMethod::Get, ErrorHandlingAction::HideError, true,
                                             false};
    ParameterlessApiEndpoint MatchGetRecent{"match/recent", HttpMethod::Get, ErrorHandlingAction::AskForRetry, true,
                                            false};
    ParameterlessApiEndpoint GetBlobSas{"player/getblobsas", HttpMethod::Get, ErrorHandlingAction::AskForRetry, true,
                                        false};
    ParameterlessApiEndpoint GetAllFortressToRevalidate_Admin{"FortressFull/admin/getalltorevalidate", HttpMethod::Get,
                                                              ErrorHandlingAction::AskForRetry, true, false};
    ParameterlessApiEndpoint Token{"token", HttpMethod::Post, ErrorHandlingAction::DoNotInterfere, true, true};
    ParameterlessApiEndpoint MatchLog{"log/addmatchlog", HttpMethod::Post, ErrorHandlingAction::HideError, true,
                                      true};
    ParameterlessApiEndpoint UpdateFavorites{"player/favorites", HttpMethod::Post, ErrorHandlingAction::AskForRetry,
                                             true, false};
};

// The API host is a setting read once per engine run: each run (a test, a restart) may point the
// client at another backend, so the cached address and table are dropped at the engine's reset.
struct Cached {
    std::recursive_mutex mutex;
    std::unique_ptr<std::string> main;
    std::unique_ptr<EndpointTable> table;
};

Cached& Cache() {
    static Cached cached;
    static const bool resetHooked = (Engine::Loop::AddResetHook([] {
        std::lock_guard lock(cached.mutex);
        cached.table.reset();
        cached.main.reset();
    }), true);
    (void)resetHooked;
    return cached;
}

const EndpointTable& Table() {
    Cached& cached = Cache();
    std::lock_guard lock(cached.mutex);
    if (!cached.table) cached.table = std::make_unique<EndpointTable>();
    return *cached.table;
}

} // namespace

ApiEndpoint::ApiEndpoint(std::string_view url, HttpMethod method, ErrorHandlingAction errorAction, bool prefixMainUrl,
                         bool isCriticalCall)
    : _method(method), _errorAction(errorAction), _isCriticalCall(isCriticalCall) {
    if (url.empty()) throw vx::ArgumentNullException("url");
    if (prefixMainUrl) {
        const auto firstNonSlash = url.find_first_not_of('/');
        _url = ApiConfig::Urls::Main() + "/" +
               std::string(firstNonSlash == std::string_view::npos ? std::string_view() : url.substr(firstNonSlash));
    } else {
        _url = std::string(url);
    }
}

const std::string& ApiConfig::Urls::Main() {
    Cached& cached = Cache();
    std::lock_guard lock(cached.mutex);
    if (!cached.main) {
        std::string host = Engine::BuildSettings::Get(kApiHostSetting, kDefaultApiHost);
        while (!host.empty() && host.back() == '/') host.pop_back();
        cached.main = std::make_unique<std::string>(host + "/api");
    }
    return *cached.main;
}

std::string ApiConfig::IoTHubHost() { return Engine::BuildSettings::Get("IoTHubHost", "127.0.0.1"); }

int ApiConfig::IoTHubPort() {
    std::int32_t port = 0;
    const std::string text = Engine::BuildSettings::Get("IoTHubPort", "5671");
    return vx::TryParse(text, port) && port > 0 && port < 65536 ? port : 5671;
}

std::string ApiConfig::IoTHubTokenType() { return Engine::BuildSettings::Get("IoTHubTokenType", "vexlings:sastoken"); }

std::string ParameterizedApiEndpoint::Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

const ParameterlessApiEndpoint& ApiConfig::Urls::DirectBinaryMessagesSending() { return Table().DirectBinaryMessagesSending; }
const ParameterlessApiEndpoint& ApiConfig::Urls::ClientTypeChecking() { return Table().ClientTypeChecking; }
const ParameterlessApiEndpoint& ApiConfig::Urls::AuthMode() { return Table().AuthMode; }
const ParameterlessApiEndpoint& ApiConfig::Urls::RegisterAccount() { return Table().RegisterAccount; }
const ParameterlessApiEndpoint& ApiConfig::Urls::ChangePassword() { return Table().ChangePassword; }
const ParameterizedApiEndpoint& ApiConfig::Urls::StaticDataRetrieval() { return Table().StaticDataRetrieval; }
const ParameterizedApiEndpoint& ApiConfig::Urls::AllEntitiesRetrieval() { return Table().AllEntitiesRetrieval; }
const ParameterizedApiEndpoint& ApiConfig::Urls::AllVersionedEntitiesRetrieval() {
    return Table().AllVersionedEntitiesRetrieval;
}
const ParameterizedApiEndpoint& ApiConfig::Urls::SelectedEntitiesRetrieval() { return Table().SelectedEntitiesRetrieval; }
const ParameterizedApiEndpoint& ApiConfig::Urls::SingleEntitySave() { return Table().SingleEntitySave; }
const ParameterlessApiEndpoint& ApiConfig::Urls::OwnProfile() { return Table().OwnProfile; }
const ParameterizedApiEndpoint& ApiConfig::Urls::FriendDetails() { return Table().FriendDetails; }
const ParameterlessApiEndpoint& ApiConfig::Urls::OnlineFriends() { return Table().OnlineFriends; }
const ParameterlessApiEndpoint& ApiConfig::Urls::MatchmakingAccept() { return Table().MatchmakingAccept; }
const ParameterlessApiEndpoint& ApiConfig::Urls::MatchGetPending() { return Table().MatchGetPending; }
const ParameterlessApiEndpoint& ApiConfig::Urls::MatchGetRecent() { return Table().MatchGetRecent; }
const ParameterlessApiEndpoint& ApiConfig::Urls::Timezone() { return Table().Timezone; }
const ParameterlessApiEndpoint& ApiConfig::Urls::PurchaseItem() { return Table().PurchaseItem; }
const ParameterlessApiEndpoint& ApiConfig::Urls::GetBlobSas() { return Table().GetBlobSas; }
const ParameterlessApiEndpoint& ApiConfig::Urls::GetAllFortressToRevalidate_Admin() {
    return Table().GetAllFortressToRevalidate_Admin;
}
const ParameterlessApiEndpoint& ApiConfig::Urls::Token() { return Table().Token; }
const ParameterlessApiEndpoint& ApiConfig::Urls::SaveDeviceSettings() { return Table().SaveDeviceSettings; }
const ParameterlessApiEndpoint& ApiConfig::Urls::SaveAccountSettings() { return Table().SaveAccountSettings; }
const ParameterlessApiEndpoint& ApiConfig::Urls::MatchLog() { return Table().MatchLog; }
const ParameterlessApiEndpoint& ApiConfig::Urls::MatchLastOpponentAction() { return Table().MatchLastOpponentAction; }
const ParameterlessApiEndpoint& ApiConfig::Urls::UpdateFavorites() { return Table().UpdateFavorites; }
const ParameterizedApiEndpoint& ApiConfig::Urls::GetOpponentStatus() { return Table().GetOpponentStatus; }
const ParameterlessApiEndpoint& ApiConfig::Urls::MatchEnd() { return Table().MatchEnd; }
const ParameterizedApiEndpoint& ApiConfig::Urls::Disqualify() { return Table().Disqualify; }
const ParameterlessApiEndpoint& ApiConfig::Urls::MatchSurrender() { return Table().MatchSurrender; }

} // namespace Vexlings::Game::ApiProxy
