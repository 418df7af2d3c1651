#include "engine/platform/SocialSdk.h"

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
