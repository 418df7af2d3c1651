/*
 * Keeps one hub client alive for the lobby, drives its connection from the frame update, and
 * passes incoming messages to registered handlers. InitializeLobby only schedules an attempt;
 * Update, called repeatedly, starts it, watches for its end, and turns changes of the hub's status
 * into events and retries. A received message goes to the queue, which raises
 * ProcessMessageReceived to run the handlers, and then releases the awaiters that were waiting for
 * it. CanBeProcessedNow applies the same handler table and filters to tell whether a message can
 * run at the moment. An intentional disconnection switches the automatic retries off and, during
 * shutdown, ends by quitting the application.
 */
#include "lobby/LobbyClient.h"

#include "backend/ApiConfig.h"
#include "backend/RequestParametersWithData.h"
#include "backend/AuthenticationManager.h"
#include "lobby/BinaryMessageQueue.h"
#include "lobby/InvitationsManager.h"
#include "lobby/codec/BinaryMessagesExtensions.h"
#include "lobby/codec/ILobbyProcessingCompatibilityChecker.h"
#include "lobby/messages/EmptyMessage.h"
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
#include "runtime/MenuHooks.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/events/SafeInvoke.h"
#include "runtime/events/SceneChangeEvents.h"
#include "runtime/exceptions/UnallowedOperationException.h"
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

// A destroyed tracker component gives null here rather than a dangling pointer, so callers test
// the result on each use, as HandleConnected does.
Models::Proxy::PlayerStatusTracker* LobbyClient::PlayerStatus() const {
    return _playerStatus.alive() ? _playerStatus.get() : nullptr;
}

void LobbyClient::InitializeOnAwake() {
    // The queue is ready before any message can come, the first connection's frame included: a
    // message that must wait then is kept, not refused. Its file is read once the account is known.
    _queue = std::make_unique<BinaryMessageQueue>(*this);
    // Subscribed before Initialize and before the stored messages are read, so a message the queue
    // raises during either call already has its receiver.
    _queue->NewMessageToProcess.Add(VX_BIND(this, &LobbyClient::ProcessMessageReceived));
    _queue->Initialize();
    _queue->ReadMessagesFromPersistentStorage();
    // This subscription and the BeforeDestroy one below are undone in HandleOnDestroy; an addition
    // here needs its removal there.
    ExecutionFlow::ShuttingDown.Add(VX_BIND(this, &LobbyClient::HandleApplicationShutDown));
    AssignBasicMessageHandlers();
    _invitationsManager = std::make_unique<Models::Proxy::InvitationsManager>(*this);
    ExecutionFlow::SceneChangeEvents::BeforeDestroy.Add(VX_BIND(this, &LobbyClient::RemoveMessageAwaiters));
}

// Drops the invitation silently unless it may be shown now. With no search running, an invitation
// to any match type is offered. While searching for type A, an invitation to B is dropped, and one
// to A is offered only outside the ranked scene.
void LobbyClient::HandleRandomMatchInvitationMessage(MessagePtr message,
                                                     std::shared_ptr<Battlefield::GUI::Callbacks<void>> /*callbacks*/) {
    using Models::Proxy::BinaryMessages::BinaryMessagesExtensions;
    using Models::Proxy::BinaryMessages::RandomMatchInvitationMessage;
    Engine::Debug::Log("HandleRandomMatchInvitationMessage", this);
    auto invitation = BinaryMessagesExtensions::CastMessage<RandomMatchInvitationMessage>(message);
    // The player's own random search is on screen: it is not interrupted by another's invitation.
    if (Utils::RandomMatchPanelHooks::IsPanelOpen()) return;
    // While searching, only an invitation to the very kind of match searched is taken, and not in
    // the ranked scene, whose search is the player's own.
    const MatchmakingSession& session = Matchmaking();
    // MatchTypeSearched is dereferenced only after IsLookingForMatch has returned true; keep that
    // order, since the value is read as present only during a search.
    if (session.IsLookingForMatch() &&
        (*session.MatchTypeSearched != invitation->MatchType || ExecutionFlow::IsActive(Utils::Scene::Ranked)))
        return;
    Utils::InterfaceHooks::OfferRandomMatch(*invitation);
}

void LobbyClient::InitializeOnStart() { Utils::InterfaceHooks::FollowClientConnections(); }

void LobbyClient::ReleaseReferences() {
    Utils::SingletonBehaviour<LobbyClient>::ReleaseReferences();
    _messageHandlers.clear();
    _invitationsManager.reset();
    // Other methods reach the awaiter list under this mutex too, so even the final clearing takes
    // it.
    std::lock_guard lock(_awaitersMutex);
    _awaiters.clear();
}

// Unhooks this client from the hub before letting go of it. HandleConnectionProblem is raised on
// the hub's threads, so the handlers have to be gone before the members they use are.
// MessageReceived holds a single delegate and is emptied by assignment, while the other two are
// events from which only this client's binding is removed.
void LobbyClient::HandleOnDestroy() {
    ExecutionFlow::ShuttingDown.Remove(VX_BIND(this, &LobbyClient::HandleApplicationShutDown));
    ExecutionFlow::SceneChangeEvents::BeforeDestroy.Remove(VX_BIND(this, &LobbyClient::RemoveMessageAwaiters));
    // The queue follows the scene loads: it goes with this client, its file stays for the account.
    _queue.reset();
    if (_hub) {
        _hub->MessageReceived = {};
        _hub->ErrorReceiving.Remove(VX_BIND(this, &LobbyClient::HandleErrorReceiving));
        _hub->ConnectionProblem.Remove(VX_BIND(this, &LobbyClient::HandleConnectionProblem));
    }
    _hub.reset();
}

// Schedules an attempt and returns without opening anything; AdvanceConnectionAttempt does the
// work on later frames. A call does nothing while an attempt is pending or while the hub is
// Connecting or Connected, whatever forceReconnect says. The hub is created and wired on the first
// call only, so reconnections reuse it and the handlers are not added twice.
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
    // The pause grows with the failures since the last success: none before a first attempt, 1.5 s
    // after one failure, 6 s after four, and 10 s from the seventh on, where 10.5 is capped.
    const double wait = _failedConnectionAttempts > 0 ? std::min(1.5 * _failedConnectionAttempts, 10.0) : 0.0;
    _attemptAt = Engine::Clock::RealtimeSeconds() + wait;
}

// A connection whose receiver thread has stopped can deliver nothing, so it is reported as
// Disconnected even though the hub still says Connected.
IoTHubProxy::ClientStatus LobbyClient::IoTStatus() const {
    using IoTHubProxy::ClientStatus;
    if (!_hub) return ClientStatus::Offline;
    const ClientStatus status = _hub->Status();
    if (status == ClientStatus::Connected && !_hub->IsReceiverThreadRunning()) return ClientStatus::Disconnected;
    return status;
}

std::string LobbyClient::IoTStatusDescription() const { return _hub ? _hub->IoTClientStatus() : "Not initialized yet"; }

// Before the first success the client gives up at the fifth failure: with four it may still retry,
// with five it may not. Once any connection has succeeded, the number of failures no longer limits
// it.
bool LobbyClient::CanRetryToConnect() const noexcept {
    return !_connecting && (_successfulConnections > 0 || _failedConnectionAttempts < 5);
}

// Adds to CanRetryToConnect the conditions for retrying unasked: the automatic mode is on, the
// disconnection was not intended, and the application is not quitting.
bool LobbyClient::ShouldRetryToConnect() const noexcept {
    return CanRetryToConnect() && AutomaticallyReconnect && !_intentionallyDisconnected &&
           !ExecutionFlow::IsApplicationShuttingDown();
}

// One step per call, in an order that matters: messages are handed over first, then awaiters poll,
// then the attempt advances, and the status is read last. An attempt that ends in this step has
// thus already cleared _connecting when HandleStatusChange asks whether to retry.
void LobbyClient::Update() {
    using IoTHubProxy::ClientStatus;
    // While the last status seen is Connecting and nobody is logged in, the whole step is skipped,
    // incoming messages and awaiters included.
    if (_seenStatus == ClientStatus::Connecting && !AuthenticationManager::IsLoggedIn()) return;
    // The exchange reads and clears the request in one operation, so a request leads to one
    // InitializeLobby call. The rest of the step waits for the next update.
    if (_reconnectNow.exchange(false)) {
        InitializeLobby(true);
        return;
    }
    if (!_hub) return;
    _hub->ProcessIncomingMessages();
    WalkAwaiters();
    AdvanceConnectionAttempt();
    // A periodic second chance beside HandleStatusChange, which looks only at the moment of the
    // change. If a retry was not allowed then, for instance because automatic reconnection was
    // off, this check picks it up once it is allowed.
    if (_disconnectionCheck.IsTimeToExecute() && _hub->Status() == ClientStatus::Disconnected && ShouldRetryToConnect()) {
        Engine::Debug::Log("Lobby trying to open a new connection..", this);
        _reconnectNow = true;
    }
    // Only the status at this moment is compared, so a change that came and went between two
    // updates raises no event.
    const ClientStatus status = _hub->Status();
    if (status != _seenStatus) HandleStatusChange(status);
}

// Moves the attempt through three phases across updates: waiting until _attemptAt, started and
// awaiting its callbacks, then ended and counted. Each phase returns early until its condition is
// met, so nothing here blocks the frame.
void LobbyClient::AdvanceConnectionAttempt() {
    using IoTHubProxy::ClientStatus;
    if (!_connecting) return;
    if (!_attemptStarted) {
        if (Engine::Clock::RealtimeSeconds() < _attemptAt) return;
        _attemptStarted = true;
        _attempt = std::make_shared<Battlefield::GUI::Callbacks<bool>>();
        // The handler writes the error into this shared holder and captures nothing of the client,
        // so it can still run after the attempt has been dropped or the client destroyed.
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
    // Cleared before the outcome is judged, because CanRetryToConnect below answers false while an
    // attempt is marked as pending.
    _connecting = false;
    const std::exception_ptr failure = _attemptFailure ? *_attemptFailure : nullptr;
    _attempt.reset();
    _attemptFailure.reset();
    // Success is judged by the hub's status, not by the callbacks' result: an attempt that ended
    // without leaving the hub Connected counts as a failure.
    if (_hub->IsConnected()) {
        ++_successfulConnections;
        _failedConnectionAttempts = 0;
        return;
    }
    ++_failedConnectionAttempts;
    Engine::Debug::LogWarning(
        vx::Format("Unable to open a proper connection to IoT Hub ({0} failed attempts)", _failedConnectionAttempts), this);
    if (failure) Engine::Debug::LogException(failure, this);
    // Past this line the retries are used up: no connection has ever succeeded and at least five
    // attempts have failed. Only then is InitialConnectionFailed raised; earlier failures just
    // leave their log entries, and Update schedules the next attempt.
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
    // Recorded before any event is raised, so the same status is not announced again on the next
    // update, even if a subscriber throws.
    _seenStatus = status;
    Engine::Debug::Log(vx::Format("Lobby client is now {0}", status), this);
    try {
        Utils::ExtensionMethods::SafeInvoke(ClientStateChanged, status);
    } catch (...) {
        Engine::Debug::LogException(std::current_exception(), this);
    }
    switch (status) {
    // The argument is true until the first connection has been established, which lets subscribers
    // tell the initial connecting from a reconnection.
    case ClientStatus::Connecting: Utils::ExtensionMethods::SafeInvoke(Connecting, !_firstConnectionEstablished); break;
    case ClientStatus::Disconnected:
        _isConnected = false;
        // Only a request is left here; the next Update turns it into an attempt. It is decided
        // before the Disconnected event, so what subscribers do in that event does not affect this
        // decision.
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
    // Saved before the flag changes below: Connected must be raised with true for the first
    // connection and false for later ones, and by then the flag reads true in both cases.
    const bool hadConnectedBefore = _firstConnectionEstablished;
    _isConnected = true;
    if (!_firstConnectionEstablished) {
        _firstConnectionEstablished = true;
        // Done on the first connection only, so reconnections go on using the same tracker instead
        // of adding another component.
        if (auto* object = gameObjectPtr()) _playerStatus = object->AddComponent<Models::Proxy::PlayerStatusTracker>();
        // A fresh process finds here what an earlier one left waiting for this account.
        if (_queue) _queue->ReadMessagesFromPersistentStorage();
    }
    if (auto* tracker = PlayerStatus()) tracker->UpdateStatusOnBackend(nullptr);
    Connected.Invoke(!hadConnectedBefore);
}

// With mutualWithSameKind the handler is refused while another message of its own type is being
// handled. Without it the mutual list stays empty as an optional, and the concurrency filter is
// skipped whatever automaticChecks contains.
void LobbyClient::AddMessageHandler(MessageType messageType, MessageAction action, Utils::Scene compatibleScenes,
                                    bool mutualWithSameKind, MessageFilteringChecks automaticChecks) {
    MessageHandler handler{std::move(action), compatibleScenes, std::nullopt, automaticChecks};
    if (mutualWithSameKind) handler.MutualMessageProcessing = std::vector<MessageType>{messageType};
    AddRegistration(messageType, std::move(handler));
}

void LobbyClient::AddMessageHandler(MessageType messageType, MessageAction action, Utils::Scene compatibleScenes,
                                    std::vector<MessageType> mutualMessageProcessing, MessageFilteringChecks automaticChecks) {
    AddRegistration(messageType, MessageHandler{std::move(action), compatibleScenes, std::move(mutualMessageProcessing), automaticChecks});
}

// Both overloads end here. An empty action throws, while an action already registered for the type
// is logged and ignored, leaving the first registration and its settings in force. The same action
// may still be registered for several types, since only the type's own list is searched.
void LobbyClient::AddRegistration(MessageType messageType, MessageHandler handler) {
    if (!handler.Action) throw vx::ArgumentNullException("action");
    std::vector<MessageHandler>& list = _messageHandlers[messageType];
    for (const MessageHandler& existing : list) {
        if (existing.Action == handler.Action) {
            const void* target = handler.Action.TargetAddress();
            Engine::Debug::LogException(
                vx::InvalidOperationException(vx::Format("Trying to add same lobby message handler twice! Type: {0}, action: {1}, target: {2}",
                                                         messageType, handler.Action.MethodName(),
                                                         target != nullptr ? vx::Format("{0}", reinterpret_cast<std::uintptr_t>(target))
                                                                           : std::string("null"))),
                this);
            return;
        }
    }
    list.push_back(std::move(handler));
    // Comes after the handler is in the list, so that messages of this type that were waiting for
    // a handler can find it when the queue looks at them again.
    if (_queue) _queue->CheckForPendingMessagesToProcess(messageType);
}

void LobbyClient::RemoveMessageHandler(MessageType messageType, const MessageAction& action) {
    const auto list = _messageHandlers.find(messageType);
    if (list == _messageHandlers.end()) {
        Engine::Debug::LogWarning(vx::Format("No lobby message handler has been specified for type '{0}', so it's not possible to remove ''{1}'.",
                                             messageType, action.MethodName()),
                                  this);
        return;
    }
    const auto found = std::find_if(list->second.begin(), list->second.end(),
                                    [&](const MessageHandler& handler) { return handler.Action == action; });
    if (found == list->second.end()) {
        Engine::Debug::LogWarning(
            vx::Format("No lobby message handler for {0} with action '{1}' was set. Unable to remove.", messageType, action.MethodName()),
            this);
        return;
    }
    // The list stays, empty or not: a type once handled says so when its handlers are all gone.
    list->second.erase(found);
}

// Requires a non-null message and answers true as soon as one handler accepts it. A type that was
// never registered gives a silent false, while refusals by handlers are collected and logged
// together, one per line. Concurrency counts here, unlike in ProcessMessageReceived, because false
// is passed as the last argument.
bool LobbyClient::CanBeProcessedNow(const MessagePtr& message) {
    if (ExecutionFlow::IsApplicationShuttingDown() || !_queue || !_queue->Initialized()) return false;
    const auto list = _messageHandlers.find(message->MessageType());
    if (list == _messageHandlers.end()) return false;
    if (list->second.empty()) {
        Engine::Debug::LogWarning("No handlers currently available", this);
        return false;
    }
    std::string reasons;
    // A copy: a handler's test may not change the table, but a log handler could reach it.
    const std::vector<MessageHandler> handlers = list->second;
    for (const MessageHandler& handler : handlers) {
        std::string reason;
        if (CanBeProcessedNowUsingHandler(handler, message, reason, false)) return true;
        reasons += "\n" + reason;
    }
    while (!reasons.empty() && (reasons.back() == '\n' || reasons.back() == '\r')) reasons.pop_back();
    Engine::Debug::LogWarning(reasons, this);
    return false;
}

// Applies the filters chosen at registration in a fixed order: the message's own checker,
// concurrent messages, then the scene. The first refusal ends the test, so errorMessage holds one
// reason at most. It stays empty on success and also when the type is not in the table.
bool LobbyClient::CanBeProcessedNowUsingHandler(const MessageHandler& handler, const MessagePtr& message,
                                                std::string& errorMessage, bool ignoreConcurrentMessages) {
    errorMessage.clear();
    if (!handler.Action) throw vx::ArgumentNullException("handler");
    const MessageType type = message->MessageType();
    if (_messageHandlers.find(type) == _messageHandlers.end()) return false;
    const auto checks = static_cast<std::uint8_t>(handler.AutomaticChecks);
    const auto has = [checks](MessageFilteringChecks check) { return (checks & static_cast<std::uint8_t>(check)) != 0; };
    bool ignoreConcurrency = ignoreConcurrentMessages;
    if (has(MessageFilteringChecks::MessageBasedCompatibilityChecker)) {
        // A message type that does not implement the checker passes this filter. One that does may
        // also lift the concurrency limit, but it cannot restore a limit the caller has already
        // waived.
        if (const auto* checker = dynamic_cast<const Models::Proxy::BinaryMessages::ILobbyProcessingCompatibilityChecker*>(message.get())) {
            if (!checker->CanBeProcessedNow(errorMessage)) return false;
            if (checker->IgnoreConcurrentMessages()) ignoreConcurrency = true;
        }
    }
    if (!ignoreConcurrency && has(MessageFilteringChecks::ConcurrentMessages) && handler.MutualMessageProcessing && _queue) {
        int concurrent = 0;
        // Sums the messages in handling over all the listed types: with two types at 0 and 1 the
        // sum is 1, which already refuses the message. An empty list gives 0 and refuses nothing.
        for (const MessageType mutual : *handler.MutualMessageProcessing) concurrent += _queue->HandledCount(mutual);
        if (concurrent >= 1) {
            errorMessage = vx::Format("Cannot process {0} message using {1} handler right now: there are {2} concurrent messages being handled",
                                      type, handler.Action.MethodName(), concurrent);
            return false;
        }
    }
    if (has(MessageFilteringChecks::SceneCompatibility) &&
        !Utils::ContainsAllFlags(handler.AllowedScenes, ExecutionFlow::ActiveScene())) {
        errorMessage = vx::Format("Cannot process {0} message using {1} handler right now: it's not allowed to be executed while in {2}",
                                  type, handler.Action.MethodName(), ExecutionFlow::ActiveScene());
        return false;
    }
    return true;
}

// Runs every handler that accepts the message and reports completion through completedCallback. A
// type without an entry completes at once; an entry with an empty list runs through without
// calling anything. One handler's exception is logged and passed to OnFailure, and the loop goes
// on to the next handler.
void LobbyClient::ProcessMessageReceived(MessagePtr message, vx::Delegate<void(MessageType)> completedCallback) {
    using Callbacks = Battlefield::GUI::Callbacks<void>;
    const MessageType type = message ? message->MessageType() : MessageType{};
    bool finallyAttached = false;
    try {
        const auto list = _messageHandlers.find(type);
        if (list == _messageHandlers.end()) {
            Engine::Debug::LogWarning(vx::Format("Message {0} has no handler specified. ({1})", type, message->ToString()), this);
            completedCallback(type);
            return;
        }
        auto callbacks = std::make_shared<Callbacks>();
        callbacks->AddFinallyHandler(Callbacks::Action::FromCallable(
            "LobbyClient::MessageHandled", [completedCallback, type] { completedCallback(type); }));
        // Tells the outer catch who reports completion. Before this point an exception must call
        // completedCallback directly; after it the finally handler has that duty, and a direct
        // call would report the message twice.
        finallyAttached = true;
        callbacks->OnStart();
        // A copy: a handler may add or remove handlers.
        const std::vector<MessageHandler> handlers = list->second;
        for (const MessageHandler& handler : handlers) {
            // Every handler gets a start of its own, nested within the outer OnStart and OnSuccess
            // around the loop. A handler skipped by the filters still reaches OnSuccess, so its
            // start is matched too.
            callbacks->OnStart();
            try {
                std::string unused;
                // The last argument waives the concurrency filter, so messages already in handling
                // do not stop this one here. The checker and the scene are tested again, as they
                // may have changed while the message waited.
                if (CanBeProcessedNowUsingHandler(handler, message, unused, true)) handler.Action(message, callbacks);
                callbacks->OnSuccess();
            } catch (...) {
                const std::exception_ptr error = std::current_exception();
                const std::string text =
                    vx::Format("Unable to properly process a message ({0}). Exception: {1}", message->ToString(), vx::DescribeException(error));
                Engine::Debug::LogException(Exceptions::UnallowedOperationException(text), this);
                callbacks->OnFailure(text, error);
            }
        }
        callbacks->OnSuccess();
    } catch (...) {
        Engine::Debug::LogError(vx::Format("There has been a problem in reacting to a command from the server.\n{0}",
                                           vx::DescribeException(std::current_exception())),
                                this);
        if (!finallyAttached) completedCallback(type);
    }
}

void LobbyClient::AddMessageAwaiter(std::shared_ptr<MessageAwaiter> awaiter) {
    if (!awaiter) throw vx::ArgumentNullException("awaiter");
    std::lock_guard lock(_awaitersMutex);
    _awaiters.push_back(std::move(awaiter));
}

void LobbyClient::RemoveMessageAwaiters() {
    std::lock_guard lock(_awaitersMutex);
    // Walks from the end so that erasing shifts only entries already visited: with three awaiters
    // the indices are 2, 1, 0. The test comes before the decrement takes effect, so the unsigned
    // index is not used below zero and an empty list is left at once.
    for (auto i = _awaiters.size(); i-- > 0;)
        if (_awaiters[i]->RemoveOnSceneChange) _awaiters.erase(_awaiters.begin() + static_cast<std::ptrdiff_t>(i));
}

// Returns a copy made under the lock. Its shared pointers keep the awaiters alive for the caller
// even if they are removed from the list meanwhile.
std::vector<std::shared_ptr<LobbyClient::MessageAwaiter>> LobbyClient::MessageAwaiters() const {
    std::lock_guard lock(_awaitersMutex);
    return _awaiters;
}

void LobbyClient::WalkAwaiters() {
    // Over a snapshot: a poll whose answer completes at once removes awaiters from the list, which
    // would break a walk over the list itself.
    for (const auto& awaiter : MessageAwaiters()) awaiter->CallServerIfNeeded();
}

// The message is turned into bytes during this call, so later changes to it do not reach the
// request. Sending goes through the web request helper rather than the hub connection, and the
// returned routine and the callbacks follow its progress.
LobbyClient::SendRoutine LobbyClient::SendMessage(
    const std::shared_ptr<const Models::Proxy::BinaryMessages::IBinaryMessage>& message,
    std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks) {
    if (!message) throw vx::ArgumentNullException("message");
    auto parameters = std::make_shared<RequestParametersWithData>(
        ApiConfig::Urls::DirectBinaryMessagesSending(),
        Models::Proxy::BinaryMessages::BinaryMessagesExtensions::ToBytes(message.get()));
    parameters->ContentType = "application/octet-stream";
    // What the player typed or recorded is worth a retry; an input or a presence is not asked about.
    const MessageType type = message->MessageType();
    parameters->ErrorAction = type == MessageType::VocalMessage || type == MessageType::IngameChatMessage
                                  ? ErrorHandlingAction::AskForRetry
                                  : ErrorHandlingAction::DoNotInterfere;
    return Utils::ExtensionMethods::CallAsync(std::move(parameters), std::move(callbacks));
}

// Sends a type with no content of its own; the choice of error handling in the other overload
// still goes by messageType.
LobbyClient::SendRoutine LobbyClient::SendMessage(
    MessageType messageType, std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks) {
    return SendMessage(std::make_shared<Models::Proxy::BinaryMessages::EmptyMessage>(messageType), std::move(callbacks));
}

void LobbyClient::DisconnectFromLobby() {
    // Set before the hub is touched, so the status change that follows does not start a retry and
    // Disconnected is raised with true.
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

// Turns any exception into Rejected, so none escapes to the hub; a null message or a queue already
// released ends the same way.
IoTHubProxy::MessageProcessingOutcome LobbyClient::HandleMessageReceived(MessagePtr message) {
    try {
        if (!message) throw vx::ArgumentNullException("message");
        if (!_queue) throw vx::InvalidOperationException("The lobby client is gone");
        // Queued before the awaiters are looked at: if the queue throws, the awaiters stay in the
        // list and go on waiting.
        _queue->MessageArrived(message);
        std::lock_guard lock(_awaitersMutex);
        // One message can release several awaiters. IsAwaitedMessage runs with the mutex held and
        // in the middle of the walk, so it must not add or remove awaiters itself.
        for (auto i = _awaiters.size(); i-- > 0;)
            if (_awaiters[i]->IsAwaitedMessage(message)) _awaiters.erase(_awaiters.begin() + static_cast<std::ptrdiff_t>(i));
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

// An intentional disconnection outside shutdown needs nothing more; only during shutdown does its
// completion let the application quit.
void LobbyClient::OnDisconnectionCompleted() {
    if (!ExecutionFlow::IsApplicationShuttingDown()) return;
    Engine::Debug::Log("Application is shutting down and Offline message was sent successfully: quitting.");
    ExecutionFlow::QuitApplication(6);
}

// Holds the quit back for up to DisconnectionCompletionTime so that the Offline presence can go
// out; OnDisconnectionCompleted then quits without waiting for the rest. Without an established
// connection there is nobody to tell, and the quit is not delayed.
void LobbyClient::HandleApplicationShutDown() {
    if (!ExecutionFlow::IsApplicationShuttingDown() || !_isConnected) return;
    // Suspended before disconnecting, because the completion that asks for the quit may follow
    // from the next call.
    ExecutionFlow::SuspendApplicationQuit(DisconnectionCompletionTime);
    DisconnectFromLobby();
}

} // namespace Vexlings::Game::ApiProxy
