#pragma once
// The lobby's presence component: keeps the server informed of where the logged-in player is and
// whether the device can react, so that friends see the presence and the server does not consider
// the player gone. The status follows the scene moves, and callers (the match-making search, the
// battle, the replay player) set theirs; a keep-alive goes out in the menus when nothing else has
// for a while. The lobby client adds it to its own object at its first connection.

#include "models/player/ClientAvailability.h"
#include "models/player/PlayerStatus.h"
#include "runtime/GameScene.h"

#include "base/time/DateTime.h"
#include "engine/core/Component.h"

#include <map>
#include <memory>
#include <optional>

namespace Vexlings::Game::Battlefield::GUI {
template <class T> class Callbacks;
}
namespace Vexlings::Game::Utils::Coroutines {
template <class TArg> class ICoroutine;
}

namespace Vexlings::Models::Proxy {

class PlayerStatusTracker final : public Engine::ComponentBase<PlayerStatusTracker> {
public:
    using SendRoutine = std::shared_ptr<Game::Utils::Coroutines::ICoroutine<void>>;
    using Handler = std::shared_ptr<Game::Battlefield::GUI::Callbacks<void>>;

    PlayerStatusTracker();

    PlayerStatus CurrentStatus() const noexcept { return _currentStatus; }
    // Sets the status and tells the server.
    void SetCurrentStatus(PlayerStatus status) { SetCurrentStatus(status, nullptr, true); }
    // Offline and an unchanged status are ignored; otherwise the status is kept and, when asked, sent
    // (the sending routine, or none).
    SendRoutine SetCurrentStatus(PlayerStatus status, Handler callbacks, bool updateBackend);

    // Sends the current status with the device available, when a player is logged in (the logged-in
    // player's own copy of the status follows); the request's routine, or none.
    SendRoutine UpdateStatusOnBackend(Handler callbacks);
    // Sends a presence message with that status and availability, when a player is logged in.
    SendRoutine UpdateStatusOnBackend(PlayerStatus status, ClientAvailability availability, Handler callbacks);

    // Seconds since the search for an automatic match set the status; 0 while not searching.
    float CurrentMatchmakingWaitTime() const;
    // When a presence message was last sent; the minimum date before the first.
    const vx::DateTime& LastUpdateSent() const noexcept { return _lastUpdateSent; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    // After each scene load: the scene's status, sent when it changes.
    void HandleSceneChanged();
    // The keep-alive: due 2.5 minutes after the last presence message, never in an ignored scene.
    void KeepServerNotified();

    // The keep-alive period, in minutes.
    static constexpr double _minutesToKeepServerNotified = 2.5;
    // Logged out, the keep-alive looks again this often, in real seconds.
    static constexpr double kLoggedOutCheckPeriod = 20.0;

    PlayerStatus _currentStatus = PlayerStatus::Menu;
    std::map<Game::Utils::Scene, PlayerStatus> _sceneStatus;
    // Scenes that set no status and in which no keep-alive goes out: the battle sets its own.
    Game::Utils::Scene _ignoredScenes = Game::Utils::Scene::Invalid;
    vx::DateTime _lastUpdateSent;
    float _matchmakingStartTime = 0.0f;
    // Real time of the keep-alive's next look.
    double _nextKeepAliveCheck = 0.0;
};

} // namespace Vexlings::Models::Proxy
