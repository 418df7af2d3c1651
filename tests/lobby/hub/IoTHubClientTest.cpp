// The hub client against the development hub over AMQPS (a CA made for the test, SASL ANONYMOUS):
// the put-token exchange, the refusals and renewals, the receive and send loops, the settlement of
// every delivery, the failure count, the orderly end with a settlement pending, and the hub's count
// of open connections over reconnections.

#include "lobby/hub/IoTHubClient.h"

#include "backend/ApiConfig.h"
#include "backend/AuthenticationManager.h"
#include "backend/RestClient.h"
#include "lobby/LobbyClient.h"
#include "lobby/codec/BinaryMessagesExtensions.h"
#include "lobby/hub/HubQueues.h"
#include "lobby/hub/amqp/ProtonLogging.h"
#include "lobby/messages/IdListMessage.h"
#include "lobby/messages/PlayerStatusChangeMessage.h"
#include "models/player/PlayerStatusUpdate.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/routines/Coroutine.h"
#include "tests/support/servers/BackendTest.h"
#include "tests/support/servers/HubTestClient.h"

#include "engine/core/ThreadPool.h"
#include "engine/core/Time.h"
#include "engine/platform/BuildSettings.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace Messages = Vexlings::Models::Proxy::BinaryMessages;
using Messages::BinaryMessagesExtensions;
using Messages::BinaryMessageType;
using Vexlings::DevServer::DeliveryOutcome;
using Vexlings::DevServer::MessageHub;
using Vexlings::Game::ApiProxy::ApiConfig;
using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::ApiProxy::LobbyClient;
using Vexlings::Game::Battlefield::GUI::Callbacks;
using Vexlings::Game::IoTHubProxy::ClientStatus;
using Vexlings::Game::IoTHubProxy::HubQueues;
using Vexlings::Game::IoTHubProxy::IoTHubClient;
using Vexlings::Game::IoTHubProxy::MessageProcessingOutcome;
using Approach = IoTHubClient::ConnectionApproach;

const std::string kRouteTables = Engine::BuildSettings::EnvironmentVariableName("NetworkRouteTables");

std::string FrameOf(const Messages::IBinaryMessage& message) {
    const auto bytes = BinaryMessagesExtensions::ToBytes(&message);
    return std::string(bytes.begin(), bytes.end());
}

std::string RacesFrame(std::int32_t id) { return FrameOf(Messages::IdListMessage(BinaryMessageType::FreeRacesChanged, {id})); }

class IoTHubClientTest : public Vexlings::Testing::BackendTest {
protected:
    void SetUp() override {
        useTls = true;
        BackendTest::SetUp();
        ::setenv(kRouteTables.c_str(), (dir / "route").c_str(), 1);
        SetNetwork(true);
    }
    void TearDown() override {
        client.reset();
        // What the clients left to close is closed before the hub goes; its waits count frames
        // (while the game still runs them).
        RunUntilReal([] { return !HubQueues::Shared().HasPendingClosings(); }, 1000);
        for (int i = 0; i < 500 && HubQueues::Shared().HasPendingClosings(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_FALSE(HubQueues::Shared().HasPendingClosings());
        ::unsetenv(kRouteTables.c_str());
        BackendTest::TearDown();
    }

    void SetNetwork(bool reachable) {
        std::ofstream(dir / "route") << "Iface\tDestination\tGateway\tFlags\tRefCnt\tUse\tMetric\tMask\tMTU\tWindow\tIRTT\n"
                                     << (reachable ? "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n" : "");
    }

    // The game's own log-in of a seed account: tokens, hub token and device id stored, the player
    // logged in.
    void LogInGame(std::size_t account = 0) {
        const auto& seed = backend->Account(account);
        AuthenticationManager::Singleton()->LoginWithUsernameAndPassword(seed.UserName, seed.Password, nullptr);
        ASSERT_TRUE(RunUntil([] { return AuthenticationManager::IsLoggedIn(); }));
        ASSERT_NE(AuthenticationManager::DeviceId(), 0);
    }

    // The hub's threads work in real time: frames leave them some. The budget is for a loaded
    // machine (an instrumented build among other jobs); a passing wait ends as soon as it is met.
    bool RunUntilReal(const std::function<bool()>& done, int maxFrames = 15000) {
        return RunUntil(
            [&] {
                if (done()) return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                return false;
            },
            maxFrames);
    }

    // The client's attempt, run to its end: the failure it ended with, if any.
    std::exception_ptr Connect(Approach approach = Approach::OpenOnlyIfClosed) {
        auto callbacks = std::make_shared<Callbacks<bool>>();
        auto failure = std::make_shared<std::exception_ptr>();
        callbacks->AddFailureHandler(
            Callbacks<bool>::FailureAction::FromCallable("test", [failure](std::string, std::exception_ptr e) { *failure = e; }),
            true);
        client->ConnectToBackend(approach, callbacks);
        EXPECT_TRUE(RunUntilReal([&] { return callbacks->IsEnded(); }));
        return *failure;
    }

    void NewClient() { client = IoTHubClient::Create(AuthenticationManager::DeviceId()); }

    // A subscriber that answers every message with `outcome` and keeps what it was given.
    void Subscribe(MessageProcessingOutcome outcome = MessageProcessingOutcome::Accepted) {
        client->MessageReceived = IoTHubClient::MessageHandler::FromCallable(
            "test", [this, outcome](std::shared_ptr<Messages::IBinaryMessage> message) {
                dispatched.push_back(message);
                return outcome;
            });
    }

    // Runs frames, each handling at most one received message, until `done` holds.
    bool ProcessUntil(const std::function<bool()>& done, int maxFrames = 15000) {
        return RunUntilReal(
            [&] {
                client->ProcessIncomingMessages();
                return done();
            },
            maxFrames);
    }

    bool Settled(std::size_t delivery, DeliveryOutcome outcome) {
        const auto deliveries = backend->Captured().Deliveries();
        return deliveries.size() > delivery && deliveries[delivery].Outcome == outcome;
    }

    std::size_t RefreshGrants() {
        std::size_t count = 0;
        for (const auto& request : backend->Captured().Requests("POST", "/api/token"))
            if (request.Body.find("grant_type=refresh_token") != std::string::npos) ++count;
        return count;
    }

    int DeviceId() const { return AuthenticationManager::DeviceId(); }
    MessageHub& Hub() { return backend->Hub(); }

    std::shared_ptr<IoTHubClient> client;
    std::vector<std::shared_ptr<Messages::IBinaryMessage>> dispatched;
};

TEST_F(IoTHubClientTest, ThePutTokenExchangeConnectsWithBothLoopsRunning) {
    LogInGame();
    NewClient();
    EXPECT_EQ(client->Status(), ClientStatus::Offline);
    EXPECT_EQ(client->IoTClientStatus(), "Session: , Status: Offline, Receiver thread: null, Sender thread: null, Errors: null");
    EXPECT_EQ(Connect(), nullptr);
    EXPECT_EQ(client->Status(), ClientStatus::Connected);
    EXPECT_TRUE(client->IsConnected());
    ASSERT_TRUE(RunUntilReal([&] { return client->IsReceiverThreadRunning() && Hub().IsDeviceConnected(DeviceId()); }));
    const std::string status = client->IoTClientStatus();
    EXPECT_NE(status.find("Status: Connected"), std::string::npos) << status;
    EXPECT_EQ(status.find("thread: null"), std::string::npos) << status;
    EXPECT_EQ(status.find("thread: Stopped"), std::string::npos) << status;
    EXPECT_NE(status.find("Errors: no errors"), std::string::npos) << status;

    const auto putTokens = backend->Captured().PutTokens();
    ASSERT_EQ(putTokens.size(), 1u);
    const auto& request = putTokens[0];
    EXPECT_EQ(request.Audience, ApiConfig::Urls::IoTHub() + "/devices/" + std::to_string(DeviceId()));
    EXPECT_EQ(request.StatusCode, 200);
    EXPECT_EQ(request.DeviceId, DeviceId());
    EXPECT_EQ(request.Operation, "put-token");
    EXPECT_EQ(request.TokenType, backend->Server().Options().HubTokenType);
    EXPECT_EQ(request.ReplyTo, "cbs-reply-to");
    EXPECT_EQ(request.Token, AuthenticationManager::IoTToken().value_or("?"));
    const std::string idPrefix = std::to_string(DeviceId()) + "-";
    ASSERT_EQ(request.MessageId.compare(0, idPrefix.size(), idPrefix), 0) << request.MessageId;
    EXPECT_EQ(request.MessageId.size(), idPrefix.size() + 36) << "the device id and a GUID";

    // The exchange has links of its own, closed once it is done; the device's links stay.
    ASSERT_TRUE(RunUntilReal([&] {
        const auto events = backend->Captured().HubEvents();
        return std::any_of(events.begin(), events.end(), [](const auto& e) { return e.What.rfind("attach receiver sender-link", 0) == 0; });
    }));
    std::vector<std::string> events;
    for (const auto& event : backend->Captured().HubEvents()) events.push_back(event.What);
    const std::string device = "/devices/" + std::to_string(DeviceId());
    for (const std::string& expected : {std::string("open connection"), std::string("attach receiver cbs-sender $cbs"),
                                        std::string("attach sender cbs-reply-to $cbs"), std::string("detach receiver cbs-sender $cbs"),
                                        std::string("detach sender cbs-reply-to $cbs"),
                                        "attach sender receive-link " + device + "/messages/deviceBound",
                                        "attach receiver sender-link " + device + "/messages/events"})
        EXPECT_EQ(std::count(events.begin(), events.end(), expected), 1) << expected << " in " << ::testing::PrintToString(events);
    EXPECT_EQ(Hub().OpenConnections(), 1);

    // Connected, an attempt that only opens a closed link changes nothing.
    EXPECT_EQ(Connect(), nullptr);
    EXPECT_EQ(game->Log().Count("IoT Hub Client already connected! No need to run ConnectToBackend()"), 1);
    EXPECT_EQ(backend->Captured().PutTokens().size(), 1u);
    // Two attempts at once: the second ends at once while the first connects.
    auto first = std::make_shared<Callbacks<bool>>();
    auto second = std::make_shared<Callbacks<bool>>();
    client->ConnectToBackend(Approach::ForceOpening, first);
    client->ConnectToBackend(Approach::ForceOpening, second);
    game->RunFrame();
    EXPECT_EQ(client->Status(), ClientStatus::Connecting);
    EXPECT_TRUE(second->IsEnded());
    EXPECT_FALSE(first->IsEnded());
    ASSERT_TRUE(RunUntilReal([&] { return first->IsEnded(); }));
    EXPECT_EQ(client->Status(), ClientStatus::Connected);
    EXPECT_EQ(backend->Captured().PutTokens().size(), 2u);
}

// The hub's refusals: a 202 is a success; a 403 goes through one renewal and then is the
// authentication error; so is a 401 after the renewal, where the attempt stops rather than renew
// without end. Every failed attempt closes its connection.
TEST_F(IoTHubClientTest, RefusalsEndAsThePartSays) {
    LogInGame();
    struct Case {
        const char* Name;
        int Code;
        int Times;
        bool Connects;
        std::size_t PutTokens;
        std::size_t Refreshes;
    };
    const Case cases[] = {
        {"202", 202, 1, true, 1, 0},
        {"403 twice", 403, 2, false, 2, 1},
        {"401 twice", 401, 2, false, 2, 1},
        {"401 once", 401, 1, true, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        NewClient();
        const std::size_t putTokensBefore = backend->Captured().PutTokens().size();
        const std::size_t refreshesBefore = RefreshGrants();
        backend->Faults().RefusePutToken(c.Code, "Refused by the test", c.Times);
        const std::exception_ptr failure = Connect(Approach::ForceOpening);
        EXPECT_EQ(client->Status(), c.Connects ? ClientStatus::Connected : ClientStatus::Disconnected);
        EXPECT_EQ(backend->Captured().PutTokens().size() - putTokensBefore, c.PutTokens);
        EXPECT_EQ(RefreshGrants() - refreshesBefore, c.Refreshes);
        if (c.Connects) {
            EXPECT_EQ(failure, nullptr);
        } else {
            ASSERT_NE(failure, nullptr);
            EXPECT_NE(vx::ExceptionMessage(failure).find("Error during authentication"), std::string::npos)
                << vx::ExceptionMessage(failure);
        }
        client.reset();
        ASSERT_TRUE(RunUntilReal([&] { return Hub().OpenConnections() == 0; })) << "left open: " << Hub().OpenConnections();
        backend->Faults().Clear();
    }
    EXPECT_EQ(game->Log().Count("Refreshing access token to obtain a valid IoT Token"), 3);
}

// A 401 while the backend has already issued a new hub token: the next attempt uses it, without
// a refresh of the access token.
TEST_F(IoTHubClientTest, ARefusalWithAChangedStoredTokenReconnectsWithoutARefresh) {
    LogInGame();
    NewClient();
    backend->Faults().RefusePutToken(401, "Expired", 1);
    backend->Faults().HoldPutTokenAnswers(1);
    auto callbacks = std::make_shared<Callbacks<bool>>();
    client->ConnectToBackend(Approach::ForceOpening, callbacks);
    ASSERT_TRUE(RunUntilReal([&] { return backend->Captured().PutTokens().size() == 1; }));
    // While the hub holds its answer, the game renews its tokens on its own. The hub's tokens name
    // their expiry in whole seconds: a renewal in the same second of the wall clock would give the
    // same token.
    LetRenewalWindowPass();
    const auto second = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    while (std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()) == second)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::string tried = AuthenticationManager::IoTToken().value_or("");
    auto refreshed = std::make_shared<Callbacks<bool>>();
    Vexlings::Game::ApiProxy::RestClient::StartAccessTokenRefresh(AuthenticationManager::AccessToken().value_or(""), refreshed);
    ASSERT_TRUE(RunUntilReal([&] { return refreshed->IsEnded(); }));
    ASSERT_NE(AuthenticationManager::IoTToken().value_or(""), tried);
    const std::size_t refreshes = RefreshGrants();
    Hub().ReleaseHeldPutTokenAnswers();
    ASSERT_TRUE(RunUntilReal([&] { return callbacks->IsEnded(); }));
    EXPECT_EQ(client->Status(), ClientStatus::Connected);
    EXPECT_EQ(RefreshGrants(), refreshes) << "no refresh of its own";
    const auto putTokens = backend->Captured().PutTokens();
    ASSERT_EQ(putTokens.size(), 2u);
    EXPECT_EQ(putTokens[0].StatusCode, 401);
    EXPECT_EQ(putTokens[1].StatusCode, 200);
    EXPECT_EQ(putTokens[1].Token, AuthenticationManager::IoTToken().value_or("?"));
    EXPECT_EQ(game->Log().Count("Refreshing access token to obtain a valid IoT Token"), 0);
}

// A hub whose token ran out detaches the device's link: the client renews its token and
// reconnects with the new one.
TEST_F(IoTHubClientTest, AnExpiredLinkRenewsTheTokenAndReconnects) {
    LogInGame();
    NewClient();
    ASSERT_EQ(Connect(), nullptr);
    ASSERT_TRUE(RunUntilReal([&] { return Hub().IsDeviceConnected(DeviceId()); }));
    Hub().ExpireDeviceLink(DeviceId());
    ASSERT_TRUE(RunUntilReal([&] { return backend->Captured().PutTokens().size() == 2 && client->Status() == ClientStatus::Connected; }));
    EXPECT_EQ(RefreshGrants(), 1u);
    const auto putTokens = backend->Captured().PutTokens();
    EXPECT_EQ(putTokens[1].Token, AuthenticationManager::IoTToken().value_or("?"));
    EXPECT_EQ(putTokens[1].StatusCode, 200);
    ASSERT_TRUE(RunUntilReal([&] { return Hub().OpenConnections() == 1 && Hub().IsDeviceConnected(DeviceId()); }));
}

// The lobby client's per-frame work hands the pushed messages to its handlers one a frame, in the
// order the hub sent them, and every delivery is accepted.
TEST_F(IoTHubClientTest, PushedDeliveriesReachTheLobbyOneAFrameInOrder) {
    LogInGame();
    LobbyClient* lobby = LobbyClient::Singleton();
    std::vector<std::pair<std::int32_t, int>> received;
    lobby->AddMessageHandler(BinaryMessageType::FreeRacesChanged,
                             LobbyClient::MessageAction::FromCallable(
                                 "test", [&](std::shared_ptr<Messages::IBinaryMessage> message, auto) {
                                     const auto races = BinaryMessagesExtensions::CastMessage<Messages::IdListMessage>(message);
                                     received.emplace_back(races->Ids->front(), Engine::Time::frameCount());
                                 }),
                             Vexlings::Game::Utils::Scene::All);
    lobby->InitializeLobby(false);
    ASSERT_TRUE(RunUntilReal([&] { return lobby->IsConnected() && Hub().IsDeviceConnected(DeviceId()); }));
    for (std::int32_t id = 1; id <= 5; ++id) Hub().Deliver(DeviceId(), RacesFrame(id));
    // All five are in the received queue before any is handled.
    ASSERT_TRUE(RunUntilReal([&] { return HubQueues::Shared().receivedMessages.Size() + received.size() == 5; }));
    ASSERT_TRUE(RunUntilReal([&] { return received.size() == 5; }));
    for (std::size_t i = 0; i < received.size(); ++i) {
        EXPECT_EQ(received[i].first, static_cast<std::int32_t>(i + 1));
        if (i > 0) {
            EXPECT_GT(received[i].second, received[i - 1].second) << "one a frame";
        }
    }
    ASSERT_TRUE(RunUntilReal([&] {
        for (std::size_t i = 0; i < 5; ++i)
            if (!Settled(i, DeliveryOutcome::Accepted)) return false;
        return true;
    }));
    EXPECT_EQ(game->Log().Count("Message received: FreeRacesChanged (Ids: 3)"), 1);
}

// What the dispatcher answers, and what the client makes of deliveries it cannot hand over, as
// settlements on the hub: nothing is left unsettled.
TEST_F(IoTHubClientTest, EveryDeliveryIsSettled) {
    LogInGame();
    NewClient();
    ASSERT_EQ(Connect(), nullptr);
    ASSERT_TRUE(RunUntilReal([&] { return Hub().IsDeviceConnected(DeviceId()); }));
    int receiveErrors = 0;
    client->ErrorReceiving.Add(vx::Event<Vexlings::Game::IoTHubProxy::HubMessage, std::exception_ptr>::Handler::FromCallable(
        "test", [&](Vexlings::Game::IoTHubProxy::HubMessage, std::exception_ptr) { ++receiveErrors; }));
    MessageProcessingOutcome answer = MessageProcessingOutcome::Accepted;
    client->MessageReceived = IoTHubClient::MessageHandler::FromCallable("test", [&](std::shared_ptr<Messages::IBinaryMessage> m) {
        dispatched.push_back(m);
        return answer;
    });
    struct Case {
        const char* Name;
        std::string Frame;
        MessageHub::DeliveryOptions Options;
        MessageProcessingOutcome Answer;
        bool Dispatched;
        DeliveryOutcome Settlement;
        int ReceiveErrors;
        const char* Log;
    };
    MessageHub::DeliveryOptions repeated;
    repeated.MessageId = "4f0c2b6e-0000-4000-8000-000000000001";
    MessageHub::DeliveryOptions withoutId;
    withoutId.WithoutMessageId = true;
    MessageHub::DeliveryOptions json;
    json.MessageType = "jsonmessage";
    MessageHub::DeliveryOptions untyped;
    untyped.MessageType.reset();
    const Case cases[] = {
        {"accepted", RacesFrame(1), {}, MessageProcessingOutcome::Accepted, true, DeliveryOutcome::Accepted, 0, nullptr},
        {"rejected by the dispatcher", RacesFrame(2), {}, MessageProcessingOutcome::Rejected, true, DeliveryOutcome::Rejected, 0,
         "Rejecting a message: FreeRacesChanged (Ids: 2)"},
        {"ignored", RacesFrame(3), {}, MessageProcessingOutcome::Ignored, true, DeliveryOutcome::Accepted, 0, nullptr},
        {"an id", RacesFrame(4), repeated, MessageProcessingOutcome::Accepted, true, DeliveryOutcome::Accepted, 0, nullptr},
        {"the same id again", RacesFrame(4), repeated, MessageProcessingOutcome::Accepted, false, DeliveryOutcome::Accepted, 0,
         "Duplicated message has been received and ignored (Guid: 4f0c2b6e-0000-4000-8000-000000000001)"},
        {"no id", RacesFrame(5), withoutId, MessageProcessingOutcome::Accepted, true, DeliveryOutcome::Accepted, 0, nullptr},
        {"no id again", RacesFrame(5), withoutId, MessageProcessingOutcome::Accepted, true, DeliveryOutcome::Accepted, 0, nullptr},
        {"another message type", RacesFrame(6), json, MessageProcessingOutcome::Accepted, false, DeliveryOutcome::Rejected, 1,
         "'jsonmessage' AMQP message type is not supported"},
        {"no message type", RacesFrame(7), untyped, MessageProcessingOutcome::Accepted, false, DeliveryOutcome::Rejected, 1,
         "'unknown' AMQP message type is not supported"},
        {"a type byte without mapping", std::string("\x1C\x01", 2), {}, MessageProcessingOutcome::Accepted, false,
         DeliveryOutcome::Rejected, 1, "Binary message type '28' has no mapping defined yet."},
        {"a frame cut short", RacesFrame(8).substr(0, 3), {}, MessageProcessingOutcome::Accepted, false, DeliveryOutcome::Rejected, 1,
         "Unable to read beyond the end of the stream."},
    };
    std::size_t index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        answer = c.Answer;
        const std::size_t dispatchedBefore = dispatched.size();
        const int errorsBefore = receiveErrors;
        const int logBefore = c.Log != nullptr ? game->Log().Count(c.Log) : 0;
        Hub().Deliver(DeviceId(), c.Frame, c.Options);
        ASSERT_TRUE(ProcessUntil([&] { return !Settled(index, DeliveryOutcome::Pending); }));
        EXPECT_TRUE(Settled(index, c.Settlement)) << ToString(backend->Captured().Deliveries()[index].Outcome);
        EXPECT_EQ(dispatched.size() - dispatchedBefore, c.Dispatched ? 1u : 0u);
        EXPECT_EQ(receiveErrors - errorsBefore, c.ReceiveErrors);
        if (c.Log != nullptr) {
            EXPECT_EQ(game->Log().Count(c.Log), logBefore + 1);
        }
        ++index;
    }
    EXPECT_EQ(client->Status(), ClientStatus::Connected);
}

// Without a subscriber a message waits, unsettled, at the head of the queue; the first subscriber
// gets it. Disconnecting gives back to the hub what waits, and the hub sends it again.
TEST_F(IoTHubClientTest, AMessageWaitsForItsSubscriberOrGoesBackToTheHub) {
    LogInGame();
    NewClient();
    ASSERT_EQ(Connect(), nullptr);
    ASSERT_TRUE(RunUntilReal([&] { return Hub().IsDeviceConnected(DeviceId()); }));
    Hub().Deliver(DeviceId(), RacesFrame(1));
    ASSERT_TRUE(RunUntilReal([&] { return HubQueues::Shared().receivedMessages.Size() == 1; }));
    for (int i = 0; i < 10; ++i) {
        client->ProcessIncomingMessages();
        game->RunFrame();
    }
    EXPECT_TRUE(Settled(0, DeliveryOutcome::Pending));
    EXPECT_EQ(HubQueues::Shared().receivedMessages.Size(), 1u) << "still queued";
    Subscribe();
    ASSERT_TRUE(ProcessUntil([&] { return Settled(0, DeliveryOutcome::Accepted); }));
    ASSERT_EQ(dispatched.size(), 1u);

    // One more waits when the client disconnects: the hub has it back and sends it on the next link.
    client->MessageReceived = {};
    Hub().Deliver(DeviceId(), RacesFrame(2));
    ASSERT_TRUE(RunUntilReal([&] { return HubQueues::Shared().receivedMessages.Size() == 1; }));
    client->Disconnect(false, "test", std::nullopt);
    EXPECT_EQ(client->Status(), ClientStatus::Disconnected);
    EXPECT_EQ(HubQueues::Shared().receivedMessages.Size(), 0u);
    ASSERT_TRUE(RunUntilReal([&] { return Settled(1, DeliveryOutcome::Released); }));
    Subscribe();
    ASSERT_EQ(Connect(Approach::ForceOpening), nullptr);
    ASSERT_TRUE(ProcessUntil([&] { return dispatched.size() == 2; }));
    EXPECT_EQ(BinaryMessagesExtensions::CastMessage<Messages::IdListMessage>(dispatched[1])->Ids->front(), 2);
}

// Receive failures (deliveries whose body is no binary data, each rejected): three in a row and a
// success leave the count at 0; the fourth in a row disconnects.
TEST_F(IoTHubClientTest, TheFourthReceiveFailureInARowDisconnects) {
    LogInGame();
    NewClient();
    Subscribe();
    ASSERT_EQ(Connect(), nullptr);
    ASSERT_TRUE(RunUntilReal([&] { return Hub().IsDeviceConnected(DeviceId()); }));
    MessageHub::DeliveryOptions malformed;
    malformed.BodyNotBinary = true;
    std::size_t index = 0;
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 3; ++i) Hub().Deliver(DeviceId(), RacesFrame(0), malformed);
        Hub().Deliver(DeviceId(), RacesFrame(round + 1));
        index += 4;
        ASSERT_TRUE(ProcessUntil([&] { return dispatched.size() == static_cast<std::size_t>(round + 1); }));
        for (std::size_t i = index - 4; i < index - 1; ++i) EXPECT_TRUE(Settled(i, DeliveryOutcome::Rejected));
        EXPECT_EQ(client->Status(), ClientStatus::Connected);
    }
    EXPECT_EQ(game->Log().Count("Max subsequent receiving failures reached"), 0);
    for (int i = 0; i < 4; ++i) Hub().Deliver(DeviceId(), RacesFrame(0), malformed);
    ASSERT_TRUE(ProcessUntil([&] { return client->Status() == ClientStatus::Disconnected; }));
    EXPECT_EQ(game->Log().Count("Max subsequent receiving failures reached (4): reconnecting.."), 1);
    ASSERT_TRUE(RunUntilReal([&] { return Hub().OpenConnections() == 0; }));
    EXPECT_EQ(backend->Captured().PutTokens().size(), 1u) << "the lobby, absent here, would reconnect";
}

// Disconnecting with a settlement that the sender cannot send yet (the hub holds the attach of its
// link): the Offline presence is posted, the settlement goes out, then the connection closes and
// the completion runs. Meanwhile the main thread goes on with its frames, never waiting for the hub.
TEST_F(IoTHubClientTest, DisconnectingWithASettlementPendingPostsOfflineFlushesItThenCloses) {
    LogInGame();
    LobbyClient::Singleton();
    NewClient();
    Subscribe();
    backend->Faults().HoldDeviceEventsLinks(true);
    ASSERT_EQ(Connect(), nullptr);
    ASSERT_TRUE(RunUntilReal([&] { return Hub().IsDeviceConnected(DeviceId()); }));
    for (std::int32_t id = 1; id <= 3; ++id) Hub().Deliver(DeviceId(), RacesFrame(id));
    // One delivery a frame's pass, however early the three arrive (on a loaded machine all may be
    // waiting before the first pass).
    int passes = 0;
    ASSERT_TRUE(ProcessUntil([&] { ++passes; return dispatched.size() == 3; }));
    EXPECT_GE(passes, 3);
    EXPECT_EQ(client->PendingMessagesToSend(), 3u) << "the sender is held";

    bool completed = false;
    client->DisconnectFromHub(true, [&] { completed = true; });
    ASSERT_TRUE(RunUntilReal([&] { return backend->Captured().Requests("POST", "/api/binarymessage").size() == 1; }));
    const auto offline = backend->Captured().Requests("POST", "/api/binarymessage")[0];
    const auto presence = BinaryMessagesExtensions::CastMessage<Messages::PlayerStatusChangeMessage>(
        BinaryMessagesExtensions::ToBinaryMessage(std::span<const std::uint8_t>(
            reinterpret_cast<const std::uint8_t*>(offline.Body.data()), offline.Body.size())));
    EXPECT_EQ(presence->Status->Status, Vexlings::PlayerStatus::Offline);
    EXPECT_EQ(presence->Status->Availability, Vexlings::ClientAvailability::NoIssues);
    EXPECT_EQ(presence->Status->MatchId, std::nullopt);
    EXPECT_EQ(presence->Status->InstalledVersion, AuthenticationManager::RunningGameVersion());
    game->RunFrames(30);
    EXPECT_FALSE(completed);
    EXPECT_EQ(client->Status(), ClientStatus::Connected);
    EXPECT_TRUE(Settled(0, DeliveryOutcome::Pending));

    Hub().ReleaseDeviceEventsLinks();
    ASSERT_TRUE(RunUntilReal([&] { return completed; }));
    EXPECT_EQ(client->Status(), ClientStatus::Disconnected);
    ASSERT_TRUE(RunUntilReal([&] { return Hub().OpenConnections() == 0; }));
    // In order: the Offline request, the three settlements, the end of the connection.
    std::size_t offlineIndex = 0;
    const auto requests = backend->Captured().Requests();
    for (std::size_t i = 0; i < requests.size(); ++i)
        if (requests[i].Path == "/api/binarymessage") offlineIndex = i;
    std::vector<std::string> settlements;
    bool closedAfter = false;
    for (const auto& event : backend->Captured().HubEvents()) {
        if (event.What.rfind("settle ", 0) == 0) {
            EXPECT_GT(event.RequestsBefore, offlineIndex) << event.What;
            settlements.push_back(event.What);
        }
        if (event.What == "close connection" && settlements.size() == 3) closedAfter = true;
    }
    EXPECT_EQ(settlements, (std::vector<std::string>{"settle 0 accepted", "settle 1 accepted", "settle 2 accepted"}));
    EXPECT_TRUE(closedAfter);
}

// Ten reconnections in a row leave one connection at the hub, and none once disconnected.
TEST_F(IoTHubClientTest, TenReconnectionsLeaveNoConnectionOver) {
    LogInGame();
    NewClient();
    for (int cycle = 0; cycle < 10; ++cycle) {
        SCOPED_TRACE(cycle);
        ASSERT_EQ(Connect(Approach::ForceOpening), nullptr);
        ASSERT_TRUE(RunUntilReal([&] { return Hub().OpenConnections() == 1 && Hub().IsDeviceConnected(DeviceId()); }))
            << Hub().OpenConnections() << " open";
        EXPECT_TRUE(client->IsReceiverThreadRunning());
    }
    EXPECT_EQ(backend->Captured().PutTokens().size(), 10u);
    client->DisconnectFromHub(false, nullptr);
    EXPECT_EQ(client->Status(), ClientStatus::Disconnected);
    ASSERT_TRUE(RunUntilReal([&] { return Hub().OpenConnections() == 0; }));
    EXPECT_TRUE(RunUntilReal([&] { return !client->IsReceiverThreadRunning(); }));
}

// While the device has no network, the attempt waits without reaching for the hub.
TEST_F(IoTHubClientTest, AnAttemptWaitsForTheNetwork) {
    LogInGame();
    NewClient();
    SetNetwork(false);
    auto callbacks = std::make_shared<Callbacks<bool>>();
    client->ConnectToBackend(Approach::OpenOnlyIfClosed, callbacks);
    game->RunFrames(60);
    for (int i = 0; i < 20; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        game->RunFrame();
    }
    EXPECT_EQ(client->Status(), ClientStatus::Connecting);
    EXPECT_EQ(Hub().OpenConnections(), 0);
    EXPECT_FALSE(callbacks->IsEnded());
    SetNetwork(true);
    ASSERT_TRUE(RunUntilReal([&] { return callbacks->IsEnded(); }));
    EXPECT_EQ(client->Status(), ClientStatus::Connected);
}

} // namespace

namespace {

// The AMQP library prints every frame, the put-token request with its token among them, when its
// environment variables ask for it. A child process with those variables set first opens a
// connection of its own on the library (which does trace, so the variables work), then connects
// the game's client: a release build discards the library's tracing before the game's first
// connection, so none of the game's frames reaches the standard error.
TEST_F(IoTHubClientTest, TheLibrarysFrameTracingCannotBeSwitchedOnFromOutside) {
    ::testing::GTEST_FLAG(death_test_style) = "threadsafe";
    ::setenv("PN_TRACE_FRM", "1", 1);
    ::setenv("PN_LOG", "frm+", 1);
    const auto child = [this] {
        LogInGame();
        const std::filesystem::path errors = dir / "stderr.txt";
        const int saved = ::dup(2);
        const int file = ::open(errors.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
        ::dup2(file, 2);
        {
            Vexlings::Testing::HubTestClient other({backend->HubPort(), backend->AuthorityFile(), "localhost"});
        }
        NewClient();
        const bool connected = Connect() == nullptr && client->Status() == ClientStatus::Connected;
        ::fflush(stderr);
        ::dup2(saved, 2);
        std::ifstream in(errors);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string token = AuthenticationManager::IoTToken().value_or("?");
        const bool traced = text.find("@open") != std::string::npos;
        const bool gameFrames = text.find("cbs-sender") != std::string::npos || text.find("put-token") != std::string::npos ||
                                text.find(token.substr(0, 40)) != std::string::npos;
        int code = 0;
        if (!connected) code = 3;
        else if (!traced) code = 2;
        else if (gameFrames == Vexlings::Game::IoTHubProxy::Amqp::ProtonLogging::kDiscarded) code = 1;
        std::_Exit(code);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
    ::unsetenv("PN_TRACE_FRM");
    ::unsetenv("PN_LOG");
}

} // namespace

namespace {

// Quitting while connected holds the quit for the player's Offline presence, then quits.
TEST_F(IoTHubClientTest, QuittingWhileConnectedPostsOfflineThenQuits) {
    LogInGame();
    LobbyClient* lobby = LobbyClient::Singleton();
    lobby->InitializeLobby(false);
    ASSERT_TRUE(RunUntilReal([&] { return lobby->IsConnected(); }));
    Vexlings::Game::Utils::ExecutionFlow::QuitApplication();
    int frames = 0;
    while (frames < 400 && game->RunFrame()) {
        ++frames;
        Engine::ThreadPool::Shared().WaitIdle();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The connection's own presence, then the Offline one.
    const auto posted = backend->Captured().Requests("POST", "/api/binarymessage");
    ASSERT_EQ(posted.size(), 2u);
    ASSERT_GE(posted.back().Body.size(), 6u);
    EXPECT_EQ(posted.back().Body[5], static_cast<char>(Vexlings::PlayerStatus::Offline));
    EXPECT_EQ(game->Log().Count("Application is shutting down and Offline message was sent successfully: quitting."), 1);
    EXPECT_LT(frames, 100) << "well before the 5 s the quit may wait";
}

} // namespace

namespace {

// The ids of processed messages are kept in a bounded set: the oldest is forgotten first, so a
// repeat of it is handled again while a repeat of a recent one is not.
TEST_F(IoTHubClientTest, ProcessedIdsAreABoundedSet) {
    LogInGame();
    NewClient();
    Subscribe();
    ASSERT_EQ(Connect(), nullptr);
    ASSERT_TRUE(RunUntilReal([&] { return Hub().IsDeviceConnected(DeviceId()); }));
    const auto idOf = [](std::size_t n) { return "00000000-0000-4000-8000-" + vx::Format("{0:000000000000}", n); };
    const std::size_t kept = IoTHubClient::kProcessedIdsKept;
    // One message a frame; frames run without a pause while messages wait.
    const auto handleAll = [&](std::size_t count) {
        return RunUntil(
            [&] {
                client->ProcessIncomingMessages();
                if (dispatched.size() + game->Log().Count("Duplicated message has been received and ignored") >= count) return true;
                if (HubQueues::Shared().receivedMessages.Size() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return false;
            },
            20000);
    };
    // In batches: the hub keeps no more than its own bound of frames waiting for a device, and all
    // of them at once could, on a loaded machine, wait before its first send and lose the oldest.
    constexpr std::size_t kBatch = 128;
    for (std::size_t first = 0; first <= kept; first += kBatch) {
        const std::size_t end = std::min(first + kBatch, kept + 1);
        for (std::size_t n = first; n < end; ++n) {
            MessageHub::DeliveryOptions options;
            options.MessageId = idOf(n);
            Hub().Deliver(DeviceId(), RacesFrame(1), options);
        }
        ASSERT_TRUE(handleAll(end)) << dispatched.size() << " of " << end;
    }
    EXPECT_EQ(dispatched.size(), kept + 1);
    MessageHub::DeliveryOptions oldest;
    oldest.MessageId = idOf(0);
    MessageHub::DeliveryOptions newest;
    newest.MessageId = idOf(kept);
    Hub().Deliver(DeviceId(), RacesFrame(2), oldest);
    Hub().Deliver(DeviceId(), RacesFrame(3), newest);
    ASSERT_TRUE(handleAll(kept + 3));
    EXPECT_EQ(dispatched.size(), kept + 2) << "the oldest id was forgotten";
    EXPECT_EQ(game->Log().Count("Duplicated message has been received and ignored (Guid: " + idOf(kept) + ")"), 1);
}

} // namespace
