/*
 * Connects a device to the message hub, authenticates it with a token, and starts the threads that
 * receive and send. The connect routine advances step by step and leaves the blocking network work
 * to an authentication thread, whose result it reads from _authenticated and _connectionException
 * once that thread has ended. Connection and session sit in _links under _linksMutex, while the
 * loop threads sit in the shared HubQueues slots under threadsMutex. Going to Disconnected through
 * SetStatus also takes the links away and hands them to the closer thread. A refused token is
 * renewed once, and the routine then runs itself again.
 */
#include "lobby/hub/IoTHubClient.h"

#include "backend/ApiConfig.h"
#include "backend/AuthenticationManager.h"
#include "backend/RestClient.h"
#include "backend/TransportSecurity.h"
#include "lobby/hub/HubQueues.h"
#include "lobby/hub/HubThread.h"
#include "lobby/hub/amqp/AmqpConnection.h"
#include "lobby/hub/amqp/AmqpReceiverLink.h"
#include "lobby/hub/amqp/AmqpSenderLink.h"
#include "lobby/hub/amqp/AmqpSession.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/routines/Coroutine.h"
#include "utils/platform/NetworkReachability.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "base/types/Guid.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace Vexlings::Game::IoTHubProxy {

namespace co = Utils::Coroutines;
using ApiProxy::ApiConfig;
using ApiProxy::AuthenticationManager;

namespace {

// Serves only to log a refusal under a fitting type name; it is not thrown.
VX_DECLARE_EXCEPTION(AuthenticationException, vx::Exception, "System.Security.Authentication.AuthenticationException",
                     "Authentication failed.");

// A wait of `seconds` of the engine's real time, one step at a time.
bool StillWaiting(double until) { return Engine::Clock::RealtimeSeconds() < until; }

// The type behind an exception_ptr can be told only by rethrowing and catching it.
bool IsSocketError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const Amqp::SocketException&) {
        return true;
    } catch (...) {
        return false;
    }
}

// Returns the property as text, empty when it is absent. `number` is set only for an integer
// value: an integer 200 gives "200" and 200, while a text "200" gives the same text but leaves
// `number` as it was.
std::string StatusCodeText(const HubMessage& answer, const std::string& name, std::optional<std::int64_t>& number) {
    if (!answer.ApplicationProperties) return {};
    const auto found = answer.ApplicationProperties->find(name);
    if (found == answer.ApplicationProperties->end()) return {};
    if (const auto* value = std::get_if<std::int64_t>(&found->second)) {
        number = *value;
        return std::to_string(*value);
    }
    if (const auto* text = std::get_if<std::string>(&found->second)) return *text;
    return vx::Format("{0}", std::get<double>(found->second));
}

} // namespace

// ConnectToBackend calls shared_from_this, which works only on an object that a shared pointer
// owns, so clients are made here.
std::shared_ptr<IoTHubClient> IoTHubClient::Create(std::int32_t deviceId) {
    return std::shared_ptr<IoTHubClient>(new IoTHubClient(deviceId));
}

IoTHubClient::IoTHubClient(std::int32_t deviceId) : _deviceId(deviceId) { HubQueues::Shared(); }

IoTHubClient::~IoTHubClient() {
    // The loops end at their next look: the slots no longer name them and the connection goes.
    _status = ClientStatus::Disconnected;
    ClearThreadSlots();
    CloseConnection();
    HubQueues::Shared().senderWaitHandle.Set();
    // This thread works on a raw pointer to the client and must end before the members go. The
    // interrupt cuts short a wait it may be in.
    if (_authenticationThread) {
        _authenticationThread->Interrupt();
        _authenticationThread->Join();
    }
    // ClearThreadSlots has moved the loops to the retired list. They hold a raw pointer too, so
    // this client's threads are waited for even while still running.
    JoinRetiredThreads(true);
}

// The links alone do not prove a connection: the authentication thread stores them while the
// status is still Connecting.
bool IoTHubClient::IsConnected() const {
    std::lock_guard lock(_linksMutex);
    return _links.Connection && _links.Session && Status() == ClientStatus::Connected;
}

// Returns a copy, so a caller can use the links without holding the mutex, and connection and
// session stay alive even if CloseConnection takes them out of _links meanwhile.
IoTHubClient::LinkSet IoTHubClient::Links() const {
    std::lock_guard lock(_linksMutex);
    return _links;
}

bool IoTHubClient::IsReceiverThreadRunning() const {
    auto& shared = HubQueues::Shared();
    std::lock_guard lock(shared.threadsMutex);
    return shared.receiverThread.Thread && shared.receiverThread.Thread->IsAlive();
}

// Tells a loop whether it is still the current one. The owner is not enough: after a reconnect the
// same client owns the slot with a new thread, and the comparison with Current() makes the old
// thread get false.
bool IoTHubClient::IsRegistered(SendType loop) const {
    auto& shared = HubQueues::Shared();
    std::lock_guard lock(shared.threadsMutex);
    const RegisteredThread& slot = loop == SendType::ReceiveMessage ? shared.receiverThread : shared.senderThread;
    return slot.Owner == this && slot.Thread && slot.Thread.get() == HubThread::Current();
}

void IoTHubClient::ClearThreadSlots() {
    auto& shared = HubQueues::Shared();
    std::lock_guard lock(shared.threadsMutex);
    // A thread may clear its own slot: it is joined later, by the main thread, once it has ended.
    for (RegisteredThread* slot : {&shared.receiverThread, &shared.senderThread}) {
        // The move empties Thread but leaves the raw Owner pointer in place; the assignment after
        // it clears both.
        if (slot->Thread) shared.retiredThreads.push_back(std::move(*slot));
        *slot = RegisteredThread{};
    }
}

// Joins the retired threads that have ended, whoever owned them. With `all` it also takes this
// client's threads that still run, and so may block until they finish.
void IoTHubClient::JoinRetiredThreads(bool all) {
    auto& shared = HubQueues::Shared();
    std::vector<RegisteredThread> ended;
    {
        std::lock_guard lock(shared.threadsMutex);
        for (auto it = shared.retiredThreads.begin(); it != shared.retiredThreads.end();) {
            const bool mine = it->Owner == this;
            if (!it->Thread->IsAlive() || (all && mine)) {
                ended.push_back(std::move(*it));
                it = shared.retiredThreads.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Joined after threadsMutex is released: a thread on its way out may need that mutex in
    // IsRegistered or ClearThreadSlots, and joining it under the lock would deadlock.
    for (RegisteredThread& thread : ended) {
        thread.Thread->Interrupt();
        thread.Thread->Join();
    }
}

// Builds a diagnostic line from two snapshots, each taken under its own lock, one after the other.
// Any failure on the way becomes a fixed text, so asking for the status does not throw.
std::string IoTHubClient::IoTClientStatus() const {
    try {
        const LinkSet links = Links();
        std::string receiver = "null";
        std::string sender = "null";
        {
            auto& shared = HubQueues::Shared();
            std::lock_guard lock(shared.threadsMutex);
            if (shared.receiverThread.Thread) receiver = shared.receiverThread.Thread->StateName();
            if (shared.senderThread.Thread) sender = shared.senderThread.Thread->StateName();
        }
        std::string errors = "null";
        // "null" means there is no connection, "no errors" a connection that has reported none.
        if (links.Connection) {
            const auto error = links.Connection->Error();
            errors = error ? error->ToString() : "no errors";
        }
        return vx::Format("Session: {0}, Status: {1}, Receiver thread: {2}, Sender thread: {3}, Errors: {4}",
                          links.Session ? links.Session->Description() : std::string(), Status(), receiver, sender, errors);
    } catch (...) {
        Engine::Debug::LogWarning(
            vx::Format("Problems getting IoTClientStatus: {0}", vx::DescribeException(std::current_exception())));
        return "Problems getting IoTClientStatus";
    }
}

// The atomic exchange lets one caller carry out a change: if two threads set Disconnected at once,
// the second sees it as the previous value and returns. Setting the current status again therefore
// has no effect.
void IoTHubClient::SetStatus(ClientStatus status) {
    const ClientStatus previous = _status.exchange(status);
    if (previous == status) return;
    // Queued settlements belong to deliveries of the link that is going. messagesToSend is not
    // cleared here, so unsent messages stay queued across a reconnect.
    if (status != ClientStatus::Connected) {
        HubQueues::Shared().acceptedMessages.Clear();
        HubQueues::Shared().rejectedMessages.Clear();
    }
    // A client that is no longer connected keeps nothing open on the hub.
    if (status == ClientStatus::Disconnected) CloseConnection();
}

// Swaps _links for an empty set under the lock, so two concurrent callers cannot close the same
// links: the later one finds nothing and returns. The closing itself runs on the closer thread,
// and the caller does not wait for it.
void IoTHubClient::CloseConnection() {
    LinkSet links;
    {
        std::lock_guard lock(_linksMutex);
        links = std::exchange(_links, {});
    }
    if (!links.Connection && !links.Session) return;
    // What was received and not handled yet goes back to the hub, which sends it again on the next
    // link; it would be settled on a closed link otherwise, and so never.
    std::deque<HubMessage> waiting = HubQueues::Shared().receivedMessages.TakeAll();
    // The lambda owns both the links and the unhandled messages, so neither depends on the client
    // still existing when the closer gets to it. Messages are released first, while the link can
    // still carry the release, and each has its own try so that one failure does not stop the
    // rest.
    HubQueues::Shared().Close([links = std::move(links), waiting = std::move(waiting)]() mutable {
        if (links.ReceiveLink) {
            for (const HubMessage& message : waiting) {
                try {
                    links.ReceiveLink->Release(message);
                } catch (...) {
                    // A delivery of an earlier link, or a link already gone: the hub has it unsettled.
                }
            }
        }
        constexpr double kCloseWait = 2.0;
        if (links.Session) links.Session->Close(kCloseWait);
        if (links.ReceiveLink) links.ReceiveLink->Close(kCloseWait);
        if (links.SenderLink) links.SenderLink->Close(kCloseWait);
        if (links.Connection) links.Connection->Close(kCloseWait);
    });
}

// The callable holds a shared pointer, which keeps the client alive while the routine exists. The
// final `false` marks a first pass in which no token has been renewed yet.
std::shared_ptr<IoTHubClient::ConnectRoutine> IoTHubClient::ConnectToBackend(
    ConnectionApproach connectionApproach, std::shared_ptr<Battlefield::GUI::Callbacks<bool>> callbacks) {
    std::shared_ptr<IoTHubClient> self = shared_from_this();
    auto routine = std::make_shared<ConnectRoutine>(
        co::CoroutineMethod<ConnectionApproach, bool>::FromCallable(
            "IoTHubClient::ConnectToBackend",
            [self](ConnectionApproach approach, std::shared_ptr<Battlefield::GUI::Callbacks<bool>> handler) {
                return ConnectToBackendRoutine(self, approach, std::move(handler), false);
            }),
        std::move(callbacks), co::SchedulerSegment::FrameUpdate);
    routine->Start(connectionApproach);
    return routine;
}

// Ends normally once connected or when there is nothing to do, and throws when the attempt fails.
// Its waits yield steps instead of blocking, so frames go on. No lock may be held across a
// co_yield, as the hub threads take the same mutexes.
co::StepSequence<bool> IoTHubClient::ConnectToBackendRoutine(std::shared_ptr<IoTHubClient> self,
                                                              ConnectionApproach connectionApproach,
                                                              std::shared_ptr<Battlefield::GUI::Callbacks<bool>> callbacks,
                                                              bool tokenRenewedInThisAttempt) {
    if (self->IsConnected() && connectionApproach == ConnectionApproach::OpenOnlyIfClosed) {
        Engine::Debug::Log("IoT Hub Client already connected! No need to run ConnectToBackend()");
        co_return;
    }
    // A call made while another attempt is Connecting is dropped without an error, so two attempts
    // never share the authentication thread.
    if (Utils::ExecutionFlow::IsApplicationShuttingDown() || self->Status() == ClientStatus::Connecting) co_return;
    // Every attempt starts from nothing: what a previous one left open is closed.
    self->CloseConnection();
    // SetStatus closes links only for Disconnected, hence the separate close before this.
    self->SetStatus(ClientStatus::Connecting);
    HubQueues& shared = HubQueues::Shared();

    // Skips the network altogether: with Unauthorized preset, the switch below falls through to
    // the token renewal.
    if (connectionApproach == ConnectionApproach::ForceTokenRenewalAndOpening) {
        self->_authenticated = AuthenticationStatus::Unauthorized;
    } else {
        // The loops of the previous connection end by themselves now that it is gone; one that does
        // not is interrupted after 1 s and let go of after 2.5 s.
        shared.senderWaitHandle.Set();
        for (SendType loop : {SendType::ReceiveMessage, SendType::SendMessage}) {
            double waited = 0.0;
            for (;;) {
                std::shared_ptr<HubThread> old;
                {
                    // The slot is read afresh in each round, because a loop may clear its own slot
                    // while this routine waits.
                    std::lock_guard lock(shared.threadsMutex);
                    RegisteredThread& slot = loop == SendType::ReceiveMessage ? shared.receiverThread : shared.senderThread;
                    if (slot.Thread && slot.Thread->IsAlive()) old = slot.Thread;
                    // Gives up waiting without joining, which could block the frame. The thread
                    // goes to the retired list, to be joined after it ends, and the reset of `old`
                    // leaves the waiting loop.
                    if (old && waited >= 2.5) {
                        shared.retiredThreads.push_back(std::move(slot));
                        slot = RegisteredThread{};
                        old.reset();
                    }
                }
                if (!old) break;
                for (const double until = Engine::Clock::RealtimeSeconds() + 0.25; StillWaiting(until);)
                    co_yield co::NextStep{};
                waited += 0.25;
                // The equality is reliable because 0.25 is exact in binary: four steps give
                // exactly 1.0. Ten steps of 0.1 would give 0.9999999999999999 and never match.
                if (waited == 1.0) old->Interrupt();
            }
        }
        self->JoinRetiredThreads(false);

        // Read here and copied into the thread's callable, so a renewal elsewhere cannot change
        // the token during the attempt.
        const std::string token = AuthenticationManager::IoTToken().value_or("");
        // A raw pointer is enough, as the destructor joins the thread. A shared one could drop the
        // last reference on that very thread, where Join returns without waiting.
        IoTHubClient* client = self.get();
        self->_authenticationThread =
            std::make_unique<HubThread>("IoT Hub authentication", [client, token] { client->ConnectAndAuthenticate(token); }, false);
        self->_authenticationThread->Start();
        // Polls about every 0.1 s instead of joining at once, which would hold up the frames for
        // the whole exchange. The join below then finds a body that has ended.
        while (self->_authenticationThread->IsAlive())
            for (const double until = Engine::Clock::RealtimeSeconds() + 0.1; StillWaiting(until);) co_yield co::NextStep{};
        self->_authenticationThread->Join();
        self->_authenticationThread.reset();
        // Errors of the authentication thread are stored there and rethrown here. A socket error
        // goes on to the switch instead, where _authenticated is still NotAuthenticated, and ends
        // as the "No answer" exception.
        if (const std::exception_ptr error = self->_connectionException) {
            self->SetStatus(ClientStatus::Disconnected);
            if (!IsSocketError(error)) std::rethrow_exception(error);
        }
    }

    switch (self->_authenticated.load()) {
    case AuthenticationStatus::Authenticated: {
        self->SetStatus(ClientStatus::Connected);
        IoTHubClient* client = self.get();
        auto receiver = std::make_shared<HubThread>("IoT Hub receiver", [client] { client->StartReceiveMessagesLoop(); }, true);
        auto sender = std::make_shared<HubThread>("IoT Hub sender", [client] { client->StartSendMessagesLoop(); }, true);
        {
            std::lock_guard lock(shared.threadsMutex);
            // Both threads are registered before either starts: IsRegistered compares the slot
            // with the running thread, so a loop started earlier could find itself unregistered.
            for (RegisteredThread* slot : {&shared.receiverThread, &shared.senderThread})
                if (slot->Thread) shared.retiredThreads.push_back(std::move(*slot));
            shared.receiverThread = RegisteredThread{client, receiver};
            shared.senderThread = RegisteredThread{client, sender};
        }
        receiver->Start();
        sender->Start();
        // A success ends the history of renewals, so a later refusal of whatever code may lead to
        // a renewal again.
        self->_alreadyTriedClearingTheSignature = false;
        co_return;
    }
    case AuthenticationStatus::AuthenticationError: {
        self->SetStatus(ClientStatus::Disconnected);
        const Amqp::AmqpException error("Error during authentication", "The hub refused the device's token");
        Engine::Debug::LogException(error);
        throw error;
    }
    case AuthenticationStatus::NotAuthenticated:
        self->SetStatus(ClientStatus::Disconnected);
        throw Amqp::SocketException("No answer was obtained from the IoT Hub");
    case AuthenticationStatus::Unauthorized: break;
    }

    // The token was refused: one renewal per attempt. A refusal after it fails the attempt, and the
    // lobby's back-off decides when the next one starts.
    if (tokenRenewedInThisAttempt) {
        self->SetStatus(ClientStatus::Disconnected);
        const Amqp::AmqpException error("Error during authentication", "The hub refused the renewed token");
        Engine::Debug::LogException(error);
        throw error;
    }
    // The status stays Connecting during this wait, which has no time limit, so further connect
    // calls return at once until the player is logged in.
    while (!AuthenticationManager::IsLoggedIn())
        for (const double until = Engine::Time::timeAsDouble() + 1.0; Engine::Time::timeAsDouble() < until;)
            co_yield co::NextStep{};
    // Renews only if the stored token is still the one last tried. With "A" tried and "B" stored,
    // another renewal has already happened: the short circuit spares the access token, and the
    // next pass simply tries "B".
    if (AuthenticationManager::IoTToken().value_or("") == self->_lastIotTokenTried &&
        ApiProxy::RestClient::InvalidateAccessToken(AuthenticationManager::AccessToken().value_or(""))) {
        self->_alreadyTriedClearingTheSignature = true;
        // The access token was just cleared: the renewal is for the token now stored, so that it is
        // not taken for one another renewal already replaced.
        const std::string accessToken = AuthenticationManager::AccessToken().value_or("");
        Engine::Debug::Log("Refreshing access token to obtain a valid IoT Token");
        auto refreshed = std::make_shared<Battlefield::GUI::Callbacks<bool>>();
        // Shared with the handler, so the slot remains valid even if the handler outlives this
        // routine's frame.
        auto refreshFailure = std::make_shared<std::exception_ptr>();
        refreshed->AddFailureHandler(
            Battlefield::GUI::Callbacks<bool>::FailureAction::FromCallable(
                "IoTHubClient::RefreshFailed", [refreshFailure](std::string, std::exception_ptr e) { *refreshFailure = e; }),
            true);
        auto refresh = ApiProxy::RestClient::StartAccessTokenRefresh(accessToken, refreshed);
        co_yield refresh;
        // A failure can arrive through the handler or as the refresh routine's own exception; the
        // handler's goes first when both are set.
        if (*refreshFailure || refresh->Exception()) {
            self->SetStatus(ClientStatus::Disconnected);
            std::rethrow_exception(*refreshFailure ? *refreshFailure : refresh->Exception());
        }
    }
    // Leaving Connecting is required before the nested run, which would otherwise return at its
    // own Connecting check and never connect.
    self->SetStatus(ClientStatus::Disconnected);
    // ForceOpening takes the full path and reads the stored token anew. The `true` makes a second
    // Unauthorized result fail the attempt instead of renewing endlessly.
    co_yield ConnectToBackendRoutine(self, ConnectionApproach::ForceOpening, callbacks, true);
}

// Runs on the authentication thread and may block. It opens the connection, sends the token to
// "$cbs" over a temporary session and judges the answer. Results go into _authenticated and
// _connectionException, as an exception cannot cross to the connect routine by itself.
void IoTHubClient::ConnectAndAuthenticate(const std::string& sasToken) {
    // Without a token the hub is not contacted; Unauthorized leads the connect routine to the
    // renewal.
    if (sasToken.empty()) {
        _authenticated = AuthenticationStatus::Unauthorized;
        Engine::Debug::LogWarning("Unable to connect to IoT Hub: no sasToken provided");
        return;
    }
    // Clears the previous attempt's outcome. NotAuthenticated is also what remains if something
    // below throws before an answer has been judged.
    _connectionException = nullptr;
    _authenticated = AuthenticationStatus::NotAuthenticated;
    std::shared_ptr<Amqp::AmqpConnection> connection;
    std::unique_ptr<Amqp::AmqpSession> exchange;
    std::unique_ptr<Amqp::AmqpSenderLink> cbsSender;
    std::unique_ptr<Amqp::AmqpReceiverLink> cbsReceiver;
    try {
        const std::string host = ApiConfig::Urls::IoTHub();
        const std::string authority = ApiProxy::TransportSecurity::CertificateAuthorityFile();
        Amqp::AmqpAddress address{host, ApiConfig::IoTHubPort(), "/", "AMQPS"};
        // Plain AMQP to a loopback hub without an authority of its own only; AMQPS, with the hub's
        // certificate and name verified, everywhere else.
        if (authority.empty() && ApiProxy::TransportSecurity::IsLoopbackHost(host)) address.Scheme = "AMQP";
        // The connection indicator's "not connected" is the device's network being unreachable.
        while (!Utils::NetworkReachability::IsReachable()) HubThread::Sleep(0.5);
        connection = std::make_shared<Amqp::AmqpConnection>(address, Amqp::AmqpConnection::Options{host, authority});
        {
            // Stored before authentication is done, so that CloseConnection can find the
            // connection after a failure and IoTClientStatus can show its error.
            std::lock_guard lock(_linksMutex);
            _links.Connection = connection;
        }
        // For device 42 this is the host followed by "/devices/42"; the request below carries it
        // as the name the token is put for.
        const std::string audience = vx::Format("{0}/devices/{1}", host, _deviceId);
        exchange = std::make_unique<Amqp::AmqpSession>(*connection);
        cbsSender = std::make_unique<Amqp::AmqpSenderLink>(*exchange, "cbs-sender", "$cbs");
        cbsReceiver = std::make_unique<Amqp::AmqpReceiverLink>(*exchange, "cbs-reply-to", "$cbs");
        // Remembered for the connect routine, which compares it with the stored token to decide
        // whether a renewal is still needed.
        _lastIotTokenTried = sasToken;

        HubMessage request;
        request.Body.assign(sasToken.begin(), sasToken.end());
        request.BodyIsText = true;
        // The fresh Guid keeps the ids of repeated requests from one device apart. The reply
        // address below must match the name given to cbsReceiver.
        request.MessageId = vx::Format("{0}-{1}", _deviceId, vx::Guid::NewGuid().ToString());
        request.ReplyTo = "cbs-reply-to";
        auto& properties = request.ApplicationProperties.emplace();
        properties["operation"] = std::string("put-token");
        properties["type"] = ApiConfig::IoTHubTokenType();
        properties["name"] = audience;
        cbsSender->Send(request);
        const std::optional<HubMessage> answer = cbsReceiver->Receive(60.0);
        // No answer within 60 s and an answer without properties are treated alike: the throw
        // leaves NotAuthenticated in place.
        if (!answer || !answer->ApplicationProperties) throw Amqp::AmqpException("Unable to connect", "Unable to connect to IoT Hub");
        cbsReceiver->Accept(*answer);

        std::optional<std::int64_t> code;
        const std::string codeText = StatusCodeText(*answer, "status-code", code);
        std::optional<std::int64_t> unused;
        const std::string description = StatusCodeText(*answer, "status-description", unused);
        // With 200 or 202 the token is accepted. A 401 always asks for a renewal; another code,
        // say 500, does so only until a renewal has been tried, and after that counts as
        // AuthenticationError. A missing code matches no number and is treated like 500.
        if (code == 200 || code == 202) {
            // The links of the connection live on a session of their own, begun here so that the
            // main thread never waits for the hub.
            auto session = std::make_shared<Amqp::AmqpSession>(*connection);
            {
                std::lock_guard lock(_linksMutex);
                _links.Session = std::move(session);
            }
            // Set only after the session is stored: the connect routine turns this into Connected,
            // and IsConnected needs the session too.
            _authenticated = AuthenticationStatus::Authenticated;
        } else if (code == 401 || !_alreadyTriedClearingTheSignature) {
            _authenticated = AuthenticationStatus::Unauthorized;
            Engine::Debug::LogWarning(vx::Format("Unable to connect to IoT Hub: {0} - {1}", codeText, description));
        } else {
            _authenticated = AuthenticationStatus::AuthenticationError;
            Engine::Debug::LogException(AuthenticationException(vx::Format("Unable to connect to IoT Hub: {0} - {1}", codeText, description)));
        }
    } catch (const Amqp::SocketException& e) {
        Engine::Debug::LogWarning(vx::Format("Cannot connect to IoT Hub: {0}", e.Message()));
        _connectionException = std::current_exception();
    } catch (const ThreadInterruptedException&) {
        _connectionException = std::current_exception();
    } catch (...) {
        Engine::Debug::LogException(std::current_exception());
        _connectionException = std::current_exception();
    }
    // The temporary links and session are closed after success and failure alike. The separate try
    // keeps an error here from replacing the outcome already recorded.
    try {
        if (cbsSender) cbsSender->Close();
        if (cbsReceiver) cbsReceiver->Close();
        if (exchange) exchange->Close();
    } catch (const ThreadInterruptedException&) {
        // The client is going: what is left goes with the connection.
    } catch (...) {
        Engine::Debug::LogException(std::current_exception());
    }
    // An attempt that did not authenticate keeps nothing open on the hub.
    if (_authenticated != AuthenticationStatus::Authenticated) CloseConnection();
}

} // namespace Vexlings::Game::IoTHubProxy
