/*
 * Serves devices over AMQP on one container thread, while other threads queue frames through the
 * MessageHub methods. A connection first gains a device with a put-token request to "$cbs", then
 * attaches that device's link, which Flush feeds from the waiting queue as credit allows. A sent
 * frame stays in inFlight until it is settled: accepted or rejected ends it, released or a lost
 * link queues it again. Open links and connections are worked on from the container thread, so
 * other threads add work to a connection's queue. One mutex guards the maps both sides use.
 */
#include "tools/devserver/hub/MessageHub.h"

#include "tools/devserver/DevServerOptions.h"
#include "tools/devserver/control/Capture.h"
#include "tools/devserver/control/FaultInjector.h"
#include "tools/devserver/control/ServerLog.h"
#include "tools/devserver/security/Secrets.h"
#include "tools/devserver/state/ServerState.h"

#include <proton/connection.hpp>
#include <proton/connection_options.hpp>
#include <proton/container.hpp>
#include <proton/delivery.hpp>
#include <proton/duration.hpp>
#include <proton/error_condition.hpp>
#include <proton/listen_handler.hpp>
#include <proton/listener.hpp>
#include <proton/message.hpp>
#include <proton/message_id.hpp>
#include <proton/messaging_handler.hpp>
#include <proton/receiver.hpp>
#include <proton/scalar.hpp>
#include <proton/sender.hpp>
#include <proton/session.hpp>
#include <proton/source.hpp>
#include <proton/ssl.hpp>
#include <proton/target.hpp>
#include <proton/tracker.hpp>
#include <proton/transport.hpp>
#include <proton/work_queue.hpp>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <future>
#include <map>
#include <optional>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace Vexlings::DevServer {

namespace {

constexpr const char* kCbsNode = "$cbs";
constexpr const char* kDevicePrefix = "/devices/";
// The suffixes must stay in lower case, since DeviceOfAddress compares them with a lowered
// address.
constexpr const char* kDeviceBoundSuffix = "/messages/devicebound";
constexpr const char* kDeviceEventsSuffix = "/messages/events";
// The frames kept for a device that is not connected; the oldest go first.
constexpr std::size_t kMaxWaitingFrames = 1024;

// The device id of "/devices/{id}<suffix>" (compared without letter case); nothing otherwise.
std::optional<int> DeviceOfAddress(const std::string& address, const std::string& suffix) {
    const std::string lower = ToLower(address);
    const std::string prefix = kDevicePrefix;
    // The length must exceed prefix and suffix together, so at least one character is left for the
    // id and the two cannot overlap. "/devices/7/messages/deviceBound" leaves "7" and gives 7.
    if (lower.size() <= prefix.size() + suffix.size() || lower.compare(0, prefix.size(), prefix) != 0 ||
        lower.compare(lower.size() - suffix.size(), suffix.size(), suffix) != 0)
        return std::nullopt;
    const std::string number = lower.substr(prefix.size(), lower.size() - prefix.size() - suffix.size());
    // Nine digits at most keep std::stoi within an int: 999999999 still fits, and with digits
    // alone it cannot throw.
    if (number.empty() || number.size() > 9 || number.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoi(number);
}

std::string NewMessageId() {
    // The text form of a random version-4 GUID, as hub message ids are written.
    std::string hex = DigestOf(RandomToken(16)).substr(0, 32);
    hex[12] = '4';
    // The variant digit of a GUID has to be 8, 9, a or b. The character's code picks one: 'f' is
    // 102, 102 % 4 is 2, which gives 'a'.
    hex[16] = "89ab"[hex[16] % 4];
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
           hex.substr(20, 12);
}

// Gives the body of a binary, symbol or string message as bytes. Any other type gives an empty
// string, as an empty body does, so callers cannot tell these apart.
std::string BodyText(const proton::message& message) {
    const proton::value& body = message.body();
    if (proton::type_id_is_string_like(body.type())) {
        if (body.type() == proton::BINARY) {
            const proton::binary bytes = proton::get<proton::binary>(body);
            return std::string(bytes.begin(), bytes.end());
        }
        if (body.type() == proton::SYMBOL) return proton::get<proton::symbol>(body);
        return proton::get<std::string>(body);
    }
    return {};
}

std::string TextProperty(const proton::message& message, const std::string& name) {
    const proton::scalar value = message.properties().get(name);
    // An absent property and one that is not text both read as empty, so AnswerPutToken treats
    // them as a value that does not match.
    if (value.empty()) return {};
    if (value.type() == proton::STRING) return proton::get<std::string>(value);
    if (value.type() == proton::SYMBOL) return proton::get<proton::symbol>(value);
    return {};
}

} // namespace

struct MessageHub::Impl final : public proton::messaging_handler {
    // One frame on its way to a device. It moves between waiting and inFlight with its Number and
    // CaptureIndex unchanged, so a frame sent again updates the same capture entry.
    struct Pending {
        // The delivery's number on the hub, its tag on the link; and its entry in the capture.
        std::size_t Number = 0;
        // Kept apart from Number because the two counts differ: the capture may be off or cleared
        // on its own, and Reset restarts only the hub's numbers.
        std::size_t CaptureIndex = 0;
        std::string MessageId;
        std::string Frame;
        DeliveryOptions Options;
    };
    struct InFlight {
        int DeviceId = 0;
        Pending Message;
    };
    // What the hub knows of one open connection. AuthorizedDevices grows with each accepted token,
    // so one connection can serve several devices.
    struct ConnectionState {
        proton::connection Connection;
        std::set<int> AuthorizedDevices;
        proton::sender Reply;
        // Reply is an empty handle until the "$cbs" reply link opens and must not be used while
        // this is false.
        bool HasReply = false;
        std::deque<proton::message> RepliesWaiting;
        // Answers held back by a fault script. They join RepliesWaiting in ReleaseHeld and go out
        // from there.
        std::deque<proton::message> HeldReplies;
        std::vector<proton::receiver> HeldEventLinks;
    };
    struct DeviceLink {
        proton::sender Link;
        proton::connection Connection;
        // Work from the API's threads reaches the link through its connection's queue.
        proton::work_queue* Queue = nullptr;
    };

    class Listening final : public proton::listen_handler {
    public:
        explicit Listening(Impl& hub) : _hub(hub) {}
        // Reports the port the listener really has, which matters when the options leave the
        // choice to the system with port 0. Start is waiting for this value.
        void on_open(proton::listener& listener) override { _hub.opened.set_value(listener.port()); }
        proton::connection_options on_accept(proton::listener&) override { return _hub.AcceptedOptions(); }
        void on_error(proton::listener&, const std::string& what) override {
            try {
                // A promise can be set only once. If the listener fails after it had opened, this
                // throws a future_error, which is swallowed because Start has its answer by then.
                _hub.opened.set_exception(std::make_exception_ptr(std::runtime_error("The hub cannot listen: " + what)));
            } catch (const std::future_error&) {
            }
        }

    private:
        Impl& _hub;
    };

    Impl(const DevServerOptions& options, ServerState& state, Capture& capture, FaultInjector& faults, ServerLog& log)
        : options(options), state(state), capture(capture), faults(faults), log(log), listening(*this) {}

    proton::connection_options AcceptedOptions() {
        proton::connection_options accepted;
        // Connecting needs no credentials at the SASL layer; which devices a connection may serve
        // is settled later by its put-token requests.
        accepted.sasl_enabled(true).sasl_allowed_mechs("ANONYMOUS");
        if (options.UsesTls()) {
            const proton::ssl_certificate certificate(options.CertificateFile.string(), options.PrivateKeyFile.string());
            accepted.ssl_server_options(proton::ssl_server_options(certificate));
        }
        return accepted;
    }

    // Returns a pointer into the connections vector. It is good only until a connection is added
    // or removed, so callers use it within one callback and do not store it.
    ConnectionState* StateOf(const proton::connection& connection) {
        for (auto& entry : connections)
            if (entry.Connection == connection) return &entry;
        return nullptr;
    }

    // --- proton callbacks, on the container's thread ---

    void on_connection_open(proton::connection& connection) override {
        // The state is entered before the connection is opened from the hub's side, so the
        // callbacks for its links find it.
        connections.push_back(ConnectionState{connection, {}, {}, false, {}, {}, {}});
        ++openConnections;
        capture.RecordHubEvent("open connection");
        {
            std::lock_guard lock(mutex);
            liveQueues.push_back(&connection.work_queue());
        }
        connection.open();
    }

    void on_session_open(proton::session& session) override { session.open(); }

    void on_receiver_open(proton::receiver& receiver) override {
        const std::string address = receiver.target().address();
        capture.RecordHubEvent("attach receiver " + receiver.name() + " " + address);
        // A held link is left without the hub's half of the attach, so the device keeps waiting
        // for it. AttachHeldEventLinks completes it later.
        if (DeviceOfAddress(address, kDeviceEventsSuffix) && faults.HoldsDeviceEventsLinks()) {
            if (ConnectionState* connection = StateOf(receiver.connection())) {
                connection->HeldEventLinks.push_back(receiver);
                return;
            }
        }
        // AMQP refuses a link by attaching it and then detaching with an error, so the open comes
        // before the address is checked. on_sender_open does the same.
        receiver.open();
        if (address != kCbsNode && !DeviceOfAddress(address, kDeviceEventsSuffix))
            receiver.close(proton::error_condition("amqp:not-found", "No node " + address));
    }

    void on_receiver_close(proton::receiver& receiver) override {
        capture.RecordHubEvent("detach receiver " + receiver.name() + " " + receiver.target().address());
    }

    void on_sender_open(proton::sender& sender) override {
        const std::string address = sender.source().address();
        capture.RecordHubEvent("attach sender " + sender.name() + " " + address);
        sender.open();
        if (address == kCbsNode) {
            if (ConnectionState* connection = StateOf(sender.connection())) {
                // Answers that were queued before this link existed go out from on_sendable, when
                // the client grants credit.
                connection->Reply = sender;
                connection->HasReply = true;
            }
            return;
        }
        const auto deviceId = DeviceOfAddress(address, kDeviceBoundSuffix);
        if (!deviceId) {
            sender.close(proton::error_condition("amqp:not-found", "No node " + address));
            return;
        }
        ConnectionState* connection = StateOf(sender.connection());
        // The put-token request must have succeeded on this same connection before the device's
        // link is attached; a token given on another connection does not count.
        if (connection == nullptr || connection->AuthorizedDevices.count(*deviceId) == 0) {
            log.Write("HUB link refused for device " + std::to_string(*deviceId) + ": not authorised");
            sender.close(proton::error_condition("amqp:unauthorized-access",
                                                 "The connection holds no token for this device"));
            return;
        }
        {
            std::lock_guard lock(mutex);
            // A second link for the same device replaces the first here. When the first closes
            // later, LinkLost compares the links and leaves the newer entry alone.
            deviceLinks[*deviceId] = DeviceLink{sender, sender.connection(), &sender.connection().work_queue()};
        }
        log.Write("HUB device " + std::to_string(*deviceId) + " link opened");
        // Sends what was queued while the device was away. The block above has to end first,
        // because Flush locks the same mutex.
        Flush(*deviceId);
    }

    void on_message(proton::delivery& delivery, proton::message& message) override {
        // Only messages to "$cbs" are acted on. Device events are accepted too, so the device sees
        // them settled, but their content is not read.
        if (delivery.receiver().target().address() == kCbsNode) {
            AnswerPutToken(delivery.connection(), message);
        }
        delivery.accept();
    }

    // Checks one put-token request, notes the device on the connection, and queues the answer. A
    // scripted refusal comes before all checks, so even a good token is turned down and authorises
    // nothing.
    void AnswerPutToken(const proton::connection& connection, const proton::message& request) {
        const std::string audience = TextProperty(request, "name");
        int status = 401;
        std::string description = "Unauthorized";
        std::optional<int> authorised;
        if (const auto refusal = faults.TakePutTokenRefusal()) {
            status = refusal->StatusCode;
            description = refusal->Description;
        } else if (TextProperty(request, "operation") != "put-token") {
            status = 400;
            description = "Unsupported operation";
        } else if (TextProperty(request, "type") != options.HubTokenType) {
            status = 400;
            description = "Unsupported token type";
        } else {
            // The state is shared with other threads, so its lock is held while the token is
            // verified and given up at the end of this branch.
            auto lock = state.Lock();
            authorised = state.VerifyHubToken(BodyText(request), audience);
            if (authorised) {
                status = 200;
                description = "OK";
            }
        }
        ConnectionState* connectionState = StateOf(connection);
        // Takes effect before the answer is sent or held: with a held answer the device is already
        // authorised, though the client does not know it yet.
        if (authorised && connectionState != nullptr) connectionState->AuthorizedDevices.insert(*authorised);
        CapturedPutToken captured{audience, status, authorised, {}, request.reply_to(), TextProperty(request, "operation"),
                                  TextProperty(request, "type"), BodyText(request)};
        if (request.id().type() == proton::STRING) captured.MessageId = proton::get<std::string>(request.id());
        capture.RecordPutToken(std::move(captured));
        // The log gets the audience and the status only. The token itself goes to the capture
        // alone.
        log.Write("HUB put-token for " + audience + " -> " + std::to_string(status));

        proton::message reply;
        reply.to(request.reply_to());
        // Lets the client match the answer to its request when several are under way.
        reply.correlation_id(request.id());
        reply.properties().put("status-code", static_cast<int32_t>(status));
        reply.properties().put("status-description", description);
        // Comes after capture and log, so the request is on record even when there is no
        // connection left to answer on.
        if (connectionState == nullptr) return;
        if (faults.TakePutTokenHold()) {
            connectionState->HeldReplies.push_back(reply);
            return;
        }
        connectionState->RepliesWaiting.push_back(reply);
        SendReplies(*connectionState);
    }

    // Container thread.
    void ReleaseHeld() {
        for (ConnectionState& connection : connections) {
            // Moved front to back, so the answers keep the order of their requests.
            while (!connection.HeldReplies.empty()) {
                connection.RepliesWaiting.push_back(connection.HeldReplies.front());
                connection.HeldReplies.pop_front();
            }
            SendReplies(connection);
        }
    }
    // Completes the attach of the links that on_receiver_open held back. The list is cleared so
    // that a second release does not open them again.
    void AttachHeldEventLinks() {
        for (ConnectionState& connection : connections) {
            for (proton::receiver& receiver : connection.HeldEventLinks) receiver.open();
            connection.HeldEventLinks.clear();
        }
    }

    void SendReplies(ConnectionState& connection) {
        if (!connection.HasReply) return;
        // Sends no more than the client's credit allows. With three answers and a credit of two,
        // the third stays queued until on_sendable reports more.
        while (!connection.RepliesWaiting.empty() && connection.Reply.credit() > 0) {
            connection.Reply.send(connection.RepliesWaiting.front());
            connection.RepliesWaiting.pop_front();
        }
    }

    void on_sendable(proton::sender& sender) override {
        if (sender.source().address() == kCbsNode) {
            if (ConnectionState* connection = StateOf(sender.connection())) SendReplies(*connection);
            return;
        }
        if (const auto deviceId = DeviceOfAddress(sender.source().address(), kDeviceBoundSuffix)) Flush(*deviceId);
    }

    // Sends what waits for the device while its link has credit.
    void Flush(int deviceId) {
        std::lock_guard lock(mutex);
        const auto link = deviceLinks.find(deviceId);
        if (link == deviceLinks.end()) return;
        auto& queue = waiting[deviceId];
        // What the credit does not cover stays queued. Flush can therefore be called at any time
        // and as often as wanted; a frame already sent has left the queue.
        while (!queue.empty() && link->second.Link.credit() > 0) {
            Pending next = std::move(queue.front());
            queue.pop_front();
            proton::message message;
            if (!next.MessageId.empty()) message.id(proton::message_id(next.MessageId));
            // For a test of bodies of the wrong kind: a frame of 12 bytes goes out as the integer
            // 12.
            if (next.Options.BodyNotBinary) message.body(static_cast<int32_t>(next.Frame.size()));
            else message.body(proton::binary(next.Frame.begin(), next.Frame.end()));
            if (next.Options.MessageType) message.properties().put("messageType", *next.Options.MessageType);
            // The number in decimal becomes the delivery's tag, which IndexOf reads back when the
            // device settles it.
            const std::string tag = std::to_string(next.Number);
            link->second.Link.send(message, proton::binary(tag.begin(), tag.end()));
            // Capture locks its own mutex inside the hub's. Capture calls nothing of the hub, so
            // the two are not taken in the reverse order.
            capture.MarkSent(next.CaptureIndex);
            // Reading the number beside the move is sound, since moving a Pending merely copies
            // its integers.
            inFlight[next.Number] = InFlight{deviceId, std::move(next)};
        }
    }

    void FlushAll() {
        std::vector<int> devices;
        {
            std::lock_guard lock(mutex);
            // The ids are collected first and flushed after the lock is gone, because Flush takes
            // the same mutex for each device.
            for (const auto& [id, link] : deviceLinks) devices.push_back(id);
        }
        for (int id : devices) Flush(id);
    }

    std::optional<std::size_t> IndexOf(const proton::tracker& tracker) {
        const proton::binary tag = tracker.tag();
        const std::string text(tag.begin(), tag.end());
        if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
        return static_cast<std::size_t>(std::stoull(text));
    }

    void Settled(proton::tracker& tracker, DeliveryOutcome outcome, bool sendAgain) {
        const auto index = IndexOf(tracker);
        if (!index) return;
        capture.RecordHubEvent("settle " + std::to_string(*index) + " " + ToString(outcome));
        log.Write(std::string("HUB delivery ") + std::to_string(*index) + " " + ToString(outcome));
        std::lock_guard lock(mutex);
        const auto found = inFlight.find(*index);
        // A number that is not in flight, as after Reset or a lost link, is still logged and
        // recorded above but changes no delivery.
        if (found == inFlight.end()) return;
        capture.Settle(found->second.Message.CaptureIndex, outcome);
        // A released frame goes to the back of the queue, behind frames already waiting; LinkLost
        // puts frames at the front. It must be copied before the erase below.
        if (sendAgain) waiting[found->second.DeviceId].push_back(found->second.Message);
        inFlight.erase(found);
    }

    void on_tracker_accept(proton::tracker& tracker) override { Settled(tracker, DeliveryOutcome::Accepted, false); }
    void on_tracker_reject(proton::tracker& tracker) override { Settled(tracker, DeliveryOutcome::Rejected, false); }
    void on_tracker_release(proton::tracker& tracker) override {
        // Proton reports released and modified through this one callback, so the tracker's state
        // has to tell them apart.
        const bool modified = tracker.state() == proton::transfer::MODIFIED;
        Settled(tracker, modified ? DeliveryOutcome::Modified : DeliveryOutcome::Released, true);
        // The frame just queued again would otherwise wait for the next credit or delivery.
        // Settled has given up the mutex by now, which FlushAll needs.
        FlushAll();
    }

    // A link or connection is gone: its device waits for a new link, and what it had not settled
    // goes out again then.
    void LinkLost(const proton::connection& connection, const proton::sender* only) {
        std::lock_guard lock(mutex);
        for (auto it = deviceLinks.begin(); it != deviceLinks.end();) {
            // With a link given, only that link counts as lost; without one, every device link of
            // the connection does.
            const bool lost = only != nullptr ? it->second.Link == *only : it->second.Connection == connection;
            if (!lost) {
                ++it;
                continue;
            }
            const int deviceId = it->first;
            log.Write("HUB device " + std::to_string(deviceId) + " link closed");
            std::deque<Pending> again;
            for (auto flight = inFlight.begin(); flight != inFlight.end();) {
                if (flight->second.DeviceId == deviceId) {
                    again.push_back(flight->second.Message);
                    flight = inFlight.erase(flight);
                } else {
                    ++flight;
                }
            }
            auto& queue = waiting[deviceId];
            // inFlight is ordered by number, so the frames return to the front in the order they
            // were numbered: 3 and 4 in flight with 5 waiting gives 3, 4, 5.
            queue.insert(queue.begin(), again.begin(), again.end());
            it = deviceLinks.erase(it);
        }
    }

    // Several callbacks can report the end of the same connection. The first call removes its
    // entry and a later one finds none, so the connection is counted down once.
    void ConnectionGone(const proton::connection& connection) {
        LinkLost(connection, nullptr);
        for (auto it = connections.begin(); it != connections.end(); ++it) {
            if (it->Connection == connection) {
                std::lock_guard lock(mutex);
                // The queue's pointer leaves liveQueues under the lock before the connection's
                // entry is destroyed, so no other thread picks it up afterwards.
                std::erase(liveQueues, &it->Connection.work_queue());
                connections.erase(it);
                --openConnections;
                capture.RecordHubEvent("close connection");
                break;
            }
        }
    }

    // Runs `work` in the context of every live connection, once (work on any of them runs on the
    // container's thread).
    void OnAnyConnection(proton::work work) {
        std::lock_guard lock(mutex);
        // One queue is enough, as the work passed here goes over all connections itself. With no
        // live connection it is discarded, and there is nothing to release then.
        if (!liveQueues.empty()) liveQueues.front()->add(std::move(work));
    }

    // Runs `work` in the context of the device's connection; nothing when it has no link.
    void OnDeviceConnection(int deviceId, proton::work work) {
        // The lock stays held while the work is added, so the link's entry cannot be removed
        // between the lookup and the use of its queue. The work runs later and may take the mutex
        // itself.
        std::lock_guard lock(mutex);
        const auto link = deviceLinks.find(deviceId);
        if (link != deviceLinks.end() && link->second.Queue != nullptr) link->second.Queue->add(std::move(work));
    }

    void on_sender_close(proton::sender& sender) override {
        capture.RecordHubEvent("detach sender " + sender.name() + " " + sender.source().address());
        if (sender.source().address() == kCbsNode) {
            // Answers that come now wait in RepliesWaiting until the client attaches a new reply
            // link.
            if (ConnectionState* connection = StateOf(sender.connection())) connection->HasReply = false;
            return;
        }
        LinkLost(sender.connection(), &sender);
    }
    void on_connection_close(proton::connection& connection) override { ConnectionGone(connection); }
    // Covers a peer that vanishes without closing its connection properly, so its devices' frames
    // are queued again in that case as well.
    void on_transport_close(proton::transport& transport) override { ConnectionGone(transport.connection()); }
    void on_transport_error(proton::transport& transport) override { ConnectionGone(transport.connection()); }
    void on_connection_error(proton::connection& connection) override { ConnectionGone(connection); }
    // Takes the errors no other callback handles. Proton's default would throw, which would end
    // run() and with it the hub.
    void on_error(const proton::error_condition& error) override { log.Write("HUB error: " + error.what()); }

    void DropLinkNow(int deviceId) {
        proton::connection connection;
        {
            std::lock_guard lock(mutex);
            const auto link = deviceLinks.find(deviceId);
            if (link == deviceLinks.end()) return;
            // Copies the handle so that the mutex covers only the lookup and not the close. The
            // whole connection is closed, so other devices that share it lose their links too.
            connection = link->second.Connection;
        }
        log.Write("HUB dropping the link of device " + std::to_string(deviceId));
        connection.close(proton::error_condition("amqp:connection:forced", "The hub dropped the link"));
    }

    const DevServerOptions& options;
    ServerState& state;
    Capture& capture;
    FaultInjector& faults;
    ServerLog& log;
    Listening listening;
    // A stopped container does not run again: each start serves from a new one, and the stopped
    // ones stay until the hub goes, since handles of their connections may still be held.
    std::unique_ptr<proton::container> container;
    std::vector<std::unique_ptr<proton::container>> stoppedContainers;
    std::promise<int> opened;
    std::thread thread;
    // Set by a successful Start and not reset by Stop, so it keeps the last port served.
    int port = 0;
    bool running = false;

    // Container thread only.
    std::vector<ConnectionState> connections;
    // Shared with the API's threads.
    mutable std::mutex mutex;
    // At most one link for each device, entered only after the authorisation check.
    std::map<int, DeviceLink> deviceLinks;
    std::vector<proton::work_queue*> liveQueues;
    // A frame is in waiting or in inFlight, not in both; each step between them is made under the
    // mutex.
    std::map<int, std::deque<Pending>> waiting;
    std::map<std::size_t, InFlight> inFlight;
    std::size_t nextNumber = 0;
    // Atomic because OpenConnections reads it from other threads without the mutex.
    std::atomic<int> openConnections{0};
};

MessageHub::MessageHub(const DevServerOptions& options, ServerState& state, Capture& capture, FaultInjector& faults,
                       ServerLog& log)
    : _impl(std::make_unique<Impl>(options, state, capture, faults, log)) {}

MessageHub::~MessageHub() { Stop(); }

void MessageHub::Start() {
    Impl& impl = *_impl;
    if (impl.running) return;
    if (impl.container) impl.stoppedContainers.push_back(std::move(impl.container));
    impl.container = std::make_unique<proton::container>(impl, "vexlings-devserver-hub");
    // A promise serves one result only, so each start needs a fresh one. It must be in place
    // before the thread runs, since the listener's callbacks set it.
    impl.opened = std::promise<int>();
    std::future<int> opened = impl.opened.get_future();
    impl.container->listen(impl.options.BindAddress + ":" + std::to_string(impl.options.HubPort), impl.listening);
    impl.thread = std::thread([&impl] {
        // An exception that left the thread's function would terminate the whole process, so it is
        // caught and logged.
        try {
            impl.container->run();
        } catch (const std::exception& e) {
            impl.log.Write(std::string("HUB stopped: ") + e.what());
        }
    });
    // Set before the wait, because Stop does nothing while this is false and the failure paths
    // below rely on it to join the thread.
    impl.running = true;
    if (opened.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        Stop();
        throw std::runtime_error("The hub did not start listening");
    }
    try {
        // Rethrows the error that the listener's on_error stored, such as a port already in use,
        // after Stop has joined the thread.
        impl.port = opened.get();
    } catch (...) {
        Stop();
        throw;
    }
    impl.log.Write("HUB listening on port " + std::to_string(impl.port));
}

void MessageHub::Stop() {
    Impl& impl = *_impl;
    // Makes a second call harmless, such as the destructor's after an explicit Stop.
    if (!impl.running) return;
    impl.running = false;
    // The container is stopped from its own thread. Stopped from this one, its stop can land while
    // that thread finishes closing the last connection, and then run() waits in the poller for
    // ever with nothing left to close. A container whose run() already ended never takes the work.
    proton::container* container = impl.container.get();
    container->schedule(proton::duration::IMMEDIATE, [container] { container->stop(); });
    // Returns only when run() has ended, so no callback is running once Stop is done.
    if (impl.thread.joinable()) impl.thread.join();
}

int MessageHub::Port() const { return _impl->port; }

// Queues a frame and returns its message id, which is empty when the options ask for none; that
// option wins over a given id. It does not wait for the frame to be sent.
std::string MessageHub::Deliver(int deviceId, const std::string& frame, const DeliveryOptions& options) {
    Impl& impl = *_impl;
    Impl::Pending pending;
    pending.MessageId = options.WithoutMessageId ? std::string() : options.MessageId.value_or(NewMessageId());
    pending.Frame = frame;
    pending.Options = options;
    CapturedDelivery delivery;
    delivery.DeviceId = deviceId;
    delivery.MessageId = pending.MessageId;
    if (options.MessageType) delivery.ApplicationProperties["messageType"] = *options.MessageType;
    delivery.Body = frame;
    // Recorded before the frame is queued: once it is in the queue the container thread may send
    // it at once and needs the capture index.
    pending.CaptureIndex = impl.capture.RecordDelivery(std::move(delivery));
    std::optional<std::size_t> dropped;
    {
        std::lock_guard lock(impl.mutex);
        // Taken under the same lock as the push, so numbers rise in the order in which frames are
        // queued.
        pending.Number = impl.nextNumber++;
        // A device that never connects is kept only its newest frames.
        auto& queue = impl.waiting[deviceId];
        queue.push_back(pending);
        if (queue.size() > kMaxWaitingFrames) {
            // Only the number is kept for the log line, which is written after the lock is
            // released. With 1024 frames waiting, one more pushes out the oldest.
            dropped = queue.front().Number;
            queue.pop_front();
        }
    }
    impl.log.Write("HUB queued delivery " + std::to_string(pending.Number) + " for device " +
                   std::to_string(deviceId));
    // Said out loud: a frame dropped here is never sent, and a reader of the log would look for it
    // at the device.
    if (dropped)
        impl.log.Write("HUB dropped delivery " + std::to_string(*dropped) + " for device " + std::to_string(deviceId) +
                       ": more than " + std::to_string(kMaxWaitingFrames) + " frames were waiting");
    // A device without a link gets the frame when it opens one.
    if (impl.running) impl.OnDeviceConnection(deviceId, [&impl, deviceId] { impl.Flush(deviceId); });
    return pending.MessageId;
}

void MessageHub::DropDeviceLink(int deviceId) {
    Impl& impl = *_impl;
    if (impl.running) impl.OnDeviceConnection(deviceId, [&impl, deviceId] { impl.DropLinkNow(deviceId); });
}

void MessageHub::ExpireDeviceLink(int deviceId) {
    Impl& impl = *_impl;
    if (!impl.running) return;
    // Closes the device's link alone, on the container thread; unlike DropLinkNow it leaves the
    // connection and its other links open.
    impl.OnDeviceConnection(deviceId, [&impl, deviceId] {
        proton::sender link;
        {
            std::lock_guard lock(impl.mutex);
            // Looked up again here, since the link may have gone between the request and the
            // moment this work runs.
            const auto found = impl.deviceLinks.find(deviceId);
            if (found == impl.deviceLinks.end()) return;
            link = found->second.Link;
        }
        impl.log.Write("HUB the link of device " + std::to_string(deviceId) + " has expired");
        link.close(proton::error_condition("amqp:unauthorized-access", "The device's token has expired"));
    });
}

int MessageHub::OpenConnections() const { return _impl->openConnections.load(); }

void MessageHub::ReleaseHeldPutTokenAnswers() {
    Impl& impl = *_impl;
    if (impl.running) impl.OnAnyConnection([&impl] { impl.ReleaseHeld(); });
}

void MessageHub::ReleaseDeviceEventsLinks() {
    Impl& impl = *_impl;
    // Holding is switched off first. The other way round, a link attached between the two steps
    // would be held with no release to come.
    impl.faults.HoldDeviceEventsLinks(false);
    if (impl.running) impl.OnAnyConnection([&impl] { impl.AttachHeldEventLinks(); });
}

// True once an authorised link for the device is attached; a connection that has merely sent its
// token does not count.
bool MessageHub::IsDeviceConnected(int deviceId) const {
    std::lock_guard lock(_impl->mutex);
    return _impl->deviceLinks.count(deviceId) != 0;
}

// Forgets all frames and starts closing all connections, without waiting for them to be gone. The
// listener stays up, so devices can connect again.
void MessageHub::Reset() {
    Impl& impl = *_impl;
    {
        std::lock_guard lock(impl.mutex);
        impl.waiting.clear();
        // Emptied before the connections close, so LinkLost finds no old frames to queue again.
        impl.inFlight.clear();
        impl.nextNumber = 0;
    }
    if (!impl.running) return;
    // A second lock is possible only because the first one ended with its block. It keeps
    // liveQueues unchanged during the loop.
    std::lock_guard lock(impl.mutex);
    for (proton::work_queue* queue : impl.liveQueues)
        queue->add([&impl, queue] {
            // Each connection is closed from its own queue. It is searched for by that queue when
            // the work runs, so one that has left the list by then is not touched.
            for (auto& connection : impl.connections)
                if (&connection.Connection.work_queue() == queue) connection.Connection.close();
        });
}

} // namespace Vexlings::DevServer
