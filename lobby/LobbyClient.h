#pragma once
// The device's single, persistent link to the game's lobby: it keeps the message-hub link open and
// reopens it with a back-off, hands every received message to its dispatcher (handlers registered
// per message type, with a waiting queue that outlives the process for friend requests and
// invitations), sends the client's own messages by REST, polls endpoints through awaiters, owns the
// presence tracker, and at quitting holds the quit back until the player's Offline presence has
// gone out.

#include "lobby/codec/BinaryMessageType.h"
#include "lobby/hub/ClientStatus.h"
#include "lobby/MessageAwaiter.h"
#include "lobby/hub/MessageProcessingOutcome.h"
#include "runtime/FixedStepPeriodicOperation.h"
#include "runtime/GameScene.h"
#include "runtime/SingletonBehaviour.h"

#include "base/types/Delegate.h"
#include "base/types/Enum.h"
#include "base/types/Event.h"
#include "base/types/ObjectRef.h"

#include <atomic>
#include <cstdint>
#include <exception>
#include <string>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace Vexlings::Models {
class Player;
}

namespace Vexlings::Models::Proxy {
class InvitationsManager;
class PlayerStatusTracker;
namespace BinaryMessages {
class IBinaryMessage;
}
} // namespace Vexlings::Models::Proxy

namespace Vexlings::Game::IoTHubProxy {
class HubMessage;
class IoTHubClient;
namespace Amqp {
struct ErrorRecord;
}
} // namespace Vexlings::Game::IoTHubProxy

namespace Vexlings::Game::Battlefield::GUI {
template <class T>
class Callbacks;
}

namespace Vexlings::Game::Utils::Coroutines {
class EmptyArgument;
template <class TArg, class TRes>
class Coroutine;
} // namespace Vexlings::Game::Utils::Coroutines

namespace Vexlings::Game::ApiProxy {

class BinaryMessageQueue;
class MatchmakingSession;
class RequestParameters;

class LobbyClient final : public Utils::SingletonBehaviour<LobbyClient> {
public:
    static constexpr bool kDoNotDestroyOnLoad = true;
    // How long quitting waits for the Offline presence to go out, in seconds.
    static constexpr float DisconnectionCompletionTime = 5.0f;

    LobbyClient();
    ~LobbyClient() override;

    // The presence component; none before the first connection.
    Models::Proxy::PlayerStatusTracker* PlayerStatus() const;
    // The search for a random opponent, for the whole life of this client.
    MatchmakingSession& Matchmaking() const noexcept { return *_matchmaking; }
    // The match invitations exchanged with friends, from the moment this client wakes.
    Models::Proxy::InvitationsManager& InvitationsManager() const noexcept { return *_invitationsManager; }
    // The same, or none once this client has let go of it (on its way out at logout).
    Models::Proxy::InvitationsManager* InvitationsManagerIfAlive() const noexcept { return _invitationsManager.get(); }
    // The scenes where the lobby's own menu messages are handled.
    static constexpr Utils::Scene MenuScenes = Utils::Scene::MainMenu | Utils::Scene::Arena |
                                               Utils::Scene::MatchMakingMenu | Utils::Scene::WorkshopSelection |
                                               Utils::Scene::Workshop | Utils::Scene::Ranked |
                                               Utils::Scene::BazaarFortresses | Utils::Scene::BazaarRaces |
                                               Utils::Scene::BazaarWeapons;
    bool IsConnected() const noexcept { return _isConnected; }
    bool FirstConnectionEstablished() const noexcept { return _firstConnectionEstablished; }
    bool IntentionallyDisconnected() const noexcept { return _intentionallyDisconnected; }
    // Whether dropped connections are reopened by themselves.
    bool AutomaticallyReconnect = true;

    // Starts connecting to the message hub (creating the hub client for the stored device id the
    // first time) unless a link is open or opening; after failed attempts in a row the attempt waits
    // min(1.5 s x failures, 10 s) of real time. With `forceReconnect` an open link is reopened.
    void InitializeLobby(bool forceReconnect);
    // Asks for a new connection at the next frame.
    void ReconnectNow() noexcept { _reconnectNow = true; }
    // Offline without a hub client; Disconnected while the hub client says Connected but its
    // receive thread is not running; otherwise the hub client's status.
    IoTHubProxy::ClientStatus IoTStatus() const;
    // The hub client's own description of its state, or "Not initialized yet" without one.
    std::string IoTStatusDescription() const;
    // The hub client's status as last seen by the per-frame work.
    IoTHubProxy::ClientStatus Status() const noexcept { return _seenStatus; }
    // No connection routine runs, and either a connection was ever established or fewer than 5
    // attempts have failed.
    bool CanRetryToConnect() const noexcept;
    bool ShouldRetryToConnect() const noexcept;

    // Raised on every change of the seen hub status, before the other connection events.
    vx::Event<IoTHubProxy::ClientStatus> ClientStateChanged;
    // Raised when the seen status becomes Connecting: true while no connection was ever established.
    vx::Event<bool> Connecting;
    // Raised when the seen status becomes Disconnected, with IntentionallyDisconnected.
    vx::Event<bool> Disconnected;
    // Raised when an attempt failed and no further retry is allowed.
    vx::Event<> InitialConnectionFailed;

    // The hub link has opened: the first time the presence tracker joins this object; every time the
    // current presence is sent; then Connected is raised (true the first time).
    void HandleConnected();
    // Raised each time the hub link opens; true for the first connection.
    vx::Event<bool> Connected;

    // Which of the dispatcher's tests apply to a handler.
    VX_ENUM_IN_CLASS(MessageFilteringChecks, std::uint8_t, (None, 0), (SceneCompatibility, 1), (ConcurrentMessages, 2),
                     (MessageBasedCompatibilityChecker, 4), (All, 255));
    using MessagePtr = std::shared_ptr<Models::Proxy::BinaryMessages::IBinaryMessage>;
    using MessageType = Models::Proxy::BinaryMessages::BinaryMessageType;
    // The work of a handler: the message, and the callbacks through which it reports the end of any
    // work it leaves running (the message counts as being handled until they complete).
    using MessageAction = vx::Delegate<void(MessagePtr, std::shared_ptr<Battlefield::GUI::Callbacks<void>>)>;
    // One registration of a handler for a message type.
    struct MessageHandler {
        MessageAction Action;
        Utils::Scene AllowedScenes = Utils::Scene::Invalid;
        // While a message of one of these types is handled, this handler takes no new message.
        std::optional<std::vector<MessageType>> MutualMessageProcessing;
        MessageFilteringChecks AutomaticChecks = MessageFilteringChecks::All;
    };
    using MessageAwaiter = ApiProxy::MessageAwaiter;
    // A running REST request, as SendMessage hands it back.
    using SendRoutine = std::shared_ptr<Utils::Coroutines::Coroutine<std::shared_ptr<RequestParameters>, Utils::Coroutines::EmptyArgument>>;

    // Registers a handler of `messageType` messages allowed in `compatibleScenes`; with
    // `mutualWithSameKind` the messages of this type are handled one at a time. The same action
    // twice for one type is refused with a logged error. The waiting messages of the type are
    // offered again.
    void AddMessageHandler(MessageType messageType, MessageAction action, Utils::Scene compatibleScenes,
                           bool mutualWithSameKind = false, MessageFilteringChecks automaticChecks = MessageFilteringChecks::All);
    // The same, not handled while a message of any type of `mutualMessageProcessing` is.
    void AddMessageHandler(MessageType messageType, MessageAction action, Utils::Scene compatibleScenes,
                           std::vector<MessageType> mutualMessageProcessing,
                           MessageFilteringChecks automaticChecks = MessageFilteringChecks::All);
    // Removes the first registration with that action; a warning when there is none.
    void RemoveMessageHandler(MessageType messageType, const MessageAction& action);
    // The entry point of every received message (hub push, awaiter poll): offered to the queue,
    // which processes it now, keeps it waiting or drops it; the awaiters it satisfies end. Accepted,
    // or Rejected when anything fails (ArgumentNullException "message" for none).
    IoTHubProxy::MessageProcessingOutcome HandleMessageReceived(MessagePtr message);
    // Whether at least one registration of the message's type may take it now.
    bool CanBeProcessedNow(const MessagePtr& message);
    // The per-handler test; `errorMessage` tells why not.
    bool CanBeProcessedNowUsingHandler(const MessageHandler& handler, const MessagePtr& message, std::string& errorMessage,
                                       bool ignoreConcurrentMessages);
    // Runs every registration of the message's type that may take it; `completedCallback` runs
    // once all their work has ended.
    void ProcessMessageReceived(MessagePtr message, vx::Delegate<void(MessageType)> completedCallback);
    // The waiting-message queue, made when this client wakes.
    BinaryMessageQueue* Queue() const noexcept { return _queue.get(); }

    // Adds a poller of an endpoint; ArgumentNullException "awaiter" for none.
    void AddMessageAwaiter(std::shared_ptr<MessageAwaiter> awaiter);
    // Drops the awaiters marked to go with the scene (just before each scene teardown).
    void RemoveMessageAwaiters();
    // The awaiters still waiting, in the order added.
    std::vector<std::shared_ptr<MessageAwaiter>> MessageAwaiters() const;

    // The hub client, once a connection was first attempted; none before.
    IoTHubProxy::IoTHubClient* Hub() const noexcept { return _hub.get(); }

    // Posts the binary frame of the message to the server's "binarymessage" endpoint; the server
    // forwards it to the other device. Chat and vocal frames let the REST client ask the player to
    // retry a failure; every other failure is left to `callbacks` (which may be missing).
    // ArgumentNullException "message" for none. The running request.
    SendRoutine SendMessage(
        const std::shared_ptr<const Models::Proxy::BinaryMessages::IBinaryMessage>& message,
        std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks = nullptr);
    // Sends a frame that is only the type byte.
    SendRoutine SendMessage(
        MessageType messageType, std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks = nullptr);
    // Disconnection asked for by the game: no automatic reconnection follows. While the application
    // shuts down, the quit follows 6 frames after the Offline presence has gone out.
    void DisconnectFromLobby();

    // The profile shown for the online bot in a match: one of the built-in bot profiles, picked by
    // the match's starting id (the given one, else the current match set-up's, else the first of the
    // battle's run of consecutive matches, else 0) modulo their number, so that one match always
    // shows the same bot. A profile is completed in place at its first use (id, a level near the
    // logged-in player's, the colours of its colour set) and kept so for the life of the process.
    static std::shared_ptr<Models::Player> GetBotPlayer(std::optional<std::int32_t> matchId);

    void Update() override;
    // Once destroyed: lets go of the message handlers, its own among them.
    void ReleaseReferences() override;

protected:
    void InitializeOnAwake() override;
    void InitializeOnStart() override;
    void HandleOnDestroy() override;

private:
    void AdvanceConnectionAttempt();
    // The lobby's own handlers of the server's menu messages.
    void AssignBasicMessageHandlers();
    void HandleRandomMatchInvitationMessage(MessagePtr message, std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks);
    void HandlePlayerStatusChangedMessage(MessagePtr message, std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks);
    void HandleMatchFoundMessage(MessagePtr message, std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks);
    void HandleMatchmakingAckMessage(MessagePtr message, std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks);
    void HandleMatchConfigurationFinishedMessage(MessagePtr message, std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks);
    void HandleMatchAbortedMessage(MessagePtr message, std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks);
    void HandleErrorMessage(MessagePtr message, std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks);
    void HandleMatchResumedMessage(MessagePtr message, std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks);
    void HandleCheckForServerMaintenanceMessage(MessagePtr message, std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks);
    void HandlePingOpponentMessage(MessagePtr message, std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks);
    void HandleNeedToResyncMessage(MessagePtr message, std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks);
    void HandleStatusChange(IoTHubProxy::ClientStatus status);
    void HandleErrorReceiving(IoTHubProxy::HubMessage message, std::exception_ptr error);
    void HandleConnectionProblem(std::string entity, std::optional<IoTHubProxy::Amqp::ErrorRecord> error);
    void HandleApplicationShutDown();
    void OnDisconnectionCompleted();


    vx::ObjectRef<Models::Proxy::PlayerStatusTracker> _playerStatus;
    std::shared_ptr<MatchmakingSession> _matchmaking;
    void AddRegistration(MessageType messageType, MessageHandler handler);
    void WalkAwaiters();

    std::map<MessageType, std::vector<MessageHandler>> _messageHandlers;
    std::unique_ptr<BinaryMessageQueue> _queue;
    mutable std::mutex _awaitersMutex;
    std::vector<std::shared_ptr<MessageAwaiter>> _awaiters;
    bool _isConnected = false;
    bool _firstConnectionEstablished = false;
    bool _intentionallyDisconnected = false;

    std::shared_ptr<IoTHubProxy::IoTHubClient> _hub;
    // The running connection attempt's handler; none between attempts.
    std::shared_ptr<Battlefield::GUI::Callbacks<bool>> _attempt;
    std::shared_ptr<std::exception_ptr> _attemptFailure;
    IoTHubProxy::ClientStatus _seenStatus = IoTHubProxy::ClientStatus::Offline;
    int _successfulConnections = 0;
    int _failedConnectionAttempts = 0;
    // A connection attempt is waiting for its back-off or running.
    bool _connecting = false;
    bool _attemptStarted = false;
    bool _forceReconnect = false;
    double _attemptAt = 0.0;
    std::atomic<bool> _reconnectNow{false};
    Utils::FixedStepPeriodicOperation _disconnectionCheck = Utils::FixedStepPeriodicOperation::FromSeconds(0.5f);
    // Last: it follows this client's events and registers handlers in its table.
    std::unique_ptr<Models::Proxy::InvitationsManager> _invitationsManager;
};

} // namespace Vexlings::Game::ApiProxy
