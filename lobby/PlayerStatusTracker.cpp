#include "lobby/PlayerStatusTracker.h"

#include "backend/AuthenticationManager.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/routines/ICoroutine.h"

#include "engine/core/Clock.h"
#include "engine/core/Screen.h"

namespace Vexlings::Models::Proxy {

namespace {
using Game::ApiProxy::AuthenticationManager;
}

std::shared_ptr<Game::Utils::Coroutines::ICoroutine<void>> PlayerStatusTracker::UpdateStatusOnBackend(
    std::shared_ptr<Game::Battlefield::GUI::Callbacks<void>> callbacks) {
    // The presence report itself (a PlayerStatusChange message posted through the lobby) is not
    // sent yet; only the moment of sending is kept, which the keep-alive measures from.
    (void)callbacks;
    if (!AuthenticationManager::IsLoggedIn()) return nullptr;
    _lastUpdateSent = Engine::Clock::UtcNow();
    return nullptr;
}

std::shared_ptr<Game::Utils::Coroutines::ICoroutine<void>> PlayerStatusTracker::SetCurrentStatus(
    PlayerStatus status, std::shared_ptr<Game::Battlefield::GUI::Callbacks<void>> callbacks, bool updateBackend) {
    if (status == PlayerStatus::Offline || status == _currentStatus) return nullptr;
    _currentStatus = status;
    return updateBackend ? UpdateStatusOnBackend(std::move(callbacks)) : nullptr;
}

void PlayerStatusTracker::OnApplicationPause(bool paused) {
    if (!paused) Engine::Screen::SetSleepTimeout(Engine::SleepTimeout::NeverSleep);
    Game::Utils::ExecutionFlow::SetIsApplicationPaused(paused);
    if (AuthenticationManager::IsLoggedIn()) _lastUpdateSent = Engine::Clock::UtcNow();
}

} // namespace Vexlings::Models::Proxy
