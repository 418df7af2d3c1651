#include "backend/AdsManager.h"

#include "engine/core/Application.h"
#include "engine/core/Loop.h"
#include "engine/platform/AdsSdk.h"
#include "engine/platform/BuildSettings.h"

#include <atomic>
#include <mutex>

namespace Vexlings::Game::ApiProxy {
namespace {

std::atomic<bool> g_monetizationInitialized{false};

} // namespace

void AdsManager::InitializeMonetization() {
    // Once per engine run, like the rest of the start-up: the next run (a restart, the next test)
    // may use another SDK instance, which has to be initialised again.
    static std::once_flag resetHooked;
    std::call_once(resetHooked, [] { Engine::Loop::AddResetHook([] { g_monetizationInitialized = false; }); });
    if (g_monetizationInitialized.exchange(true)) return;
    Engine::AdsSdk::Instance()->Initialize(Engine::BuildSettings::Get("AdsGameId"), Engine::Application::isEditor());
}

} // namespace Vexlings::Game::ApiProxy
