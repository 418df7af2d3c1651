/*
 * Checks the coordinate arithmetic of an orthographic camera without rendering anything. A table
 * of points goes through six conversions between world, screen and viewport space, and each
 * direction is compared with written-out numbers. The other tests cover where aspect and pixel
 * rectangle come from, and which layers and depths the camera accepts. Cameras are built fresh for
 * each case or test, so fields left unset keep their defaults.
 */
#include "engine/render/OrthographicCamera.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

TEST(OrthographicCameraTest, ConversionsBetweenWorldScreenAndViewport) {
    struct Case {
        const char* what;
        Rect viewport;
        Vector3 world, screen, viewportPoint;
    } cases[] = {
        // Camera at (2, 1, -10), size 5 on a 200x100 target: the view spans x -8..12, y -4..6.
        {"centre", {0, 0, 1, 1}, {2, 1, 0}, {100, 50, 10}, {0.5f, 0.5f, 10}},
        {"bottom-left corner is the screen origin", {0, 0, 1, 1}, {-8, -4, 0}, {0, 0, 10}, {0, 0, 10}},
        {"top-right corner, depth kept as distance", {0, 0, 1, 1}, {12, 6, 5}, {200, 100, 15}, {1, 1, 15}},
        {"outside the view", {0, 0, 1, 1}, {22, -9, 0}, {300, -50, 10}, {1.5f, -0.5f, 10}},
        // Upper-right quarter viewport: 100x50 pixels at (100, 50); same aspect, same world span.
        {"viewport rect centre", {0.5f, 0.5f, 0.5f, 0.5f}, {2, 1, 0}, {150, 75, 10}, {0.5f, 0.5f, 10}},
        {"viewport rect corner", {0.5f, 0.5f, 0.5f, 0.5f}, {-8, -4, 0}, {100, 50, 10}, {0, 0, 10}},
        // Left half: 100x100 pixels, aspect 1, so the view spans x -3..7.
        {"narrow viewport changes the aspect", {0, 0, 0.5f, 1}, {7, 6, 0}, {100, 100, 10}, {1, 1, 10}},
    };
    for (const Case& c : cases) {
        OrthographicCamera cam;
        cam.position = {2, 1, -10};
        cam.orthographicSize = 5;
        cam.rect = c.viewport;
        cam.screenWidth = 200;
        cam.screenHeight = 100;
        ExpectNear(cam.WorldToScreenPoint(c.world), c.screen, c.what);
        ExpectNear(cam.ScreenToWorldPoint(c.screen), c.world, c.what);
        ExpectNear(cam.WorldToViewportPoint(c.world), c.viewportPoint, c.what);
        ExpectNear(cam.ViewportToWorldPoint(c.viewportPoint), c.world, c.what);
        ExpectNear(cam.ViewportToScreenPoint(c.viewportPoint), c.screen, c.what);
        ExpectNear(cam.ScreenToViewportPoint(c.screen), c.viewportPoint, c.what);
    }
}

TEST(OrthographicCameraTest, TargetTextureDecidesAspectAndPixelRect) {
    OrthographicCamera cam;
    cam.screenWidth = 1280;
    cam.screenHeight = 720;
    EXPECT_NEAR(cam.aspect(), 16.0f / 9.0f, 1e-6f);
    cam.targetTexture = vx::MakeObject<RenderTexture>(300, 300);
    // The texture takes precedence over the screen size, which is still set to 1280x720.
    EXPECT_FLOAT_EQ(cam.aspect(), 1.0f);
    EXPECT_EQ(cam.pixelRect(), Rect(0, 0, 300, 300));
    cam.rect = Rect(0.25f, 0.5f, 2.0f, 2.0f);  // clipped to the target
    EXPECT_EQ(cam.pixelRect(), Rect(75, 150, 225, 150));
    // The view follows the clipped rectangle: twice the orthographic size gives the height 10, and
    // 10 * 225 / 150 gives the width 15.
    Rect view = cam.ViewBounds();
    EXPECT_FLOAT_EQ(view.height, 10.0f);
    EXPECT_FLOAT_EQ(view.width, 15.0f);
}

TEST(OrthographicCameraTest, LayersAndClipPlanes) {
    OrthographicCamera cam;
    cam.cullingMask = (1u << 0) | (1u << 31);
    EXPECT_TRUE(cam.SeesLayer(0));
    EXPECT_TRUE(cam.SeesLayer(31));
    EXPECT_FALSE(cam.SeesLayer(5));
    // Layers are bits 0 to 31 of the mask, so 32 and -1 must be refused before any shift, which
    // would be undefined for such counts.
    EXPECT_FALSE(cam.SeesLayer(32));
    EXPECT_FALSE(cam.SeesLayer(-1));
    EXPECT_TRUE(cam.InDepthRange(0.0f));
    EXPECT_FALSE(cam.InDepthRange(-10.0f));  // at the camera, nearer than the near plane
    EXPECT_FALSE(cam.InDepthRange(991.0f));
}

} // namespace
} // namespace Engine
