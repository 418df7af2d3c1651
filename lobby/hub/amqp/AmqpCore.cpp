/*
 * Runs one Proton container on its own thread and bridges it to blocking callers. Callers register
 * an endpoint, post the work that opens or uses it, and wait on the condition variable; Proton's
 * callbacks turn events into endpoint states, inbox entries and send outcomes, then wake them. An
 * outgoing message moves from the credit queue to the tracker table and leaves it with its
 * outcome, while a received one is held by number until settled. The end of the connection goes
 * through ConnectionGone, which fails the sends still pending.
 */
#include "lobby/hub/amqp/AmqpCore.h"

#include "lobby/hub/HubThread.h"
#include "lobby/hub/amqp/ProtonLogging.h"

#include <proton/binary.hpp>
#include <proton/codec/map.hpp>
#include <proton/connection_options.hpp>
#include <proton/duration.hpp>
#include <proton/error_condition.hpp>
#include <proton/message.hpp>
#include <proton/message_id.hpp>
#include <proton/receiver_options.hpp>
#include <proton/scalar.hpp>
#include <proton/sender_options.hpp>
#include <proton/ssl.hpp>
#include <proton/transport.hpp>
#include <proton/work_queue.hpp>

#include <exception>

namespace Vexlings::Game::IoTHubProxy::Amqp {

namespace {

// Narrows Proton's scalar types to the few a property value holds: whole numbers and characters
// become 64-bit integers, true becomes 1 and false 0. Types without a case, such as timestamps and
// uuids, are kept as Proton's text for them.
HubPropertyValue PropertyValueOf(const proton::scalar& value) {
    switch (value.type()) {
    case proton::STRING: return proton::get<std::string>(value);
    case proton::SYMBOL: return std::string(proton::get<proton::symbol>(value));
    case proton::BOOLEAN: return static_cast<std::int64_t>(proton::get<bool>(value) ? 1 : 0);
    case proton::UBYTE:
    case proton::BYTE:
    case proton::USHORT:
    case proton::SHORT:
    case proton::UINT:
    case proton::INT:
    case proton::LONG:
    case proton::CHAR: return proton::coerce<std::int64_t>(value);
    case proton::ULONG: return static_cast<std::int64_t>(proton::get<std::uint64_t>(value));
    case proton::FLOAT:
    case proton::DOUBLE: return proton::coerce<double>(value);
    default: return proton::to_string(value);
    }
}

// The message as the calling threads see it; `malformed` tells why its body cannot be had as bytes.
HubMessage MessageOf(const proton::message& message, std::string& malformed) {
    HubMessage result;
    const proton::message_id id = message.id();
    // An AMQP message id may also be a number, a uuid or binary, which become text; an absent one
    // leaves MessageId unset.
    if (id.type() == proton::STRING) result.MessageId = proton::get<std::string>(id);
    else if (!id.empty()) result.MessageId = proton::to_string(id);
    if (!message.reply_to().empty()) result.ReplyTo = message.reply_to();
    if (!message.properties().empty()) {
        std::map<std::string, proton::scalar> properties;
        proton::get(message.properties(), properties);
        auto& target = result.ApplicationProperties.emplace();
        for (const auto& [key, value] : properties) target[key] = PropertyValueOf(value);
    }
    const proton::value& body = message.body();
    // An absent or null body gives an empty Body and no complaint. With an unsupported type, such
    // as a map, the id and properties read so far are still returned.
    if (body.type() == proton::BINARY) {
        const auto bytes = proton::get<proton::binary>(body);
        result.Body.assign(bytes.begin(), bytes.end());
    } else if (body.type() == proton::STRING) {
        const auto text = proton::get<std::string>(body);
        result.Body.assign(text.begin(), text.end());
        result.BodyIsText = true;
    } else if (!body.empty() && body.type() != proton::NULL_TYPE) {
        malformed = "The message body is not binary data (" + proton::type_name(body.type()) + ")";
    }
    return result;
}

} // namespace

std::optional<ErrorRecord> RecordOf(const proton::error_condition& condition) {
    if (condition.empty()) return std::nullopt;
    ErrorRecord record{condition.name(), condition.description(), {}};
    if (!condition.properties().empty()) record.Info = proton::to_string(condition.properties());
    return record;
}

AmqpCore::AmqpCore(AmqpAddress address, std::string virtualHost, std::string authorityFile)
    : _address(std::move(address)), _virtualHost(std::move(virtualHost)), _authorityFile(std::move(authorityFile)) {}

AmqpCore::~AmqpCore() {
    Stop();
    if (_thread.joinable() && _thread.get_id() != std::this_thread::get_id()) _thread.join();
}

void AmqpCore::Start() {
    ProtonLogging::DiscardLibraryTracing();
    _container = std::make_unique<proton::container>(*this, "vexlings-hub-client");
    _thread = std::thread([this] {
        std::optional<ErrorRecord> failure;
        // An exception leaving the thread function would terminate the process, so it becomes the
        // connection's error instead.
        try {
            _container->run();
        } catch (const std::exception& e) {
            failure = ErrorRecord{"amqp:internal-error", e.what(), {}};
        }
        std::lock_guard lock(mutex);
        _queue = nullptr;
        // However run() ended, waiting threads are released here, even if no close event came.
        ConnectionGone(failure);
    });
}

void AmqpCore::Stop() {
    // Stopped from its own thread: a stop from another one can land while that thread finishes
    // closing the connection, and run() then waits in the poller for ever with nothing left to
    // close. A container whose run() already ended never takes the work.
    if (proton::container* container = _container.get())
        container->schedule(proton::duration::IMMEDIATE, [container] { container->stop(); });
    if (_thread.joinable() && _thread.get_id() != std::this_thread::get_id()) _thread.join();
}

bool AmqpCore::WaitFor(double seconds, const std::function<bool()>& done) {
    std::unique_lock lock(mutex);
    return HubThread::WaitFor(lock, changed, seconds, done);
}

bool AmqpCore::Post(std::function<void()> work) {
    // The lock spans the check and the add, so on_transport_close cannot clear the queue in
    // between. Until the connection attempt has begun the queue is null and work is refused as
    // well.
    std::lock_guard lock(mutex);
    if (_queue == nullptr || connectionClosed) return false;
    return _queue->add(std::move(work));
}

// For the calling threads only: on the container thread the wait would hold up the very work it
// waits for. The flag is shared because the work may still run after the caller has timed out and
// left.
bool AmqpCore::Run(double seconds, std::function<void()> work) {
    auto ran = std::make_shared<bool>(false);
    const bool posted = Post([this, ran, work = std::move(work)] {
        work();
        std::lock_guard lock(mutex);
        *ran = true;
        changed.notify_all();
    });
    if (!posted) return false;
    return WaitFor(seconds, [&] { return *ran || connectionClosed; }) && *ran;
}

int AmqpCore::NewEndpoint(const std::string& name, const std::string& address, int sessionId) {
    std::lock_guard lock(mutex);
    // Ids begin at 1 for sessions and links alike, leaving 0 for a session's missing parent and
    // for IdOf's lack of a match.
    const int id = ++_nextEndpoint;
    auto state = std::make_shared<EndpointState>();
    state->Id = id;
    state->Name = name;
    state->Address = address;
    state->SessionId = sessionId;
    // ConnectionGone marks just the endpoints it finds, so one registered afterwards has to start
    // out closed or it would go on looking open.
    state->Closed = connectionClosed;
    endpoints[id] = std::move(state);
    return id;
}

// Needs the mutex held, since NewEndpoint inserts from the calling threads.
std::shared_ptr<EndpointState> AmqpCore::StateOf(int id) {
    const auto found = endpoints.find(id);
    return found == endpoints.end() ? nullptr : found->second;
}

// --- container thread ---

void AmqpCore::on_container_start(proton::container& container) {
    proton::connection_options options;
    options.sasl_enabled(true).sasl_allowed_mechs("ANONYMOUS").virtual_host(_virtualHost);
    if (_address.UsesTls()) {
        options.ssl_client_options(_authorityFile.empty()
                                       ? proton::ssl_client_options(proton::ssl::VERIFY_PEER_NAME)
                                       : proton::ssl_client_options(_authorityFile, proton::ssl::VERIFY_PEER_NAME));
    }
    try {
        // This only begins the attempt; the peer's open arrives later in on_connection_open. The
        // work queue is published right away, so Post accepts work before the peer has answered.
        _connection = container.connect(_address.ToString(), options);
        std::lock_guard lock(mutex);
        _queue = &_connection.work_queue();
    } catch (const std::exception& e) {
        std::lock_guard lock(mutex);
        // Marked as a transport failure so that AmqpConnection reports the host as unreachable.
        transportFailed = true;
        ConnectionGone(ErrorRecord{"proton:io", e.what(), {}});
        container.stop();
    }
}

void AmqpCore::on_connection_open(proton::connection&) {
    std::lock_guard lock(mutex);
    connectionOpen = true;
    changed.notify_all();
}

void AmqpCore::on_connection_close(proton::connection& connection) {
    std::lock_guard lock(mutex);
    ConnectionGone(RecordOf(connection.error()));
}

void AmqpCore::on_connection_error(proton::connection& connection) { on_connection_close(connection); }

void AmqpCore::on_transport_error(proton::transport& transport) {
    std::lock_guard lock(mutex);
    // Set only before the open, so losing an established connection is not mistaken for a host
    // that could not be reached.
    if (!connectionOpen) transportFailed = true;
    ConnectionGone(RecordOf(transport.error()));
}

void AmqpCore::on_transport_close(proton::transport&) {
    std::lock_guard lock(mutex);
    // The connection is freed after this: no more work may be queued on it.
    _queue = nullptr;
    ConnectionGone(std::nullopt);
}

// May run several times for one ending, for instance on a transport error, then the transport's
// close, then the end of run(). The first error is kept, and endpoints that closed earlier or have
// an error of their own keep what they have.
void AmqpCore::ConnectionGone(const std::optional<ErrorRecord>& error) {
    if (error && !connectionError) connectionError = error;
    connectionClosed = true;
    for (auto& [id, state] : endpoints) {
        if (!state->Closed && !state->Error && error) state->Error = error;
        state->Closed = true;
    }
    // Built from the stored error rather than the argument, so a call without an error still gives
    // pending sends the earlier cause.
    const ErrorRecord gone = connectionError.value_or(ErrorRecord{"amqp:connection:forced", "The connection is closed", {}});
    for (auto& [tag, tracked] : _trackers) {
        tracked.second->Done = true;
        tracked.second->Failure = gone;
    }
    _trackers.clear();
    for (auto& [link, waiting] : _waitingForCredit)
        for (auto& [message, operation] : waiting) {
            operation->Done = true;
            operation->Failure = gone;
        }
    _waitingForCredit.clear();
    changed.notify_all();
}

// Callbacks bring a Proton handle, not an id; handles compare equal when they refer to the same
// endpoint. A result of 0 names no endpoint, and EndpointEvent ignores it.
int AmqpCore::IdOf(const proton::sender& sender) const {
    for (const auto& [id, handle] : _senders)
        if (handle == sender) return id;
    return 0;
}

int AmqpCore::IdOf(const proton::receiver& receiver) const {
    for (const auto& [id, handle] : _receivers)
        if (handle == receiver) return id;
    return 0;
}

int AmqpCore::IdOf(const proton::session& session) const {
    for (const auto& [id, handle] : _sessions)
        if (handle == session) return id;
    return 0;
}

// Folds a session or link event into the endpoint's state. The flags only go from false to true
// and the first real error stays, so an error event followed by a close event for the same
// endpoint changes nothing further.
void AmqpCore::EndpointEvent(int id, bool open, bool detaching, bool closed, const proton::error_condition* error) {
    std::lock_guard lock(mutex);
    const auto state = StateOf(id);
    if (!state) return;
    if (open) state->RemoteOpen = true;
    if (detaching) state->Detaching = true;
    if (error != nullptr && !state->Error) state->Error = RecordOf(*error);
    if (closed) {
        state->Closed = true;
        // What waited on this link cannot go out any more.
        FailLinkOperations(id, state->Error.value_or(ErrorRecord{"amqp:link:detach-forced", "The link is closed", {}}));
        // The links of a session end with it: no detach of their own follows.
        for (auto& [linkId, link] : endpoints)
            if (link->SessionId == id && !link->Closed) {
                // With session 1 and its links 2 and 3, closing 1 ends both links, while closing
                // link 2 matches no SessionId and leaves 3 open.
                link->Closed = true;
                if (!link->Error) link->Error = state->Error;
                FailLinkOperations(linkId, link->Error.value_or(ErrorRecord{"amqp:session:ended", "The session ended", {}}));
            }
    }
    changed.notify_all();
}

// A link's sends can be in two places: still queued for credit, or sent and awaiting an outcome.
// The second kind may have reached the peer already, so a failure set here does not prove that the
// message was not received.
void AmqpCore::FailLinkOperations(int linkId, const ErrorRecord& error) {
    if (const auto waiting = _waitingForCredit.find(linkId); waiting != _waitingForCredit.end()) {
        for (auto& [message, operation] : waiting->second) {
            operation->Done = true;
            operation->Failure = error;
        }
        _waitingForCredit.erase(waiting);
    }
    for (auto it = _trackers.begin(); it != _trackers.end();) {
        if (it->second.first == linkId) {
            it->second.second->Done = true;
            it->second.second->Failure = error;
            it = _trackers.erase(it);
        } else {
            ++it;
        }
    }
}

void AmqpCore::on_session_open(proton::session& session) { EndpointEvent(IdOf(session), true, false, false, nullptr); }
void AmqpCore::on_session_close(proton::session& session) {
    const auto error = session.error();
    EndpointEvent(IdOf(session), false, false, true, &error);
}
void AmqpCore::on_session_error(proton::session& session) { on_session_close(session); }

void AmqpCore::on_sender_open(proton::sender& sender) { EndpointEvent(IdOf(sender), true, false, false, nullptr); }
void AmqpCore::on_sender_detach(proton::sender& sender) {
    const auto error = sender.error();
    EndpointEvent(IdOf(sender), false, true, false, &error);
}
void AmqpCore::on_sender_close(proton::sender& sender) {
    const auto error = sender.error();
    EndpointEvent(IdOf(sender), false, false, true, &error);
}
void AmqpCore::on_sender_error(proton::sender& sender) { on_sender_close(sender); }

void AmqpCore::on_receiver_open(proton::receiver& receiver) { EndpointEvent(IdOf(receiver), true, false, false, nullptr); }
void AmqpCore::on_receiver_detach(proton::receiver& receiver) {
    const auto error = receiver.error();
    EndpointEvent(IdOf(receiver), false, true, false, &error);
}
void AmqpCore::on_receiver_close(proton::receiver& receiver) {
    const auto error = receiver.error();
    EndpointEvent(IdOf(receiver), false, false, true, &error);
}
void AmqpCore::on_receiver_error(proton::receiver& receiver) { on_receiver_close(receiver); }

void AmqpCore::on_error(const proton::error_condition& error) {
    std::lock_guard lock(mutex);
    if (!connectionError) connectionError = RecordOf(error);
    changed.notify_all();
}

// The peer's answer comes later, in on_session_open. An exception here cannot reach the thread
// that posted the work, so it is left for it as a closed state with an error.
void AmqpCore::OpenSession(int id) {
    try {
        _sessions[id] = _connection.open_session();
    } catch (const std::exception& e) {
        std::lock_guard lock(mutex);
        if (const auto state = StateOf(id)) {
            state->Closed = true;
            state->Error = ErrorRecord{"amqp:internal-error", e.what(), {}};
        }
        changed.notify_all();
    }
}

void AmqpCore::OpenSender(int sessionId, int id, const std::string& name, const std::string& address) {
    try {
        // The session has to be opened first: an unknown id makes at() throw, and the link ends up
        // closed with that error.
        _senders[id] = _sessions.at(sessionId).open_sender(address, proton::sender_options().name(name));
    } catch (const std::exception& e) {
        std::lock_guard lock(mutex);
        if (const auto state = StateOf(id)) {
            state->Closed = true;
            state->Error = ErrorRecord{"amqp:internal-error", e.what(), {}};
        }
        changed.notify_all();
    }
}

void AmqpCore::OpenReceiver(int sessionId, int id, const std::string& name, const std::string& address) {
    try {
        // With automatic acceptance Proton would accept a message once on_message returned;
        // without it, a delivery stays open until Settle.
        _receivers[id] =
            _sessions.at(sessionId).open_receiver(address, proton::receiver_options().name(name).auto_accept(false));
    } catch (const std::exception& e) {
        std::lock_guard lock(mutex);
        if (const auto state = StateOf(id)) {
            state->Closed = true;
            state->Error = ErrorRecord{"amqp:internal-error", e.what(), {}};
        }
        changed.notify_all();
    }
}

void AmqpCore::CloseEndpoint(int id) {
    // An id is in at most one of the maps, and an unknown one is ignored. The handle stays in its
    // map because the peer's close event finds its id through it.
    if (const auto s = _senders.find(id); s != _senders.end()) s->second.close();
    else if (const auto r = _receivers.find(id); r != _receivers.end()) r->second.close();
    else if (const auto session = _sessions.find(id); session != _sessions.end()) session->second.close();
}

void AmqpCore::CloseConnection() { _connection.close(); }

void AmqpCore::Send(int linkId, proton::message message, std::shared_ptr<SendOperation> operation) {
    auto& waiting = _waitingForCredit[linkId];
    // Joining the queue even when credit is at hand keeps the message behind those already
    // waiting.
    waiting.emplace_back(std::move(message), std::move(operation));
    FlushWaitingSends(linkId);
}

void AmqpCore::FlushWaitingSends(int linkId) {
    const auto sender = _senders.find(linkId);
    const auto waiting = _waitingForCredit.find(linkId);
    if (sender == _senders.end() || waiting == _waitingForCredit.end()) return;
    // Each send uses up one credit granted by the peer: with three messages waiting and a credit
    // of 2, two go out and the third stays until on_sendable.
    while (!waiting->second.empty() && sender->second.credit() > 0) {
        auto [message, operation] = std::move(waiting->second.front());
        waiting->second.pop_front();
        // The counter serves the whole connection, so a tag is unique across links and can key
        // _trackers by itself.
        const std::string tag = std::to_string(++_nextTag);
        sender->second.send(message, proton::binary(tag.begin(), tag.end()));
        // Outcome callbacks run on this same thread, so none can arrive between the send and this
        // entry.
        std::lock_guard lock(mutex);
        _trackers[tag] = {linkId, std::move(operation)};
    }
}

void AmqpCore::on_sendable(proton::sender& sender) { FlushWaitingSends(IdOf(sender)); }

void AmqpCore::TrackerDone(const proton::tracker& tracker, std::optional<ErrorRecord> failure) {
    const proton::binary tag = tracker.tag();
    std::lock_guard lock(mutex);
    const auto found = _trackers.find(std::string(tag.begin(), tag.end()));
    // The first outcome removes the entry. A settle event that follows an acceptance therefore
    // finds nothing, and its error reaches only a send that had no other outcome.
    if (found == _trackers.end()) return;
    found->second.second->Done = true;
    found->second.second->Failure = std::move(failure);
    _trackers.erase(found);
    changed.notify_all();
}

void AmqpCore::on_tracker_accept(proton::tracker& tracker) { TrackerDone(tracker, std::nullopt); }
void AmqpCore::on_tracker_reject(proton::tracker& tracker) {
    TrackerDone(tracker, ErrorRecord{"amqp:rejected", "The peer rejected the message", {}});
}
void AmqpCore::on_tracker_release(proton::tracker& tracker) {
    TrackerDone(tracker, ErrorRecord{"amqp:released", "The peer released the message", {}});
}
void AmqpCore::on_tracker_settle(proton::tracker& tracker) {
    TrackerDone(tracker, ErrorRecord{"amqp:internal-error", "The peer settled the message without an outcome", {}});
}

// The delivery handle stays on this thread under a running number, and the calling threads get
// just that number to settle by. A message with an unreadable body is queued too, with the reason
// in Malformed.
void AmqpCore::on_message(proton::delivery& delivery, proton::message& message) {
    const int linkId = IdOf(delivery.receiver());
    std::string malformed;
    ReceivedEntry entry;
    entry.Message = MessageOf(message, malformed);
    entry.Malformed = std::move(malformed);
    entry.DeliveryId = ++_nextDelivery;
    _deliveries[entry.DeliveryId] = delivery;
    std::lock_guard lock(mutex);
    inboxes[linkId].push_back(std::move(entry));
    changed.notify_all();
}

// A delivery can be settled once: a second call with the same number finds nothing and gives
// false, as does an unknown number.
bool AmqpCore::Settle(std::uint64_t deliveryId, Settlement settlement) {
    const auto found = _deliveries.find(deliveryId);
    if (found == _deliveries.end()) return false;
    switch (settlement) {
    case Settlement::Accept: found->second.accept(); break;
    case Settlement::Reject: found->second.reject(); break;
    case Settlement::Release: found->second.release(); break;
    }
    _deliveries.erase(found);
    return true;
}

} // namespace Vexlings::Game::IoTHubProxy::Amqp
