// The hub client's receive and send loops, the per-frame handling of received messages, and the
// two ways to end a connection.

#include "lobby/hub/IoTHubClient.h"

#include "backend/AuthenticationManager.h"
#include "lobby/LobbyClient.h"
#include "lobby/codec/BinaryMessagesExtensions.h"
#include "lobby/hub/FeedbackToSend.h"
#include "lobby/hub/HubQueues.h"
#include "lobby/hub/HubThread.h"
#include "lobby/hub/amqp/AmqpConnection.h"
#include "lobby/hub/amqp/AmqpReceiverLink.h"
#include "lobby/hub/amqp/AmqpSenderLink.h"
#include "lobby/hub/amqp/AmqpSession.h"
#include "lobby/messages/PlayerStatusChangeMessage.h"
#include "models/player/PlayerFull.h"
#include "models/settings/DeviceSettings.h"
#include "runtime/BattleHooks.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/events/SafeInvoke.h"
#include "runtime/logging/MatchLogger.h"
#include "runtime/exceptions/UnallowedOperationException.h"
#include "lobby/hub/HubMessageExtensions.h"
#include "utils/settings/UserSettings.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"

#include <algorithm>
#include <cctype>

namespace Vexlings::Game::IoTHubProxy {

using Models::Proxy::BinaryMessages::BinaryMessagesExtensions;
using Models::Proxy::BinaryMessages::IBinaryMessage;
using Utils::ExecutionCycle;
using Utils::ExecutionFlow;

namespace {

// How many receive failures in a row make the receive loop reconnect.
constexpr int kMaxSubsequentReceiveFailures = 4;

// Lowers one byte at a time, for searches of error texts that ignore case. The lambda takes
// unsigned char because std::tolower is undefined for negative values, which a plain char can hold
// for bytes above 127.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string Describe(const std::optional<Amqp::ErrorRecord>& error) {
    if (!error) return "none";
    return vx::Format("{0} - {1} - {2}", error->Condition, error->Description, error->Info);
}

// True only when both the exception type and its full message match. The pointer is rethrown
// because that is the way to look at the type behind an exception_ptr; it must not be null.
// Exceptions of another type give false and do not escape.
bool IsInvalidOperation(const std::exception_ptr& error, const char* text) {
    try {
        std::rethrow_exception(error);
    } catch (const vx::InvalidOperationException& e) {
        return e.Message() == text;
    } catch (...) {
        return false;
    }
}

} // namespace

// Counts what the sender thread has to do, so received messages still waiting for the main thread
// are left out. With 1 message to send, 2 to accept and none to reject it gives 3. The sizes are
// read one after another, so the sum may mix different moments.
std::size_t IoTHubClient::PendingMessagesToSend() const {
    const auto& shared = HubQueues::Shared();
    return shared.messagesToSend.Size() + shared.acceptedMessages.Size() + shared.rejectedMessages.Size();
}

// Body of the receiver thread: it makes its own link on the current session and then queues what
// arrives until the status, the registration or an error ends it. Nothing is settled here.
// ProcessIncomingMessages takes the messages out of the queue, and the send loop settles them
// later.
void IoTHubClient::StartReceiveMessagesLoop() {
    // The copied shared pointers keep the session and its connection alive for this thread, even
    // if another thread closes and replaces them in the meantime.
    const LinkSet links = Links();
    std::shared_ptr<Amqp::AmqpReceiverLink> link;
    try {
        if (links.Session) {
            link = std::make_shared<Amqp::AmqpReceiverLink>(
                *links.Session, "receive-link", vx::Format("/devices/{0}/messages/deviceBound", _deviceId));
            std::lock_guard lock(_linksMutex);
            // The connection may have been replaced while the link was being made. A link on the
            // old session is then not stored, so it cannot take the place of the new connection's
            // link.
            if (_links.Session == links.Session) _links.ReceiveLink = link;
        }
        int failures = 0;
        // The conditions are tested between receives only, so after a change this thread may first
        // finish a receive that is still waiting.
        while (links.Session && Status() == ClientStatus::Connected && IsRegistered(SendType::ReceiveMessage)) {
            try {
                // An empty result means nothing arrived in the wait; it is no failure, but it does
                // not clear the failure count either. Only a received message sets the count back
                // to 0.
                if (std::optional<HubMessage> message = link->Receive(60.0)) {
                    failures = 0;
                    // Queued only while the link is still the client's: what the closing of the
                    // connection releases, the hub may send again on this link before it goes,
                    // and queued then it would outlive the link (and reach the next client).
                    // Checked and queued under the lock the closing takes the link under, so the
                    // closing either finds it in the queue or it is released here.
                    bool queued = false;
                    {
                        std::lock_guard lock(_linksMutex);
                        if (_links.ReceiveLink == link) {
                            HubQueues::Shared().receivedMessages.PushBack(std::move(*message));
                            queued = true;
                        }
                    }
                    if (!queued) {
                        try {
                            link->Release(*message);
                        } catch (...) {
                            // The link is gone already: the hub has the delivery unsettled.
                        }
                        break;
                    }
                }
            } catch (const ThreadInterruptedException&) {
                // Passed on to the outer handler; the catch-all below would otherwise count the
                // interruption as a receive failure and keep the loop running.
                throw;
            } catch (...) {
                const std::exception_ptr error = std::current_exception();
                if (ExecutionFlow::IsApplicationShuttingDown()) break;
                // The refusal is recognised by its text alone, in any letter case: "Unauthorized
                // access" and "UNAUTHORIZED" both match. Trying again with the same token would
                // not help, so this case comes before the failure count and asks for a new token.
                if (Lower(vx::ExceptionMessage(error)).find("unauthorized") != std::string::npos) {
                    // The request runs later on the main thread, when the client may be gone. The
                    // weak pointer lets it do nothing then, and keeps the queued call from
                    // prolonging the client's life.
                    std::weak_ptr<IoTHubClient> weak = weak_from_this();
                    ExecutionFlow::CallDuring(ExecutionCycle::Update, [weak] {
                        const auto self = weak.lock();
                        if (!self) return;
                        // A renewal that fails leaves the client disconnected: the lobby's per-frame
                        // check reconnects; nothing is shown for it.
                        auto renewal = std::make_shared<Battlefield::GUI::Callbacks<bool>>();
                        renewal->AddFailureHandler(Battlefield::GUI::Callbacks<bool>::FailureAction::FromCallable(
                                                       "IoTHubClient::RenewalFailed",
                                                       [](std::string message, std::exception_ptr) {
                                                           Engine::Debug::LogWarning("The IoT Hub token renewal failed: " + message);
                                                       }),
                                                   true);
                        self->ConnectToBackend(ConnectionApproach::ForceTokenRenewalAndOpening, renewal);
                    });
                    break;
                }
                // A link that is closing cannot deliver again, so this reconnects at the first
                // failure instead of waiting for the fourth. The link is not null here, because
                // the loop runs only with a session and the link is made whenever there is one.
                if (link->IsDetaching() || link->IsClosed()) {
                    Engine::Debug::LogWarning(vx::Format(
                        "Exception in IoT Receiver loop: receive link is {0}. Closing and reconnecting. Exception: {1}",
                        link->IsClosed() ? "closed" : "detaching", vx::DescribeException(error)));
                    Disconnect(true, link->Description(), link->Error());
                    break;
                }
                Engine::Debug::LogException(error);
                // Failures 1, 2 and 3 each pause for half a second and try again; the 4th in a row
                // reconnects, so at least 1.5 seconds of pauses lie before it. There is no break
                // after Disconnect: the loop's own test of status and registration ends it.
                if (++failures >= kMaxSubsequentReceiveFailures) {
                    Engine::Debug::LogWarning(
                        vx::Format("Max subsequent receiving failures reached ({0}): reconnecting..", failures));
                    Disconnect(true, link->Description(),
                               Amqp::ErrorRecord{"Receive exception: " + vx::ExceptionMessage(error), {}, {}});
                } else {
                    HubThread::Sleep(0.5);
                }
            }
        }
        if (!links.Session) Engine::Debug::LogWarning("The IoT receiver loop has no session to receive on");
    } catch (const ThreadInterruptedException&) {
        // An interruption is a requested end of the thread, so it neither disconnects nor asks for
        // a reconnection.
        Engine::Debug::Log("Caught a ThreadInterruptedException in IoT receiving loop");
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        Engine::Debug::LogException(Exceptions::UnallowedOperationException(
            vx::Format("Caught exception in IoT receiver loop ({0}): {1}", IoTClientStatus(), vx::DescribeException(error))));
        // The link is still null when making it was what failed, hence the fixed name in its
        // place.
        Disconnect(true, link ? link->Description() : std::string("receive-link"),
                   Amqp::ErrorRecord{vx::ExceptionMessage(error) + "\n" + vx::DescribeException(error), {}, {}});
    }
    Engine::Debug::Log(vx::Format("Receiver loop halted ({0})", IoTClientStatus()));
}

// Body of the sender thread. Each round makes one pass over the three queues, then either carries
// out a requested disconnection or sleeps until there is work. Messages go out on the sender link
// made here, while settlements go through the receive link.
void IoTHubClient::StartSendMessagesLoop() {
    HubQueues& shared = HubQueues::Shared();
    const LinkSet links = Links();
    std::shared_ptr<Amqp::AmqpSenderLink> link;
    try {
        if (links.Session) {
            link = std::make_shared<Amqp::AmqpSenderLink>(*links.Session, "sender-link",
                                                          vx::Format("/devices/{0}/messages/events", _deviceId));
            std::lock_guard lock(_linksMutex);
            if (_links.Session == links.Session) _links.SenderLink = link;
        }
        while (links.Session && Status() == ClientStatus::Connected && IsRegistered(SendType::SendMessage)) {
            // Reset before the queues are looked at, never after. An entry queued during the
            // passes sets the handle again, so the wait below returns at once; a reset after the
            // passes could wipe out that signal and leave the entry lying there.
            shared.senderWaitHandle.Reset();
            std::function<void()> disconnection;
            {
                std::lock_guard lock(_disconnectionMutex);
                // Taken before the passes, so whatever was queued ahead of the request still gets
                // its pass before the connection ends. The exchange empties the field, so one
                // request is carried out once.
                disconnection = std::exchange(_disconnectWhenAllMessagesAreSent, nullptr);
            }
            if (disconnection)
                Engine::Debug::Log(vx::Format("IoT Hub instructed to halt after sending pending messages ({0})", IoTClientStatus()));
            SendPendingIoTMessages(SendType::SendMessage);
            SendPendingIoTMessages(SendType::AcceptMessage);
            SendPendingIoTMessages(SendType::RejectMessage);
            if (disconnection) {
                // When a failed send has already set the status to Disconnected, this call returns
                // early, but the completion below is still queued, so the caller is not left
                // waiting.
                Disconnect(false, link->Description(), std::nullopt);
                // The completion belongs to the main thread (it may quit the application).
                ExecutionFlow::CallDuring(ExecutionCycle::Update, [disconnection] {
                    try {
                        disconnection();
                    } catch (...) {
                        Engine::Debug::LogException(std::current_exception());
                    }
                });
                break;
            }
            // Entries left over are either not ready yet or due for another try, and no signal
            // announces when their time comes, so they are looked at again after 0.2 seconds. With
            // empty queues the thread sleeps until the handle is set.
            if (PendingMessagesToSend() > 0) shared.senderWaitHandle.Wait(0.2);
            else shared.senderWaitHandle.Wait(HubThread::kForever);
        }
    } catch (const ThreadInterruptedException&) {
        Engine::Debug::Log("Caught a ThreadInterruptedException in IoT sending loop");
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        Engine::Debug::LogException(Exceptions::UnallowedOperationException(
            vx::Format("Caught exception in IoT sender loop ({0}): {1}", IoTClientStatus(), vx::DescribeException(error))));
        Disconnect(true, link ? link->Description() : std::string("sender-link"),
                   Amqp::ErrorRecord{vx::ExceptionMessage(error) + "\n" + vx::DescribeException(error), {}, {}});
    }
    Engine::Debug::Log(vx::Format("Sender loop halted ({0})", IoTClientStatus()));
}

// Makes one pass over the queue chosen by the send type, on the sender thread. A failure ends the
// pass and leaves the remaining entries queued for the next one; only an interruption leaves the
// method as an exception, apart from an unsupported type.
void IoTHubClient::SendPendingIoTMessages(SendType sendType) {
    HubQueues& shared = HubQueues::Shared();
    LockedQueue<std::shared_ptr<MessageToSend>>* queue = nullptr;
    switch (sendType) {
    case SendType::SendMessage: queue = &shared.messagesToSend; break;
    case SendType::AcceptMessage: queue = &shared.acceptedMessages; break;
    case SendType::RejectMessage: queue = &shared.rejectedMessages; break;
    default: throw vx::NotSupportedException(vx::Format("SendPendingIoTMessages does not support {0} Send Type", sendType));
    }
    const LinkSet links = Links();
    // Each entry is taken out under the queue's lock and handled without it: the main thread, which
    // queues settlements, never waits for the hub.
    const std::size_t count = queue->Size();
    for (std::size_t i = 0; i < count; ++i) {
        std::optional<std::shared_ptr<MessageToSend>> taken = queue->PopFront();
        // The queue may have become shorter than the count since it was read.
        if (!taken) break;
        std::shared_ptr<MessageToSend> entry = std::move(*taken);
        if (!entry) continue;
        if (!entry->IsReadyToBeSent()) {
            queue->PushBack(std::move(entry));
            continue;
        }
        try {
            switch (sendType) {
            case SendType::RejectMessage:
                // Thrown inside the try block so that a missing link takes the same path as a
                // failed send, where the entry itself decides whether it is tried again.
                if (!links.ReceiveLink) throw Amqp::AmqpException("amqp:link:detach-forced", "The receive link is missing");
                links.ReceiveLink->Reject(entry->IoTMessage);
                break;
            case SendType::AcceptMessage:
                if (!links.ReceiveLink) throw Amqp::AmqpException("amqp:link:detach-forced", "The receive link is missing");
                links.ReceiveLink->Accept(entry->IoTMessage);
                break;
            default:
                if (!links.SenderLink) throw Amqp::AmqpException("amqp:link:detach-forced", "The sender link is missing");
                links.SenderLink->Send(entry->IoTMessage, 60.0);
                break;
            }
            _lastSuccessfulSentTime = Engine::Clock::UtcNow();
        } catch (const ThreadInterruptedException&) {
            // The entry had already been taken out. It goes back to the head, keeping its place,
            // and since the queues are shared rather than owned by this thread, a later sender can
            // still find it.
            queue->PushFront(std::move(entry));
            throw;
        } catch (...) {
            const std::exception_ptr error = std::current_exception();
            // The delivery came on an earlier link: the hub sends it again on this one.
            if (IsInvalidOperation(error, "Message was not received by this link")) return;
            // An entry that declines another try is dropped here, as this was the last place that
            // held it in the queue's stead.
            if (entry->ShallBeTriedAgain(error, sendType)) queue->PushBack(std::move(entry));
            // With the last success 12 seconds ago the status stays as it is and the next round
            // tries again; at 31 seconds it becomes Disconnected, which ends the send loop. Before
            // any success the time is still DateTime::MinValue, so the very first failure is
            // already past the limit.
            if ((Engine::Clock::UtcNow() - _lastSuccessfulSentTime).TotalSeconds() > DISCONNECTION_TIMEOUT)
                SetStatus(ClientStatus::Disconnected);
            try {
                ConnectionProblem.Invoke(links.Connection ? links.Connection->Description() : std::string("connection"),
                                         Amqp::ErrorRecord{"Send exception: " + vx::ExceptionMessage(error), {}, {}});
            } catch (...) {
                Engine::Debug::LogException(std::current_exception());
            }
            return;
        }
    }
}

// The set answers the lookup and the deque keeps the order of arrival; both must hold the same
// ids. An id already known returns at once, so it is not listed twice and keeps its age. When the
// 1025th id comes in, the first one leaves both.
void IoTHubClient::RememberProcessedId(const std::string& id) {
    if (!_processedMessagesGuids.insert(id).second) return;
    _processedOrder.push_back(id);
    while (_processedOrder.size() > kProcessedIdsKept) {
        _processedMessagesGuids.erase(_processedOrder.front());
        _processedOrder.pop_front();
    }
}

// Turns one received message into an outcome and queues the matching settlement for the sender
// thread. This thread never talks to the hub itself, so a slow link does not hold up the frame.
void IoTHubClient::ProcessIncomingMessages() {
    HubQueues& shared = HubQueues::Shared();
    std::optional<HubMessage> taken = shared.receivedMessages.PopFront();
    if (!taken) return;
    HubMessage message = std::move(*taken);
    // Nobody to hand it to yet: it waits at the head of the queue, unsettled, for a subscriber (or
    // goes back to the hub when the link closes).
    if (!MessageReceived) {
        shared.receivedMessages.PushFront(std::move(message));
        return;
    }
    std::shared_ptr<IBinaryMessage> binary;
    MessageProcessingOutcome outcome = MessageProcessingOutcome::WaitingToBeProcessed;
    try {
        // A message without the property reads as "unknown", fails the test below and ends up
        // rejected like one that cannot be decoded.
        const std::string type = Utils::ExtensionMethods::GetPropertyValue(&message, "messageType", "unknown").value_or("unknown");
        if (type != "binarymessage") throw vx::NotSupportedException(vx::Format("'{0}' AMQP message type is not supported", type));
        // Decoded before the check for a repeat, so a repeated delivery must decode too, and its
        // settlement entry also carries the decoded message.
        binary = BinaryMessagesExtensions::ToBinaryMessage(std::span<const std::uint8_t>(message.Body));
        // A delivery without an id cannot be told from another: it is never taken for a repeat.
        if (message.MessageId && _processedMessagesGuids.count(*message.MessageId) != 0) {
            Engine::Debug::LogWarning(vx::Format("Duplicated message has been received and ignored (Guid: {0})", *message.MessageId));
            // Settled as accepted further down, without reaching the dispatcher a second time.
            outcome = MessageProcessingOutcome::Ignored;
        } else {
            if (Utils::BattleHooks::BattleControllerExists())
                Utils::MatchLogger::Log(vx::Format("MESSAGE RECEIVED: {0}", binary->ToString()));
            Engine::Debug::Log(vx::Format("Message received: {0}", binary->ToString()));
            outcome = MessageReceived(binary);
            if (message.MessageId) RememberProcessedId(*message.MessageId);
        }
    } catch (...) {
        // Errors of the type test, the decoding and the dispatcher all arrive here. The decoded
        // message is still null if one of the first two failed, and the settlement entry is then
        // made with that null.
        const std::exception_ptr error = std::current_exception();
        Engine::Debug::LogError(vx::Format("Unable to properly receive and process an IoT message: {0}. Exception: {1}",
                                           message.MessageId.value_or("no id"), vx::DescribeException(error)));
        // Guarded separately so that a subscriber that throws cannot keep the message from being
        // settled. The message is still whole here, as it is moved from only in the switch below.
        try {
            ErrorReceiving.Invoke(message, error);
        } catch (...) {
            Engine::Debug::LogException(std::current_exception());
        }
        outcome = MessageProcessingOutcome::ErrorWhileProcessing;
    }
    switch (outcome) {
    case MessageProcessingOutcome::Accepted:
    case MessageProcessingOutcome::Ignored:
        shared.acceptedMessages.PushBack(std::make_shared<FeedbackToSend>(std::move(message), binary));
        // Set after the entry is in the queue. The other way round, the sender could wake, find
        // nothing and go back to an endless wait just before the entry arrives.
        shared.senderWaitHandle.Set();
        break;
    case MessageProcessingOutcome::Rejected:
    case MessageProcessingOutcome::ErrorWhileProcessing: {
        // Rejected whether or not the frame decoded: a delivery is never left unsettled for ever.
        auto entry = std::make_shared<FeedbackToSend>(std::move(message), binary);
        // Read before the entry is moved into the queue; afterwards the local pointer is empty and
        // the sender thread may already be working on the entry.
        const std::string description = entry->Description();
        shared.rejectedMessages.PushBack(std::move(entry));
        shared.senderWaitHandle.Set();
        Engine::Debug::LogException(vx::InvalidOperationException(vx::Format("Rejecting a message: {0}", description)));
        break;
    }
    case MessageProcessingOutcome::WaitingToBeProcessed:
        // The dispatcher keeps it for later: it is offered again at the next frame.
        Engine::Debug::LogWarning(vx::Format("{0} is not supported in {1}: the message waits", outcome, "ProcessIncomingMessages"));
        shared.receivedMessages.PushFront(std::move(message));
        break;
    }
}

// Can be called from the main thread or from either loop. The authentication state and thread
// slots are cleared in every case, while closing, reporting and reconnecting happen only if the
// client was still connected. A later call for the same connection therefore stops at the early
// return.
void IoTHubClient::Disconnect(bool reconnect, const std::string& sender, std::optional<Amqp::ErrorRecord> error) {
    Engine::Debug::Log(vx::Format("IoT session disconnecting... (Triggering error: {0}, {1})", Describe(error), IoTClientStatus()));
    _authenticated = AuthenticationStatus::NotAuthenticated;
    ClearThreadSlots();
    bool connected = false;
    {
        // The lock covers only the test and must be released before CloseConnection, which takes
        // the same non-recursive mutex.
        std::lock_guard lock(_linksMutex);
        connected = _links.Connection && _links.Session && Status() == ClientStatus::Connected;
    }
    if (!connected) {
        Engine::Debug::Log(vx::Format("IoT session already disconnected, no need to perform full disconnection. ({0})",
                                      IoTClientStatus()));
        return;
    }
    CloseConnection();
    SetStatus(ClientStatus::Disconnected);
    Engine::Debug::Log(vx::Format("IoT session disconnected ({0})", IoTClientStatus()));
    if (ExecutionFlow::IsApplicationShuttingDown()) return;
    // Reported after the status has changed, so subscribers see a disconnected client. An
    // exception from one of them is logged and does not prevent the reconnection below.
    if (error) {
        try {
            ConnectionProblem.Invoke(sender, error);
        } catch (...) {
            Engine::Debug::LogException(std::current_exception());
        }
    }
    if (!reconnect) return;
    // The lobby lives on the main thread; the request is a flag it reads at its next frame.
    const auto requestReconnection = [] {
        if (ApiProxy::LobbyClient::IsCurrentlyInstanced()) ApiProxy::LobbyClient::Singleton()->ReconnectNow();
    };
    if (ExecutionFlow::IsOnMainThreadNow()) requestReconnection();
    else ExecutionFlow::CallDuring(ExecutionCycle::Update, requestReconnection);
}

// Without an Offline message to send, the disconnection and the callback both happen before this
// returns. Otherwise it returns with the connection still open, and the rest follows from the
// handlers of the request.
void IoTHubClient::DisconnectFromHub(bool sendOfflineMessage, std::function<void()> disconnectionCompletedCallback) {
    // Copes with an empty callback and logs what a callback throws, so each path below can finish
    // through it without checks of its own.
    const auto complete = [](const std::function<void()>& callback) {
        if (!callback) return;
        try {
            callback();
        } catch (...) {
            Engine::Debug::LogException(std::current_exception());
        }
    };
    const auto player = ApiProxy::AuthenticationManager::IsLoggedIn() ? ApiProxy::AuthenticationManager::LoggedInPlayer() : nullptr;
    if (!sendOfflineMessage || !ApiProxy::LobbyClient::IsCurrentlyInstanced() || !player) {
        Disconnect(false, {}, std::nullopt);
        complete(disconnectionCompletedCallback);
        return;
    }
    auto offline = std::make_shared<Models::Proxy::BinaryMessages::PlayerStatusChangeMessage>(
        player->Id(), PlayerStatus::Offline, ClientAvailability::NoIssues,
        ApiProxy::AuthenticationManager::RunningGameVersion(),
        Assets::Vexlings::Scripts::Utils::UserSettings::Get(DeviceSettings::VocalMessages), std::nullopt);
    std::weak_ptr<IoTHubClient> weak = weak_from_this();
    auto callbacks = std::make_shared<Battlefield::GUI::Callbacks<>>();
    callbacks->AddFailureHandler(
        Battlefield::GUI::Callbacks<>::FailureAction::FromCallable(
            "IoTHubClient::OfflineNotSent",
            [](std::string message, std::exception_ptr) {
                Engine::Debug::LogWarning(vx::Format("The Offline presence could not be sent: {0}", message));
            }),
        true);
    // The disconnection hangs on the end of the request and not on its success, so a presence that
    // could not be sent does not stop the log-out.
    callbacks->AddFinallyHandler(Battlefield::GUI::Callbacks<>::Action::FromCallable(
        "IoTHubClient::OfflineSent", [weak, complete, disconnectionCompletedCallback] {
            const auto self = weak.lock();
            // The client is already gone, so there is nothing to disconnect, but the caller is
            // still told.
            if (!self) {
                complete(disconnectionCompletedCallback);
                return;
            }
            // What is still to settle goes out first; the send loop then disconnects and calls back.
            if (self->PendingMessagesToSend() == 0 || self->Status() != ClientStatus::Connected) {
                self->Disconnect(false, {}, std::nullopt);
                complete(disconnectionCompletedCallback);
                return;
            }
            {
                std::lock_guard lock(self->_disconnectionMutex);
                // The send loop recognises a request by a non-empty function. An empty callback is
                // therefore replaced by one that does nothing, or the disconnection itself would
                // be missed.
                self->_disconnectWhenAllMessagesAreSent = disconnectionCompletedCallback ? disconnectionCompletedCallback : [] {};
            }
            // The sender may be in its endless wait; the signal comes after the request is stored,
            // so the round it starts finds it.
            HubQueues::Shared().senderWaitHandle.Set();
        }));
    ApiProxy::LobbyClient::Singleton()->SendMessage(offline, callbacks);
}

} // namespace Vexlings::Game::IoTHubProxy
