#include "battle/core/Match.h"

#include "assets/ResourceManager.h"
#include "battle/core/AiVsAiMatch.h"
#include "battle/core/MatchStatus.h"
#include "battle/core/Opponent.h"
#include "battle/core/TurnDetails.h"
#include "battle/entities/blocks/Fortress.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/presentation/camera/MultipleTargetsCamera.h"
#include "battle/presentation/camera/PointsOfInterest.h"
#include "battle/presentation/camera/SmoothCamera2D.h"
#include "lobby/MatchSetup.h"
#include "tests/support/HeadlessBattle.h"
#include "tests/support/SampleStaticData.h"

#include "base/Exception.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <algorithm>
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
using Vexlings::Testing::HeadlessBattle;

class FocusCounter final : public Engine::ComponentBase<FocusCounter> {
public:
    int Count = 0;
    void Seen() { ++Count; }
};

// A main camera in the battle scene, as a device shows the battle.
vx::ObjectRef<SmoothCamera2D> AddMainCamera() {
    auto object = Engine::SceneObject::Create("Main Camera");
    object->SetTag("MainCamera");
    object->transform().SetPosition(Engine::Vector3(0.0f, 5.0f, -10.0f));
    object->AddComponent<Engine::Camera>()->SetOrthographicSize(10.0f);
    return SmoothCamera2D::OfMainCamera();
}

// The sample data's computer match of the seed, with a main camera once the battle scene is there.
vx::ObjectRef<SmoothCamera2D> StartAiMatch(HeadlessBattle& battle, std::int32_t seed, bool withCamera = true) {
    Vexlings::Testing::FillCacheWithSampleStaticData();
    Vexlings::Game::AssetsDatabase::ResourceManager::EnsureFullInitialization();
    battle.Start(AiVsAiMatch::Record(seed));
    AiVsAiMatch::Begin(seed, *MatchSetup::Current());
    EXPECT_TRUE(battle.RunUntil([&] { return battle.Match() != nullptr; }, 300));
    return withCamera ? AddMainCamera() : vx::ObjectRef<SmoothCamera2D>();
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
    const Engine::Vector3 at = camera->BasePosition();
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
    EXPECT_EQ(following->TargetCount(), 1u) << "the projectile";
    match.RequireAttention(std::make_shared<ConstantPointOfInterest>(Engine::Bounds(Engine::Vector3(4.0f, 6.0f, 0.0f), Engine::Vector3::one()), 1.0f));
    EXPECT_EQ(following->TargetCount(), 2u);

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

std::vector<std::string> PlayAiMatch(std::int32_t seed, bool withCamera, int turns) {
    HeadlessBattle battle;
    const auto camera = StartAiMatch(battle, seed, withCamera);
    EXPECT_TRUE(battle.RunToLiveTurn(turns, 200000));
    if (withCamera) {
        EXPECT_TRUE(camera->CurrentCameraMode() != nullptr) << "the takes ran";
    }
    std::vector<std::string> log = battle.MatchLogLines();
    // What the camera itself writes: its rests and the bounds it measures.
    std::erase_if(log, [](const std::string& line) {
        return line.find("Camera reached destination") != std::string::npos || line.find("Calculated bounds for") != std::string::npos ||
               line.find("ERROR] ") != std::string::npos;
    });
    return log;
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

} // namespace
