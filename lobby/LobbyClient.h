#pragma once
// The device's single, persistent link to the game's lobby: it keeps the message-hub link open,
// owns the presence tracker, and at quitting holds the quit back until the player's Offline
// presence has gone out.

#include "lobby/codec/BinaryMessageType.h"
#include "lobby/hub/ClientStatus.h"
#include "lobby/hub/MessageProcessingOutcome.h"
#include "runtime/FixedStepPeriodicOperation.h"
#include "runtime/GameScene.h"
#include "runtime/SingletonBehaviour.h"

#include "base/types/Delegate.h"
#include "base/types/Event.h"
#include "base/types/ObjectRef.h"

#include <atomic>
#include <cstdint>
#include <exception>
#include <string>
#include <memory>
#include <optional>
#include <vector>

namespace Vexlings::Models {
class Player;
}

namespace Vexlings::Models::Proxy {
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

namespace Vexlings::Game::ApiProxy {

class MatchmakingSession;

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

    // A handler of one message type.
    using MessageHandler = vx::Delegate<void(std::shared_ptr<Models::Proxy::BinaryMessages::IBinaryMessage>)>;
    // Registers the handler of messages of `type`, taken only while the active scene is among
    // `allowedScenes`; messages of the types in `mutuallyExclusive` are not handled while one of
    // these is. The same action twice for one type is refused with a logged error.
    void AddMessageHandler(Models::Proxy::BinaryMessages::BinaryMessageType type, MessageHandler action,
                           Utils::Scene allowedScenes,
                           std::vector<Models::Proxy::BinaryMessages::BinaryMessageType> mutuallyExclusive = {});
    // Removes the handler with that action; a warning when there is none.
    void RemoveMessageHandler(Models::Proxy::BinaryMessages::BinaryMessageType type, const MessageHandler& action);
    // Hands a received message to the handlers of its type allowed in the active scene, in the order
    // they were added; false when none took it.
    bool DispatchMessage(const std::shared_ptr<Models::Proxy::BinaryMessages::IBinaryMessage>& message);
    // The hub client's received message: dispatched and accepted; rejected when dispatching fails.
    // ArgumentNullException "message" (a rejection) for none.
    IoTHubProxy::MessageProcessingOutcome HandleMessageReceived(
        std::shared_ptr<Models::Proxy::BinaryMessages::IBinaryMessage> message);
    // The hub client, once a connection was first attempted; none before.
    IoTHubProxy::IoTHubClient* Hub() const noexcept { return _hub.get(); }

    // Posts the binary frame of the message to the server's "binarymessage" endpoint; the server
    // forwards it to the other device. Reports to `callbacks` (which may be missing).
    void SendMessage(const std::shared_ptr<const Models::Proxy::BinaryMessages::IBinaryMessage>& message,
                     std::shared_ptr<Battlefield::GUI::Callbacks<void>> callbacks = nullptr);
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
    void HandleRandomMatchInvitationMessage(std::shared_ptr<Models::Proxy::BinaryMessages::IBinaryMessage> message);
    void HandleStatusChange(IoTHubProxy::ClientStatus status);
    void HandleErrorReceiving(IoTHubProxy::HubMessage message, std::exception_ptr error);
    void HandleConnectionProblem(std::string entity, std::optional<IoTHubProxy::Amqp::ErrorRecord> error);
    void HandleApplicationShutDown();
    void OnDisconnectionCompleted();

    struct RegisteredHandler {
        Models::Proxy::BinaryMessages::BinaryMessageType Type;
        MessageHandler Action;
        Utils::Scene AllowedScenes;
        std::vector<Models::Proxy::BinaryMessages::BinaryMessageType> MutuallyExclusive;
    };

    vx::ObjectRef<Models::Proxy::PlayerStatusTracker> _playerStatus;
    std::shared_ptr<MatchmakingSession> _matchmaking;
    std::vector<RegisteredHandler> _messageHandlers;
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
};

} // namespace Vexlings::Game::ApiProxy
