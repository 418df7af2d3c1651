#include "battle/core/Match.h"

#include "assets/ResourceManager.h"
#include "battle/core/AiVsAiMatch.h"
#include "battle/core/MatchStatus.h"
#include "battle/core/Opponent.h"
#include "battle/core/PhysicWorld.h"
#include "battle/core/TurnDetails.h"
#include "battle/entities/blocks/Fortress.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/behaviours/BaseSpecialMove.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/entities/specialmoves/GoatsSpecialMove.h"
#include "battle/presentation/camera/CameraOverlay.h"
#include "battle/presentation/camera/MultipleTargetsCamera.h"
#include "battle/presentation/camera/BackgroundParallax.h"
#include "battle/presentation/interest/ConstantPointOfInterest.h"
#include "battle/presentation/camera/SmoothCamera2D.h"
#include "lobby/MatchSetup.h"
#include "tests/support/battle/HeadlessBattle.h"
#include "tests/support/battle/SpecialMoveBattle.h"
#include "tests/support/data/SampleStaticData.h"

#include "base/errors/Exception.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/colliders/CircleCollider2DComponent.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::ApiProxy::MatchSetup;
using Vexlings::Game::Battlefield::ConstantPointOfInterest;
using Vexlings::Game::Battlefield::EnqueueingMode;
using Vexlings::Game::Battlefield::MultipleTargetsCamera;
using Vexlings::Game::Battlefield::SmoothCamera2D;
using Vexlings::Game::Battlefield::Core::AiVsAiMatch;
using Vexlings::Game::Battlefield::Core::CameraTake;
using Vexlings::Game::Battlefield::Core::Match;
using Vexlings::Game::Battlefield::Core::MatchStatuses;
using Vexlings::Models::ScreenSide;
using Vexlings::Testing::HeadlessBattle;
using Vexlings::Testing::SpecialMoveBattle;

class FocusCounter final : public Engine::ComponentBase<FocusCounter> {
public:
    int Count = 0;
    void Seen() { ++Count; }
};

// The battle scene's own camera; without one (taken away before the battle frames anything) the
// takes only report at once, as on a device that shows nothing.
vx::ObjectRef<SmoothCamera2D> MainCamera(bool withCamera) {
    if (withCamera) return SmoothCamera2D::OfMainCamera();
    if (const auto camera = Vexlings::Game::AssetsDatabase::ResourceManager::MainCamera(); camera.alive())
        Engine::DestroyImmediate(camera->gameObjectPtr());
    return {};
}

// The sample data's computer match of the seed, with the scene's camera or without any.
vx::ObjectRef<SmoothCamera2D> StartAiMatch(HeadlessBattle& battle, std::int32_t seed, bool withCamera = true) {
    battle.StartAiVsAiMatch(seed);
    EXPECT_TRUE(battle.RunUntil([&] { return battle.Match() != nullptr; }, 300));
    return MainCamera(withCamera);
}

// Through the real frame loop: the turn start frames the shooters and their target and counts as
// seen once the camera is there; a shot's projectile is followed by a mode that takes attention
// requests, which the turn start's mode refused.
TEST(MatchCameraTest, TakesFrameTheTurnStartAndTheShotThroughTheFrameLoop) {
    HeadlessBattle battle;
    const auto camera = StartAiMatch(battle, 11);
    ASSERT_TRUE(camera.alive());
    Match& match = *battle.Match();
    auto counter = Engine::SceneObject::Create("Interface")->AddComponent<FocusCounter>();
    match.StartingTurnCameraFocused.Subscribe(VX_BIND(counter.get(), &FocusCounter::Seen));
    const int& focused = counter->Count;
    ASSERT_TRUE(battle.RunToLiveTurn(1));

    EXPECT_EQ(match.CurrentCameraTake(), CameraTake::ShootersAndTarget);
    const auto start = std::dynamic_pointer_cast<MultipleTargetsCamera>(camera->CurrentCameraMode());
    ASSERT_TRUE(start) << "the turn start's mode runs";
    EXPECT_FALSE(start->AllowsAttentionRequests);
    match.RequireAttention(std::make_shared<ConstantPointOfInterest>(Engine::Bounds(), 1.0f));
    EXPECT_EQ(start->TargetCount(), 1u) << "the turn start takes no attention requests";
    ASSERT_TRUE(battle.RunUntil([&] { return focused == 1; }, 600)) << "the camera reaches the shot and says so once";
    const Engine::Vector3 at = camera->Parallax()->CameraPosition3D();
    const Engine::Vector3 centre = start->CurrentTargetArea().center;
    EXPECT_NEAR(at.x, centre.x, 0.5f);
    EXPECT_NEAR(at.y, centre.y, 0.5f);
    battle.RunFrames(30);
    EXPECT_EQ(focused, 1);

    // The computer shoots.
    ASSERT_TRUE(battle.RunUntil([&] { return match.Status()->Current() == MatchStatuses::Shoot; }, 3000));
    EXPECT_EQ(match.CurrentCameraTake(), CameraTake::Shooting);
    const auto following = std::dynamic_pointer_cast<MultipleTargetsCamera>(camera->CurrentCameraMode());
    ASSERT_TRUE(following);
    EXPECT_TRUE(following->AllowsAttentionRequests);
    EXPECT_EQ(following->TargetCount(), 2u) << "what moves, and the projectile";
    match.RequireAttention(std::make_shared<ConstantPointOfInterest>(Engine::Bounds(Engine::Vector3(4.0f, 6.0f, 0.0f), Engine::Vector3::one()), 1.0f));
    EXPECT_EQ(following->TargetCount(), 3u);

    EXPECT_THROW(match.SetCameraTake(CameraTake::None, 1.0f, EnqueueingMode::ClearAndReplace), vx::NotImplementedException);
    EXPECT_THROW(match.SetCameraTake(CameraTake::Shooting, 1.0f, EnqueueingMode::ClearAndReplace), vx::ArgumentException);
    ASSERT_TRUE(battle.RunToLiveTurn(2, 50000)) << "the battle goes on under the camera";
}

// A side with no living animal is shown by its fortress; a take that fails still reports.
TEST(MatchCameraTest, AnimalsTakeOfASideWithoutLivingAnimalsFallsBackToItsFortress) {
    HeadlessBattle battle;
    const auto camera = StartAiMatch(battle, 11);
    ASSERT_TRUE(battle.RunToLiveTurn(1));
    Match& match = *battle.Match();
    battle.Game().InFixedStep([&] {
        for (const auto& [type, animal] : match.RightOpponent()->Animals) animal->Material->Destroy();
    });
    ASSERT_TRUE(battle.RunUntil(
        [&] {
            const auto& animals = match.RightOpponent()->Animals;
            return std::all_of(animals.begin(), animals.end(), [](const auto& entry) { return entry.second->IsDead(); });
        },
        600));
    int stops = 0;
    const auto counted = Vexlings::Game::Battlefield::CameraStopAction::FromCallable("counted", [&](bool&) { ++stops; });
    const auto mode = match.SetCameraTake(CameraTake::AttackedAnimalsOnly, 1.0f, EnqueueingMode::ClearAndReplace, {}, counted);
    EXPECT_EQ(match.CurrentCameraTake(), CameraTake::AttackedFortressOnly) << "the fortress of the side without animals";
    ASSERT_TRUE(mode);
    EXPECT_EQ(stops, 0);
    // Replaced before it came to rest, it still reports once.
    match.SetCameraTake(CameraTake::BothFortresses, 1.0f, EnqueueingMode::ClearAndReplace);
    EXPECT_EQ(stops, 1);
    EXPECT_THROW(match.SetCameraTake(CameraTake::Shooting, 1.0f, EnqueueingMode::ClearAndReplace, 42, counted), vx::ArgumentException);
    EXPECT_EQ(stops, 2) << "a failed take reports as well";
}

// The match log without what the camera itself writes: its rests and the bounds it measures.
std::vector<std::string> CameraLessLog(const HeadlessBattle& battle) {
    std::vector<std::string> log = battle.MatchLogLines();
    // The effects focus queues its step when the camera hands it over, which is a moment of the
    // camera's; the step itself runs at the same point either way.
    std::erase_if(log, [](const std::string& line) {
        return line.find("Camera reached destination") != std::string::npos || line.find("Calculated bounds for") != std::string::npos ||
               line.find("ERROR] ") != std::string::npos ||
               line.find("new FixedUpdate action added: Match.SpecificEffectsCameraInitialization") != std::string::npos;
    });
    return log;
}

std::vector<std::string> PlayAiMatch(std::int32_t seed, bool withCamera, int turns) {
    HeadlessBattle battle;
    const auto camera = StartAiMatch(battle, seed, withCamera);
    EXPECT_TRUE(battle.RunToLiveTurn(turns, 200000));
    if (withCamera) {
        EXPECT_TRUE(camera->CurrentCameraMode() != nullptr) << "the takes ran";
    }
    return CameraLessLog(battle);
}

// The camera is looks only: a match played with the takes on screen is, line for line of the match
// log, the match played without a camera.
TEST(MatchCameraTest, TheCameraNeverReachesTheSimulation) {
    const auto without = PlayAiMatch(11, false, 5);
    const auto with = PlayAiMatch(11, true, 5);
    ASSERT_GT(without.size(), 100u);
    ASSERT_EQ(with.size(), without.size());
    EXPECT_EQ(with, without);
}

Vexlings::Models::SpecialMove MoveModel(const std::string& name, float powerPerAction = 0.0f) {
    Vexlings::Models::SpecialMove move;
    move.Name = name;
    move.MaxPower = 300.0f;
    move.PowerRequiredToActivate = 100.0f;
    move.PowerPerAction = powerPerAction;
    move.ConsumeTurn = true;
    return move;
}

// A race's move for the right side, which starts charged, ordered in turn 2 once `prepare` has set
// the battle up for it.
struct RaceMove {
    std::string race;
    Vexlings::Models::SpecialMove model;
    std::function<void(SpecialMoveBattle&)> prepare;
};

const std::vector<RaceMove>& RaceMoves() {
    static const std::vector<RaceMove> moves{
        // The pandas heal their most hurt animal, which needs a hurt one.
        {"Pandas", MoveModel("Bamboo Rain"),
         [](SpecialMoveBattle& b) {
             const auto& animal = b.Side(ScreenSide::RightSide)->Animals.begin()->second;
             b.InWorldStep([&] { animal->Material->Damage(animal->Material->MaxDurability * 0.5f, Vexlings::Models::DamageType::Impact); });
         }},
        // The wolves strike the rival's fortress.
        {"Wolves", MoveModel("Pack Strike", 100.0f), [](SpecialMoveBattle& b) { b.BuildFortress(ScreenSide::LeftSide, -17.0f, 3, 2); }},
        {"Koalas", MoveModel("Eucalyptus Balm"), [](SpecialMoveBattle&) {}},
        // The goats fly their UFO, which their template brings, over the rival's fortress.
        {"Goats", MoveModel("Headbutt"),
         [](SpecialMoveBattle& b) {
             using Vexlings::Game::Battlefield::Core::GoatsSpecialMove;
             b.BuildFortress(ScreenSide::LeftSide, -17.0f, 3, 2);
             const auto right = b.Side(ScreenSide::RightSide);
             auto object = Engine::SceneObject::Create("SpecialMove");
             object->SetParent(right->gameObjectPtr(), false);
             auto ufo = Engine::SceneObject::Create("Ufo");
             ufo->SetParent(object.get(), false);
             ufo->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
             ufo->AddComponent<Engine::CircleCollider2DComponent>()->SetRadius(1.0f);
             auto goats = object->AddComponent<GoatsSpecialMove>();
             goats->Ufo = ufo;
             goats->Duration = 5.0f;
             right->SpecialMove = goats;
             goats->InitializeSpecialMove(right, b.Side(ScreenSide::LeftSide));
             goats->Activated.Add(VX_BIND(&b.Match(), &Match::NotifySpecialMove));
             EXPECT_TRUE(b.battle.RunUntil([&] { return std::isfinite(goats->PowerBar().PowerRequiredToActivate()); }, 100));
             goats->PowerBar().SetCurrentPower(100.0f);
         }},
        {"Chameleons", MoveModel("Camouflage"), [](SpecialMoveBattle&) {}},
    };
    return moves;
}

// The battle at the right side's live turn 2, prepared for the move; a main camera when asked.
vx::ObjectRef<SmoothCamera2D> StartRaceMove(SpecialMoveBattle& b, const RaceMove& move, bool withCamera) {
    b.StartAtLiveTurn(1);
    const auto camera = MainCamera(withCamera);
    b.SkipTurn(ScreenSide::LeftSide);
    EXPECT_TRUE(b.RunToLiveTurn(2));
    move.prepare(b);
    return camera;
}

// Through the real frame loop: a move's activation frames the race's own take at the race's speed
// (damp time 1 / (1.5 × speed)), with its own points for a custom take; a move without a take leaves
// the turn's take; a cruel move darkens the screen to its darkness until its last action is over.
TEST(MatchCameraTest, ASpecialMoveFramesItsOwnTakeAtItsActivation) {
    struct Case {
        std::string race;
        CameraTake take;
        float speed;
        // Besides what moves, which every take but the pandas' follows.
        std::size_t targets;
        bool attention;
        float darkness; // 0: not cruel
    };
    const std::vector<Case> cases{
        {"Pandas", CameraTake::CustomTarget, 2.0f, 1u, false, 0.0f},
        {"Wolves", CameraTake::AttackedFortressOnly, 6.0f, 1u, false, 0.8f},
        {"Koalas", CameraTake::AttackedAnimalsOnly, 1.0f, 1u, false, 0.0f},
        {"Goats", CameraTake::CustomTarget, 1.0f, 2u, true, 0.5f},
        {"Chameleons", CameraTake::None, 1.0f, 0u, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.race);
        const RaceMove& move = *std::find_if(RaceMoves().begin(), RaceMoves().end(), [&](const RaceMove& m) { return m.race == c.race; });
        SpecialMoveBattle b(move.race, move.model);
        const auto camera = StartRaceMove(b, move, true);
        ASSERT_TRUE(camera.alive());
        const auto right = b.Side(ScreenSide::RightSide);
        ASSERT_TRUE(right->SpecialMove->IsReady());
        Match& match = b.Match();
        const auto turnMode = camera->CurrentCameraMode();
        const CameraTake turnTake = match.CurrentCameraTake();
        b.OrderSpecialMove(ScreenSide::RightSide);
        if (c.take == CameraTake::None) {
            EXPECT_EQ(match.CurrentCameraTake(), turnTake) << "the turn's take stays";
            EXPECT_EQ(camera->CurrentCameraMode(), turnMode);
            continue;
        }
        EXPECT_EQ(match.CurrentCameraTake(), c.take);
        const auto mode = std::dynamic_pointer_cast<MultipleTargetsCamera>(camera->CurrentCameraMode());
        ASSERT_TRUE(mode);
        EXPECT_FLOAT_EQ(mode->PositionDampTime(), 1.0f / (1.5f * c.speed));
        EXPECT_FLOAT_EQ(mode->ZoomDampTime(), 0.2f / (1.5f * c.speed));
        const bool followsWhatMoves = c.take != CameraTake::CustomTarget || c.attention;
        EXPECT_EQ(mode->TargetCount(), c.targets + (followsWhatMoves ? 1u : 0u));
        EXPECT_EQ(mode->AllowsAttentionRequests, c.attention);
        if (c.take == CameraTake::CustomTarget) {
            ASSERT_TRUE(right->SpecialMove->CameraTargets.has_value());
            const std::vector<Vexlings::Game::Battlefield::PointOfInterestRef> own(mode->Targets().begin() + (followsWhatMoves ? 1 : 0),
                                                                                     mode->Targets().end());
            EXPECT_EQ(own, *right->SpecialMove->CameraTargets) << "the move's own points";
            EXPECT_FALSE(mode->AnchorToGround);
        }
        const auto overlay = camera->Overlay();
        EXPECT_EQ(overlay->gameObjectPtr()->activeSelf(), c.darkness > 0.0f);
        if (c.darkness > 0.0f) {
            b.battle.RunFrames(30);
            EXPECT_NEAR(overlay->Alpha(), c.darkness, 1e-3f) << "darkened over a second";
            EXPECT_EQ(overlay->ActiveColor().r, 0.0f);
        }
        ASSERT_TRUE(b.RunToLiveTurn(3));
        b.battle.RunFrames(60);
        EXPECT_FALSE(overlay->gameObjectPtr()->activeSelf()) << "the screen is bright again";
    }
}

// The koalas' camera shows the victim at 256 steps after the activation, more quickly.
TEST(MatchCameraTest, TheKoalasShowTheirVictimLater) {
    const RaceMove& move = *std::find_if(RaceMoves().begin(), RaceMoves().end(), [](const RaceMove& m) { return m.race == "Koalas"; });
    SpecialMoveBattle b(move.race, move.model);
    const auto camera = StartRaceMove(b, move, true);
    b.OrderSpecialMove(ScreenSide::RightSide);
    const int shown = b.activatedAt + 256;
    ASSERT_TRUE(b.battle.RunUntil([&] { return Vexlings::Game::Battlefield::Core::PhysicWorld::Time() > shown; }, 4000));
    EXPECT_EQ(b.Match().CurrentCameraTake(), CameraTake::CustomTarget);
    const auto mode = std::dynamic_pointer_cast<MultipleTargetsCamera>(camera->CurrentCameraMode());
    ASSERT_TRUE(mode);
    EXPECT_FLOAT_EQ(mode->PositionDampTime(), 1.0f / 3.0f);
    EXPECT_FALSE(mode->AllowsAttentionRequests);
}

// The moves' takes, overlays and delayed sounds are looks only: each move's match, played with a
// camera, is line for line of the match log the match played without one.
TEST(MatchCameraTest, ASpecialMovesTakeNeverReachesTheSimulation) {
    for (const RaceMove& move : RaceMoves()) {
        SCOPED_TRACE(move.race);
        std::vector<std::vector<std::string>> logs;
        for (const bool withCamera : {false, true}) {
            SpecialMoveBattle b(move.race, move.model);
            StartRaceMove(b, move, withCamera);
            b.OrderSpecialMove(ScreenSide::RightSide);
            EXPECT_TRUE(b.RunToLiveTurn(3));
            logs.push_back(CameraLessLog(b.battle));
        }
        ASSERT_GT(logs[0].size(), 50u);
        const auto differ = std::mismatch(logs[0].begin(), logs[0].end(), logs[1].begin(), logs[1].end());
        EXPECT_TRUE(differ.first == logs[0].end() && differ.second == logs[1].end())
            << "first difference: without a camera '" << (differ.first == logs[0].end() ? std::string("(end)") : *differ.first)
            << "', with one '" << (differ.second == logs[1].end() ? std::string("(end)") : *differ.second) << "'";
    }
}

} // namespace
