#include "engine/platform/AdsSdk.h"

#include <mutex>

namespace Engine {

void LocalAdsSdk::Initialize(const std::string& gameId, bool testMode) {
    std::lock_guard lock(_mutex);
    ++_initializeCount;
    _gameId = gameId;
    _testMode = testMode;
}

bool LocalAdsSdk::IsInitialized() const {
    std::lock_guard lock(_mutex);
    return _initializeCount > 0;
}

int LocalAdsSdk::InitializeCount() const {
    std::lock_guard lock(_mutex);
    return _initializeCount;
}

std::string LocalAdsSdk::GameId() const {
    std::lock_guard lock(_mutex);
    return _gameId;
}

bool LocalAdsSdk::TestMode() const {
    std::lock_guard lock(_mutex);
    return _testMode;
}

namespace {
std::mutex g_adsLock;
std::shared_ptr<AdsSdk>& Current() {
    static std::shared_ptr<AdsSdk> current = std::make_shared<LocalAdsSdk>();
    return current;
}
} // namespace

std::shared_ptr<AdsSdk> AdsSdk::Instance() {
    std::lock_guard lock(g_adsLock);
    return Current();
}

void AdsSdk::SetInstance(std::shared_ptr<AdsSdk> sdk) {
    std::lock_guard lock(g_adsLock);
    Current() = sdk ? std::move(sdk) : std::make_shared<LocalAdsSdk>();
}

} // namespace Engine
