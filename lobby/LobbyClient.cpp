#include "lobby/LobbyClient.h"

#include "backend/ApiConfig.h"
#include "backend/RequestParametersWithData.h"
#include "lobby/BinaryMessagesExtensions.h"
#include "lobby/IBinaryMessage.h"
#include "lobby/PlayerStatusTracker.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/callbacks/Callbacks.h"
#include "utils/extensions/RestExtensions.h"

#include "base/Format.h"

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"

#include <algorithm>

namespace Vexlings::Game::ApiProxy {

using Utils::ExecutionFlow;

LobbyClient::LobbyClient() = default;
LobbyClient::~LobbyClient() = default;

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
    const bool hadConnectedBefore = _firstConnectionEstablished;
    _isConnected = true;
    if (!_firstConnectionEstablished) {
        _firstConnectionEstablished = true;
        if (auto* object = gameObjectPtr()) _playerStatus = object->AddComponent<Models::Proxy::PlayerStatusTracker>();
    }
    if (auto* tracker = PlayerStatus()) tracker->UpdateStatusOnBackend(nullptr);
    Connected.Invoke(!hadConnectedBefore);
}

void LobbyClient::AddMessageHandler(Models::Proxy::BinaryMessages::BinaryMessageType type, MessageHandler action,
                                    Utils::Scene allowedScenes,
                                    std::vector<Models::Proxy::BinaryMessages::BinaryMessageType> mutuallyExclusive) {
    for (const RegisteredHandler& handler : _messageHandlers) {
        if (handler.Type == type && handler.Action == action) {
            Engine::Debug::LogError(vx::Format("The handler {0} of {1} messages is already registered", action.MethodName(), type),
                                    this);
            return;
        }
    }
    _messageHandlers.push_back(RegisteredHandler{type, std::move(action), allowedScenes, std::move(mutuallyExclusive)});
}

void LobbyClient::RemoveMessageHandler(Models::Proxy::BinaryMessages::BinaryMessageType type, const MessageHandler& action) {
    const auto found = std::find_if(_messageHandlers.begin(), _messageHandlers.end(), [&](const RegisteredHandler& h) {
        return h.Type == type && h.Action == action;
    });
    if (found == _messageHandlers.end()) {
        Engine::Debug::LogWarning(vx::Format("No handler {0} of {1} messages to remove", action.MethodName(), type), this);
        return;
    }
    _messageHandlers.erase(found);
}

bool LobbyClient::DispatchMessage(const std::shared_ptr<Models::Proxy::BinaryMessages::IBinaryMessage>& message) {
    if (!message) return false;
    bool taken = false;
    // A copy: a handler may add or remove handlers.
    const std::vector<RegisteredHandler> handlers = _messageHandlers;
    for (const RegisteredHandler& handler : handlers) {
        if (handler.Type != message->MessageType()) continue;
        if (!Utils::ContainsAllFlags(handler.AllowedScenes, ExecutionFlow::ActiveScene())) continue;
        taken = true;
        try {
            handler.Action(message);
        } catch (...) {
            Engine::Debug::LogException(std::current_exception(), this);
        }
    }
    return taken;
}

void LobbyClient::SendMessage(const std::shared_ptr<const Models::Proxy::BinaryMessages::IBinaryMessage>& message,
                              std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks) {
    if (!message) throw vx::ArgumentNullException("message");
    auto parameters = std::make_shared<RequestParametersWithData>(
        ApiConfig::Urls::DirectBinaryMessagesSending(),
        Models::Proxy::BinaryMessages::BinaryMessagesExtensions::ToBytes(message.get()));
    parameters->ContentType = "application/octet-stream";
    Utils::ExtensionMethods::CallAsync(std::move(parameters), std::move(callbacks));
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
