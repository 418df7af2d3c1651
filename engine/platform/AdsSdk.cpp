/*
 * Answers advert requests from the build settings alone and hands out one shared service through a
 * slot whose factory makes the local one. Readiness and outcome are looked up at each call, so
 * Show works without Initialize; the mutex guards just what Initialize recorded.
 */
#include "engine/platform/AdsSdk.h"

#include "engine/platform/BuildSettings.h"
#include "engine/platform/ServiceSlot.h"

#include <mutex>

namespace Engine {

bool LocalAdsSdk::IsReady(const std::string& /*placement*/) const { return BuildSettings::Get("LocalAdsEnabled") == "true"; }

void LocalAdsSdk::Show(const std::string& placement, ShowFinished finished) {
    const std::string result = BuildSettings::Get("LocalAdResult", "Finished");
    AdShowResult outcome = AdShowResult::Finished;
    // Not being ready outranks the setting: with adverts off, "Skipped" still ends as Failed. An
    // unrecognised text stays Finished.
    if (!IsReady(placement) || result == "Failed") outcome = AdShowResult::Failed;
    else if (result == "Skipped") outcome = AdShowResult::Skipped;
    // Runs before Show returns, with _mutex not held, so the callback may call this object again.
    if (finished) finished(placement, outcome);
}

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
ServiceSlot<AdsSdk> g_instance([]() -> std::shared_ptr<AdsSdk> { return std::make_shared<LocalAdsSdk>(); });
} // namespace

std::shared_ptr<AdsSdk> AdsSdk::Instance() { return g_instance.Get(); }

void AdsSdk::SetInstance(std::shared_ptr<AdsSdk> sdk) { g_instance.Set(std::move(sdk)); }

} // namespace Engine
