#include "lobby/LobbyClient.h"

#include "backend/ApiConfig.h"
#include "backend/RequestParametersWithData.h"
#include "backend/AuthenticationManager.h"
#include "lobby/codec/BinaryMessagesExtensions.h"
#include "lobby/hub/HubMessage.h"
#include "lobby/hub/amqp/AmqpError.h"
#include "lobby/hub/IoTCommunicationException.h"
#include "lobby/hub/IoTHubClient.h"
#include "lobby/MatchmakingSession.h"
#include "lobby/messages/RandomMatchInvitationMessage.h"
#include "lobby/codec/IBinaryMessage.h"
#include "lobby/PlayerStatusTracker.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/InterfaceHooks.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/events/SafeInvoke.h"
#include "utils/extensions/RestExtensions.h"

#include "base/text/Format.h"

#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/scene/SceneObject.h"

#include <algorithm>

namespace Vexlings::Game::ApiProxy {

using Utils::ExecutionFlow;

LobbyClient::LobbyClient() : _matchmaking(std::make_shared<MatchmakingSession>()) {}
LobbyClient::~LobbyClient() = default;

Models::Proxy::PlayerStatusTracker* LobbyClient::PlayerStatus() const {
    return _playerStatus.alive() ? _playerStatus.get() : nullptr;
}

void LobbyClient::InitializeOnAwake() {
    ExecutionFlow::ShuttingDown.Add(VX_BIND(this, &LobbyClient::HandleApplicationShutDown));
    AssignBasicMessageHandlers();
}

void LobbyClient::AssignBasicMessageHandlers() {
    using Models::Proxy::BinaryMessages::BinaryMessageType;
    // Messages that open a dialog or start a match wait for each other.
    const std::vector<BinaryMessageType> dialogs = {
        BinaryMessageType::MatchFound,           BinaryMessageType::MatchInvitation,
        BinaryMessageType::MatchInvitationDeclined, BinaryMessageType::FriendRequestReceived,
        BinaryMessageType::FriendRequestAccepted, BinaryMessageType::RandomMatchInvitation,
        BinaryMessageType::MatchResumed};
    AddMessageHandler(BinaryMessageType::RandomMatchInvitation,
                      VX_BIND(this, &LobbyClient::HandleRandomMatchInvitationMessage), MenuScenes, dialogs);
}

void LobbyClient::HandleRandomMatchInvitationMessage(
    std::shared_ptr<Models::Proxy::BinaryMessages::IBinaryMessage> message) {
    using Models::Proxy::BinaryMessages::BinaryMessagesExtensions;
    using Models::Proxy::BinaryMessages::RandomMatchInvitationMessage;
    Engine::Debug::Log("HandleRandomMatchInvitationMessage", this);
    auto invitation = BinaryMessagesExtensions::CastMessage<RandomMatchInvitationMessage>(message);
    // While searching, only an invitation to the very kind of match searched is taken, and not in
    // the ranked scene, whose search is the player's own.
    const MatchmakingSession& session = Matchmaking();
    if (session.IsLookingForMatch() &&
        (*session.MatchTypeSearched != invitation->MatchType || ExecutionFlow::IsActive(Utils::Scene::Ranked)))
        return;
    Utils::InterfaceHooks::OfferRandomMatch(*invitation);
}

void LobbyClient::InitializeOnStart() { Utils::InterfaceHooks::FollowClientConnections(); }

void LobbyClient::ReleaseReferences() {
    Utils::SingletonBehaviour<LobbyClient>::ReleaseReferences();
    _messageHandlers.clear();
}

void LobbyClient::HandleOnDestroy() {
    ExecutionFlow::ShuttingDown.Remove(VX_BIND(this, &LobbyClient::HandleApplicationShutDown));
    if (_hub) {
        _hub->MessageReceived = {};
        _hub->ErrorReceiving.Remove(VX_BIND(this, &LobbyClient::HandleErrorReceiving));
        _hub->ConnectionProblem.Remove(VX_BIND(this, &LobbyClient::HandleConnectionProblem));
    }
    _hub.reset();
}

void LobbyClient::InitializeLobby(bool forceReconnect) {
    using IoTHubProxy::ClientStatus;
    if (_connecting) return;
    if (_hub && _hub->Status() != ClientStatus::Disconnected && _hub->Status() != ClientStatus::Offline) return;
    if (!_hub) {
        _hub = IoTHubProxy::IoTHubClient::Create(AuthenticationManager::DeviceId());
        _intentionallyDisconnected = false;
        _hub->ErrorReceiving.Add(VX_BIND(this, &LobbyClient::HandleErrorReceiving));
        _hub->MessageReceived = VX_BIND(this, &LobbyClient::HandleMessageReceived);
        _hub->ConnectionProblem.Add(VX_BIND(this, &LobbyClient::HandleConnectionProblem));
    }
    _connecting = true;
    _attemptStarted = false;
    _forceReconnect = forceReconnect;
    const double wait = _failedConnectionAttempts > 0 ? std::min(1.5 * _failedConnectionAttempts, 10.0) : 0.0;
    _attemptAt = Engine::Clock::RealtimeSeconds() + wait;
}

bool LobbyClient::CanRetryToConnect() const noexcept {
    return !_connecting && (_successfulConnections > 0 || _failedConnectionAttempts < 5);
}

bool LobbyClient::ShouldRetryToConnect() const noexcept {
    return CanRetryToConnect() && AutomaticallyReconnect && !_intentionallyDisconnected &&
           !ExecutionFlow::IsApplicationShuttingDown();
}

void LobbyClient::Update() {
    using IoTHubProxy::ClientStatus;
    if (_seenStatus == ClientStatus::Connecting && !AuthenticationManager::IsLoggedIn()) return;
    if (_reconnectNow.exchange(false)) {
        InitializeLobby(true);
        return;
    }
    if (!_hub) return;
    _hub->ProcessIncomingMessages();
    AdvanceConnectionAttempt();
    if (_disconnectionCheck.IsTimeToExecute() && _hub->Status() == ClientStatus::Disconnected && ShouldRetryToConnect()) {
        Engine::Debug::Log("Lobby trying to open a new connection..", this);
        _reconnectNow = true;
    }
    const ClientStatus status = _hub->Status();
    if (status != _seenStatus) HandleStatusChange(status);
}

void LobbyClient::AdvanceConnectionAttempt() {
    using IoTHubProxy::ClientStatus;
    if (!_connecting) return;
    if (!_attemptStarted) {
        if (Engine::Clock::RealtimeSeconds() < _attemptAt) return;
        _attemptStarted = true;
        _attempt = std::make_shared<Battlefield::GUI::Callbacks<bool>>();
        auto failure = std::make_shared<std::exception_ptr>();
        _attemptFailure = failure;
        // The attempt's failure is this client's to log: no message box for it.
        _attempt->AddFailureHandler(Battlefield::GUI::Callbacks<bool>::FailureAction::FromCallable(
                                        "LobbyClient::AttemptFailed",
                                        [failure](std::string, std::exception_ptr e) { *failure = e; }),
                                    true);
        _hub->ConnectToBackend(_forceReconnect ? IoTHubProxy::IoTHubClient::ConnectionApproach::ForceOpening
                                               : IoTHubProxy::IoTHubClient::ConnectionApproach::OpenOnlyIfClosed,
                               _attempt);
        return;
    }
    if (_attempt && !_attempt->IsEnded()) return;
    _connecting = false;
    const std::exception_ptr failure = _attemptFailure ? *_attemptFailure : nullptr;
    _attempt.reset();
    _attemptFailure.reset();
    if (_hub->IsConnected()) {
        ++_successfulConnections;
        _failedConnectionAttempts = 0;
        return;
    }
    ++_failedConnectionAttempts;
    Engine::Debug::LogWarning(
        vx::Format("Unable to open a proper connection to IoT Hub ({0} failed attempts)", _failedConnectionAttempts), this);
    if (failure) Engine::Debug::LogException(failure, this);
    if (CanRetryToConnect()) return;
    Engine::Debug::LogException(
        ApiProxy::IoTCommunicationException(
            vx::Format("Unable to open a proper connection to IoT Hub ({0} failed attempts).", _failedConnectionAttempts),
            failure),
        this);
    Utils::ExtensionMethods::SafeInvoke(InitialConnectionFailed);
}

void LobbyClient::HandleStatusChange(IoTHubProxy::ClientStatus status) {
    using IoTHubProxy::ClientStatus;
    _seenStatus = status;
    Engine::Debug::Log(vx::Format("Lobby client is now {0}", status), this);
    try {
        Utils::ExtensionMethods::SafeInvoke(ClientStateChanged, status);
    } catch (...) {
        Engine::Debug::LogException(std::current_exception(), this);
    }
    switch (status) {
    case ClientStatus::Connecting: Utils::ExtensionMethods::SafeInvoke(Connecting, !_firstConnectionEstablished); break;
    case ClientStatus::Disconnected:
        _isConnected = false;
        if (ShouldRetryToConnect()) {
            Engine::Debug::Log("Lobby trying to open a new connection..", this);
            _reconnectNow = true;
        }
        Utils::ExtensionMethods::SafeInvoke(Disconnected, _intentionallyDisconnected);
        break;
    case ClientStatus::Connected: HandleConnected(); break;
    case ClientStatus::Offline: break;
    }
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
    if (!_hub) return;
    if (_hub->Status() != IoTHubProxy::ClientStatus::Connected) {
        // Nothing to tell the server: whatever is open or opening is closed.
        _hub->DisconnectFromHub(false, nullptr);
        return;
    }
    // The Offline presence goes out first, then what is left to settle; the completion follows.
    const vx::ObjectRef<LobbyClient> self(this);
    _hub->DisconnectFromHub(true, [self] {
        if (self.alive()) self->OnDisconnectionCompleted();
    });
}

IoTHubProxy::MessageProcessingOutcome LobbyClient::HandleMessageReceived(
    std::shared_ptr<Models::Proxy::BinaryMessages::IBinaryMessage> message) {
    try {
        if (!message) throw vx::ArgumentNullException("message");
        DispatchMessage(message);
        return IoTHubProxy::MessageProcessingOutcome::Accepted;
    } catch (...) {
        Engine::Debug::LogError(vx::Format("There has been a problem in reacting to a command from the server.\n{0}",
                                           vx::DescribeException(std::current_exception())),
                                this);
        return IoTHubProxy::MessageProcessingOutcome::Rejected;
    }
}

void LobbyClient::HandleErrorReceiving(IoTHubProxy::HubMessage message, std::exception_ptr error) {
    Engine::Debug::LogException(
        vx::Exception(vx::Format("Error during message reception! Exception: {0}\nMessage: {1}", vx::DescribeException(error),
                                 Models::Proxy::BinaryMessages::BinaryMessagesExtensions::ToHumanReadableString(message.Body)),
                      error));
}

void LobbyClient::HandleConnectionProblem(std::string entity, std::optional<IoTHubProxy::Amqp::ErrorRecord> error) {
    // Raised on the hub client's threads: only logged.
    if (error)
        Engine::Debug::LogWarning(vx::Format("Connection problem. Entity: {0}, Condition: {1}, Info: {2}, Description: {3}, Descriptor: {4}",
                                             entity, error->Condition, error->Info, error->Description,
                                             IoTHubProxy::Amqp::ErrorRecord::Descriptor));
    else
        Engine::Debug::LogException(
            vx::Exception(vx::Format("Connection problem. Entity: {0} (no further info: 'error' is null)", entity)));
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
