#include "battle/core/Match.h"

#include "backend/AuthenticationManager.h"
#include "battle/core/MatchStatus.h"
#include "battle/core/Opponent.h"
#include "battle/core/PhysicWorld.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "lobby/messages/DisqualifiedMessage.h"
#include "lobby/messages/IdMessage.h"
#include "lobby/messages/ShootMessage.h"
#include "models/match/Match.h"
#include "models/player/Player.h"
#include "models/player/PlayerFull.h"
#include "runtime/ExecutionFlow.h"
#include "tests/support/UiDriver.h"
#include "tests/support/battle/HeadlessBattle.h"
#include "ui/toolkit/popups/PopupManager.h"

#include "engine/core/Component.h"
#include "engine/core/scene/SceneObject.h"

#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

namespace Messages = Vexlings::Models::Proxy::BinaryMessages;
using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::Battlefield::Core::Match;
using Vexlings::Game::Battlefield::Core::MatchStatuses;
using Vexlings::Game::Battlefield::Core::PhysicWorld;
using Vexlings::Models::AnimalType;
using Vexlings::Models::Proxy::BinaryMessages::BinaryMessageType;
using Vexlings::Testing::HeadlessBattle;
using Vexlings::Testing::LoopbackHttpServer;
using ServerMatchStatus = Vexlings::Models::MatchStatus;

// A listener of the match's events.
class EventCounter final : public Engine::ComponentBase<EventCounter> {
public:
    int count = 0;
    void Count() { ++count; }
};

// Logs a player in as the device's player for the length of a test.
class LoggedIn {
public:
    explicit LoggedIn(std::int32_t id, const char* name = "Lefty") {
        auto player = std::make_shared<Vexlings::Models::PlayerFull>();
        player->SetId(id);
        player->SetName(name);
        AuthenticationManager::SetLoggedInPlayer(player);
    }
    ~LoggedIn() { AuthenticationManager::SetLoggedInPlayer(nullptr); }
};

// A match against the server's bot, which this device plays for the server: the logged-in player
// (1) on the left, the bot on the right.
std::shared_ptr<Vexlings::Models::Match> BotRecord() {
    auto record = HeadlessBattle::HotseatRecord();
    record->OpponentType = Vexlings::Models::OpponentType::RandomOnlineBot;
    record->RightPlayer->SetId(Vexlings::Models::Player::ONLINE_BOT_ID);
    record->RightPlayer->SetName("ONLINE_BOT");
    return record;
}

// The online match against the bot, served by the test's server until its first live turn.
bool StartBotMatchTillItsFirstTurn(HeadlessBattle& battle) {
    battle.Start(BotRecord());
    return battle.RunUntilServed([&] { return battle.Match() && battle.Match()->FullyInitialized() &&
                                          battle.Match()->Status()->Current() == MatchStatuses::Turn; }, 3000);
}

std::vector<LoopbackHttpServer::Request> RequestsTo(HeadlessBattle& battle, const std::string& path) {
    std::vector<LoopbackHttpServer::Request> found;
    for (const auto& request : battle.Backend().Requests())
        if (request.Path == path) found.push_back(request);
    return found;
}

// The bot side loses its animals, the player shoots once more: at the rest after the shot the
// match ends, the report goes to the server with the winner and the damage total, the rewards
// event follows the answer and GameEnded comes 1.5 s later.
TEST(MatchEndTest, TheEndOfAnOnlineMatchIsReportedToTheServer) {
    LoggedIn me(1);
    HeadlessBattle battle;
    ASSERT_TRUE(StartBotMatchTillItsFirstTurn(battle));
    Match& match = *battle.Match();
    ASSERT_FALSE(match.Hotseat());
    const auto rewardsHeard = Engine::SceneObject::Create("Rewards")->AddComponent<EventCounter>();
    const auto endHeard = Engine::SceneObject::Create("End")->AddComponent<EventCounter>();
    match.RewardsAvailable.Subscribe(VX_BIND(rewardsHeard.get(), &EventCounter::Count));
    match.GameEnded.Subscribe(VX_BIND(endHeard.get(), &EventCounter::Count));
    const int& rewards = rewardsHeard->count;
    const int& ended = endHeard->count;
    battle.Game().InFixedStep([&] {
        PhysicWorld::EnsureAwake(10, "test");
        for (const auto& [type, animal] : match.RightOpponent()->Animals) animal->Material->Destroy();
    });
    ASSERT_TRUE(battle.RunUntil([&] { return match.Winner().get() == match.LeftOpponent().get(); }, 300));
    auto shot = std::make_shared<Messages::ShootMessage>(4242, 1);
    shot->ShootingAnimal = AnimalType::Tall;
    match.LeftOpponent()->NotifyInput(shot);
    ASSERT_TRUE(battle.RunUntilServed([&] { return rewards == 1; }, 1000));
    EXPECT_TRUE(match.IsGameEnded());
    EXPECT_EQ(match.AvailableCoinBoost, Vexlings::Models::CoinBoost::Triple) << "all three animals of the player live";

    const auto reports = RequestsTo(battle, "/api/match/endgame");
    ASSERT_EQ(reports.size(), 1u);
    const auto body = nlohmann::json::parse(reports[0].Body);
    EXPECT_EQ(body["MatchId"], 4242);
    EXPECT_EQ(body["WinningPlayerId"], 1);
    EXPECT_EQ(body["TotalDamageInflicted"].get<double>(), match.TotalDamage());
    EXPECT_GT(match.TotalDamage(), 0.0);
    EXPECT_EQ(ended, 0) << "the event waits 1.5 s of unscaled time";
    ASSERT_TRUE(battle.RunUntil([&] { return ended == 1; }, 100));
}

// Surrenders: for another match, without a logged-in side, and after the end they are ignored;
// the other player's surrender at rest ends the match with the logged-in side as winner.
TEST(MatchEndTest, SurrendersThatCountAndThoseThatDoNot) {
    HeadlessBattle battle;
    battle.Start(HeadlessBattle::HotseatRecord());
    ASSERT_TRUE(battle.RunToLiveTurn(1));
    Match& match = *battle.Match();
    const auto surrender = [&](std::int32_t matchId) {
        match.HandleSurrenderMessage(std::make_shared<Messages::IdMessage>(BinaryMessageType::OpponentSurrended, matchId));
    };

    surrender(4242);
    EXPECT_EQ(battle.Log().Count("no side is the logged-in player's"), 1);
    {
        LoggedIn right(2, "Righty");
        surrender(999);
        EXPECT_EQ(battle.Log().Count("Cannot accept opponent surrender since MatchId is different (local: 4242, message: 999)"), 1);
        EXPECT_FALSE(match.Winner());
        const int streak = Match::CurrentWinningStreak;
        surrender(4242);
        EXPECT_EQ(match.Winner().get(), match.RightOpponent().get());
        EXPECT_EQ(match.SurrenderType(), ServerMatchStatus::Surrendered);
        ASSERT_TRUE(battle.RunUntil([&] { return match.IsGameEnded(); }, 50));
        EXPECT_EQ(Match::CurrentWinningStreak, streak + 1) << "the other player's surrender is a win";
    }
    LoggedIn left(1);
    match.HandleOpponentSurrender(4242, ServerMatchStatus::Expired);
    EXPECT_EQ(match.Winner().get(), match.RightOpponent().get()) << "a surrender after the end changes nothing";
    EXPECT_EQ(match.SurrenderType(), ServerMatchStatus::Surrendered);
    battle.RunFrames(5);
    EXPECT_TRUE(RequestsTo(battle, "/api/match/endgame").empty()) << "a match played here for both sides is not reported";
}

// The prompt to disqualify a lost opponent comes at most once in 30 s of real time from when it was
// shown; disqualifying asks the server and makes the player the winner.
TEST(MatchEndTest, DisqualifyingALostOpponent) {
    LoggedIn me(1);
    HeadlessBattle battle;
    battle.Backend().On("POST", "/api/match/disqualify/4242/" + std::to_string(Vexlings::Models::Player::ONLINE_BOT_ID),
                        LoopbackHttpServer::Response{200, ""});
    ASSERT_TRUE(StartBotMatchTillItsFirstTurn(battle));
    Match& match = *battle.Match();
    auto* popups = Ostrel::PopupManager::Singleton();
    int shown = 0;
    popups->PopupShown.Add([&] { ++shown; });
    const auto prompt = [&] {
        match.HandleDisqualifyOpponentPromptMessage(std::make_shared<Messages::IdMessage>(BinaryMessageType::DisqualifyOpponentPrompt));
        battle.RunFrame();
    };
    prompt();
    prompt();
    EXPECT_EQ(shown, 1) << "a prompt on screen is not stacked";
    EXPECT_EQ(popups->OpenedPopupIdentifier(), std::optional<std::string>(Match::DISQUALIFY_POPUP_IDENTIFIER));
    popups->ButtonPressed(Ostrel::MessageBoxAction::Cancel);
    prompt();
    EXPECT_EQ(shown, 1) << "within 30 s of the last one";
    battle.RunFrames(31 * 30);
    prompt();
    ASSERT_EQ(shown, 2);
    popups->ButtonPressed(Ostrel::MessageBoxAction::Proceed);
    ASSERT_TRUE(battle.RunUntilServed([&] { return match.Winner().alive(); }, 200));
    EXPECT_EQ(match.Winner().get(), match.LeftOpponent().get());
    EXPECT_EQ(match.SurrenderType(), ServerMatchStatus::Expired);
    EXPECT_EQ(RequestsTo(battle, "/api/match/disqualify/4242/" + std::to_string(Vexlings::Models::Player::ONLINE_BOT_ID)).size(), 1u);
}

// A disqualification meant for another player is an error and changes nothing; one for this player
// ends the match without a report and leads back to the menus.
TEST(MatchEndTest, BeingDisqualified) {
    LoggedIn me(1);
    HeadlessBattle battle;
    ASSERT_TRUE(StartBotMatchTillItsFirstTurn(battle));
    Match& match = *battle.Match();
    match.HandleDisqualifiedMessage(std::make_shared<Messages::DisqualifiedMessage>(77, 4242));
    EXPECT_EQ(battle.Log().Count("A disqualified message arrived, but it's meant for another player (77, local 1)"), 1);
    EXPECT_FALSE(match.Disqualified());

    match.HandleDisqualifiedMessage(std::make_shared<Messages::DisqualifiedMessage>(1, 4242));
    EXPECT_TRUE(match.Disqualified());
    ASSERT_TRUE(battle.RunUntil([&] { return match.Status()->Current() == MatchStatuses::GameEnded; }, 50));
    battle.RunFrames(60);
    EXPECT_FALSE(match.IsGameEnded()) << "the end of a disqualified player's match does nothing";
    EXPECT_TRUE(RequestsTo(battle, "/api/match/endgame").empty());
    auto* popups = Ostrel::PopupManager::Singleton();
    ASSERT_TRUE(popups->IsVisible());
    popups->ButtonPressed(Ostrel::MessageBoxAction::Proceed);
    EXPECT_TRUE(battle.RunUntil(
        [] { return Vexlings::Game::Utils::ExecutionFlow::ActiveScene() == Vexlings::Game::Utils::Scene::MainMenu; }, 100));
}

} // namespace
