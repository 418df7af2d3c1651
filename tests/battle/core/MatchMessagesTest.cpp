// The lobby's messages meet a real battle: which ones may be handled while the match is played and
// once it has ended, the synchronisation message made from the battle's own snapshot and its
// comparison naming the battle's fighters, and the line a received message adds to the match log.

#include "battle/core/Match.h"

#include "battle/core/Opponent.h"
#include "battle/core/PhysicWorld.h"
#include "battle/core/stage/BattlefieldStatus.h"
#include "battle/entities/blocks/BuildingBlock.h"
#include "battle/entities/fighters/Animal.h"
#include "backend/AuthenticationManager.h"
#include "lobby/MatchSetup.h"
#include "lobby/codec/BinaryMessagesExtensions.h"
#include "lobby/hub/HubQueues.h"
#include "lobby/hub/IoTHubClient.h"
#include "lobby/messages/BattlefieldStatusMessage.h"
#include "lobby/messages/IngameChatMessage.h"
#include "lobby/messages/ShootMessage.h"
#include "models/match/Match.h"
#include "models/player/PlayerFull.h"
#include "models/staticdata/Weapon.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/routines/Coroutine.h"
#include "tests/support/battle/HeadlessBattle.h"
#include "tests/support/battle/OnlineBattle.h"

#include "engine/core/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

namespace Messages = Vexlings::Models::Proxy::BinaryMessages;
using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::ApiProxy::MatchSetup;
using Vexlings::Game::ApiProxy::MatchSetupStatus;
using Vexlings::Game::Battlefield::Core::Match;
using Vexlings::Models::BattlefieldAspect;
using Vexlings::Testing::HeadlessBattle;

// Sets the login for the length of a scope. The destructor sets it to null and does not bring back
// an earlier login, so these are not to be nested.
class LoggedIn {
public:
    explicit LoggedIn(std::int32_t id) {
        auto player = std::make_shared<Vexlings::Models::PlayerFull>();
        player->SetId(id);
        AuthenticationManager::SetLoggedInPlayer(player);
    }
    ~LoggedIn() { AuthenticationManager::SetLoggedInPlayer(nullptr); }
};

// Turns the two results of CanBeProcessedNow into values the tests can compare: the refusal text
// is returned, the verdict goes to passes. A message that passes is expected to leave the text
// empty. Each call overwrites passes, so it has to be checked before the next one.
std::string Reason(const Messages::RunningMatchRelatedMessage& message, bool& passes) {
    std::string reason;
    passes = message.CanBeProcessedNow(reason);
    return reason;
}

// A message has to fit both the match id and the phase. During play the shot and the chat for
// match 4242 pass and a shot for 4243 is refused; after the end the same shot is refused for the
// status while the same chat still passes.
TEST(MatchMessagesTest, InputsPassWhilePlayingAndChatStillOnceTheMatchHasEnded) {
    HeadlessBattle battle;
    battle.Start(HeadlessBattle::HotseatRecord(4242));
    ASSERT_TRUE(battle.RunToLiveTurn(1));
    EXPECT_EQ(MatchSetup::Status(), MatchSetupStatus::Playing);
    const Messages::ShootMessage shot(4242, 1);
    const Messages::IngameChatMessage chat(4242, Vexlings::IngameChatMessages::Ouch, 1);
    bool passes = false;
    EXPECT_EQ(Reason(shot, passes), "");
    EXPECT_TRUE(passes);
    EXPECT_EQ(Reason(chat, passes), "");
    EXPECT_TRUE(passes);
    EXPECT_EQ(Reason(Messages::ShootMessage(4243, 1), passes),
              "Server just sent a Shoot message for match 4243, but current match being played is 4242.");
    EXPECT_FALSE(passes);

    // The other player surrenders: the match ends.
    LoggedIn right(2);
    Match& match = *battle.Match();
    match.HandleOpponentSurrender(4242, Vexlings::Models::MatchStatus::Surrendered);
    ASSERT_TRUE(battle.RunUntil([&] { return match.IsGameEnded(); }, 200));
    EXPECT_EQ(MatchSetup::Status(), MatchSetupStatus::Ended);
    EXPECT_EQ(Reason(chat, passes), "");
    EXPECT_TRUE(passes) << "chat goes on after the end";
    EXPECT_EQ(Reason(shot, passes), "Server just sent a Shoot message for match 4242, but current match status is Ended.");
    EXPECT_FALSE(passes);
}

// The message of the battle's own snapshot: digests of its elements, the rest copied; a remote one
// that differs in a weapon slot is reported with the side, animal and weapon of that slot.
TEST(MatchMessagesTest, TheSnapshotsMessageComparesWithTheBattlesFighters) {
    HeadlessBattle battle;
    battle.Start(HeadlessBattle::HotseatRecord(4242));
    ASSERT_TRUE(battle.RunToLiveTurn(1));
    Match& match = *battle.Match();
    std::vector<Vexlings::Game::Battlefield::Core::Animal*> animals;
    for (const auto& side : {match.LeftOpponent(), match.RightOpponent()})
        for (const auto& [type, animal] : side->Animals) animals.push_back(animal.get());
    std::vector<Vexlings::Game::Battlefield::Core::BuildingBlock*> blocks;
    for (const auto& block : Engine::FindObjectsOfType<Vexlings::Game::Battlefield::Core::BuildingBlock>()) blocks.push_back(block.get());
    Vexlings::Game::Battlefield::Core::BattlefieldStatus snapshot;
    // Turn 1, the left player, 12.5 damage and match 4242 are given here and expected back from
    // the message below; 12.5 is exact in binary, so it can be compared for equality.
    snapshot.Update(blocks, animals, 1, match.LeftOpponent()->PlayerInfo, 12.5, 4242);

    const Messages::BattlefieldStatusMessage local(&snapshot);
    EXPECT_EQ(local.MatchId(), 4242);
    // A SHA-256 digest has 32 bytes, and Base64 writes 4 characters for each started group of 3:
    // 11 groups, 44 characters. A missing digest would count as length 0.
    EXPECT_EQ(local.Positions.value_or("").size(), 44u) << "Base64 of a SHA-256 digest";
    EXPECT_EQ(local.Rotations.value_or("").size(), 44u);
    EXPECT_EQ(local.HitPoints.value_or("").size(), 44u);
    EXPECT_NE(local.Positions, local.HitPoints);
    EXPECT_EQ(local.WeaponsCooldownTime, snapshot.WeaponsCooldownTime);
    EXPECT_EQ(local.CurrentTurn, 1);
    EXPECT_EQ(local.PlayerIdInTurn, 1);
    EXPECT_EQ(local.TotalDamage, 12.5);
    EXPECT_EQ(local.PhysicsTime, snapshot.PhysicsTime);
    EXPECT_EQ(Messages::BattlefieldStatusMessage(&snapshot).Positions, local.Positions) << "the same snapshot, the same digest";
    // A frame of it decodes to the same fields.
    const auto frame = Messages::BinaryMessagesExtensions::ToBytes(&local);
    // Encoding and decoding yields a separate copy, so altering it below leaves the local message
    // as it was.
    const auto remote = Messages::BinaryMessagesExtensions::CastMessage<Messages::BattlefieldStatusMessage>(
        Messages::BinaryMessagesExtensions::ToBinaryMessage(std::span<const std::uint8_t>(frame)));
    // With no difference before the change, the one reported later comes from slot 4 alone.
    EXPECT_EQ(local.Compare(*remote), BattlefieldAspect::None);

    // The expected line places slot 4 at the right side's second animal: counted from 0 with the
    // left side first, the left holds 0 to 2.
    remote->WeaponsCooldownTime[4] = 200;
    const auto& right = *match.RightOpponent();
    auto second = right.Animals.begin();
    ++second;
    const std::string weapon = right.Weapons.at(second->first)->Name().value_or("");
    ASSERT_FALSE(weapon.empty());
    EXPECT_EQ(local.Compare(*remote), BattlefieldAspect::WeaponsAvailability);
    const std::string expected = vx::Format("Sync issue: Weapon #4: RightSide Opponent, {0}, {1}. Local: {2} - Remote: 200",
                                            second->first, weapon, local.WeaponsCooldownTime[4]);
    EXPECT_EQ(battle.Log().Count(expected), 1) << expected;
    // No frame runs between Compare and this line, so Time() still gives the frame the log line
    // was written in.
    EXPECT_EQ(battle.Log().Count(vx::Format("[{0}] Sync issue: Weapon #4", Vexlings::Game::Battlefield::Core::PhysicWorld::Time())), 1)
        << "with the physics frame count";

    // A snapshot without an Update call has no elements to digest, and making the message must
    // throw instead of producing empty digests.
    Vexlings::Game::Battlefield::Core::BattlefieldStatus empty;
    EXPECT_THROW({ const Messages::BattlefieldStatusMessage message(&empty); }, vx::ArgumentNullException) << "no elements";
}

// A message received from the hub while a battle runs is written into the match log; the hub
// token is in none of its lines.
TEST(MatchMessagesTest, AReceivedMessageJoinsTheMatchLog) {
    using Vexlings::Game::IoTHubProxy::IoTHubClient;
    Vexlings::Testing::OnlineBattle online("matchmessages");
    ASSERT_TRUE(online.LogInWithSampleData());
    auto& battle = online.battle;
    battle.Start(HeadlessBattle::HotseatRecord(4242));
    ASSERT_TRUE(battle.RunToLiveTurn(1));

    auto client = IoTHubClient::Create(AuthenticationManager::DeviceId());
    // Set before connecting, so that no message can arrive without a handler. Its answer,
    // Accepted, is the outcome awaited from the hub further down.
    client->MessageReceived = IoTHubClient::MessageHandler::FromCallable(
        "test", [](std::shared_ptr<Messages::IBinaryMessage>) { return Vexlings::Game::IoTHubProxy::MessageProcessingOutcome::Accepted; });
    auto callbacks = std::make_shared<Vexlings::Game::Battlefield::GUI::Callbacks<bool>>();
    client->ConnectToBackend(IoTHubClient::ConnectionApproach::OpenOnlyIfClosed, callbacks);
    // Runs battle frames and pumps the client along with them; the short sleep gives the hub
    // connection, which works in real time, a chance to make progress in between.
    const auto realFrames = [&](const std::function<bool()>& done) {
        return battle.RunUntilServed(
            [&] {
                // The lambda captures client by reference and is used once more after the reset at
                // the end, when the pointer is null.
                if (client) client->ProcessIncomingMessages();
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                return done();
            },
            3000);
    };
    ASSERT_TRUE(realFrames([&] { return callbacks->IsEnded() && online.backend.Hub().IsDeviceConnected(AuthenticationManager::DeviceId()); }));
    const Messages::IngameChatMessage chat(4242, Vexlings::IngameChatMessages::HurryUp, 2);
    const auto bytes = Messages::BinaryMessagesExtensions::ToBytes(&chat);
    // The iterator pair copies the whole frame, zero bytes included, where a C string would stop
    // at the first one.
    online.backend.Hub().Deliver(AuthenticationManager::DeviceId(), std::string(bytes.begin(), bytes.end()));
    // Waits for the handler's answer as the hub recorded it, so the log is read after the message
    // has been handled.
    ASSERT_TRUE(realFrames([&] {
        const auto deliveries = online.backend.Captured().Deliveries();
        return !deliveries.empty() && deliveries[0].Outcome == Vexlings::DevServer::DeliveryOutcome::Accepted;
    }));
    const auto lines = battle.MatchLogLines();
    const auto received = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("MESSAGE RECEIVED: IngameChatMessage: 'HurryUp' chat message from player id 2") != std::string::npos;
    });
    EXPECT_EQ(received, 1);
    EXPECT_TRUE(online.backend.LinesWithSecrets(lines).empty());
    // Releasing the client can leave a closing to finish in the shared queues; waiting for it
    // keeps it from running on into another test.
    client.reset();
    EXPECT_TRUE(realFrames([] { return !Vexlings::Game::IoTHubProxy::HubQueues::Shared().HasPendingClosings(); }));
}

} // namespace
