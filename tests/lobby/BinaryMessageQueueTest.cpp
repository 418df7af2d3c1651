// The lobby's waiting-message queue with its file: a friend request that waits during a battle
// outlives the process and is processed at the next scene load of a fresh one; the file belongs to
// one account and device and goes at log-out; a file that does not decode keeps what came before
// the fault; and a message in the first connection's frame is kept, not refused.

#include "lobby/BinaryMessageQueue.h"

#include "backend/AuthenticationManager.h"
#include "lobby/LobbyClient.h"
#include "lobby/codec/BinaryMessagesExtensions.h"
#include "lobby/messages/IdMessage.h"
#include "models/player/PlayerFull.h"
#include "runtime/callbacks/Callbacks.h"
#include "tests/support/servers/LobbyTest.h"


#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace Messages = Vexlings::Models::Proxy::BinaryMessages;
using Messages::BinaryMessagesExtensions;
using Messages::BinaryMessageType;
using Vexlings::DevServer::DeliveryOutcome;
using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::ApiProxy::BinaryMessageQueue;
using Vexlings::Game::ApiProxy::LobbyClient;
using Vexlings::Game::Battlefield::GUI::Callbacks;
using Vexlings::Game::Utils::Scene;

std::vector<std::uint8_t> FrameOf(BinaryMessageType type, int id) {
    return BinaryMessagesExtensions::ToBytes(std::make_shared<Messages::IdMessage>(type, id).get());
}

std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The file's opening: its mark, then the player's and the device's ids.
std::vector<std::uint8_t> Header(std::int32_t player, std::int32_t device) {
    std::vector<std::uint8_t> bytes{'V', 'X', 'Q', '1'};
    for (const std::int32_t value : {player, device})
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF));
    return bytes;
}

class BinaryMessageQueueTest : public Vexlings::Testing::LobbyTest {
protected:
    // A handler of friend requests in the menus, as the lobby's own would be.
    void HandleFriendRequests() {
        lobby->AddMessageHandler(BinaryMessageType::FriendRequestReceived,
                                 LobbyClient::MessageAction::FromCallable(
                                     "friends", [this](std::shared_ptr<Messages::IBinaryMessage> message, std::shared_ptr<Callbacks<>>) {
                                         handled.push_back(std::dynamic_pointer_cast<Messages::IdMessage>(message)->Id);
                                     }),
                                 LobbyClient::MenuScenes);
    }
    void Connect() {
        lobby->InitializeLobby(false);
        ASSERT_TRUE(RunUntilReal([&] { return lobby->IsConnected() && backend->Hub().IsDeviceConnected(AuthenticationManager::DeviceId()); }));
    }
    void Push(const std::vector<std::uint8_t>& frame) {
        backend->Hub().Deliver(AuthenticationManager::DeviceId(), std::string(frame.begin(), frame.end()));
    }
    bool AllAccepted(std::size_t count) {
        return RunUntilReal([&] {
            const auto deliveries = backend->Captured().Deliveries();
            if (deliveries.size() != count) return false;
            for (const auto& delivery : deliveries)
                if (delivery.Outcome != DeliveryOutcome::Accepted) return false;
            return true;
        });
    }

    std::vector<int> handled;
};

// A friend request pushed during a battle waits, and is in the file; a fresh start of the app reads
// it at its first connection and processes it at its next scene load; the file then goes.
TEST_F(BinaryMessageQueueTest, AFriendRequestDuringABattleOutlivesTheProcess) {
    const std::string path = BinaryMessageQueue::StoragePath();
    LogInGame();
    HandleFriendRequests();
    EnterScene(Scene::Battlefield);
    Connect();
    Push(FrameOf(BinaryMessageType::FriendRequestReceived, 501));
    Push(FrameOf(BinaryMessageType::FreeRacesChanged, 0));
    ASSERT_TRUE(AllAccepted(2));
    EXPECT_TRUE(handled.empty());
    EXPECT_EQ(lobby->Queue()->WaitingMessages().size(), 2u);
    ASSERT_TRUE(std::filesystem::exists(path));
    auto expected = Header(AuthenticationManager::LoggedInPlayer()->Id(), AuthenticationManager::DeviceId());
    const auto frame = FrameOf(BinaryMessageType::FriendRequestReceived, 501);
    expected.insert(expected.end(), frame.begin(), frame.end());
    EXPECT_EQ(ReadFile(path), expected) << "the request only: races changed live in memory";

    RestartGame();
    LogInGame();
    HandleFriendRequests();
    EXPECT_TRUE(lobby->Queue()->WaitingMessages().empty()) << "read once the account is known, at the first connection";
    Connect();
    EXPECT_EQ(game->Log().Count("Recovered 1 persisted binary message(s) waiting to be processed"), 1);
    EXPECT_TRUE(handled.empty()) << "offered at the next retry pass";
    EnterScene(Scene::MainMenu);
    EXPECT_EQ(handled, (std::vector<int>{501}));
    EXPECT_FALSE(std::filesystem::exists(path));
}

// A file that does not decode to its end keeps what was read before the fault, says so, and is
// written again; a file of another account or device gives nothing. The queue goes on either way.
TEST_F(BinaryMessageQueueTest, AFileThatDoesNotDecodeOrIsAnotherAccountsLosesNothingOfThisOne) {
    LogInGame();
    const std::int32_t player = AuthenticationManager::LoggedInPlayer()->Id();
    const std::int32_t device = AuthenticationManager::DeviceId();
    const auto good = FrameOf(BinaryMessageType::FriendRequestReceived, 1);
    const auto second = FrameOf(BinaryMessageType::FriendRequestReceived, 2);
    struct Case {
        const char* Name;
        std::vector<std::uint8_t> Tail;
        std::int32_t Player;
        std::int32_t Device;
        std::size_t Kept;
        const char* Log;
    };
    std::vector<std::uint8_t> two = good;
    two.insert(two.end(), second.begin(), second.end());
    std::vector<std::uint8_t> cut = two;
    cut.insert(cut.end(), good.begin(), good.begin() + 3);
    std::vector<std::uint8_t> unknown = two;
    unknown.push_back(200);
    const Case cases[] = {
        {"whole", two, player, device, 2, "Recovered 2 persisted binary message(s)"},
        {"a last frame cut short", cut, player, device, 2, "The persisted binary messages do not decode after 2 message(s)"},
        {"an unknown type byte", unknown, player, device, 2, "The persisted binary messages do not decode after 2 message(s)"},
        {"another player's", two, player + 1, device, 0, "belong to another account or device: discarded"},
        {"another device's", two, player, device + 1, 0, "belong to another account or device: discarded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto bytes = Header(c.Player, c.Device);
        bytes.insert(bytes.end(), c.Tail.begin(), c.Tail.end());
        std::ofstream(BinaryMessageQueue::StoragePath(), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                                                  static_cast<std::streamsize>(bytes.size()));
        const int logged = game->Log().Count(c.Log);
        // A lobby that wakes while the account is known reads the file at once.
        LobbyClient::Destroy();
        game->RunFrame();
        lobby = LobbyClient::Singleton();
        EXPECT_EQ(game->Log().Count(c.Log), logged + 1);
        const auto waiting = lobby->Queue()->WaitingMessages();
        ASSERT_EQ(waiting.size(), c.Kept);
        // What is kept is what the file now holds, and nothing of another account.
        if (c.Kept > 0) {
            auto rewritten = Header(player, device);
            rewritten.insert(rewritten.end(), two.begin(), two.end());
            EXPECT_EQ(ReadFile(BinaryMessageQueue::StoragePath()), rewritten);
        } else {
            EXPECT_FALSE(std::filesystem::exists(BinaryMessageQueue::StoragePath()));
        }
        // The queue works on: a new request waits (no handler) and joins the file.
        lobby->HandleMessageReceived(std::make_shared<Messages::IdMessage>(BinaryMessageType::FriendRequestReceived, 9));
        EXPECT_EQ(lobby->Queue()->WaitingMessages().size(), c.Kept + 1);
        EXPECT_TRUE(std::filesystem::exists(BinaryMessageQueue::StoragePath()));
    }
}

// Log-out takes the file with the account.
TEST_F(BinaryMessageQueueTest, LoggingOutDeletesTheFile) {
    LogInGame();
    lobby->HandleMessageReceived(std::make_shared<Messages::IdMessage>(BinaryMessageType::FriendRequestReceived, 3));
    ASSERT_TRUE(std::filesystem::exists(BinaryMessageQueue::StoragePath()));
    bool loggedOut = false;
    AuthenticationManager::Singleton()->Logout(
        std::make_shared<Callbacks<>>(Callbacks<>::Action::FromCallable("test", [&] { loggedOut = true; })));
    ASSERT_TRUE(RunUntilReal([&] { return loggedOut || !AuthenticationManager::IsLoggedIn(); }));
    ASSERT_TRUE(RunUntilReal([&] { return !LobbyClient::IsCurrentlyInstanced(); }, 600));
    EXPECT_FALSE(std::filesystem::exists(BinaryMessageQueue::StoragePath()));
}

// A message waiting at the hub arrives as the first connection opens: the queue is there to keep
// it (the battle scene is active, so it must wait), and the hub has it accepted, not rejected.
TEST_F(BinaryMessageQueueTest, AMessageInTheFirstConnectionsFrameIsKeptNotRefused) {
    LogInGame();
    HandleFriendRequests();
    EnterScene(Scene::Battlefield);
    Push(FrameOf(BinaryMessageType::FriendRequestReceived, 8));
    Connect();
    ASSERT_TRUE(AllAccepted(1));
    EXPECT_EQ(lobby->Queue()->WaitingMessages().size(), 1u);
    EnterScene(Scene::MainMenu);
    EXPECT_EQ(handled, (std::vector<int>{8}));
}

} // namespace
