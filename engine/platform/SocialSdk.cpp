#include "engine/platform/SocialSdk.h"

#include "engine/platform/BuildSettings.h"
#include "engine/platform/ServiceSlot.h"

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
ServiceSlot<SocialSdk> g_instance([]() -> std::shared_ptr<SocialSdk> { return std::make_shared<LocalSocialSdk>(); });
} // namespace

std::shared_ptr<SocialSdk> SocialSdk::Instance() { return g_instance.Get(); }

void SocialSdk::SetInstance(std::shared_ptr<SocialSdk> sdk) { g_instance.Set(std::move(sdk)); }

} // namespace Engine
