#include "battle/presentation/camera/MultipleTargetsCamera.h"

#include "battle/core/PhysicWorld.h"
#include "battle/presentation/interest/ConstantPointOfInterest.h"
#include "battle/presentation/camera/SmoothCamera2D.h"
#include "tests/support/battle/CameraRig.h"
#include "tests/support/battle/HeadlessBattle.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/physics/colliders/BoxCollider2DComponent.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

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

// A mode of the shipped rig's camera over fixed areas, without the movement detector.
std::shared_ptr<MultipleTargetsCamera> BoundMode(Vexlings::Testing::CameraRig& rig) {
    auto mode = std::make_shared<MultipleTargetsCamera>(false, std::nullopt, std::nullopt, false);
    mode->SetCamera(&rig.Camera(), {});
    return mode;
}

Vexlings::Game::Battlefield::PointOfInterestRef Box(float x, float y, float w, float h, float importance) {
    return std::make_shared<ConstantPointOfInterest>(Engine::Bounds(Engine::Vector3(x, y, 0.0f), Engine::Vector3(w, h, 0.0f)), importance);
}

// The camera moves the faster the more important its targets are together: lerp(0.1, 1.2, total / 3).
TEST(MultipleTargetsCameraTest, TheSpeedFollowsTheTotalImportance) {
    struct Case {
        std::vector<float> importances;
        float speed;
    };
    for (const Case& c : {Case{{0.5f}, 0.1f + 1.1f * 0.5f / 3.0f}, Case{{1.0f, 1.0f}, 0.1f + 1.1f * 2.0f / 3.0f}, Case{{2.0f, 2.0f}, 1.2f}}) {
        Vexlings::Testing::CameraRig rig;
        const auto mode = BoundMode(rig);
        for (std::size_t i = 0; i < c.importances.size(); ++i) mode->AddTarget(Box(static_cast<float>(i) * 3.0f, 2.0f, 2.0f, 2.0f, c.importances[i]));
        mode->Update();
        EXPECT_NEAR(mode->ImportanceBasedSpeedModifier(), c.speed, 1e-4f);
    }
}

// A target less than a tenth as important as the most important one is not framed, but counts in
// the total; an area anchored to the ground starts 4.5 below the terrain line and is at least 15
// high, with 30 % head room and a fixed border of 3 by 2.
TEST(MultipleTargetsCameraTest, TheFramedAreaTakesTheImportantTargetsAnchoredToTheGround) {
    Vexlings::Testing::CameraRig rig;
    const auto mode = BoundMode(rig);
    mode->AddTarget(Box(0.0f, 2.0f, 4.0f, 2.0f, 1.0f));
    mode->AddTarget(Box(40.0f, 2.0f, 2.0f, 2.0f, 0.05f));
    mode->Update();
    const Engine::Bounds area = mode->CurrentTargetArea();
    EXPECT_NEAR(area.size.x, 4.0f + 3.0f, 1e-4f) << "the unimportant box is left out";
    EXPECT_NEAR(mode->TotalImportance(), 1.05f, 1e-4f);
    // Terrain line 0: from -4.5, at least 15 high (top 10.5), then 30 % of the 7.5 it was as head room.
    const float bottom = -4.5f, top = bottom + 15.0f + (3.0f - bottom) * 0.3f;
    EXPECT_NEAR(area.min().y, bottom - 1.0f, 1e-4f);
    EXPECT_NEAR(area.max().y, top + 1.0f, 1e-4f);
}

// Targets whose areas are all zero frame nothing: the mode keeps the area it had.
TEST(MultipleTargetsCameraTest, TargetsWithoutAreasKeepThePreviousArea) {
    Vexlings::Testing::CameraRig rig;
    const auto mode = BoundMode(rig);
    const auto box = Box(5.0f, 5.0f, 2.0f, 2.0f, 1.0f);
    mode->AddTarget(box);
    mode->Update();
    const Engine::Bounds before = mode->CurrentTargetArea();
    mode->RemoveTarget(box);
    mode->AddTarget(std::make_shared<ConstantPointOfInterest>(Engine::Bounds(), 1.0f));
    mode->Update();
    EXPECT_EQ(mode->CurrentTargetArea(), before);
}

// During the 2.5 s after a target joins or leaves, a side that widens closes 75 % of its gap a step
// and one that narrows 1 %; outside such a phase a new area is taken at once.
TEST(MultipleTargetsCameraTest, TheAreaWidensFastAndNarrowsSlowlyAfterATargetLeaves) {
    using Blender = MultipleTargetsCamera::AreaBlender;
    Blender blender;
    const auto bounds = [](float x0, float y0, float x1, float y1) {
        Engine::Bounds b;
        b.SetMinMax(Engine::Vector3(x0, y0, 0.0f), Engine::Vector3(x1, y1, 0.0f));
        return b;
    };
    blender.SetTargetBounds(bounds(0.0f, 0.0f, 10.0f, 10.0f));
    EXPECT_EQ(blender.CurrentBounds, bounds(0.0f, 0.0f, 10.0f, 10.0f)) << "the first area at once";
    blender.SetTargetBounds(bounds(-10.0f, 0.0f, 10.0f, 10.0f));
    blender.BlendIntoNextArea();
    EXPECT_EQ(blender.CurrentBounds.min().x, -10.0f) << "no damping phase: at once";
    blender.RestartDamping();
    blender.SetTargetBounds(bounds(-20.0f, 0.0f, 5.0f, 10.0f));
    blender.BlendIntoNextArea();
    EXPECT_NEAR(blender.CurrentBounds.min().x, -10.0f - 10.0f * 0.75f, 1e-4f) << "widening: 75 %";
    EXPECT_NEAR(blender.CurrentBounds.max().x, 10.0f - 5.0f * 0.01f, 1e-4f) << "narrowing: 1 %";
    int steps = 1;
    while (!blender.TargetReached() && steps < 1000) {
        blender.BlendIntoNextArea();
        ++steps;
    }
    // Blending more and more directly over the last 0.625 s of the 2.5 s phase, at the latest when it ends.
    EXPECT_GE(steps, 75);
    EXPECT_LE(steps, 100);
    EXPECT_EQ(blender.CurrentBounds, bounds(-20.0f, 0.0f, 5.0f, 10.0f));
}

} // namespace
