// The lobby client against the development backend and its hub: the connection attempts and their
// back-off on the engine clock, the retry box, reconnection after a drop; the dispatcher's table of
// fates; sending with its error policy; awaiters polling an endpoint; and the main road, a push
// from the hub reaching a registered handler and accepted at the hub.

#include "lobby/LobbyClient.h"

#include "backend/ApiConfig.h"
#include "backend/AuthenticationManager.h"
#include "backend/RequestParameters.h"
#include "lobby/BinaryMessageQueue.h"
#include "lobby/MessageAwaiter.h"
#include "lobby/codec/BinaryMessagesExtensions.h"
#include "lobby/hub/IoTHubClient.h"
#include "lobby/messages/IdListMessage.h"
#include "lobby/messages/IdMessage.h"
#include "lobby/messages/EmptyMessage.h"
#include "lobby/messages/IngameChatMessage.h"
#include "lobby/messages/RunningMatchRelatedMessage.h"
#include "lobby/messages/ShootMessage.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"
#include "runtime/callbacks/Callbacks.h"
#include "tests/support/servers/LobbyTest.h"
#include "ui/toolkit/popups/PopupContent.h"
#include "ui/toolkit/popups/PopupManager.h"

#include "engine/core/Clock.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace Messages = Vexlings::Models::Proxy::BinaryMessages;
using Messages::BinaryMessagesExtensions;
using Messages::BinaryMessageType;
using Vexlings::DevServer::DeliveryOutcome;
using Vexlings::Game::ApiProxy::ApiConfig;
using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::ApiProxy::LobbyClient;
using Vexlings::Game::ApiProxy::MessageAwaiter;
using Vexlings::Game::ApiProxy::RequestParameters;
using Vexlings::Game::Battlefield::GUI::Callbacks;
using Vexlings::Game::IoTHubProxy::ClientStatus;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Game::Utils::Scene;
using Checks = LobbyClient::MessageFilteringChecks;

class LobbyClientTest : public Vexlings::Testing::LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        LogInGame();
    }

    // A handler that records what it was given; `hold` keeps its callbacks started, as a message
    // box would, until the test completes them.
    LobbyClient::MessageAction Recorder(const char* name, std::vector<int>& seen, bool hold = false) {
        return LobbyClient::MessageAction::FromCallable(
            name, [this, &seen, hold](std::shared_ptr<Messages::IBinaryMessage> message, std::shared_ptr<Callbacks<>> callbacks) {
                const auto id = std::dynamic_pointer_cast<Messages::IdMessage>(message);
                seen.push_back(id ? id->Id : -1);
                if (hold) {
                    callbacks->OnStart();
                    held.push_back(callbacks);
                }
            });
    }

    std::vector<std::shared_ptr<Callbacks<>>> held;
};

// Against a hub that does not answer, on the engine clock: five attempts 1.5, 3, 4.5 and 6 s apart,
// then the initial-failure event once and nothing more by itself; "Retry" in the box it brings
// starts again after 7.5 s, since the failures are still counted.
TEST_F(LobbyClientTest, FirstAttemptsBackOffThenTheRetryBoxWaitsOnTheCount) {
    backend->Hub().Stop();
    std::vector<double> attempts;
    std::vector<double> ends;
    int failures = 0;
    const vx::Event<ClientStatus>::Handler onStatus([&](ClientStatus status) {
        if (status == ClientStatus::Connecting) attempts.push_back(Engine::Clock::RealtimeSeconds());
        if (status == ClientStatus::Disconnected) ends.push_back(Engine::Clock::RealtimeSeconds());
    });
    const vx::Event<>::Handler onFailure([&] { ++failures; });
    lobby->ClientStateChanged.Add(onStatus);
    lobby->InitialConnectionFailed.Add(onFailure);
    lobby->InitializeLobby(false);
    ASSERT_TRUE(RunUntilReal([&] { return failures == 1; }));
    ASSERT_EQ(attempts.size(), 5u);
    const double waits[] = {1.5, 3.0, 4.5, 6.0};
    // From the end of one attempt to the start of the next, give or take a few frames.
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(attempts[i + 1] - ends[i], waits[i]);
        EXPECT_LT(attempts[i + 1] - ends[i], waits[i] + 0.2);
    }
    // Half a minute more of the engine's clock.
    game->RunFrames(static_cast<int>(30.0 / game->Driver().frameDuration()));
    EXPECT_EQ(attempts.size(), 5u) << "no attempt starts by itself any more";
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(lobby->CanRetryToConnect());

    auto* popups = Ostrel::PopupManager::Singleton();
    ASSERT_TRUE(RunUntil([&] { return popups->CurrentContent() != nullptr; }));
    const auto box = std::dynamic_pointer_cast<Ostrel::StandardContent>(popups->CurrentContent());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Text, "Initial connection to game lobby has failed");
    const double retried = Engine::Clock::RealtimeSeconds();
    popups->ButtonPressed(Ostrel::MessageBoxAction::Proceed);
    ASSERT_TRUE(RunUntilReal([&] { return attempts.size() == 6; }));
    EXPECT_GE(attempts[5] - retried, 7.5);
    EXPECT_LT(attempts[5] - retried, 7.5 + 0.2);
    lobby->ClientStateChanged.Remove(onStatus);
    lobby->InitialConnectionFailed.Remove(onFailure);
}

// Once connected, a drop is retried at once, then 1.5 s more each failure up to 10 s, without end;
// the hub back again, the lobby is connected again.
TEST_F(LobbyClientTest, AfterASuccessDropsAreRetriedWithoutEndCappedAtTenSeconds) {
    std::vector<double> attempts;
    std::vector<double> ends;
    int failures = 0;
    const vx::Event<ClientStatus>::Handler onStatus([&](ClientStatus status) {
        if (status == ClientStatus::Connecting) attempts.push_back(Engine::Clock::RealtimeSeconds());
        if (status == ClientStatus::Disconnected) ends.push_back(Engine::Clock::RealtimeSeconds());
    });
    const vx::Event<>::Handler onFailure([&] { ++failures; });
    lobby->InitializeLobby(false);
    ASSERT_TRUE(RunUntilReal([&] { return lobby->IsConnected(); }));
    lobby->ClientStateChanged.Add(onStatus);
    lobby->InitialConnectionFailed.Add(onFailure);
    backend->Hub().Stop();
    const double dropped = Engine::Clock::RealtimeSeconds();
    ASSERT_TRUE(RunUntilReal([&] { return attempts.size() == 10; }, 40000));
    // The drop is retried at once; each failed attempt then waits its turn.
    EXPECT_LT(attempts[0] - dropped, 0.5);
    const double waits[] = {1.5, 3.0, 4.5, 6.0, 7.5, 9.0, 10.0, 10.0, 10.0};
    for (std::size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(attempts[i + 1] - ends[i], waits[i]);
        EXPECT_LT(attempts[i + 1] - ends[i], waits[i] + 0.2);
    }
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(lobby->ShouldRetryToConnect() || !lobby->CanRetryToConnect()) << "still trying";
    lobby->ClientStateChanged.Remove(onStatus);
    lobby->InitialConnectionFailed.Remove(onFailure);
}

// The main road: a push from the hub reaches the handler registered for its type and the delivery
// is accepted at the hub.
TEST_F(LobbyClientTest, APushFromTheHubReachesItsHandlerAndIsAccepted) {
    std::vector<int> seen;
    lobby->AddMessageHandler(BinaryMessageType::FriendRequestReceived, Recorder("test", seen), Scene::All);
    EXPECT_EQ(lobby->IoTStatus(), ClientStatus::Offline);
    EXPECT_EQ(lobby->IoTStatusDescription(), "Not initialized yet");
    lobby->InitializeLobby(false);
    ASSERT_TRUE(RunUntilReal([&] { return lobby->IsConnected() && backend->Hub().IsDeviceConnected(AuthenticationManager::DeviceId()); }));
    ASSERT_TRUE(RunUntilReal([&] { return lobby->IoTStatus() == ClientStatus::Connected; }));
    EXPECT_NE(lobby->IoTStatusDescription().find("Status: Connected"), std::string::npos) << lobby->IoTStatusDescription();
    const auto bytes = BinaryMessagesExtensions::ToBytes(
        std::make_shared<Messages::IdMessage>(BinaryMessageType::FriendRequestReceived, 77).get());
    backend->Hub().Deliver(AuthenticationManager::DeviceId(), std::string(bytes.begin(), bytes.end()));
    ASSERT_TRUE(RunUntilReal([&] { return seen.size() == 1; }));
    EXPECT_EQ(seen[0], 77);
    ASSERT_TRUE(RunUntilReal([&] {
        const auto deliveries = backend->Captured().Deliveries();
        return deliveries.size() == 1 && deliveries[0].Outcome == DeliveryOutcome::Accepted;
    }));
}

// The fate of a message at the dispatcher, case by case.
TEST_F(LobbyClientTest, TheDispatcherProcessesKeepsOrDropsAMessage) {
    const auto friendRequest = [](int id) { return std::make_shared<Messages::IdMessage>(BinaryMessageType::FriendRequestReceived, id); };
    auto& queue = *lobby->Queue();
    EnterScene(Scene::MainMenu);

    // No handler for the type: it waits without a word, and runs once a handler is added.
    std::vector<int> seen;
    const int warningsBefore = game->Log().Count("No handlers currently available");
    EXPECT_EQ(lobby->HandleMessageReceived(friendRequest(1)), Vexlings::Game::IoTHubProxy::MessageProcessingOutcome::Accepted);
    EXPECT_EQ(queue.WaitingMessages().size(), 1u);
    EXPECT_EQ(game->Log().Count("No handlers currently available"), warningsBefore);
    const auto recorder = Recorder("recorder", seen);
    lobby->AddMessageHandler(BinaryMessageType::FriendRequestReceived, recorder, LobbyClient::MenuScenes);
    EXPECT_EQ(seen, (std::vector<int>{1}));
    EXPECT_TRUE(queue.WaitingMessages().empty());

    // The same action twice: an error, one registration.
    lobby->AddMessageHandler(BinaryMessageType::FriendRequestReceived, recorder, LobbyClient::MenuScenes);
    EXPECT_EQ(game->Log().Count("Trying to add same lobby message handler twice! Type: FriendRequestReceived"), 1);
    lobby->HandleMessageReceived(friendRequest(2));
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));

    // All registrations removed: each offer says so, and the message waits.
    lobby->RemoveMessageHandler(BinaryMessageType::FriendRequestReceived, recorder);
    lobby->HandleMessageReceived(friendRequest(3));
    EXPECT_EQ(game->Log().Count("No handlers currently available"), warningsBefore + 1);
    EXPECT_EQ(queue.WaitingMessages().size(), 1u);

    // Two registrations, one allowed here and one not: only the allowed one runs.
    std::vector<int> battleOnly;
    lobby->AddMessageHandler(BinaryMessageType::FriendRequestReceived, Recorder("battle", battleOnly), Scene::Battlefield);
    lobby->AddMessageHandler(BinaryMessageType::FriendRequestReceived, recorder, LobbyClient::MenuScenes);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(battleOnly.empty());

    // Handled one at a time: while the first is held (a box open), the second waits; the box
    // closes and the second runs.
    std::vector<int> invitations;
    lobby->AddMessageHandler(BinaryMessageType::MatchInvitationDeclined, Recorder("held", invitations, true), Scene::All, true);
    const auto declined = [](int id) { return std::make_shared<Messages::IdMessage>(BinaryMessageType::MatchInvitationDeclined, id); };
    lobby->HandleMessageReceived(declined(10));
    lobby->HandleMessageReceived(declined(11));
    EXPECT_EQ(invitations, (std::vector<int>{10}));
    EXPECT_EQ(queue.HandledCount(BinaryMessageType::MatchInvitationDeclined), 1);
    EXPECT_NE(game->Log().Count("there are 1 concurrent messages being handled"), 0);
    held.front()->OnSuccess();
    EXPECT_EQ(invitations, (std::vector<int>{10, 11}));

    // A scene load clears the counts: the held second no longer keeps others back there.
    EnterScene(Scene::MainMenu);
    EXPECT_EQ(queue.HandledCount(BinaryMessageType::MatchInvitationDeclined), 0);
    lobby->HandleMessageReceived(declined(12));
    EXPECT_EQ(invitations, (std::vector<int>{10, 11, 12}));
    held[1]->OnSuccess();
    EXPECT_EQ(queue.HandledCount(BinaryMessageType::MatchInvitationDeclined), 1) << "the old completion changes no count";
    lobby->HandleMessageReceived(declined(13));
    EXPECT_EQ(invitations, (std::vector<int>{10, 11, 12})) << "still one at a time";
    held[2]->OnSuccess();
    EXPECT_EQ(invitations, (std::vector<int>{10, 11, 12, 13}));

    // A message about a match that is not the current one may not wait: dropped.
    std::vector<int> configured;
    lobby->AddMessageHandler(BinaryMessageType::MatchConfigurationFinished, Recorder("configured", configured), Scene::All);
    const std::size_t waitingBefore = queue.WaitingMessages().size();
    lobby->HandleMessageReceived(std::make_shared<Messages::RunningMatchRelatedMessage>(BinaryMessageType::MatchConfigurationFinished, 4242));
    EXPECT_TRUE(configured.empty());
    EXPECT_EQ(queue.WaitingMessages().size(), waitingBefore);

    // No message at all: rejected.
    EXPECT_EQ(lobby->HandleMessageReceived(nullptr), Vexlings::Game::IoTHubProxy::MessageProcessingOutcome::Rejected);
}

// Sending posts the frame raw; a chat line that fails is offered again to the player, an input
// that fails is left to its caller.
TEST_F(LobbyClientTest, SendingPostsTheFrameWithItsErrorPolicy) {
    auto shot = std::make_shared<Messages::ShootMessage>(4242, 1);
    auto done = std::make_shared<Callbacks<>>();
    lobby->SendMessage(shot, done);
    ASSERT_TRUE(RunUntil([&] { return done->IsEnded(); }));
    const auto posted = backend->Captured().Requests("POST", "/api/binarymessage");
    ASSERT_FALSE(posted.empty());
    const auto frame = BinaryMessagesExtensions::ToBytes(shot.get());
    EXPECT_EQ(posted.back().Body, std::string(frame.begin(), frame.end()));
    EXPECT_EQ(posted.back().Header("Content-Type"), "application/octet-stream");

    auto* popups = Ostrel::PopupManager::Singleton();
    struct Case {
        const char* Name;
        std::shared_ptr<const Messages::IBinaryMessage> Message;
        bool AsksToRetry;
    };
    const Case cases[] = {
        {"an input", shot, false},
        {"a chat line", std::make_shared<Messages::IngameChatMessage>(), true},
        {"a ping", std::make_shared<Messages::EmptyMessage>(BinaryMessageType::PingOpponent), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        backend->Faults().Answer("POST", "/api/binarymessage", 500, R"({"message":"busy"})");
        lobby->SendMessage(c.Message);
        const bool asked = RunUntil([&] { return popups->CurrentContent() != nullptr; }, 120);
        EXPECT_EQ(asked, c.AsksToRetry);
        if (asked) {
            const auto box = std::dynamic_pointer_cast<Ostrel::StandardContent>(popups->CurrentContent());
            ASSERT_NE(box, nullptr);
            popups->ButtonPressed(Ostrel::MessageBoxAction::Cancel);
            RunUntil([&] { return popups->CurrentContent() == nullptr; }, 120);
        }
        backend->Faults().Clear();
    }
    EXPECT_THROW(lobby->SendMessage(std::shared_ptr<const Messages::IBinaryMessage>()), vx::ArgumentNullException);
}

// An awaiter polls its endpoint one interval after it was made and one interval after each call
// has ended; the answer it gets ends it, and every awaiter it satisfies, however the walk over them
// goes. One that goes with the scene is dropped before the scene is torn down.
TEST_F(LobbyClientTest, AwaitersPollOnTheirPeriodUntilSatisfied) {
    const auto polls = [&] { return backend->Captured().Requests("GET", "/api/match/4242/isready").size(); };
    const auto endpoint = [] {
        return std::make_shared<RequestParameters>(ApiConfig::Urls::MatchReadyCheck(), 4242);
    };
    auto first = std::make_shared<MessageAwaiter>(10.0f, endpoint(), BinaryMessageType::MatchConfigurationFinished, false);
    auto second = std::make_shared<MessageAwaiter>(10.0f, endpoint(), BinaryMessageType::MatchConfigurationFinished, false);
    auto withScene = std::make_shared<MessageAwaiter>(1000.0f, endpoint(), BinaryMessageType::MatchFound, true);
    const float made = Engine::Time::unscaledTime();
    lobby->AddMessageAwaiter(first);
    lobby->AddMessageAwaiter(second);
    lobby->AddMessageAwaiter(withScene);
    // Not ready yet: empty answers.
    backend->Faults().Answer("GET", "/api/match/4242/isready", 200, "", "application/octet-stream", 4);
    // The hub link is not needed for polling; the lobby's per-frame work needs a hub client.
    lobby->InitializeLobby(false);
    ASSERT_TRUE(RunUntilReal([&] { return polls() == 2; }));
    EXPECT_GE(Engine::Time::unscaledTime() - made, 10.0f);
    EXPECT_LT(Engine::Time::unscaledTime() - made, 10.5f);
    const float firstCallEnded = Engine::Time::unscaledTime();
    ASSERT_TRUE(RunUntilReal([&] { return polls() == 4; }));
    EXPECT_GE(Engine::Time::unscaledTime() - firstCallEnded, 9.5f);
    EXPECT_EQ(lobby->MessageAwaiters().size(), 3u);

    // Now ready: the first answer satisfies both; the second awaiter's own call may still be out.
    const auto ready = BinaryMessagesExtensions::ToBytes(
        std::make_shared<Messages::IdMessage>(BinaryMessageType::MatchConfigurationFinished, 4242).get());
    backend->Faults().Answer("GET", "/api/match/4242/isready", 200, std::string(ready.begin(), ready.end()),
                             "application/octet-stream", 2);
    ASSERT_TRUE(RunUntilReal([&] { return lobby->MessageAwaiters().size() == 1; }));
    EXPECT_EQ(lobby->MessageAwaiters()[0], withScene);
    EnterScene(Scene::MainMenu);
    EXPECT_TRUE(lobby->MessageAwaiters().empty());
    EXPECT_THROW(lobby->AddMessageAwaiter(nullptr), vx::ArgumentNullException);
    EXPECT_THROW(MessageAwaiter(1.0f, nullptr, BinaryMessageType::MatchFound, false), vx::ArgumentNullException);
}

} // namespace
