/*
 * Records the configuring and starting of the marketing SDK as JSON objects, in memory and, when a
 * path was given, in a file. One mutex guards the configuration, the flags and the event list.
 * Start does not require an earlier Configure; its record says whether there was one.
 */
#include "engine/platform/MarketingSdk.h"

#include "engine/platform/JsonText.h"
#include "engine/platform/ServiceSlot.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

namespace Engine {
namespace {

const char* LevelName(MarketingLogLevel level) {
    switch (level) {
    case MarketingLogLevel::Verbose: return "Verbose";
    case MarketingLogLevel::Debug: return "Debug";
    case MarketingLogLevel::Info: return "Info";
    case MarketingLogLevel::Warn: return "Warn";
    case MarketingLogLevel::Error: return "Error";
    case MarketingLogLevel::Suppress: return "Suppress";
    }
    // Matches the level that `_logLevel` has before any Configure.
    return "Info";
}

} // namespace

LocalMarketingSdk::LocalMarketingSdk(std::filesystem::path eventsFile) : _eventsFile(std::move(eventsFile)) {}

// Callers must hold `_mutex`; it is not recursive, so locking it here would deadlock. A failed
// file write is ignored and the event still kept in memory. The move comes last because the file
// write reads the same text.
void LocalMarketingSdk::Record(std::string json) {
    if (!_eventsFile.empty()) AppendJsonLine(_eventsFile, json);
    _events.push_back(std::move(json));
}

// May be called again: the new values replace the old ones and another event is recorded, while
// `_started` is left alone.
void LocalMarketingSdk::Configure(const std::string& appId, const std::string& apiToken, MarketingLogLevel logLevel) {
    std::lock_guard lock(_mutex);
    _appId = appId;
    _apiToken = apiToken;
    _logLevel = logLevel;
    _configured = true;
    // The token is a secret: the record says only whether there is one.
    Record("{\"event\":\"configure\",\"appId\":" + JsonString(appId) + ",\"hasToken\":" +
           (apiToken.empty() ? "false" : "true") + ",\"logLevel\":" + JsonString(LevelName(logLevel)) + "}");
}

void LocalMarketingSdk::Start() {
    bool warnNoToken = false;
    {
        std::lock_guard lock(_mutex);
        // Nothing resets the flag, so later calls add neither a record nor a warning.
        if (_started) return;
        _started = true;
        Record("{\"event\":\"start\",\"appId\":" + JsonString(_appId) + ",\"configured\":" +
               (_configured ? "true" : "false") + "}");
        // Relies on the enumerators rising in severity: Verbose to Warn let the warning through,
        // Error and Suppress silence it.
        warnNoToken = _apiToken.empty() && _logLevel <= MarketingLogLevel::Warn;
    }
    // Logged after the lock is released, so a log handler that calls back into this object does
    // not deadlock.
    if (warnNoToken) Debug::LogWarning("Marketing SDK started without an API token: its events stay on this device");
}

bool LocalMarketingSdk::IsStarted() const {
    std::lock_guard lock(_mutex);
    return _started;
}

bool LocalMarketingSdk::HasToken() const {
    std::lock_guard lock(_mutex);
    return !_apiToken.empty();
}

std::vector<std::string> LocalMarketingSdk::Events() const {
    std::lock_guard lock(_mutex);
    // Returns a copy made under the lock, which the caller can walk while other threads add
    // events.
    return _events;
}

namespace {
ServiceSlot<MarketingSdk> g_instance([]() -> std::shared_ptr<MarketingSdk> {
    return std::make_shared<LocalMarketingSdk>(std::filesystem::path(Application::persistentDataPath()) /
                                               "MarketingEvents.jsonl");
});
} // namespace

std::shared_ptr<MarketingSdk> MarketingSdk::Instance() { return g_instance.Get(); }

void MarketingSdk::SetInstance(std::shared_ptr<MarketingSdk> sdk) { g_instance.Set(std::move(sdk)); }

} // namespace Engine
