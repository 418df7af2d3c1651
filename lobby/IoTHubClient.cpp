#include "lobby/IoTHubClient.h"

#include "backend/ApiConfig.h"
#include "backend/AuthenticationManager.h"
#include "backend/TransportSecurity.h"
#include "runtime/ExecutionFlow.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "base/types/Guid.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"

#include <proton/connection.hpp>
#include <proton/connection_options.hpp>
#include <proton/container.hpp>
#include <proton/delivery.hpp>
#include <proton/duration.hpp>
#include <proton/error_condition.hpp>
#include <proton/message.hpp>
#include <proton/message_id.hpp>
#include <proton/messaging_handler.hpp>
#include <proton/receiver.hpp>
#include <proton/receiver_options.hpp>
#include <proton/scalar.hpp>
#include <proton/sender.hpp>
#include <proton/sender_options.hpp>
#include <proton/session.hpp>
#include <proton/ssl.hpp>
#include <proton/transport.hpp>
#include <proton/work_queue.hpp>

namespace Vexlings::Game::IoTHubProxy {

// One connection attempt and, once authenticated, the open connection: the handler of a container
// of its own, run on the client's thread. Writes the client's status and outcome from that thread.
struct IoTHubClient::Session final : public proton::messaging_handler {
    Session(IoTHubClient& owner, std::string token) : client(owner), sasToken(std::move(token)), container(*this) {}

    void on_container_start(proton::container& c) override {
        const std::string host = ApiProxy::ApiConfig::Urls::IoTHub();
        const std::string authority = ApiProxy::TransportSecurity::CertificateAuthorityFile();
        proton::connection_options options;
        options.sasl_enabled(true).sasl_allowed_mechs("ANONYMOUS").virtual_host(host);
        // Plain AMQP to a loopback hub without an authority of its own only; AMQPS, with the hub's
        // certificate and name verified, everywhere else.
        std::string scheme = "amqp";
        if (!authority.empty() || !ApiProxy::TransportSecurity::IsLoopbackHost(host)) {
            scheme = "amqps";
            options.ssl_client_options(authority.empty()
                                           ? proton::ssl_client_options(proton::ssl::VERIFY_PEER_NAME)
                                           : proton::ssl_client_options(authority, proton::ssl::VERIFY_PEER_NAME));
        }
        audience = vx::Format("{0}/devices/{1}", host, client._deviceId);
        c.connect(vx::Format("{0}://{1}:{2}", scheme, host, ApiProxy::ApiConfig::IoTHubPort()), options);
    }

    void on_connection_open(proton::connection& opened) override {
        connection = opened;
        exchange = opened.open_session();
        exchange.open_sender("$cbs", proton::sender_options().name("cbs-sender"));
        exchange.open_receiver("$cbs", proton::receiver_options().name("cbs-reply-to"));
    }

    void on_sendable(proton::sender& sender) override {
        if (sender.name() != "cbs-sender" || requestSent) return;
        requestSent = true;
        proton::message request;
        request.id(proton::message_id(vx::Format("{0}-{1}", client._deviceId, vx::Guid::NewGuid().ToString())));
        request.reply_to("cbs-reply-to");
        request.body(sasToken);
        request.properties().put("operation", "put-token");
        request.properties().put("type", ApiProxy::ApiConfig::IoTHubTokenType());
        request.properties().put("name", audience);
        sender.send(request);
    }

    void on_message(proton::delivery& delivery, proton::message& message) override {
        if (delivery.receiver().name() != "cbs-reply-to") return;
        answered = true;
        delivery.accept();
        exchange.close();
        const proton::scalar code = message.properties().get("status-code");
        const int status = code.type() == proton::INT ? proton::get<int32_t>(code) : 0;
        const proton::scalar text = message.properties().get("status-description");
        const std::string description = text.type() == proton::STRING ? proton::get<std::string>(text) : std::string();
        if (status == 200 || status == 202) {
            client._authenticated = AuthenticationStatus::Authenticated;
            client._status = ClientStatus::Connected;
            return;
        }
        const bool unauthorized = status == 401;
        client._authenticated = unauthorized ? AuthenticationStatus::Unauthorized : AuthenticationStatus::AuthenticationError;
        Fail(vx::Format("Unable to connect to IoT Hub: {0} - {1}", status, description), true);
    }

    void on_transport_error(proton::transport& transport) override {
        Fail(vx::Format("Cannot connect to IoT Hub: {0}", transport.error().what()), true);
    }
    void on_transport_close(proton::transport&) override { Fail("The message hub closed the connection", true); }
    void on_connection_error(proton::connection& c) override {
        Fail(vx::Format("Connection problem. Condition: {0}, Description: {1}", c.error().name(), c.error().description()),
             true);
    }

    // Records the failure, closes what is open and ends the container's run.
    void Fail(const std::string& message, bool warningOnly) {
        if (finished || stopping) return;
        finished = true;
        if (client._status == ClientStatus::Connected) {
            Engine::Debug::LogWarning(message);
        } else {
            if (warningOnly) Engine::Debug::LogWarning(message);
            else Engine::Debug::LogError(message);
            std::lock_guard lock(client._mutex);
            client._connectionException = std::make_exception_ptr(vx::IOException(message));
        }
        client._status = ClientStatus::Disconnected;
        if (connection) connection.close();
        container.stop();
    }

    IoTHubClient& client;
    const std::string sasToken;
    std::string audience;
    proton::container container;
    proton::connection connection;
    proton::session exchange;
    bool requestSent = false;
    bool answered = false;
    bool finished = false;
    // Set by the client before it stops the container: what follows is no failure.
    std::atomic<bool> stopping{false};
};

IoTHubClient::IoTHubClient(int deviceId) : _deviceId(deviceId) {}

IoTHubClient::~IoTHubClient() { StopSession(); }

std::exception_ptr IoTHubClient::ConnectionException() const {
    std::lock_guard lock(_mutex);
    return _connectionException;
}

void IoTHubClient::ConnectToBackend(ConnectionApproach approach) {
    if (IsConnected() && approach == ConnectionApproach::OpenOnlyIfClosed) {
        Engine::Debug::Log("IoT Hub Client already connected! No need to run ConnectToBackend()");
        return;
    }
    if (Utils::ExecutionFlow::IsApplicationShuttingDown() || Status() == ClientStatus::Connecting) return;
    StopSession();
    _status = ClientStatus::Connecting;
    {
        std::lock_guard lock(_mutex);
        _connectionException = nullptr;
    }
    _authenticated = AuthenticationStatus::NotAuthenticated;
    const std::string token = ApiProxy::AuthenticationManager::IoTToken().value_or("");
    if (token.empty()) {
        Engine::Debug::LogWarning("Unable to connect to IoT Hub: no sasToken provided");
        _authenticated = AuthenticationStatus::Unauthorized;
        _status = ClientStatus::Disconnected;
        return;
    }
    _answerDeadline = Engine::Clock::RealtimeSeconds() + kAnswerWaitSeconds;
    _session = std::make_unique<Session>(*this, token);
    Session& session = *_session;
    _thread = std::thread([&session] {
        try {
            session.container.run();
        } catch (const std::exception& e) {
            session.Fail(vx::Format("Cannot connect to IoT Hub: {0}", e.what()), true);
        }
    });
}

void IoTHubClient::CheckAttemptTimeout() {
    if (Status() != ClientStatus::Connecting || !_session || Engine::Clock::RealtimeSeconds() < _answerDeadline) return;
    StopSession();
    Engine::Debug::LogError("Unable to connect to IoT Hub");
    {
        std::lock_guard lock(_mutex);
        _connectionException = std::make_exception_ptr(vx::TimeoutException("Unable to connect to IoT Hub"));
    }
    _status = ClientStatus::Disconnected;
}

void IoTHubClient::DisconnectFromHub() {
    StopSession();
    if (Status() != ClientStatus::Offline) _status = ClientStatus::Disconnected;
    _authenticated = AuthenticationStatus::NotAuthenticated;
}

void IoTHubClient::StopSession() {
    if (!_session) return;
    _session->stopping = true;
    _session->container.stop();
    if (_thread.joinable()) _thread.join();
    _session.reset();
}

} // namespace Vexlings::Game::IoTHubProxy
