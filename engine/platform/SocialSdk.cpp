#include "engine/platform/SocialSdk.h"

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
std::mutex g_socialLock;
std::shared_ptr<SocialSdk>& Current() {
    static std::shared_ptr<SocialSdk> current = std::make_shared<LocalSocialSdk>();
    return current;
}
} // namespace

std::shared_ptr<SocialSdk> SocialSdk::Instance() {
    std::lock_guard lock(g_socialLock);
    return Current();
}

void SocialSdk::SetInstance(std::shared_ptr<SocialSdk> sdk) {
    std::lock_guard lock(g_socialLock);
    Current() = sdk ? std::move(sdk) : std::make_shared<LocalSocialSdk>();
}

} // namespace Engine
