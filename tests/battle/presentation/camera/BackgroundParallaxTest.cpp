#include "battle/presentation/camera/BackgroundParallax.h"

#include "assets/ResourceManager.h"
#include "battle/presentation/camera/SmoothCamera2D.h"
#include "tests/support/battle/CameraRig.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiMaterial.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Vexlings::Game::Battlefield::BackgroundParallax;
using Vexlings::Testing::CameraRig;

float FlashOf(const vx::ObjectRef<Engine::UiMaterial>& material) { return material->GetFloat(Engine::UiMaterial::kFlashAmount); }

// A zoom asked for outside 4..26 is clamped; a jump from 4 to 26 takes three steps of at most 10.4.
TEST(BackgroundParallaxTest, TheZoomIsClampedAndLimitedInSpeed) {
    CameraRig rig;
    BackgroundParallax& parallax = rig.Parallax();
    parallax.SetDesiredOrthoSize(1.0f);
    EXPECT_FLOAT_EQ(parallax.DesiredOrthoSize(), parallax.MinZoom);
    rig.RunSteps(3);
    ASSERT_FLOAT_EQ(rig.MainCamera().orthographicSize(), 4.0f);
    parallax.SetDesiredOrthoSize(100.0f);
    EXPECT_FLOAT_EQ(parallax.DesiredOrthoSize(), 26.0f);
    std::vector<float> sizes;
    for (int step = 0; step < 4; ++step) {
        rig.RunSteps(1);
        sizes.push_back(rig.MainCamera().orthographicSize());
    }
    ASSERT_EQ(sizes.size(), 4u);
    EXPECT_NEAR(sizes[0], 14.4f, 1e-3f);
    EXPECT_NEAR(sizes[1], 24.8f, 1e-3f);
    EXPECT_NEAR(sizes[2], 26.0f, 1e-3f);
    EXPECT_NEAR(sizes[3], 26.0f, 1e-3f);
    // The camera stands at the depth of its size, where the perspective background camera sees the
    // height the main camera sees.
    EXPECT_NEAR(rig.MainCamera().transform().position().z, -1.73f * 26.0f, 1e-3f);
    const float seen = rig.BackgroundCamera().data().ViewBoundsAt(0.0f).height;
    EXPECT_NEAR(seen / (2.0f * 26.0f), 1.0f, 0.002f);
    EXPECT_EQ(rig.BackgroundCamera().transform().position(), rig.MainCamera().transform().position());
    EXPECT_FLOAT_EQ(parallax.OverlayCamera->orthographicSize(), 26.0f);
}

// Zooming out fades the scenery and the habitats towards the haze, the more the further out (the
// fade boost rising a little at each zoom step while no player of this device is in turn).
TEST(BackgroundParallaxTest, TheSceneryFadesWithTheZoom) {
    CameraRig rig;
    BackgroundParallax& parallax = rig.Parallax();
    const auto* resources = Vexlings::Game::AssetsDatabase::ResourceManager::Singleton();
    parallax.SetDesiredOrthoSize(4.0f);
    rig.RunSteps(3);
    const float near = FlashOf(resources->BackgroundFadeMaterial);
    parallax.SetDesiredOrthoSize(26.0f);
    rig.RunSteps(5);
    const float boost = parallax.FadeBoost();
    EXPECT_GT(boost, 0.0f);
    const float far = FlashOf(resources->BackgroundFadeMaterial);
    EXPECT_NEAR(far, 0.15f + 0.45f * (1.0f - boost), 1e-4f);
    EXPECT_GT(far, near);
    EXPECT_NEAR(FlashOf(resources->HabitatFadeMaterial), 0.5f * (1.0f - boost), 1e-4f);
}

// Bounds narrower than the view keep the camera on their centre whatever the target; without a new
// target and without a zoom change the cameras are left alone.
TEST(BackgroundParallaxTest, AViewWiderThanTheBoundsSitsOnTheirCentre) {
    CameraRig rig;
    BackgroundParallax& parallax = rig.Parallax();
    const Engine::Bounds bounds = rig.Camera().CurrentCameraBounds();
    parallax.SetDesiredOrthoSize(26.0f);
    parallax.SetCameraPosition(Engine::Vector2(50.0f, -40.0f));
    rig.RunSteps(5);
    const Engine::Vector3 at = rig.MainCamera().transform().position();
    EXPECT_NEAR(at.x, bounds.center.x, 1e-3f);
    EXPECT_NEAR(at.y, bounds.center.y, 1e-3f);
    EXPECT_TRUE(parallax.CameraMovedLastFrame());
    rig.RunSteps(1);
    const bool moved = parallax.CameraMovedLastFrame();
    rig.MainCamera().transform().SetPosition(Engine::Vector3(1.0f, 2.0f, -30.0f));
    rig.RunSteps(10);
    EXPECT_EQ(rig.MainCamera().transform().position(), Engine::Vector3(1.0f, 2.0f, -30.0f)) << "left alone";
    EXPECT_EQ(parallax.CameraMovedLastFrame(), moved);
}

// A screen narrower than 16:9 may zoom out further (4:3: 34.67); a wider one less, and the scenery
// listed for it comes closer by the same factor.
TEST(BackgroundParallaxTest, TheZoomRangeAndTheSceneryDepthFollowTheScreen) {
    struct Case {
        int width, height;
        float maxZoom;
        float depthFactor;
    };
    for (const Case& c : {Case{1024, 768, 26.0f * (16.0f / 9.0f) / (4.0f / 3.0f), 1.0f}, Case{2560, 1080, 26.0f / ((2560.0f / 1080.0f) / (16.0f / 9.0f)), (2560.0f / 1080.0f) / (16.0f / 9.0f)}}) {
        SCOPED_TRACE(c.width);
        CameraRig rig([&c] { Engine::Screen::SetResolution(c.width, c.height, false); });
        EXPECT_NEAR(rig.Parallax().MaxZoom, c.maxZoom, 0.01f);
        const auto hills = Engine::SceneObject::Find("Hills");
        ASSERT_TRUE(hills.alive());
        EXPECT_NEAR(hills->transform().localPosition().z, 60.0f / c.depthFactor, 1e-3f);
    }
    Engine::Screen::SetResolution(1280, 720, false);
}

} // namespace
