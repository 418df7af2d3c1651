#include "backend/ApiConfig.h"

#include "base/Exception.h"
#include "engine/core/Loop.h"
#include "engine/platform/BuildSettings.h"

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
    ParameterlessApiEndpoint SaveDeviceSettings{"player/savedevicesettings", HttpMethod::Post,
                                                ErrorHandlingAction::AskForRetry, true, false};
    ParameterlessApiEndpoint SaveAccountSettings{"player/saveaccountsettings", HttpMethod::Post,
                                                 ErrorHandlingAction::AskForRetry, true, false};
    ParameterlessApiEndpoint MatchLastOpponentAction{"match/lastopponentaction", HttpMethod::Post,
                                                     ErrorHandlingAction::HideError, true, false};
    ParameterlessApiEndpoint MatchLog{"log/addmatchlog", HttpMethod::Post, ErrorHandlingAction::HideError, true,
                                      true};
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

const ParameterlessApiEndpoint& ApiConfig::Urls::ClientTypeChecking() { return Table().ClientTypeChecking; }
const ParameterlessApiEndpoint& ApiConfig::Urls::SaveDeviceSettings() { return Table().SaveDeviceSettings; }
const ParameterlessApiEndpoint& ApiConfig::Urls::SaveAccountSettings() { return Table().SaveAccountSettings; }
const ParameterlessApiEndpoint& ApiConfig::Urls::MatchLog() { return Table().MatchLog; }
const ParameterlessApiEndpoint& ApiConfig::Urls::DirectBinaryMessagesSending() {
    return Table().DirectBinaryMessagesSending;
}
const ParameterlessApiEndpoint& ApiConfig::Urls::MatchLastOpponentAction() { return Table().MatchLastOpponentAction; }

} // namespace Vexlings::Game::ApiProxy
