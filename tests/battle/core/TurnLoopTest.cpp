#include "battle/core/Match.h"

#include "battle/core/MatchPrompts.h"
#include "battle/core/MatchStatus.h"
#include "ui/toolkit/popups/PopupManager.h"
#include "battle/core/Opponent.h"
#include "battle/core/PhysicWorld.h"
#include "battle/core/TurnDetails.h"
#include "battle/core/operators/LocalOperator.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/entities/behaviours/BaseSpecialMove.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/fighters/Shooter.h"
#include "lobby/messages/ShootMessage.h"
#include "lobby/messages/SkipTurnMessage.h"
#include "lobby/messages/SpecialMoveMessage.h"
#include "models/match/Attack.h"
#include "models/match/Match.h"
#include "models/player/Player.h"
#include "tests/support/battle/HeadlessBattle.h"

#include "base/errors/Exception.h"
#include "engine/core/Component.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

namespace Messages = Vexlings::Models::Proxy::BinaryMessages;
using Vexlings::Game::Battlefield::Core::Animal;
using Vexlings::Game::Battlefield::Core::BaseSpecialMove;
using Vexlings::Game::Battlefield::Core::Match;
using Vexlings::Game::Battlefield::Core::MatchStatuses;
using Vexlings::Game::Battlefield::Core::Opponent;
using Vexlings::Game::Battlefield::Core::PhysicWorld;
using Vexlings::Models::AnimalType;
using Vexlings::Models::AttackType;
using Vexlings::Testing::HeadlessBattle;

std::vector<std::string> StatusesOf(const std::vector<std::string>& lines) {
    std::vector<std::string> statuses;
    for (const auto& line : lines)
        if (const auto at = line.find("NEW MATCH STATUS: "); at != std::string::npos) statuses.push_back(line.substr(at + 18));
    return statuses;
}

void SetReload(Opponent& side, std::int32_t turns) {
    for (const auto& [type, animal] : side.Animals) animal->Shooter->TurnsNeededToReload = turns;
}

// A special move that keeps the turn with its side.
class KeepingMove final : public Engine::ComponentBase<KeepingMove, BaseSpecialMove> {
public:
    bool ConsumeTurn() const override { return false; }
    bool IsReady() const override { return ready; }
    bool DontAllowToProceedToNextTurnYet() const override { return holding; }
    bool ready = true;
    bool holding = false;
};

// A resumed match whose two recorded operators hold only skips replays every recorded turn at the
// resuming time scale, then waits for the other player, starts and opens the first live turn.
TEST(TurnLoopTest, SkipOnlyBattlePlaysItsRecordedTurnsThenGoesLive) {
    constexpr int kTurns = 6;
    HeadlessBattle battle;
    battle.Start(HeadlessBattle::SkippedTurnsRecord(kTurns, 100));
    ASSERT_TRUE(battle.RunToLiveTurn(kTurns + 1));
    Match& match = *battle.Match();

    std::vector<std::string> expected{"DataDownloading", "AssetsLoading", "GameActivating"};
    for (int turn = 1; turn <= kTurns; ++turn) {
        expected.emplace_back("Turn");
        expected.emplace_back("Effects");
    }
    for (const char* status : {"Turn", "WaitingForOtherPlayer", "WaitingForLoadingAnimation", "MatchStarting", "Turn"})
        expected.emplace_back(status);
    EXPECT_EQ(StatusesOf(battle.MatchLogLines()), expected);

    ASSERT_EQ(match.PlayedTurns().size(), static_cast<std::size_t>(kTurns + 1));
    for (int turn = 1; turn <= kTurns; ++turn) {
        const auto& record = *match.PlayedTurns()[turn - 1];
        SCOPED_TRACE(turn);
        EXPECT_EQ(record.TurnNumber, turn);
        EXPECT_EQ(record.AttackingPlayer->PlayerInfo->Id(), turn % 2 == 1 ? 1 : 2);
        EXPECT_TRUE(record.Consumed);
        EXPECT_EQ(record.ActionPerformed->ActionId(), 100 + turn);
        const std::string flow = vx::Format("[TURN FLOW - {0:00}] ", turn);
        EXPECT_EQ(battle.Log().Count(flow + vx::Format("New turn created: #{0}, Attacking player: {1}", turn,
                                                       turn % 2 == 1 ? "Lefty" : "Righty")),
                  1);
        EXPECT_EQ(battle.Log().Count(flow + vx::Format("Turn skipped: #{0}, next player ID: , notify server: True", turn)), 1);
        EXPECT_EQ(battle.Log().Count(flow + vx::Format("SkipTurn performed. Notify server: True, next player: , ID: {0}", 100 + turn)), 1);
    }
    // The turn opened when nothing was left to replay was withdrawn, so the live turn is number 7 again.
    EXPECT_EQ(battle.Log().Count("[TURN FLOW - 07] New turn created: #7, Attacking player: Lefty"), 2);
    EXPECT_EQ(match.CurrentTurn()->AttackingPlayer.get(), match.LeftOpponent().get());
    const auto lines = battle.MatchLogLines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.ends_with("] Match resuming completed"); }), 1);
    EXPECT_FLOAT_EQ(Vexlings::Game::Utils::ExecutionFlow::CurrentTimeScale(), Match::INGAME_TIMESCALE);
    EXPECT_EQ(match.SkippedTurns(), kTurns);
    for (const auto& side : match.Sides())
        EXPECT_NE(dynamic_cast<Vexlings::Game::Battlefield::Core::Operators::LocalOperator*>(side->Operator.get()), nullptr);
}

// The side able to act next, stamped on the inputs sent to the server.
TEST(TurnLoopTest, NextPlayerAbleToOperate) {
    HeadlessBattle battle;
    battle.Start(HeadlessBattle::HotseatRecord());
    ASSERT_TRUE(battle.RunToLiveTurn(1));
    Match& match = *battle.Match();
    Opponent& left = *match.LeftOpponent();
    Opponent& right = *match.RightOpponent();
    auto move = Engine::SceneObject::Create("Move")->AddComponent<KeepingMove>();
    left.SpecialMove = move;

    const auto shot = std::make_shared<Messages::ShootMessage>(4242, 1);
    const auto skip = std::make_shared<Messages::SkipTurnMessage>(4242, 1);
    const auto special = std::make_shared<Messages::SpecialMoveMessage>(4242, 1);
    struct Case {
        const char* name;
        std::shared_ptr<Messages::IPlayerInput> input;
        int leftReload;
        int rightReload;
        const Opponent* expected;
    };
    const Case cases[] = {
        {"the other side can shoot", shot, 0, 0, &right},
        {"only the player can shoot", shot, 0, 1, &left},
        {"a skip consumes the turn too", skip, 0, 0, &right},
        {"a move that keeps the turn", special, 0, 0, &left},
        {"the move's side cannot shoot", special, 1, 0, &right},
        {"neither: the player's credit makes 2 into 1, not less than 1", shot, 2, 1, &right},
        {"neither: the player's credit makes 2 into 1, less than 2", shot, 2, 2, &left},
        {"neither, no credit after a kept turn", special, 2, 1, &right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetReload(left, c.leftReload);
        SetReload(right, c.rightReload);
        EXPECT_EQ(match.CalculateNextPlayerAbleToOperate(&left, c.input.get()).get(), c.expected);
    }
    EXPECT_THROW(match.CalculateNextPlayerAbleToOperate(nullptr, shot.get()), vx::ArgumentNullException);
    EXPECT_THROW(match.CalculateNextPlayerAbleToOperate(&left, nullptr), vx::ArgumentNullException);
}

// A side that cannot move at its turn start is skipped without a message; a side whose weapon fires
// nothing ends its attack at the next rest; a move that never lets go is capped.
TEST(TurnLoopTest, TurnsThatCannotProceedStillEnd) {
    HeadlessBattle battle;
    battle.Start(HeadlessBattle::HotseatRecord());
    ASSERT_TRUE(battle.RunToLiveTurn(1));
    Match& match = *battle.Match();
    Opponent& left = *match.LeftOpponent();
    Opponent& right = *match.RightOpponent();

    // A shot whose weapon fires no projectile: the rest after the order ends the attack. The right
    // side can then do nothing: turn 2 is skipped by itself, and turn 3 is the left side's.
    SetReload(right, 3);
    auto shot = std::make_shared<Messages::ShootMessage>(4242, 1);
    shot->ShootingAnimal = AnimalType::Small;
    left.NotifyInput(shot);
    ASSERT_TRUE(battle.RunToLiveTurn(3, 2000));
    EXPECT_EQ(match.PlayedTurns()[0]->ActionPerformed->MessageType(), Messages::BinaryMessageType::Shoot);
    EXPECT_TRUE(match.PlayedTurns()[0]->Consumed);
    EXPECT_EQ(match.PlayedTurns()[1]->ActionPerformed->MessageType(), Messages::BinaryMessageType::SkipTurn);
    EXPECT_TRUE(match.PlayedTurns()[1]->ActionPerformed->AvoidNotifyingServer());
    EXPECT_EQ(match.CurrentTurn()->AttackingPlayer.get(), &left);
    EXPECT_TRUE(match.AttackedPlayerIsReloading());
    EXPECT_EQ(match.SkippedTurns(), 2) << "an automatic skip counts twice";

    // A special move that keeps the turn, and holds it: the turn loop waits, in blocks of 60
    // steps, but not for ever.
    auto move = Engine::SceneObject::Create("Move")->AddComponent<KeepingMove>();
    move->holding = true;
    left.SpecialMove = move;
    // Bound to its side, the move acts in its own physics step.
    move->InitializeSpecialMove(vx::ObjectRef<Opponent>(&left), vx::ObjectRef<Opponent>(&right));
    move->Activated.Add(VX_BIND(&match, &Match::NotifySpecialMove));
    left.NotifyInput(std::make_shared<Messages::SpecialMoveMessage>(4242, 3));
    ASSERT_TRUE(battle.RunUntil([&] { return match.Status()->Current() == MatchStatuses::SpecialMove; }, 200));
    const int start = PhysicWorld::Time();
    ASSERT_TRUE(battle.RunToLiveTurn(4, 40000));
    EXPECT_GE(PhysicWorld::Time() - start, Match::MAX_SPECIAL_MOVE_WAIT_FRAMES);
    EXPECT_EQ(battle.Log().Count("The special move kept the turn for 7200 physics steps: going on"), 1);
    EXPECT_FALSE(match.PlayedTurns()[2]->Consumed);
    EXPECT_EQ(match.CurrentTurn()->AttackingPlayer.get(), &left) << "the move kept the turn";
}

// An input of the other device is dropped when its action was played already (never for action id
// 0, which only inputs not yet numbered by the server have) or when it is for another match.
TEST(TurnLoopTest, InputsFromTheOtherDeviceAreCheckedFirst) {
    HeadlessBattle battle;
    auto record = HeadlessBattle::SkippedTurnsRecord(2, 100);
    battle.Start(record);
    ASSERT_TRUE(battle.RunToLiveTurn(3));
    Match& match = *battle.Match();
    battle.Log().Clear();
    auto played = std::make_shared<Messages::SkipTurnMessage>(4242, 3);
    played->SetActionId(101);
    match.HandleInputMessage(played);
    EXPECT_EQ(battle.Log().Count("Ignoring duplicate player input: SkipTurn (Id: 101"), 1);
    auto otherMatch = std::make_shared<Messages::SkipTurnMessage>(99, 3);
    match.HandleInputMessage(otherMatch);
    EXPECT_EQ(battle.Log().Count("Server sent a 'SkipTurn' message for another match (99, current: 4242)"), 1);
    auto notNumbered = std::make_shared<Messages::SkipTurnMessage>(4242, 3);
    match.HandleInputMessage(notNumbered);
    EXPECT_EQ(battle.Log().Count("Ignoring duplicate player input"), 1) << "action id 0 is no played action";

    // An input that reaches the other player's side shows that player is back: known in game with
    // no availability issue, and the offer to disqualify them withdrawn.
    Opponent& right = *match.RightOpponent();
    right.IsLocallyOperated = false;
    right.PlayerInfo->ManuallySetStatus(Vexlings::PlayerStatus::Offline, Vexlings::ClientAvailability::ConnectionProblem);
    Vexlings::Game::Battlefield::Core::MatchPromptRequest offer;
    offer.Prompt = Vexlings::Game::Battlefield::Core::MatchPrompt::DisqualifyOpponent;
    offer.OpponentName = "Righty";
    Vexlings::Game::Battlefield::Core::MatchPrompts::Raise(std::move(offer));
    auto* popups = Ostrel::PopupManager::Singleton();
    ASSERT_TRUE(popups->IsVisible());
    auto fromThere = std::make_shared<Messages::SkipTurnMessage>(4242, 3);
    fromThere->SetActionId(500);
    match.HandleInputMessage(fromThere);
    EXPECT_EQ(right.PlayerInfo->Status(), Vexlings::PlayerStatus::Ingame);
    EXPECT_EQ(right.PlayerInfo->Availability(), Vexlings::ClientAvailability::NoIssues);
    battle.RunFrames(30);
    EXPECT_FALSE(popups->IsVisible()) << "the disqualification offer is closed";
}

// A side that loses its last animal loses the match: the death of each animal is told, the defeat
// after the last one, and the end test after the next attack ends the match.
TEST(TurnLoopTest, TheSideThatLosesItsLastAnimalLoses) {
    HeadlessBattle battle;
    battle.Start(HeadlessBattle::HotseatRecord());
    ASSERT_TRUE(battle.RunToLiveTurn(1));
    Match& match = *battle.Match();
    Opponent& right = *match.RightOpponent();
    std::vector<std::string> events;
    right.AnimalKilled.Add([&](Animal* animal) { events.push_back("killed " + ToString(animal->Type)); });
    right.TeamDefeated.Add([&](Opponent*) { events.push_back("defeated"); });
    const int playedBefore = Match::MatchesPlayedInThisSession;

    battle.Game().InFixedStep([&] {
        PhysicWorld::EnsureAwake(10, "test");
        for (const auto& [type, animal] : right.Animals) animal->Material->Destroy();
    });
    ASSERT_TRUE(battle.RunUntil([&] { return events.size() == 4; }, 200));
    EXPECT_EQ(events, (std::vector<std::string>{"killed Small", "killed Fat", "killed Tall", "defeated"}));
    EXPECT_EQ(match.Winner().get(), match.LeftOpponent().get());
    EXPECT_FALSE(right.CanMoveNow());

    auto shot = std::make_shared<Messages::ShootMessage>(4242, 1);
    shot->ShootingAnimal = AnimalType::Tall;
    match.LeftOpponent()->NotifyInput(shot);
    ASSERT_TRUE(battle.RunUntil([&] { return match.IsGameEnded(); }, 500));
    EXPECT_EQ(match.Status()->Current(), MatchStatuses::GameEnded);
    EXPECT_EQ(Match::CurrentTurnNumber(), 2) << "the last turn plus 1 once the match has ended";
    EXPECT_EQ(Match::MatchesPlayedInThisSession, playedBefore + 1);
    EXPECT_EQ(Match::SubsequentMatches().GetVictoryCount(match.LeftOpponent()->PlayerInfo.get()), 1);
    const auto lines = battle.MatchLogLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.find("MATCH ENDED. Total damage: ") != std::string::npos; }));
}

// A block behaviour's after-turn action as the match sees it: a scene component that records its runs.
class EffectProbe final : public Engine::ComponentBase<EffectProbe> {
public:
    std::vector<std::string>* runs = nullptr;
    bool failing = false;
    void Run() {
        runs->push_back(gameObject()->name());
        if (failing) throw vx::InvalidOperationException("the effect broke");
    }
};

// After each turn the focuses run in order: the attacked fortress, the attacker's, then the global
// one; each action runs once per turn, a failing one stops none of the others, a deregistered one
// no longer runs, and TurnEnded is raised once before the next turn.
TEST(TurnLoopTest, AfterTurnEffectsRunByFocus) {
    using Focus = Match::AfterTurnEffectsFocus;
    using Vexlings::Game::Utils::AfterTurnEffectTypes;
    HeadlessBattle battle;
    battle.Start(HeadlessBattle::HotseatRecord());
    ASSERT_TRUE(battle.RunToLiveTurn(1));
    Match& match = *battle.Match();
    std::vector<std::string> runs;
    std::vector<std::string> ends;
    auto probe = [&](const char* name, bool failing = false) {
        auto made = Engine::SceneObject::Create(name)->AddComponent<EffectProbe>();
        made->runs = &runs;
        made->failing = failing;
        return made;
    };
    const auto global = probe("global");
    const auto left = probe("left", true);
    const auto right = probe("right");
    const auto gone = probe("gone");
    const auto turnEnd = probe("turn ended");
    turnEnd->runs = &ends;
    match.TurnEnded.Subscribe(VX_BIND(turnEnd.get(), &EffectProbe::Run));
    match.RegisterAfterTurnEffect(Focus::Global, VX_BIND(global.get(), &EffectProbe::Run), AfterTurnEffectTypes::None);
    match.RegisterAfterTurnEffect(Focus::LeftFortress, VX_BIND(left.get(), &EffectProbe::Run), AfterTurnEffectTypes::FireSpreading);
    match.RegisterAfterTurnEffect(Focus::RightFortress, VX_BIND(right.get(), &EffectProbe::Run), AfterTurnEffectTypes::ShockEnds);
    match.RegisterAfterTurnEffect(Focus::RightFortress, VX_BIND(gone.get(), &EffectProbe::Run), AfterTurnEffectTypes::ShockEnds);
    match.DeregisterAfterTurnEffect(Focus::RightFortress, VX_BIND(gone.get(), &EffectProbe::Run), AfterTurnEffectTypes::ShockEnds);

    match.LeftOpponent()->NotifyInput(std::make_shared<Messages::SkipTurnMessage>(4242, 1));
    ASSERT_TRUE(battle.RunToLiveTurn(2, 2000));
    EXPECT_EQ(runs, (std::vector<std::string>{"right", "left", "global"})) << "the left side attacked";
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_EQ(battle.Log().Count("the effect broke"), 1);
    const auto lines = battle.MatchLogLines();
    const auto count = [&](const std::string& text) {
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_EQ(count("Effects camera reached destination: calling PhysicsStops (world is asleep)"), 3);
    EXPECT_EQ(count("Moving forward after Global end-turn effects finished.."), 1);

    runs.clear();
    match.RightOpponent()->NotifyInput(std::make_shared<Messages::SkipTurnMessage>(4242, 2));
    ASSERT_TRUE(battle.RunToLiveTurn(3, 2000));
    EXPECT_EQ(runs, (std::vector<std::string>{"left", "right", "global"})) << "the right side attacked";
    EXPECT_EQ(ends.size(), 2u);
}

} // namespace
