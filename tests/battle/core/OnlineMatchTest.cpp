#include "battle/core/Match.h"

#include "backend/AuthenticationManager.h"
#include "battle/core/MatchStatus.h"
#include "battle/core/Opponent.h"
#include "battle/core/TurnDetails.h"
#include "battle/core/operators/AiOperator.h"
#include "battle/core/operators/LocalOperator.h"
#include "lobby/messages/ShootMessage.h"
#include "models/json/Json.h"
#include "models/match/Attack.h"
#include "models/match/Match.h"
#include "models/player/Player.h"
#include "models/player/PlayerFull.h"
#include "models/player/PlayerStatusUpdate.h"
#include "tests/support/battle/HeadlessBattle.h"
#include "runtime/ExecutionFlow.h"
#include "ui/toolkit/popups/PopupManager.h"
#include "models/player/PlayerStatus.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <cstring>
#include <string>
#include <vector>

namespace {

namespace Messages = Vexlings::Models::Proxy::BinaryMessages;
using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::Battlefield::Core::Match;
using Vexlings::Game::Battlefield::Core::MatchStatuses;
using Vexlings::Game::Battlefield::Core::Operators::AiOperator;
using Vexlings::Game::Battlefield::Core::Operators::LocalOperator;
using Vexlings::Models::AnimalType;
using Vexlings::Testing::HeadlessBattle;
using Vexlings::Testing::LoopbackHttpServer;

// A posted input frame: type, match id, turn, action id, next player, bot flag, sync check, ...
struct Frame {
    std::uint8_t type = 0;
    std::int32_t matchId = 0;
    std::int16_t turn = 0;
    std::int32_t actionId = 0;
    std::int32_t nextPlayer = 0;
    bool isBot = false;
    double syncCheck = 0.0;
};

Frame Read(const std::string& bytes) {
    Frame frame;
    auto take = [&](std::size_t at, auto& value) { std::memcpy(&value, bytes.data() + at, sizeof(value)); };
    frame.type = static_cast<std::uint8_t>(bytes.at(0));
    take(1, frame.matchId);
    take(5, frame.turn);
    take(7, frame.actionId);
    take(11, frame.nextPlayer);
    frame.isBot = bytes.at(15) != 0;
    take(16, frame.syncCheck);
    return frame;
}

// The player 1 ("Lefty") logged in for the test's length.
struct LoggedInAsLefty {
    LoggedInAsLefty() {
        auto me = std::make_shared<Vexlings::Models::PlayerFull>();
        me->SetId(1);
        me->SetName("Lefty");
        AuthenticationManager::SetLoggedInPlayer(me);
    }
    ~LoggedInAsLefty() { AuthenticationManager::SetLoggedInPlayer(nullptr); }
};

// The left player against the server's bot, on the right.
std::shared_ptr<Vexlings::Models::Match> OnlineBotRecord() {
    auto record = HeadlessBattle::HotseatRecord();
    record->OpponentType = Vexlings::Models::OpponentType::RandomOnlineBot;
    record->RightPlayer->SetId(Vexlings::Models::Player::ONLINE_BOT_ID);
    record->RightPlayer->SetName("ONLINE_BOT");
    return record;
}

bool TurnWaits(HeadlessBattle& battle, int turn, int maxFrames = 3000) {
    return battle.RunUntilServed(
        [&] {
            const Match* match = battle.Match();
            return match && match->FullyInitialized() && match->Status()->Current() == MatchStatuses::Turn &&
                   match->CurrentTurn() && match->CurrentTurn()->TurnNumber == turn;
        },
        maxFrames);
}

// An online match against the server's bot, which the AI plays on this device: the player's input
// goes to the server stamped with the damage total and the next player; the bot's own input goes
// to the server first and acts only when the server sends it back numbered, and is not sent again.
// An echo that does not come is fetched from the server like a slow opponent's input.
TEST(OnlineMatchTest, TheBotsInputActsWhenTheServerSendsItBack) {
    const LoggedInAsLefty loggedIn;
    HeadlessBattle battle;
    auto record = OnlineBotRecord();
    battle.Start(record);
    ASSERT_TRUE(TurnWaits(battle, 1));
    Match& match = *battle.Match();
    EXPECT_FALSE(match.Hotseat());
    EXPECT_NE(dynamic_cast<LocalOperator*>(match.LeftOpponent()->Operator.get()), nullptr);
    EXPECT_NE(dynamic_cast<AiOperator*>(match.RightOpponent()->Operator.get()), nullptr);

    auto shot = std::make_shared<Messages::ShootMessage>(4242, 1);
    shot->ShootingAnimal = AnimalType::Fat;
    shot->Angle = 30;
    shot->Power = 120;
    match.LeftOpponent()->NotifyInput(shot);
    ASSERT_TRUE(TurnWaits(battle, 2));
    ASSERT_TRUE(battle.RunUntilServed([&] { return battle.PostedFrames().size() >= 1; }, 100));
    const Frame sent = Read(battle.PostedFrames()[0]);
    EXPECT_EQ(sent.type, 10u);
    EXPECT_EQ(sent.turn, 1);
    EXPECT_EQ(sent.nextPlayer, Vexlings::Models::Player::ONLINE_BOT_ID);
    EXPECT_FALSE(sent.isBot);
    EXPECT_EQ(sent.syncCheck, 0.0) << "stamped with the total of its step";

    // The bot thinks, then sends its shot for turn 2 without playing it.
    ASSERT_TRUE(battle.RunUntilServed([&] { return battle.PostedFrames().size() >= 2; }, 1000));
    const Frame botShot = Read(battle.PostedFrames()[1]);
    EXPECT_EQ(botShot.type, 10u);
    EXPECT_EQ(botShot.turn, 2);
    EXPECT_TRUE(botShot.isBot);
    EXPECT_EQ(match.CurrentTurn()->ActionPerformed, nullptr);

    // The echo never comes: 17 s after the turn started the last action is asked for.
    auto answer = std::make_shared<Vexlings::Models::Attack>();
    answer->SetId(999);
    answer->Turn = 2;
    answer->AttackingPlayerId = Vexlings::Models::Player::ONLINE_BOT_ID;
    answer->Type = Vexlings::Models::AttackType::Shoot;
    answer->ShootingAnimal = AnimalType::Small;
    answer->Angle = 150;
    answer->Power = 90;
    battle.Backend().On("POST", "/api/match/lastopponentaction",
                        LoopbackHttpServer::Response{200, Vexlings::Models::Extensions::ToJson(answer)});
    ASSERT_TRUE(TurnWaits(battle, 3, 2000));
    const auto& botTurn = *match.PlayedTurns()[1];
    EXPECT_EQ(botTurn.ActionPerformed->ActionId(), 999);
    EXPECT_TRUE(botTurn.ActionPerformed->AvoidNotifyingServer());
    EXPECT_EQ(battle.PostedFrames().size(), 2u) << "the bot's input is not sent twice";
    int asked = 0;
    for (const auto& request : battle.Backend().Requests()) asked += request.Path == "/api/match/lastopponentaction" ? 1 : 0;
    EXPECT_EQ(asked, 1);
}

// A match with a friend on another device waits for the friend to join: the server is first asked
// 10 s after the waiting starts, then every 5 s; a failed look is logged and the wait goes on; the
// prompt comes after 15 s and its waiting button restarts them; the friend's arrival closes the prompt
// and starts the match.
TEST(OnlineMatchTest, WaitingForAFriendToJoin) {
    const LoggedInAsLefty loggedIn;
    HeadlessBattle battle;
    auto asked = std::make_shared<std::atomic<int>>(0);
    battle.Backend().On("GET", "/api/match/4242/opponentstatus", [asked](const LoopbackHttpServer::Request&) {
        const int n = ++*asked;
        if (n == 1) return LoopbackHttpServer::Response{500, R"({"message":"busy"})"};
        // Still offline.
        return LoopbackHttpServer::Response{
            200, R"({"PlayerId":2,"Status":5,"Availability":1,"MatchId":4242,"LastStatusUpdateUtc":"2026-12-27T10:00:0)" +
                     std::to_string(n) + R"(.000Z","InstalledVersion":0,"AreVocalMessagesEnabled":false})"};
    });
    auto record = HeadlessBattle::HotseatRecord();
    record->OpponentType = Vexlings::Models::OpponentType::FriendUponInvite;
    battle.Start(record);
    ASSERT_TRUE(battle.RunUntilServed([&] { return battle.Match() && battle.Match()->Status()->Current() == MatchStatuses::WaitingForOtherPlayer &&
                                              battle.Match()->FullyInitialized(); }, 3000));
    Match& match = *battle.Match();
    EXPECT_FALSE(match.Hotseat());
    const double start = Engine::Time::realtimeSinceStartupAsDouble();
    const auto waited = [&] { return Engine::Time::realtimeSinceStartupAsDouble() - start; };
    auto* popups = Ostrel::PopupManager::Singleton();

    ASSERT_TRUE(battle.RunUntilServed([&] { return *asked == 1; }, 600));
    EXPECT_NEAR(waited(), 10.0, 0.2);
    ASSERT_TRUE(battle.RunUntilServed([&] { return *asked == 2; }, 600));
    EXPECT_EQ(battle.Log().Count("Querying the server about status of the opponent (Righty), since the game is not started yet."), 2);
    EXPECT_FALSE(popups->IsVisible());
    EXPECT_EQ(match.Status()->Current(), MatchStatuses::WaitingForOtherPlayer) << "a failed look goes on waiting";

    ASSERT_TRUE(battle.RunUntil([&] { return popups->IsVisible(); }, 600));
    EXPECT_GT(waited(), 15.0);
    EXPECT_EQ(popups->OpenedPopupIdentifier(), std::optional<std::string>(Match::WAITING_OPPONENT_POPUP_IDENTIFIER));
    battle.RunFrames(100);
    EXPECT_EQ(*asked, 2) << "no look while the prompt waits for its answer";
    popups->ButtonPressed(Ostrel::MessageBoxAction::Proceed);
    const double answered = Engine::Time::realtimeSinceStartupAsDouble();
    ASSERT_TRUE(battle.RunUntilServed([&] { return popups->IsVisible(); }, 900));
    EXPECT_GT(Engine::Time::realtimeSinceStartupAsDouble() - answered, 15.0) << "the waiting button restarts the 15 s";
    EXPECT_EQ(*asked, 5) << "three looks in the 15 s";

    // The friend's arrival, as the lobby hands it to the player's record, closes the prompt.
    auto arrival = std::make_shared<Vexlings::Models::PlayerStatusUpdate>();
    arrival->PlayerId = 2;
    arrival->Status = Vexlings::PlayerStatus::Ingame;
    arrival->LastStatusUpdateUtc = vx::DateTime(2027, 1, 1, 0, 0, 0, vx::DateTimeKind::Utc);
    match.RightOpponent()->PlayerInfo->ConsiderStatusUpdate(arrival, true);
    ASSERT_TRUE(battle.RunUntilServed([&] { return match.Status()->Current() == MatchStatuses::Turn; }, 600));
    EXPECT_FALSE(popups->IsVisible());
    EXPECT_EQ(battle.Log().Count("HandleOpponentStatusChange: we can start the game"), 1);
    EXPECT_EQ(match.RightOpponent()->PlayerInfo->Status(), Vexlings::PlayerStatus::Ingame);
}

// Giving up on a missing friend leaves the battle for the menus, without a resignation.
TEST(OnlineMatchTest, AbandoningTheWaitLeavesTheBattle) {
    const LoggedInAsLefty loggedIn;
    HeadlessBattle battle;
    battle.Backend().On("GET", "/api/match/4242/opponentstatus",
                        LoopbackHttpServer::Response{200, R"({"PlayerId":3,"Status":5,"Availability":1,"MatchId":4242,"LastStatusUpdateUtc":"2026-12-27T10:00:00.000Z","InstalledVersion":0,"AreVocalMessagesEnabled":false})"});
    auto record = HeadlessBattle::HotseatRecord();
    record->OpponentType = Vexlings::Models::OpponentType::FriendUponInvite;
    // Another friend than the one of the test before: the records of players outlive a battle.
    record->RightPlayer->SetId(3);
    battle.Start(record);
    auto* popups = Ostrel::PopupManager::Singleton();
    ASSERT_TRUE(battle.RunUntilServed([&] { return popups->IsVisible(); }, 4000));
    popups->ButtonPressed(Ostrel::MessageBoxAction::Cancel);
    ASSERT_TRUE(battle.RunUntil(
        [] { return Vexlings::Game::Utils::ExecutionFlow::ActiveScene() == Vexlings::Game::Utils::Scene::MainMenu; }, 100));
    EXPECT_EQ(battle.Log().Count("Lefty chose to stop waiting for their opponent (Righty)"), 1);
}

} // namespace

namespace {

// Back from the background during the other side's turn, the battle asks at once for the action it
// may have missed, instead of waiting for its 17 s check; going to the background asks nothing.
TEST(OnlineMatchTest, ComingBackFromTheBackgroundFetchesTheMissedAction) {
    const LoggedInAsLefty loggedIn;
    HeadlessBattle battle;
    auto record = OnlineBotRecord();
    battle.Start(record);
    ASSERT_TRUE(TurnWaits(battle, 1));
    auto shot = std::make_shared<Messages::ShootMessage>(4242, 1);
    shot->ShootingAnimal = AnimalType::Fat;
    shot->Angle = 30;
    shot->Power = 120;
    battle.Match()->LeftOpponent()->NotifyInput(shot);
    ASSERT_TRUE(TurnWaits(battle, 2));
    const auto asked = [&] {
        int count = 0;
        for (const auto& request : battle.Backend().Requests()) count += request.Path == "/api/match/lastopponentaction" ? 1 : 0;
        return count;
    };
    const float turnStarted = Engine::Time::unscaledTime();
    Engine::Application::SimulatePause(true);
    battle.RunUntilServed([] { return false; }, 10);
    EXPECT_EQ(asked(), 0) << "going to the background asks nothing";
    Engine::Application::SimulatePause(false);
    ASSERT_TRUE(battle.RunUntilServed([&] { return asked() == 1; }, 30));
    EXPECT_LT(Engine::Time::unscaledTime() - turnStarted, 5.0f) << "well before the periodic check";
}

} // namespace
