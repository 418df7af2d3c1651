/*
 * Binds a camera mode by hand to the rig's camera, then hands modes to that camera and steps the
 * rig to see how their target position and size reach the main camera. Binding fills the target
 * from the camera's present state, so a test writes its own target only afterwards.
 */
#include "battle/presentation/camera/SimpleCamera.h"

#include "battle/presentation/camera/BackgroundParallax.h"
#include "battle/presentation/camera/SmoothCamera2D.h"
#include "tests/support/battle/CameraRig.h"

#include "base/errors/Exception.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Vexlings::Game::Battlefield::EnqueueingMode;
using Vexlings::Game::Battlefield::SimpleCamera;


// A mode is bound exactly once. The null attempt has to leave it unbound, or the valid bind after
// it would throw as well.
TEST(SimpleCameraTest, BindingAndItsFailures) {
    Vexlings::Testing::CameraRig rig;
    SimpleCamera mode(std::nullopt, std::nullopt);
    try {
        mode.Camera();
        FAIL() << "no camera yet";
    } catch (const vx::InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "No Camera has been provided to this Camera Mode yet");
    }
    EXPECT_THROW(mode.SetCamera(nullptr, {}), vx::ArgumentNullException);
    mode.SetCamera(&rig.Camera(), {});
    const Engine::Vector2 at = rig.Parallax().CameraPosition();
    EXPECT_EQ(mode.TargetPosition, Engine::Vector3(at.x, at.y, 0.0f)) << "starts where the camera is";
    EXPECT_FLOAT_EQ(mode.TargetOrthoSize, rig.MainCamera().orthographicSize());
    try {
        mode.SetCamera(&rig.Camera(), {});
        FAIL() << "bound twice";
    } catch (const vx::InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "Another Camera has already been set on this Camera Mode");
    }
}

// Without smoothers the camera goes to the target in one step; with them it glides there.
TEST(SimpleCameraTest, WithoutSmoothersTheCameraJumps) {
    Vexlings::Testing::CameraRig rig;
    const auto jump = std::make_shared<SimpleCamera>(std::nullopt, std::nullopt);
    rig.Camera().SetCameraMode(jump, EnqueueingMode::ClearAndReplace, {});
    jump->TargetPosition = Engine::Vector3(4.0f, 9.0f, 0.0f);
    // The parallax changes the size by at most 10.4 a step, so 9 is reached in a single step only
    // from a size of 19.4 or less.
    jump->TargetOrthoSize = 9.0f;
    rig.RunSteps(1);
    EXPECT_NEAR(rig.MainCamera().transform().position().x, 4.0f, 1e-4f);
    EXPECT_NEAR(rig.MainCamera().transform().position().y, 9.0f, 1e-4f);
    EXPECT_NEAR(rig.MainCamera().orthographicSize(), 9.0f, 1e-4f);

    const auto glide = std::make_shared<SimpleCamera>(Vexlings::Game::Utils::Vector3Smoother(0.5f), Vexlings::Game::Utils::FloatSmoother(0.5f));
    rig.Camera().SetCameraMode(glide, EnqueueingMode::ClearAndReplace, {});
    // The size stays at the 9 taken over when binding, and y is unchanged, so only x glides.
    glide->TargetPosition = Engine::Vector3(-4.0f, 9.0f, 0.0f);
    rig.RunSteps(1);
    const float x = rig.MainCamera().transform().position().x;
    // Both comparisons are strict: after one step the camera must have left 4 without having
    // arrived at -4.
    EXPECT_LT(x, 4.0f);
    EXPECT_GT(x, -4.0f);
    rig.RunSteps(200);
    EXPECT_NEAR(rig.MainCamera().transform().position().x, -4.0f, 0.01f);
}

} // namespace
