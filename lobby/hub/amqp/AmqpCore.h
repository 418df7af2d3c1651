#pragma once
// The inside of the AMQP client: one Proton container per connection, run on a thread of its own.
// Proton's objects are used on that thread only, even their copies: the calling threads see plain
// states under the core's lock and hand their work over through the connection's work queue.
// Included by the client's own sources only.

#include "lobby/hub/HubMessage.h"
#include "lobby/hub/amqp/AmqpAddress.h"
#include "lobby/hub/amqp/AmqpError.h"

#include <proton/connection.hpp>
#include <proton/container.hpp>
#include <proton/delivery.hpp>
#include <proton/messaging_handler.hpp>
#include <proton/receiver.hpp>
#include <proton/sender.hpp>
#include <proton/session.hpp>
#include <proton/tracker.hpp>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace Vexlings::Game::IoTHubProxy::Amqp {

class AmqpCore;

// A received delivery as the calling threads know it: which link of which connection took it.
struct DeliveryState {
    std::weak_ptr<AmqpCore> Core;
    int LinkId = 0;
    std::uint64_t DeliveryId = 0;
};

// What the calling threads know of a session or link; written on the container thread under the
// core's lock.
struct EndpointState {
    int Id = 0;
    // The session a link lives on; 0 for a session.
    int SessionId = 0;
    std::string Name;
    std::string Address;
    bool RemoteOpen = false;
    bool Detaching = false;
    bool Closed = false;
    std::optional<ErrorRecord> Error;
};

struct ReceivedEntry {
    HubMessage Message;
    std::uint64_t DeliveryId = 0;
    // Why the delivery could not be read as a message; empty when it could.
    std::string Malformed;
};

struct SendOperation {
    bool Done = false;
    std::optional<ErrorRecord> Failure;
};

class AmqpCore final : public proton::messaging_handler, public std::enable_shared_from_this<AmqpCore> {
public:
    AmqpCore(AmqpAddress address, std::string virtualHost, std::string authorityFile);
    // Stops the container and waits for its thread; never called on that thread.
    ~AmqpCore() override;

    // Starts the container's thread, which connects.
    void Start();
    // Waits (engine real time) until `done` holds under the lock; false on time-out.
    bool WaitFor(double seconds, const std::function<bool()>& done);
    // Runs `work` on the container thread; false when the connection is gone.
    bool Post(std::function<void()> work);
    // Runs `work` on the container thread and waits until it has run; false when it could not.
    bool Run(double seconds, std::function<void()> work);
    // Stops the container (its thread ends soon after).
    void Stop();

    std::mutex mutex;
    std::condition_variable changed;

    // Under the lock.
    bool connectionOpen = false;
    bool connectionClosed = false;
    bool transportFailed = false;
    std::optional<ErrorRecord> connectionError;
    std::map<int, std::shared_ptr<EndpointState>> endpoints;
    std::map<int, std::deque<ReceivedEntry>> inboxes;

    int NewEndpoint(const std::string& name, const std::string& address, int sessionId = 0);
    const AmqpAddress& Address() const noexcept { return _address; }

    // Container thread only.
    void OpenSession(int id);
    void OpenSender(int sessionId, int id, const std::string& name, const std::string& address);
    void OpenReceiver(int sessionId, int id, const std::string& name, const std::string& address);
    void CloseEndpoint(int id);
    void CloseConnection();
    void Send(int linkId, proton::message message, std::shared_ptr<SendOperation> operation);
    enum class Settlement { Accept, Reject, Release };
    bool Settle(std::uint64_t deliveryId, Settlement settlement);

private:
    void on_container_start(proton::container& container) override;
    void on_connection_open(proton::connection& connection) override;
    void on_connection_close(proton::connection& connection) override;
    void on_connection_error(proton::connection& connection) override;
    void on_transport_error(proton::transport& transport) override;
    void on_transport_close(proton::transport& transport) override;
    void on_session_open(proton::session& session) override;
    void on_session_close(proton::session& session) override;
    void on_session_error(proton::session& session) override;
    void on_sender_open(proton::sender& sender) override;
    void on_sender_detach(proton::sender& sender) override;
    void on_sender_close(proton::sender& sender) override;
    void on_sender_error(proton::sender& sender) override;
    void on_receiver_open(proton::receiver& receiver) override;
    void on_receiver_detach(proton::receiver& receiver) override;
    void on_receiver_close(proton::receiver& receiver) override;
    void on_receiver_error(proton::receiver& receiver) override;
    void on_sendable(proton::sender& sender) override;
    void on_message(proton::delivery& delivery, proton::message& message) override;
    void on_tracker_accept(proton::tracker& tracker) override;
    void on_tracker_reject(proton::tracker& tracker) override;
    void on_tracker_release(proton::tracker& tracker) override;
    void on_tracker_settle(proton::tracker& tracker) override;
    void on_error(const proton::error_condition& error) override;

    // Marks everything closed, with the error when there is one; under the lock.
    void ConnectionGone(const std::optional<ErrorRecord>& error);
    std::shared_ptr<EndpointState> StateOf(int id);
    int IdOf(const proton::sender& sender) const;
    int IdOf(const proton::receiver& receiver) const;
    int IdOf(const proton::session& session) const;
    void EndpointEvent(int id, bool open, bool detaching, bool closed, const proton::error_condition* error);
    void FlushWaitingSends(int linkId);
    // Ends the sends of a link that closed with `error`; under the lock.
    void FailLinkOperations(int linkId, const ErrorRecord& error);
    void TrackerDone(const proton::tracker& tracker, std::optional<ErrorRecord> failure);

    AmqpAddress _address;
    std::string _virtualHost;
    std::string _authorityFile;
    std::unique_ptr<proton::container> _container;
    std::thread _thread;
    int _nextEndpoint = 0;

    // Container thread only (and the destructor, once that thread has ended).
    proton::connection _connection;
    proton::work_queue* _queue = nullptr; // under the lock
    std::map<int, proton::session> _sessions;
    std::map<int, proton::sender> _senders;
    std::map<int, proton::receiver> _receivers;
    std::map<std::uint64_t, proton::delivery> _deliveries;
    std::uint64_t _nextDelivery = 0;
    // The sends waiting for the peer's outcome, by delivery tag, with their link.
    std::map<std::string, std::pair<int, std::shared_ptr<SendOperation>>> _trackers;
    std::map<int, std::deque<std::pair<proton::message, std::shared_ptr<SendOperation>>>> _waitingForCredit;
    std::uint64_t _nextTag = 0;
};

// The error record of a Proton error condition; none when it is empty.
std::optional<ErrorRecord> RecordOf(const proton::error_condition& condition);

} // namespace Vexlings::Game::IoTHubProxy::Amqp
