#pragma once
// The device's single, persistent link to the game's lobby: it keeps the message-hub link open,
// owns the presence tracker, and at quitting holds the quit back until the player's Offline
// presence has gone out.

#include "runtime/SingletonBehaviour.h"

#include "base/ObjectRef.h"

namespace Vexlings::Models::Proxy {
class PlayerStatusTracker;
}

namespace Vexlings::Game::ApiProxy {

class LobbyClient final : public Utils::SingletonBehaviour<LobbyClient> {
public:
    static constexpr bool kDoNotDestroyOnLoad = true;
    // How long quitting waits for the Offline presence to go out, in seconds.
    static constexpr float DisconnectionCompletionTime = 5.0f;

    // The presence component; none before the first connection.
    Models::Proxy::PlayerStatusTracker* PlayerStatus() const;
    bool IsConnected() const noexcept { return _isConnected; }
    bool FirstConnectionEstablished() const noexcept { return _firstConnectionEstablished; }
    bool IntentionallyDisconnected() const noexcept { return _intentionallyDisconnected; }

    // The hub link has opened: the first time the presence tracker joins this object; every time the
    // current presence is sent.
    void HandleConnected();
    // Disconnection asked for by the game: no automatic reconnection follows. While the application
    // shuts down, the quit follows 6 frames after the Offline presence has gone out.
    void DisconnectFromLobby();

protected:
    void InitializeOnAwake() override;
    void HandleOnDestroy() override;

private:
    void HandleApplicationShutDown();
    void OnDisconnectionCompleted();

    vx::ObjectRef<Models::Proxy::PlayerStatusTracker> _playerStatus;
    bool _isConnected = false;
    bool _firstConnectionEstablished = false;
    bool _intentionallyDisconnected = false;
};

} // namespace Vexlings::Game::ApiProxy
