#include "engine/platform/SocialSdk.h"

#include "engine/platform/BuildSettings.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/ServiceSlot.h"

#include "base/text/Parse.h"

#include <algorithm>
#include <cstdint>

namespace Engine {

bool LocalSocialSdk::IsInitialized() const {
    std::lock_guard lock(_mutex);
    return _initialized;
}

void LocalSocialSdk::Init(std::function<void()> onInitComplete) {
    {
        std::lock_guard lock(_mutex);
        _initialized = true;
        ++_initCount;
    }
    if (onInitComplete) onInitComplete();
}

std::string LocalSocialSdk::CurrentAccessToken() const {
    std::lock_guard lock(_mutex);
    return _accessToken;
}

std::string LocalSocialSdk::CurrentUserId() const {
    std::lock_guard lock(_mutex);
    return _userId;
}

void LocalSocialSdk::LogInWithReadPermissions(const std::vector<std::string>& /*permissions*/,
                                              std::function<void(std::optional<std::string> error)> onResult) {
    std::optional<std::string> error = BuildSettings::Find("SocialLoginError");
    if (error && error->empty()) error.reset();
    {
        std::lock_guard lock(_mutex);
        ++_logInCount;
        if (!error) {
            _userId = BuildSettings::Get("SocialUserId");
            _accessToken = BuildSettings::Get("SocialAccessToken");
            if (_userId.empty() || _accessToken.empty()) _userId.clear(), _accessToken.clear();
        }
    }
    if (onResult) onResult(std::move(error));
}

void LocalSocialSdk::LogOut() {
    std::lock_guard lock(_mutex);
    _userId.clear();
    _accessToken.clear();
}

int LocalSocialSdk::LogInCount() const {
    std::lock_guard lock(_mutex);
    return _logInCount;
}

int LocalSocialSdk::InitCount() const {
    std::lock_guard lock(_mutex);
    return _initCount;
}

namespace {

// The non-blank parts of a setting's comma-separated list, trimmed.
std::vector<std::string> ListSetting(const char* name) {
    std::vector<std::string> items;
    const std::string text = BuildSettings::Get(name);
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        std::string item = text.substr(start, end - start);
        item.erase(0, item.find_first_not_of(" \t"));
        item.erase(item.find_last_not_of(" \t") + 1);
        if (!item.empty()) items.push_back(std::move(item));
        start = end + 1;
    }
    return items;
}

// A whole number of the query's parameter `name`; `fallback` when it is missing.
std::optional<std::int64_t> QueryNumber(const std::string& query, const std::string& name, std::int64_t fallback) {
    std::size_t start = 0;
    while (start < query.size()) {
        const std::size_t end = std::min(query.find('&', start), query.size());
        const std::string part = query.substr(start, end - start);
        if (part.rfind(name + "=", 0) == 0) {
            std::int64_t value = 0;
            if (!vx::TryParse<std::int64_t>(part.substr(name.size() + 1), value) || value < 0) return std::nullopt;
            return value;
        }
        start = end + 1;
    }
    return fallback;
}

} // namespace

void LocalSocialSdk::GraphQuery(const std::string& path, bool post, std::function<void(SocialGraphResult)> onResult) {
    if (!onResult) return;
    if (!IsLoggedIn()) {
        onResult({"An active access token must be used to query information about the current user.", {}});
        return;
    }
    const std::size_t mark = path.find('?');
    const std::string route = path.substr(0, mark);
    const std::string query = mark == std::string::npos ? std::string() : path.substr(mark + 1);
    if (post || route != "/me/friends") {
        onResult({"Unsupported request: " + route, {}});
        return;
    }
    const auto offset = QueryNumber(query, "offset", 0);
    auto limit = QueryNumber(query, "limit", 25);
    if (!offset || !limit) {
        onResult({"Invalid paging parameters", {}});
        return;
    }
    std::int64_t pageSize = 0;
    if (vx::TryParse<std::int64_t>(BuildSettings::Get("SocialFriendsPageSize"), pageSize) && pageSize > 0)
        *limit = std::min(*limit, pageSize);
    const std::vector<std::string> friends = ListSetting("SocialFriendIds");
    std::string json = "{\"data\":[";
    for (std::int64_t i = *offset; i < static_cast<std::int64_t>(friends.size()) && i < *offset + *limit; ++i) {
        if (i > *offset) json += ',';
        json += "{\"id\":";
        AppendJsonString(json, friends[static_cast<std::size_t>(i)]);
        json += '}';
    }
    json += "]}";
    onResult({{}, std::move(json)});
}

void LocalSocialSdk::AppRequest(const std::string& /*message*/, const std::string& /*filter*/, const std::string& /*data*/,
                                const std::string& /*title*/, std::function<void(SocialAppRequestResult)> onResult) {
    if (!onResult) return;
    SocialAppRequestResult result;
    if (const auto error = BuildSettings::Find("SocialInviteError"); error && !error->empty()) {
        result.Error = *error;
    } else {
        result.To = ListSetting("SocialInviteRecipients");
        result.Cancelled = result.To.empty();
    }
    onResult(std::move(result));
}

namespace {
ServiceSlot<SocialSdk> g_instance([]() -> std::shared_ptr<SocialSdk> { return std::make_shared<LocalSocialSdk>(); });
} // namespace

std::shared_ptr<SocialSdk> SocialSdk::Instance() { return g_instance.Get(); }

void SocialSdk::SetInstance(std::shared_ptr<SocialSdk> sdk) { g_instance.Set(std::move(sdk)); }

} // namespace Engine
