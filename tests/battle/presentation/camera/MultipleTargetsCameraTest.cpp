#include "battle/presentation/camera/MultipleTargetsCamera.h"

#include "battle/core/PhysicWorld.h"
#include "battle/presentation/interest/ConstantPointOfInterest.h"
#include "battle/presentation/camera/SmoothCamera2D.h"
#include "tests/support/battle/HeadlessBattle.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/physics/colliders/BoxCollider2DComponent.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Vexlings::Game::Battlefield::ConstantPointOfInterest;
using Vexlings::Game::Battlefield::MultipleTargetsCamera;
using Vexlings::Game::Battlefield::SmoothCamera2D;
using Vexlings::Game::Battlefield::Core::PhysicWorld;
using Vexlings::Testing::HeadlessBattle;

// In the battle scene: a mode that considers the movement detector frames, besides its own point
// near the middle, a box thrown up far to the right while it moves; the same mode without the
// detector keeps to its point.
TEST(MultipleTargetsCameraTest, TheMovementDetectorPointFramesWhatMoves) {
    HeadlessBattle battle;
    battle.Start(HeadlessBattle::HotseatRecord());
    ASSERT_TRUE(battle.RunToLiveTurn(1));
    auto cameraObject = Engine::SceneObject::Create("Camera");
    cameraObject->transform().SetPosition(Engine::Vector3(0.0f, 5.0f, -10.0f));
    cameraObject->AddComponent<Engine::Camera>()->SetOrthographicSize(10.0f);
    const auto camera = cameraObject->AddComponent<SmoothCamera2D>();
    const auto make = [&](bool detector) {
        auto mode = std::make_shared<MultipleTargetsCamera>(false, std::nullopt, std::nullopt, detector);
        mode->AddTarget(std::make_shared<ConstantPointOfInterest>(
            Engine::Bounds(Engine::Vector3(0.0f, 2.0f, 0.0f), Engine::Vector3(4.0f, 4.0f, 0.0f)), 1.0f));
        mode->SetCamera(camera.get(), {});
        return mode;
    };
    const auto following = make(true);
    const auto fixed = make(false);
    EXPECT_EQ(following->TargetCount(), 2u) << "the movement detector comes first";
    EXPECT_EQ(fixed->TargetCount(), 1u);

    auto box = Engine::SceneObject::Create("Thrown box");
    box->transform().SetPosition(Engine::Vector3(30.0f, 6.0f, 0.0f));
    const auto body = box->AddComponent<Engine::Rigidbody2D>();
    box->AddComponent<Engine::BoxCollider2DComponent>();
    battle.Game().InFixedStep([&] {
        PhysicWorld::Singleton()->RegisterNewBody(body.get());
        body->SetVelocity(Engine::Vector2(0.0f, 8.0f));
    });
    float widest = 0.0f;
    ASSERT_TRUE(battle.RunUntil(
        [&] {
            following->Update();
            fixed->Update();
            widest = std::max(widest, fixed->CurrentTargetArea().max().x);
            return following->CurrentTargetArea().max().x > 30.0f;
        },
        300))
        << "the thrown box comes into the frame";
    EXPECT_LT(following->CurrentTargetArea().min().x, 0.0f) << "with the mode's own point";
    EXPECT_LT(widest, 5.0f) << "without the detector only the point is framed";
    EXPECT_EQ(following->TargetCount(), 2u);
    EXPECT_TRUE(following->IsStillPerforming());
}

} // namespace
