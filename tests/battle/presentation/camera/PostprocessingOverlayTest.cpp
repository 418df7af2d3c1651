#include "battle/presentation/camera/PostprocessingOverlay.h"

#include "battle/presentation/camera/SmoothCamera2D.h"
#include "tests/support/battle/CameraRig.h"

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"

#include <gtest/gtest.h>

namespace {

using Vexlings::Game::Battlefield::PostprocessingOverlay;

Engine::Color32 Centre() {
    Engine::Renderer::RenderNow();
    const auto& screen = *Engine::Renderer::screenTexture();
    return screen.GetPixel32(screen.width() / 2, screen.height() * 3 / 4);
}

// The shipped camera's colour pass is off (no pass at all) until its value is written above 0; at
// value 0.5 the picture is half as bright; back at 0 it is off again.
TEST(PostprocessingOverlayTest, TheColourPassIsOnExactlyWhileItsValueIsAbove0) {
    Vexlings::Testing::CameraRig rig;
    const auto overlay = rig.Camera().GetComponent<PostprocessingOverlay>();
    ASSERT_TRUE(overlay.alive());
    EXPECT_FALSE(overlay->enabled());
    EXPECT_FALSE(rig.MainCamera().postProcessing());
    const Engine::Color32 plain = Centre();
    overlay->SetValue(0.5f);
    EXPECT_TRUE(overlay->enabled());
    const Engine::Color32 dark = Centre();
    EXPECT_NEAR(dark.r, plain.r * 0.5f, 1.5f);
    EXPECT_NEAR(dark.b, plain.b * 0.5f, 1.5f);
    overlay->SetSaturation(0.0f);
    const Engine::Color32 grey = Centre();
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.g, grey.b);
    overlay->SetValue(0.0f);
    EXPECT_FALSE(overlay->enabled());
    EXPECT_FALSE(rig.MainCamera().postProcessing());
    EXPECT_EQ(Centre(), plain);
}

} // namespace
