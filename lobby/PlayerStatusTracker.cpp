/*
 * Keeps one current status, taken from a scene table or set by callers, and reports it to the
 * server. Scene changes, explicit status changes, application pauses and the keep-alive all end in
 * the three-argument UpdateStatusOnBackend, which builds and sends the message. That method also
 * stamps the last send, and the keep-alive counts from this stamp, so a send for another reason
 * postpones it.
 */
#include "lobby/PlayerStatusTracker.h"

#include "backend/AdsManager.h"
#include "backend/AuthenticationManager.h"
#include "lobby/LobbyClient.h"
#include "lobby/MatchSetup.h"
#include "lobby/messages/PlayerStatusChangeMessage.h"
#include "models/player/PlayerFull.h"
#include "models/settings/DeviceSettings.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/events/SceneChangeEvents.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/routines/Coroutine.h"
#include "utils/settings/UserSettings.h"

#include "base/text/Format.h"
#include "base/time/TimeSpan.h"

#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

namespace Vexlings::Models::Proxy {

namespace {
using Game::ApiProxy::AuthenticationManager;
using Game::Utils::ExecutionFlow;
using Game::Utils::Scene;
} // namespace

// The scene table is filled here because Awake already reads it.
PlayerStatusTracker::PlayerStatusTracker() {
    for (const Scene scene : {Scene::MainMenu, Scene::MatchMakingMenu, Scene::Arena, Scene::WorkshopSelection, Scene::Workshop,
                              Scene::BazaarFortresses, Scene::BazaarRaces, Scene::BazaarWeapons, Scene::Ranked})
        _sceneStatus[scene] = PlayerStatus::Menu;
    for (const Scene scene : {Scene::RaceSkinSelection, Scene::FortressSelection, Scene::WeaponsSelection})
        _sceneStatus[scene] = PlayerStatus::MatchSetup;
    // The ignored scenes are flags combined into one value, which is why they are tested with
    // ContainsAllFlags and not looked up in the table.
    _ignoredScenes = Scene::QuarnetSplashScreen | Scene::Loading | Scene::Battlefield | Scene::Maintenance;
    ExecutionFlow::SceneChangeEvents::FullyInitialized.Add(VX_BIND(this, &PlayerStatusTracker::HandleSceneChanged));
}

// Writes the field directly instead of calling SetCurrentStatus, so nothing is sent from here. A
// scene outside the table leaves the Menu default.
void PlayerStatusTracker::Awake() {
    // The lobby client sends the presence right after adding this component.
    if (const auto found = _sceneStatus.find(ExecutionFlow::ActiveScene()); found != _sceneStatus.end())
        _currentStatus = found->second;
}

void PlayerStatusTracker::OnDestroy() {
    // Pairs with the registration in the constructor; a handler left behind could be called on a
    // destroyed component.
    ExecutionFlow::SceneChangeEvents::FullyInitialized.Remove(VX_BIND(this, &PlayerStatusTracker::HandleSceneChanged));
}

PlayerStatusTracker::SendRoutine PlayerStatusTracker::SetCurrentStatus(PlayerStatus status, Handler callbacks, bool updateBackend) {
    // An unchanged status returns before anything is sent, even with updateBackend set, and
    // `callbacks` is dropped unused. To resend the same status, call UpdateStatusOnBackend.
    // Repeating WaitingForAutoMatchmaking therefore does not restart the waiting time either.
    if (status == PlayerStatus::Offline || status == _currentStatus) return nullptr;
    _matchmakingStartTime = status == PlayerStatus::WaitingForAutoMatchmaking ? Engine::Time::unscaledTime() : 0.0f;
    // Stored before the send, because UpdateStatusOnBackend reads the status from this field.
    _currentStatus = status;
    return updateBackend ? UpdateStatusOnBackend(std::move(callbacks)) : nullptr;
}

PlayerStatusTracker::SendRoutine PlayerStatusTracker::UpdateStatusOnBackend(Handler callbacks) {
    if (AuthenticationManager::IsLoggedIn())
        if (const auto player = AuthenticationManager::LoggedInPlayer())
            player->ManuallySetStatus(_currentStatus, ClientAvailability::NoIssues);
    return UpdateStatusOnBackend(_currentStatus, ClientAvailability::NoIssues, std::move(callbacks));
}

PlayerStatusTracker::SendRoutine PlayerStatusTracker::UpdateStatusOnBackend(PlayerStatus status, ClientAvailability availability,
                                                                            Handler callbacks) {
    // Without a logged-in player the last-send stamp stays as it was and `callbacks` is not used.
    if (!AuthenticationManager::IsLoggedIn()) return nullptr;
    const auto player = AuthenticationManager::LoggedInPlayer();
    if (!player) return nullptr;
    // Marks the attempt, not its success: the next keep-alive period runs from here whatever
    // becomes of the message.
    _lastUpdateSent = Engine::Clock::UtcNow();
    // Friends see which match the player is setting up or playing; a menu names none.
    std::optional<std::int32_t> matchId;
    if (status == PlayerStatus::MatchSetup || status == PlayerStatus::Ingame) matchId = Game::ApiProxy::MatchSetup::Id();
    auto message = std::make_shared<BinaryMessages::PlayerStatusChangeMessage>(
        player->Id(), status, availability, AuthenticationManager::RunningGameVersion(),
        Assets::Vexlings::Scripts::Utils::UserSettings::Get(::Vexlings::DeviceSettings::VocalMessages), matchId);
    return Game::ApiProxy::LobbyClient::Singleton()->SendMessage(message, std::move(callbacks));
}

float PlayerStatusTracker::CurrentMatchmakingWaitTime() const {
    // A start time of 0 stands for no search. A search begun at 100 s and read at 112.5 s gives
    // 12.5.
    return _matchmakingStartTime == 0.0f ? 0.0f : Engine::Time::unscaledTime() - _matchmakingStartTime;
}

void PlayerStatusTracker::HandleSceneChanged() {
    const Scene scene = ExecutionFlow::ActiveScene();
    if (const auto found = _sceneStatus.find(scene); found != _sceneStatus.end()) {
        // Moving between scenes of equal status sends nothing, for example from RaceSkinSelection
        // to FortressSelection, both MatchSetup.
        SetCurrentStatus(found->second, nullptr, true);
        return;
    }
    // A scene in neither the table nor the ignored flags is logged, not thrown, and the previous
    // status stays. A new scene therefore needs an entry in one of the two.
    if (Game::Utils::ContainsAllFlags(_ignoredScenes, scene)) return;
    Engine::Debug::LogException(vx::InvalidOperationException(vx::Format("No player status mapped for scene {0}", scene)), this);
}

void PlayerStatusTracker::Update() { KeepServerNotified(); }

void PlayerStatusTracker::KeepServerNotified() {
    const double now = Engine::Clock::RealtimeSeconds();
    if (now < _nextKeepAliveCheck) return;
    if (!AuthenticationManager::IsLoggedIn()) {
        _nextKeepAliveCheck = now + kLoggedOutCheckPeriod;
        return;
    }
    const auto period = vx::TimeSpan::FromMinutes(_minutesToKeepServerNotified);
    // Before the first send the stamp is the minimum date, so the keep-alive is overdue at once.
    // Other sends do not move the next look, so the time left is worked out afresh: with sends at
    // 0 s and 60 s, the look at 150 s finds 60 s left and moves to 210 s.
    double remaining = (_lastUpdateSent + period - Engine::Clock::UtcNow()).TotalSeconds();
    const bool ignored = Game::Utils::ContainsAllFlags(_ignoredScenes, ExecutionFlow::ActiveScene());
    if (remaining <= 0 && !ignored) {
        Engine::Debug::Log("Updating player status on backend to avoid being considered disconnected", this);
        UpdateStatusOnBackend(nullptr);
        // The send has just moved the stamp, so the time left is computed again; the old value
        // would bring the check back on the next frame.
        remaining = (_lastUpdateSent + period - Engine::Clock::UtcNow()).TotalSeconds();
    }
    // In an ignored scene a due keep-alive is looked at again each frame, to go out as soon as the
    // player is back in the menus.
    _nextKeepAliveCheck = remaining > 0 ? now + remaining : now;
}

void PlayerStatusTracker::OnApplicationPause(bool paused) {
    ClientAvailability availability = ClientAvailability::NoIssues;
    if (paused) {
        // The pause may come while an ad is being watched, which is reported apart from an
        // ordinary move to the background. On resume NoIssues is sent, replacing either value.
        availability = Game::ApiProxy::AdsManager::IsWatchingAd() ? ClientAvailability::WatchingVideoAds : ClientAvailability::Background;
    } else {
        Engine::Screen::SetSleepTimeout(Engine::SleepTimeout::NeverSleep);
    }
    ExecutionFlow::SetIsApplicationPaused(paused);
    // The logged-in player's own copy of the status stays as it is: only the server hears of it.
    UpdateStatusOnBackend(_currentStatus, availability, nullptr);
}

} // namespace Vexlings::Models::Proxy
