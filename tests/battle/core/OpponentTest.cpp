#include "battle/core/Opponent.h"

#include "battle/core/FakeDebugMatch.h"
#include "battle/core/PhysicWorld.h"
#include "battle/core/TurnDetails.h"
#include "battle/core/operators/LocalOperator.h"
#include "battle/core/operators/RemoteOperator.h"
#include "battle/entities/behaviours/BaseSpecialMove.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/entities/fighters/Shooter.h"
#include "lobby/messages/ShootMessage.h"
#include "lobby/messages/SkipTurnMessage.h"
#include "lobby/messages/SpecialMoveMessage.h"
#include "models/player/Player.h"
#include "runtime/ExecutionFlow.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/battle/EmptyBattleScene.h"
#include "tests/support/battle/SpecialMoveBattle.h"

#include "base/types/TypeName.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

namespace Messages = Vexlings::Models::Proxy::BinaryMessages;
using Vexlings::Game::Battlefield::Core::Animal;
using Vexlings::Game::Battlefield::Core::FakeDebugMatch;
using Vexlings::Game::Battlefield::Core::Opponent;
using Vexlings::Game::Battlefield::Core::PhysicWorld;
using Vexlings::Game::Battlefield::Core::Shooter;
using Vexlings::Game::Battlefield::Core::Operators::LocalOperator;
using Vexlings::Models::AnimalType;
using Vexlings::Testing::HeadlessGame;

constexpr int kMatchId = 77;

std::shared_ptr<Messages::ShootMessage> Shot(std::int16_t turn, std::uint8_t power = 200, std::int32_t actionId = 0,
                                             double sync = 0.0) {
    auto shot = std::make_shared<Messages::ShootMessage>(kMatchId, turn);
    shot->ShootingAnimal = AnimalType::Fat;
    shot->Angle = 45;
    shot->Power = power;
    shot->SetActionId(actionId);
    shot->SetPhysicsSyncCheck(sync);
    return shot;
}

std::shared_ptr<Messages::SkipTurnMessage> Skip(std::int16_t turn, std::int32_t actionId = 0) {
    auto skip = std::make_shared<Messages::SkipTurnMessage>(kMatchId, turn);
    skip->SetActionId(actionId);
    return skip;
}

class OpponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<HeadlessGame>();
        game->Driver().SetFrameDuration(Engine::Time::kDefaultFixedDeltaTime);
        Vexlings::Testing::LoadEmptyBattleScene(*game);
    }
    void TearDown() override { game.reset(); }

    vx::ObjectRef<Opponent> Side(const std::string& name, std::int32_t playerId) {
        auto side = Engine::SceneObject::Create(name)->AddComponent<Opponent>();
        side->PlayerInfo = std::make_shared<Vexlings::Models::Player>();
        side->PlayerInfo->SetId(playerId);
        side->PlayerInfo->SetName(name);
        side->IsLocallyOperated = true;
        side->Operator = std::make_shared<LocalOperator>(side, kMatchId);
        return side;
    }
    // Adds an animal with a shooter that needs `reload` turns.
    static void Arm(Opponent& side, AnimalType type, std::int32_t reload) {
        auto animal = Engine::SceneObject::Create("Animal")->AddComponent<Animal>();
        animal->Type = type;
        animal->OwnerSide = vx::ObjectRef<Opponent>(&side);
        animal->Shooter = Engine::SceneObject::Create("W_1")->AddComponent<Shooter>();
        animal->Shooter->Holder = animal;
        animal->Shooter->TurnsNeededToReload = reload;
        side.Animals[type] = animal;
    }

    std::unique_ptr<HeadlessGame> game;
};

// Every input of a side goes through its queue, one per turn; what else arrives for a turn is
// dropped by these rules, each with its own log line (or none).
TEST_F(OpponentTest, QueuedInputsFollowTheDropRules) {
    struct Case {
        const char* name;
        std::shared_ptr<Messages::IPlayerInput> queued; // already waiting for its turn
        std::shared_ptr<Messages::IPlayerInput> incoming;
        bool kept;
        const char* log; // the line the drop writes; nullptr: none
    };
    const Case cases[] = {
        {"free turn", nullptr, Shot(3), true, nullptr},
        {"action already played", nullptr, Shot(3, 200, 55), false, "[TURN FLOW - 03] Warning: duplicated action discarded."},
        {"action id 0 is never played", nullptr, Shot(3, 200, 0), true, nullptr},
        {"skip for a taken turn", Shot(3), Skip(3), false, nullptr},
        {"the same shot again", Shot(3, 200, 0), Shot(3, 200, 91), false, "[TURN FLOW - 03] Warning: duplicated action discarded."},
        {"a sync check of 0 matches anything", Shot(3, 200, 0, 12.5), Shot(3, 200, 0, 0.0), false,
         "[TURN FLOW - 03] Warning: duplicated action discarded."},
        {"another shot for the turn", Shot(3, 200), Shot(3, 201), false, "[TURN FLOW - 03] Warning: conflicting input discarded!"},
        {"a shot after a skip", Skip(3), Shot(3), false, "[TURN FLOW - 03] Warning: conflicting input discarded!"},
        {"another turn", Shot(3), Shot(4), true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto left = Side("Left", 1);
        auto right = Side("Right", 2);
        FakeDebugMatch match(left, right, true, left, kMatchId);
        // Two turns were played: the first input had the server's id 55, the second none yet.
        match.StartTurn();
        match.RegisterPerformedAction(Shot(1, 10, 55), true);
        match.StartTurn();
        match.RegisterPerformedAction(Skip(2, 0), true);
        left->SetMatch(&match);
        if (c.queued) left->NotifyInput(c.queued);
        const std::size_t before = left->QueuedInputCount();
        game->Log().Clear();
        left->NotifyInput(c.incoming);
        EXPECT_EQ(left->QueuedInputCount(), before + (c.kept ? 1 : 0));
        if (c.log) {
            EXPECT_EQ(game->Log().Count(c.log), 1);
        }
        const int warnings = game->Log().Count("discarded");
        EXPECT_EQ(warnings, c.log ? 1 : 0);
    }
}

// In the physics step the side in turn performs the oldest input of the current turn once its
// operator operates; later inputs wait, earlier ones are dropped (skips silently).
TEST_F(OpponentTest, TheDueInputIsPerformedOncePerTurnStart) {
    auto left = Side("Left", 1);
    auto right = Side("Right", 2);
    Arm(*left, AnimalType::Fat, 0);
    FakeDebugMatch match(left, right, true, left, kMatchId);
    left->SetMatch(&match);
    right->SetMatch(&match);
    int skips = 0;
    int shots = 0;
    left->SkipTurn.Add([&](std::shared_ptr<Messages::SkipTurnMessage>) { ++skips; });
    left->Shoot.Add([&](std::shared_ptr<Messages::ShootMessage>) { ++shots; });

    match.StartTurn(); // turn 1, left
    left->NotifyInput(Skip(1));
    left->NotifyInput(Shot(2));
    left->UpdateEntity();
    EXPECT_EQ(left->QueuedInputCount(), 2u) << "the operator has not started operating";
    left->Operator->StartTurn();
    right->NotifyInput(Skip(1));
    right->Operator->StartTurn();
    right->UpdateEntity();
    EXPECT_EQ(right->QueuedInputCount(), 1u) << "the other side is in turn";

    left->UpdateEntity();
    EXPECT_EQ(skips, 1);
    EXPECT_FALSE(left->Operator->IsOperating);
    EXPECT_EQ(match.CurrentTurn()->ActionPerformed->MessageType(), Messages::BinaryMessageType::SkipTurn);
    EXPECT_TRUE(match.CurrentTurn()->Consumed);
    left->Operator->StartTurn();
    left->UpdateEntity();
    EXPECT_EQ(shots, 0) << "turn 2 has not started";
    EXPECT_EQ(left->QueuedInputCount(), 1u);

    // The turn passes to the right side, then back; the left shot of turn 2 is now in the past.
    match.StartTurn();
    match.RegisterPerformedAction(Skip(2), true);
    match.StartTurn();
    ASSERT_EQ(match.PlayerInTurn().get(), left.get());
    game->Log().Clear();
    left->UpdateEntity();
    EXPECT_EQ(shots, 0);
    EXPECT_EQ(left->QueuedInputCount(), 0u);
    EXPECT_EQ(game->Log().Count("[TURN FLOW - 02] Unable to process player input: it's not from the current turn. (Current turn: 3, input turn: 2"), 1);
}

// What a side can do now follows its living animals' weapons and its special move.
TEST_F(OpponentTest, CapabilitiesFollowTheLivingAnimals) {
    auto side = Side("Side", 1);
    EXPECT_EQ(side->MinTurnsNeededToReload(), std::numeric_limits<std::int32_t>::max());
    EXPECT_FALSE(side->CanMoveNow());
    Arm(*side, AnimalType::Small, 2);
    Arm(*side, AnimalType::Tall, 1);
    EXPECT_FALSE(side->IsCapableOfShooting());
    EXPECT_EQ(side->MinTurnsNeededToReload(), 1);
    Arm(*side, AnimalType::Fat, 0);
    EXPECT_TRUE(side->IsCapableOfShooting());
    // An animal dies inside the physics world's updates only.
    PhysicWorld::Singleton()->SetEnabled(true);
    bool died = false;
    Vexlings::Game::Utils::ExecutionFlow::CallDuring(Vexlings::Game::Utils::ExecutionCycle::PhysicWorldUpdates, [&] {
        side->Animals[AnimalType::Fat]->Die();
        died = true;
    });
    ASSERT_TRUE(game->RunUntil([&] { return died; }, 5));
    EXPECT_FALSE(side->CanMoveNow());
    EXPECT_EQ(side->AliveAnimalsCount(), 2);
    EXPECT_EQ(side->MinTurnsNeededToReload(), 1);

    using Controller = Opponent::OpponentController;
    EXPECT_EQ(side->ControllerType(), Controller::LocalPlayer);
    side->IsLocallyOperated = false;
    EXPECT_EQ(side->ControllerType(), Controller::RemotePlayer);
}

} // namespace

namespace {

// A race without a move of its own (no class by its name, no race bundle to bring a template) gets
// one of six stand-ins, the same on both devices: each side logs the missing move and draws its
// stand-in from the match's generator while the battle loads, one draw a side, the left first.
TEST(OpponentSpecialMoveTest, ARaceWithoutAMoveGetsAStandInDrawnFromTheMatch) {
    Vexlings::Models::SpecialMove model;
    model.Name = "Plain move";
    model.MaxPower = 300.0f;
    model.PowerRequiredToActivate = 100.0f;
    model.ConsumeTurn = true;
    // The generic look has a skin bundle but no race bundle and no move.
    Vexlings::Testing::SpecialMoveBattle b("Generic", model);
    b.StartAtLiveTurn(1);
    EXPECT_EQ(b.battle.Log().Count("Unable to find SpecialMove for Generic"), 2);
    const auto draws = b.DrawsBy("Opponent.InitializeSpecialMove");
    ASSERT_EQ(draws.size(), 2u);
    const std::vector<std::string> standIns{"WolvesSpecialMove", "PandasSpecialMove",  "HipposSpecialMove",
                                            "ChameleonsSpecialMove", "KoalasSpecialMove", "PigsSpecialMove"};
    const Vexlings::Models::ScreenSide sides[] = {Vexlings::Models::ScreenSide::LeftSide, Vexlings::Models::ScreenSide::RightSide};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const auto move = b.Side(sides[i])->SpecialMove;
        ASSERT_TRUE(move.alive());
        const auto index = std::min<std::size_t>(5, static_cast<std::size_t>(draws[i].value));
        EXPECT_EQ(vx::ShortTypeName(typeid(*move)), standIns[index]) << draws[i].value;
    }
}

} // namespace
