#include "lobby/LobbyClient.h"

#include "lobby/PlayerStatusTracker.h"
#include "runtime/ExecutionFlow.h"

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"

namespace Vexlings::Game::ApiProxy {

using Utils::ExecutionFlow;

Models::Proxy::PlayerStatusTracker* LobbyClient::PlayerStatus() const {
    return _playerStatus.alive() ? _playerStatus.get() : nullptr;
}

void LobbyClient::InitializeOnAwake() {
    ExecutionFlow::ShuttingDown.Add(VX_BIND(this, &LobbyClient::HandleApplicationShutDown));
}

void LobbyClient::HandleOnDestroy() {
    ExecutionFlow::ShuttingDown.Remove(VX_BIND(this, &LobbyClient::HandleApplicationShutDown));
}

void LobbyClient::HandleConnected() {
    _isConnected = true;
    if (!_firstConnectionEstablished) {
        _firstConnectionEstablished = true;
        if (auto* object = gameObjectPtr()) _playerStatus = object->AddComponent<Models::Proxy::PlayerStatusTracker>();
    }
    if (auto* tracker = PlayerStatus()) tracker->UpdateStatusOnBackend(nullptr);
}

void LobbyClient::DisconnectFromLobby() {
    _intentionallyDisconnected = true;
    if (!_isConnected) return;
    // Closing the hub link sends the Offline presence first; the completion follows once it is out.
    _isConnected = false;
    OnDisconnectionCompleted();
}

void LobbyClient::OnDisconnectionCompleted() {
    if (!ExecutionFlow::IsApplicationShuttingDown()) return;
    Engine::Debug::Log("Application is shutting down and Offline message was sent successfully: quitting.");
    ExecutionFlow::QuitApplication(6);
}

void LobbyClient::HandleApplicationShutDown() {
    if (!ExecutionFlow::IsApplicationShuttingDown() || !_isConnected) return;
    ExecutionFlow::SuspendApplicationQuit(DisconnectionCompletionTime);
    DisconnectFromLobby();
}

} // namespace Vexlings::Game::ApiProxy
