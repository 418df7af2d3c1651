#include "engine/platform/RemoteConfigService.h"

#include "engine/core/Debug.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/platform/BuildSettings.h"
#include "engine/platform/ServiceSlot.h"

#include "base/errors/Exception.h"
#include "base/io/KeyValueFile.h"
#include "base/text/InvariantText.h"
#include "base/text/Parse.h"

namespace Engine {
namespace {

constexpr const char* kConfigFileSetting = "RemoteConfigFile";

ServiceSlot<RemoteConfigService> g_instance([]() -> std::shared_ptr<RemoteConfigService> {
    std::filesystem::path file;
    if (auto setting = BuildSettings::Find(kConfigFileSetting); setting && !setting->empty()) file = *setting;
    return std::make_shared<LocalRemoteConfigService>(std::move(file));
});

} // namespace

const char* ToString(RemoteConfigOrigin origin) noexcept {
    switch (origin) {
    case RemoteConfigOrigin::Default: return "Default";
    case RemoteConfigOrigin::Cached: return "Cached";
    case RemoteConfigOrigin::Remote: return "Remote";
    }
    return "Unknown";
}

const char* ToString(RemoteConfigRequestStatus status) noexcept {
    switch (status) {
    case RemoteConfigRequestStatus::None: return "None";
    case RemoteConfigRequestStatus::Failed: return "Failed";
    case RemoteConfigRequestStatus::Success: return "Success";
    case RemoteConfigRequestStatus::Pending: return "Pending";
    }
    return "Unknown";
}

std::int64_t RemoteConfigService::GetLong(std::string_view key, std::int64_t defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    std::int64_t value = 0;
    return vx::TryParse(it->second, value) ? value : defaultValue;
}

bool RemoteConfigService::GetBool(std::string_view key, bool defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    std::string_view text = vx::TrimWhiteSpace(it->second);
    if (vx::EqualsIgnoreCase(text, "true") || text == "1") return true;
    if (vx::EqualsIgnoreCase(text, "false") || text == "0") return false;
    return defaultValue;
}

std::optional<std::string> RemoteConfigService::GetString(std::string_view key,
                                                          std::optional<std::string> defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    return it->second;
}

bool RemoteConfigService::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

void RemoteConfigService::Complete(RemoteConfigResponse response, std::optional<Values> values,
                                   std::string assignmentId) {
    if (values) _values = std::move(*values);
    if (!assignmentId.empty()) _assignmentId = std::move(assignmentId);
    FetchCompleted.Invoke(response);
}

std::shared_ptr<RemoteConfigService> RemoteConfigService::Instance() { return g_instance.Get(); }

void RemoteConfigService::SetInstance(std::shared_ptr<RemoteConfigService> service) {
    g_instance.Set(std::move(service));
}

LocalRemoteConfigService::LocalRemoteConfigService(std::filesystem::path configFile)
    : _configFile(std::move(configFile)) {}

void LocalRemoteConfigService::SetCustomUserId(const std::string& userId) { _customUserId = userId; }

std::optional<RemoteConfigService::Values> LocalRemoteConfigService::ReadFile(const std::filesystem::path& file) {
    try {
        vx::KeyValueFile read = vx::ReadKeyValueFile(file);
        for (const std::string& problem : read.Problems)
            Debug::LogWarning("The remote configuration file " + file.string() + ": " + problem + "; it is skipped.");
        return std::move(read.Values);
    } catch (const vx::IOException& e) {
        Debug::LogWarning(e.Message());
        return std::nullopt;
    }
}

void LocalRemoteConfigService::FetchConfigs(const Attributes& /*userAttributes*/, const Attributes& /*appAttributes*/) {
    ++_fetchCount;
    RemoteConfigResponse response;
    std::optional<Values> values;
    std::string assignmentId;
    if (_configFile.empty()) {
        // No remote source at all: the answer is a remote one that sets no key, so whoever waits
        // for the configuration goes on at once with every default, as it would when the
        // provider's configuration is empty.
        response = {RemoteConfigOrigin::Remote, RemoteConfigRequestStatus::Success};
        values = Values{};
        assignmentId = "local-" + std::to_string(_fetchCount);
    } else {
        // The file is tiny: reading it here keeps the answer's arrival at a known frame (the next
        // one), the way a provider's callback would be queued to the main thread.
        values = ReadFile(_configFile);
        response = {RemoteConfigOrigin::Remote,
                    values ? RemoteConfigRequestStatus::Success : RemoteConfigRequestStatus::Failed};
        if (values) assignmentId = "local-" + std::to_string(_fetchCount);
    }
    std::weak_ptr<LocalRemoteConfigService> weak = weak_from_this();
    MainThreadDispatcher::Enqueue([weak, response, values = std::move(values), assignmentId]() mutable {
        // A service replaced meanwhile answers nobody.
        if (auto self = weak.lock()) self->Complete(response, std::move(values), std::move(assignmentId));
    });
}

} // namespace Engine
