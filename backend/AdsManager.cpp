#include "backend/AdsManager.h"

#include "engine/core/Application.h"
#include "engine/platform/AdsSdk.h"
#include "engine/platform/BuildSettings.h"

#include <atomic>

namespace Vexlings::Game::ApiProxy {
namespace {

std::atomic<bool> g_monetizationInitialized{false};

} // namespace

void AdsManager::InitializeMonetization() {
    if (g_monetizationInitialized.exchange(true)) return;
    Engine::AdsSdk::Instance()->Initialize(Engine::BuildSettings::Get("AdsGameId"), Engine::Application::isEditor());
}

} // namespace Vexlings::Game::ApiProxy
