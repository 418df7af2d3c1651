#pragma once
// The device's client of the cloud message hub, over which the game server pushes binary messages
// to this device. It opens an AMQP 1.0 connection, authenticates the device with its hub token
// (the put-token exchange on "$cbs") on a thread of its own per attempt, and then runs two threads:
// the receiver takes the server's messages off the device-bound link into a queue, the sender
// settles each delivery (accepted or rejected) and sends any queued hub message. The main thread
// handles at most one received message per frame, through the lobby dispatcher.

#include "lobby/hub/ClientStatus.h"
#include "lobby/hub/HubMessage.h"
#include "lobby/hub/MessageProcessingOutcome.h"
#include "lobby/hub/SendType.h"
#include "lobby/hub/amqp/AmqpError.h"
#include "runtime/routines/StepSequence.h"

#include "base/time/DateTime.h"
#include "base/types/Delegate.h"
#include "base/types/Enum.h"
#include "base/types/Event.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_set>

namespace Vexlings::Models::Proxy::BinaryMessages {
class IBinaryMessage;
}

namespace Vexlings::Game::Battlefield::GUI {
template <class T>
class Callbacks;
}

namespace Vexlings::Game::Utils::Coroutines {
template <class TArg, class TRes>
class Coroutine;
}

namespace Vexlings::Game::IoTHubProxy {

namespace Amqp {
class AmqpConnection;
class AmqpReceiverLink;
class AmqpSenderLink;
class AmqpSession;
} // namespace Amqp

class HubThread;

class IoTHubClient final : public std::enable_shared_from_this<IoTHubClient> {
public:
    VX_ENUM_IN_CLASS(ConnectionApproach, std::uint8_t, (OpenOnlyIfClosed, 0), (ForceOpening, 1),
                     (ForceTokenRenewalAndOpening, 2));
    VX_ENUM_IN_CLASS(AuthenticationStatus, std::uint8_t, (NotAuthenticated, 0), (Authenticated, 1), (Unauthorized, 2),
                     (AuthenticationError, 3));
    using SendType = IoTHubProxy::SendType;
    using ConnectRoutine = Utils::Coroutines::Coroutine<ConnectionApproach, bool>;
    using MessageHandler = vx::Delegate<MessageProcessingOutcome(std::shared_ptr<Models::Proxy::BinaryMessages::IBinaryMessage>)>;

    // The longest time without a successful send, accept or reject before a failure of one marks
    // the client disconnected, in seconds.
    static constexpr double DISCONNECTION_TIMEOUT = 30.0;
    // How many processed message ids are remembered to tell a repeated delivery.
    static constexpr std::size_t kProcessedIdsKept = 1024;

    // Made through shared_ptr only: the work it hands to the main thread holds it weakly.
    static std::shared_ptr<IoTHubClient> Create(std::int32_t deviceId);
    // Ends every thread of this client and closes its connection.
    ~IoTHubClient();
    IoTHubClient(const IoTHubClient&) = delete;
    IoTHubClient& operator=(const IoTHubClient&) = delete;

    std::int32_t DeviceId() const noexcept { return _deviceId; }
    ClientStatus Status() const noexcept { return _status.load(); }
    // A connection and a session exist and the status is Connected.
    bool IsConnected() const;
    // A receiver thread is registered and alive.
    bool IsReceiverThreadRunning() const;
    // "Session: {0}, Status: {1}, Receiver thread: {2}, Sender thread: {3}, Errors: {4}".
    std::string IoTClientStatus() const;
    AuthenticationStatus Authentication() const noexcept { return _authenticated.load(); }

    // Opens a connection (a routine of the frame-update segment); it fails its callbacks with the
    // error that ends it. Callers read IsConnected afterwards.
    std::shared_ptr<ConnectRoutine> ConnectToBackend(ConnectionApproach connectionApproach,
                                                     std::shared_ptr<Battlefield::GUI::Callbacks<bool>> callbacks);

    // Main thread, once per frame: decodes the oldest received message, hands it to the dispatcher
    // (or accepts it again when its id was processed before) and queues its settlement. Without a
    // subscriber the message stays queued.
    void ProcessIncomingMessages();
    // The entries of the send, accept and reject queues together (read without locks: a hint).
    std::size_t PendingMessagesToSend() const;

    // Ends the connection: with `reconnect` the lobby reconnects at once; `sender` names what
    // reports the problem and `error` is its error record (both may be missing).
    void Disconnect(bool reconnect, const std::string& sender, std::optional<Amqp::ErrorRecord> error);
    // The orderly end (log-out, quitting): with `sendOfflineMessage` the player's Offline presence is
    // posted first, and once that request has ended and nothing is left to settle, the client
    // disconnects and calls `disconnectionCompletedCallback` on the main thread.
    void DisconnectFromHub(bool sendOfflineMessage, std::function<void()> disconnectionCompletedCallback);

    // The lobby dispatcher, its one subscriber.
    MessageHandler MessageReceived;
    // A problem of the link: what reports it, and the error record. Raised on the hub's threads.
    vx::Event<std::string, std::optional<Amqp::ErrorRecord>> ConnectionProblem;
    // A received message that could not be handled, and why.
    vx::Event<HubMessage, std::exception_ptr> ErrorReceiving;

private:
    explicit IoTHubClient(std::int32_t deviceId);

    static Utils::Coroutines::StepSequence<bool> ConnectToBackendRoutine(
        std::shared_ptr<IoTHubClient> self, ConnectionApproach connectionApproach,
        std::shared_ptr<Battlefield::GUI::Callbacks<bool>> callbacks, bool tokenRenewedInThisAttempt);
    void ConnectAndAuthenticate(const std::string& sasToken);
    void StartReceiveMessagesLoop();
    void StartSendMessagesLoop();
    void SendPendingIoTMessages(SendType sendType);
    void SetStatus(ClientStatus status);
    // Takes the connection, session and links and has them closed, the receive link releasing the
    // deliveries still waiting in the received queue first, so the hub sends them again.
    void CloseConnection();
    // Joins the threads let go of that have ended; with `all`, every thread of this client.
    void JoinRetiredThreads(bool all);
    bool IsRegistered(SendType loop) const;
    void ClearThreadSlots();
    void RememberProcessedId(const std::string& id);

    struct LinkSet {
        std::shared_ptr<Amqp::AmqpConnection> Connection;
        std::shared_ptr<Amqp::AmqpSession> Session;
        std::shared_ptr<Amqp::AmqpReceiverLink> ReceiveLink;
        std::shared_ptr<Amqp::AmqpSenderLink> SenderLink;
    };
    LinkSet Links() const;

    const std::int32_t _deviceId;
    std::atomic<ClientStatus> _status{ClientStatus::Offline};
    std::atomic<AuthenticationStatus> _authenticated{AuthenticationStatus::NotAuthenticated};

    mutable std::mutex _linksMutex;
    LinkSet _links;

    // Written by the authentication thread, read by the routine once that thread has ended.
    std::exception_ptr _connectionException;
    std::string _lastIotTokenTried;
    bool _alreadyTriedClearingTheSignature = false;
    std::unique_ptr<HubThread> _authenticationThread;

    // Sender thread only.
    vx::DateTime _lastSuccessfulSentTime = vx::DateTime::MinValue;

    // Main thread only; the oldest ids are forgotten first.
    std::deque<std::string> _processedOrder;
    std::unordered_set<std::string> _processedMessagesGuids;

    std::mutex _disconnectionMutex;
    std::function<void()> _disconnectWhenAllMessagesAreSent;
};

} // namespace Vexlings::Game::IoTHubProxy
