#pragma once
// The lobby's presence component: keeps the server informed of where the logged-in player is and
// whether the device can react, so that friends see the presence and the server does not consider
// the player gone. The lobby client adds it to its own object at its first connection.

#include "models/player/PlayerStatus.h"

#include "base/time/DateTime.h"
#include "engine/core/Component.h"

#include <memory>

namespace Vexlings::Game::Battlefield::GUI {
template <class T> class Callbacks;
}
namespace Vexlings::Game::Utils::Coroutines {
template <class TArg> class ICoroutine;
}

namespace Vexlings::Models::Proxy {

class PlayerStatusTracker final : public Engine::ComponentBase<PlayerStatusTracker> {
public:
    PlayerStatus CurrentStatus() const noexcept { return _currentStatus; }
    // Sets the status and tells the server.
    void SetCurrentStatus(PlayerStatus status) { SetCurrentStatus(status, nullptr, true); }
    // Offline and an unchanged status are ignored; otherwise the status is kept and, when asked, sent
    // (the sending routine, or none).
    std::shared_ptr<Game::Utils::Coroutines::ICoroutine<void>> SetCurrentStatus(
        PlayerStatus status, std::shared_ptr<Game::Battlefield::GUI::Callbacks<void>> callbacks, bool updateBackend);

    // Sends the current status with the device available, when a player is logged in; gives the
    // request's routine (none while the presence message has no way to the server yet).
    std::shared_ptr<Game::Utils::Coroutines::ICoroutine<void>> UpdateStatusOnBackend(
        std::shared_ptr<Game::Battlefield::GUI::Callbacks<void>> callbacks);

    // When a presence message was last sent; the minimum date before the first.
    const vx::DateTime& LastUpdateSent() const noexcept { return _lastUpdateSent; }

    void OnApplicationPause(bool paused) override;

private:
    PlayerStatus _currentStatus = PlayerStatus::Menu;
    vx::DateTime _lastUpdateSent;
};

} // namespace Vexlings::Models::Proxy
