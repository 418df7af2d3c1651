/*
 * Gives tests a blocking AMQP client over Proton's event-driven one. The container runs on a
 * thread of its own, where the handler's callbacks record what happened under a mutex and wake the
 * waiting caller. Calls go the other way as work posted to the connection's queue, since Proton
 * objects may only be used from the connection's own context. A message moves from the inbox to
 * the unsettled list when received, and leaves it when accepted or rejected.
 */
#include "tests/support/servers/HubTestClient.h"

#include <proton/connection.hpp>
#include <proton/connection_options.hpp>
#include <proton/container.hpp>
#include <proton/delivery.hpp>
#include <proton/message.hpp>
#include <proton/message_id.hpp>
#include <proton/messaging_handler.hpp>
#include <proton/receiver.hpp>
#include <proton/receiver_options.hpp>
#include <proton/scalar.hpp>
#include <proton/sender.hpp>
#include <proton/sender_options.hpp>
#include <proton/session.hpp>
#include <proton/source.hpp>
#include <proton/ssl.hpp>
#include <proton/target.hpp>
#include <proton/transport.hpp>
#include <proton/map.hpp>
#include <proton/codec/map.hpp>
#include <proton/work_queue.hpp>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace Vexlings::Testing {

namespace {

constexpr auto kWait = std::chrono::seconds(10);

// Types other than strings, symbols and signed 32 or 64 bit integers give an empty text.
std::string Text(const proton::scalar& value) {
    if (value.type() == proton::STRING) return proton::get<std::string>(value);
    if (value.type() == proton::SYMBOL) return proton::get<proton::symbol>(value);
    if (value.type() == proton::INT) return std::to_string(proton::get<int32_t>(value));
    if (value.type() == proton::LONG) return std::to_string(proton::get<int64_t>(value));
    return {};
}

} // namespace

struct HubTestClient::Impl final : public proton::messaging_handler {
    explicit Impl(const Settings& given) : settings(given), container(*this) {}

    // Runs `work` in the connection's context, which sends what it changed.
    void Post(std::function<void()> work) {
        // Once the connection has closed the work is dropped silently, so callers that wait for
        // its effect also wait for `closed`.
        std::lock_guard lock(mutex);
        if (queue != nullptr) queue->add(std::move(work));
    }

    template <class Predicate>
    bool WaitFor(Predicate predicate, std::chrono::milliseconds wait = kWait) {
        // The predicate runs with the mutex held, so it reads the fields directly; locking again
        // inside it would deadlock.
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, wait, predicate);
    }
    void Notify() { changed.notify_all(); }

    void on_container_start(proton::container& c) override {
        proton::connection_options options;
        options.sasl_enabled(true).sasl_allowed_mechs("ANONYMOUS").virtual_host(settings.HostName);
        std::string scheme = "amqp";
        // The socket always goes to the loopback address, while the host name from the settings is
        // passed as the virtual host. An authority file switches the connection to TLS with the
        // peer's name verified.
        if (!settings.AuthorityFile.empty()) {
            scheme = "amqps";
            options.ssl_client_options(proton::ssl_client_options(settings.AuthorityFile.string(), proton::ssl::VERIFY_PEER_NAME));
        }
        c.connect(scheme + "://127.0.0.1:" + std::to_string(settings.Port), options);
    }

    void on_connection_open(proton::connection& opened) override {
        std::lock_guard lock(mutex);
        connection = opened;
        queue = &opened.work_queue();
        open = true;
        Notify();
    }
    // Several events can report the same end, so this may run more than once. The queue pointer is
    // cleared because the queue belongs to the connection.
    void Closed() {
        std::lock_guard lock(mutex);
        closed = true;
        queue = nullptr;
        Notify();
    }
    void on_connection_close(proton::connection&) override { Closed(); }
    void on_connection_error(proton::connection&) override { Closed(); }
    void on_transport_close(proton::transport&) override { Closed(); }
    void on_transport_error(proton::transport&) override { Closed(); }

    void on_sendable(proton::sender& sender) override {
        // This event can repeat whenever the link has credit, so the flag keeps a request from
        // being sent twice.
        if (sender.name() != "cbs-sender" || requestSent) return;
        requestSent = true;
        sender.send(request);
    }

    void on_receiver_open(proton::receiver& receiver) override {
        std::lock_guard lock(mutex);
        // Events of an earlier, refused device link say nothing about the current one.
        if (!(receiver == deviceLink)) return;
        deviceLinkOpened = true;
        Notify();
    }
    void on_receiver_close(proton::receiver& receiver) override {
        std::lock_guard lock(mutex);
        if (!(receiver == deviceLink)) return;
        deviceLinkClosed = true;
        Notify();
    }
    void on_receiver_error(proton::receiver& receiver) override { on_receiver_close(receiver); }

    void on_message(proton::delivery& delivery, proton::message& message) override {
        // The link's name tells a token answer from a device message; what follows this branch
        // handles device messages.
        if (delivery.receiver().name() == "cbs-reply-to") {
            PutTokenAnswer answer;
            const proton::scalar code = message.properties().get("status-code");
            if (code.type() == proton::INT) answer.StatusCode = proton::get<int32_t>(code);
            answer.Description = Text(message.properties().get("status-description"));
            delivery.accept();
            // Ending the session frees both link names, and the next token request opens a new
            // session.
            exchange.close();
            std::lock_guard lock(mutex);
            putTokenAnswer = answer;
            Notify();
            return;
        }
        Received received;
        if (message.id().type() == proton::STRING) received.MessageId = proton::get<std::string>(message.id());
        std::map<std::string, proton::scalar> properties;
        proton::get(message.properties(), properties);
        for (const auto& [key, value] : properties) received.Properties[key] = Text(value);
        if (message.body().type() == proton::BINARY) {
            const proton::binary body = proton::get<proton::binary>(message.body());
            received.Body.assign(body.begin(), body.end());
        }
        std::lock_guard lock(mutex);
        // The delivery is kept beside its content because settling the message later needs it.
        inbox.push_back({std::move(received), delivery});
        Notify();
    }

    Settings settings;
    proton::container container;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable changed;

    proton::connection connection;
    // The connection's queue of work from other threads; none once it closed.
    proton::work_queue* queue = nullptr;
    bool open = false;
    bool closed = false;
    proton::session exchange;
    proton::message request;
    bool requestSent = false;
    std::optional<PutTokenAnswer> putTokenAnswer;
    // The device link opened last, and which attempt opened it.
    proton::receiver deviceLink;
    // The caller's thread counts the attempts here; linkAttempt follows only when the posted work
    // has opened the link.
    int linkAttempts = 0;
    int linkAttempt = 0;
    bool deviceLinkOpened = false;
    bool deviceLinkClosed = false;
    std::deque<std::pair<Received, proton::delivery>> inbox;
    std::deque<std::pair<Received, proton::delivery>> unsettled;
};

HubTestClient::HubTestClient(const Settings& settings) : _impl(std::make_unique<Impl>(settings)) {
    Impl& impl = *_impl;
    impl.thread = std::thread([&impl] {
        try {
            impl.container.run();
        } catch (...) {
            // An exception leaving a thread function would end the process; marking the connection
            // closed instead wakes the constructor at once.
            impl.Closed();
        }
    });
    // A failed constructor gets no destructor call, so the thread is stopped and joined here;
    // destroying a joinable std::thread would terminate the process.
    if (!impl.WaitFor([&] { return impl.open || impl.closed; }) || !impl.open) {
        impl.container.stop();
        impl.thread.join();
        throw std::runtime_error("The hub connection did not open");
    }
}

HubTestClient::~HubTestClient() {
    Impl& impl = *_impl;
    impl.Post([&impl] {
        if (!impl.closed) impl.connection.close();
    });
    // The orderly close gets at most 2 s. The container is then stopped and its thread joined, so
    // no callback can touch Impl after it is destroyed.
    impl.WaitFor([&] { return impl.closed; }, std::chrono::seconds(2));
    impl.container.stop();
    impl.thread.join();
}

HubTestClient::PutTokenAnswer HubTestClient::PutToken(const std::string& token, const std::string& audience,
                                                      const std::string& tokenType) {
    Impl& impl = *_impl;
    {
        std::lock_guard lock(impl.mutex);
        // An answer left from an earlier call would end the wait below immediately.
        impl.putTokenAnswer.reset();
        impl.requestSent = false;
        impl.request = proton::message();
        impl.request.id(proton::message_id("put-token-" + audience));
        impl.request.reply_to("cbs-reply-to");
        impl.request.body(token);
        impl.request.properties().put("operation", "put-token");
        impl.request.properties().put("type", tokenType);
        impl.request.properties().put("name", audience);
    }
    impl.Post([&impl] {
        impl.exchange = impl.connection.open_session();
        impl.exchange.open_sender("$cbs", proton::sender_options().name("cbs-sender"));
        impl.exchange.open_receiver("$cbs", proton::receiver_options().name("cbs-reply-to"));
    });
    // A timeout or a closed connection leaves no answer, and the caller then gets a default
    // PutTokenAnswer.
    impl.WaitFor([&] { return impl.putTokenAnswer.has_value() || impl.closed; });
    std::lock_guard lock(impl.mutex);
    return impl.putTokenAnswer.value_or(PutTokenAnswer{});
}

bool HubTestClient::OpenDeviceLink(int deviceId) {
    Impl& impl = *_impl;
    int attempt = 0;
    {
        std::lock_guard lock(impl.mutex);
        // On a second call this gives 2 while linkAttempt is still 1, so the flags of the first
        // link cannot satisfy the wait below.
        attempt = ++impl.linkAttempts;
    }
    const std::string address = "/devices/" + std::to_string(deviceId) + "/messages/deviceBound";
    // A session of its own, so a link name refused before is never reused on the same session.
    impl.Post([&impl, address, attempt] {
        proton::receiver link = impl.connection.open_session().open_receiver(
            address, proton::receiver_options().name("receive-link").auto_accept(false));
        // The link's events are handled in this same context, after this work returns, so
        // deviceLink is set before the first of them is compared with it.
        std::lock_guard lock(impl.mutex);
        impl.deviceLink = link;
        impl.linkAttempt = attempt;
        impl.deviceLinkOpened = impl.deviceLinkClosed = false;
    });
    const auto current = [&] { return impl.linkAttempt == attempt; };
    if (!impl.WaitFor([&] { return impl.closed || (current() && (impl.deviceLinkOpened || impl.deviceLinkClosed)); }))
        return false;
    // A refusal comes as an attach followed at once by a detach with the error.
    impl.WaitFor([&] { return impl.deviceLinkClosed || impl.closed; }, std::chrono::milliseconds(300));
    // An accepted link lets the 300 ms run out, as nothing closes it, and then passes these tests;
    // a refused one was opened too but is closed by now.
    std::lock_guard lock(impl.mutex);
    return current() && impl.deviceLinkOpened && !impl.deviceLinkClosed && !impl.closed;
}

std::optional<HubTestClient::Received> HubTestClient::Receive(std::chrono::milliseconds wait) {
    Impl& impl = *_impl;
    // Only a message ends this wait early; on a closed connection with an empty inbox it lasts the
    // full time.
    if (!impl.WaitFor([&] { return !impl.inbox.empty(); }, wait)) return std::nullopt;
    std::lock_guard lock(impl.mutex);
    auto entry = std::move(impl.inbox.front());
    impl.inbox.pop_front();
    // The entry is copied, so the caller gets the content while the delivery waits here for Accept
    // or Reject.
    impl.unsettled.push_back(entry);
    return entry.first;
}

// Settles the oldest received message, not the latest: after receiving A and B, the first call
// accepts A and the second B. It returns without waiting for the posted work, and does nothing
// when no message is unsettled.
void HubTestClient::Accept() {
    Impl& impl = *_impl;
    impl.Post([&impl] {
        std::lock_guard lock(impl.mutex);
        if (impl.unsettled.empty()) return;
        impl.unsettled.front().second.accept();
        impl.unsettled.pop_front();
    });
}

// Takes from the same queue as Accept, so mixed calls settle messages in the order they were
// received.
void HubTestClient::Reject() {
    Impl& impl = *_impl;
    impl.Post([&impl] {
        std::lock_guard lock(impl.mutex);
        if (impl.unsettled.empty()) return;
        impl.unsettled.front().second.reject();
        impl.unsettled.pop_front();
    });
}

bool HubTestClient::IsClosed() const {
    std::lock_guard lock(_impl->mutex);
    return _impl->closed;
}

} // namespace Vexlings::Testing
