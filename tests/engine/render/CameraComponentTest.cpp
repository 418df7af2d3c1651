/*
 * Checks the camera component's conversions between world, screen and viewport points, its list of
 * enabled cameras, and the order of sorting layers. The tests create a HeadlessDriver first,
 * because screen size, cameras and layers are state shared across the engine. The conversions
 * depend on the object's world position, the orthographic size, the viewport rect and the screen
 * or target texture, and the tests change these one after another. Destroying the driver resets
 * the sorting layers.
 */
#include "engine/render/Camera.h"

#include "engine/core/HeadlessDriver.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/render/SortingLayer.h"

#include "base/errors/Exception.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// The tag and position are set before the camera is added. Without a tag argument the object keeps
// the tag it was created with.
vx::ObjectRef<Camera> MakeCamera(const char* name, Vector3 position, const char* tag = nullptr) {
    auto o = SceneObject::Create(name);
    if (tag) o->SetTag(tag);
    o->transform().SetPosition(position);
    return o->AddComponent<Camera>();
}

TEST(CameraComponentTest, ConversionsFollowTheObjectsPositionAndTheScreen) {
    HeadlessDriver driver;
    Screen::SetResolution(200, 100, false);
    // Under a moved parent, so that the world position is what counts.
    auto rig = SceneObject::Create("Rig");
    rig->transform().SetPosition({3, 0, 0});
    auto camera = MakeCamera("Camera", {0, 0, 0});
    // The local position set next is then relative to the rig: (3, 0, 0) plus (0, 2, -10) puts the
    // camera at (3, 2, -10).
    camera->gameObject()->SetParent(rig, false);
    camera->transform().SetLocalPosition({0, 2, -10});
    // The size is half the visible height: 10 units fill 100 pixels, so one unit is 10 pixels, and
    // the 200 pixel width shows 20 units.
    camera->SetOrthographicSize(5);

    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    EXPECT_EQ(camera->pixelWidth(), 200);
    EXPECT_EQ(camera->data().position, Vector3(3, 2, -10));
    // The camera's own x and y map to the screen centre (100, 50). The point (4, 2.5, 0) lies 1
    // unit right and 0.5 up, giving (110, 55), and z is the distance from the camera, 0 - (-10) =
    // 10.
    struct Case {
        Vector3 world, screen;
    } cases[] = {
        {{3, 2, 0}, {100, 50, 10}},
        {{-7, -3, 0}, {0, 0, 10}},
        {{13, 7, 5}, {200, 100, 15}},
        {{4, 2.5f, 0}, {110, 55, 10}},
    };
    for (const Case& c : cases) {
        Vector3 s = camera->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
        EXPECT_NEAR(s.z, c.screen.z, 1e-3f);
        // The screen z carries the depth, which is why the way back can restore the full world
        // point.
        EXPECT_EQ(camera->ScreenToWorldPoint(c.screen), c.world);
        Vector3 v = camera->WorldToViewportPoint(c.world);
        EXPECT_EQ(camera->ViewportToScreenPoint(v), c.screen);
        EXPECT_EQ(camera->ViewportToWorldPoint(camera->ScreenToViewportPoint(c.screen)), c.world);
    }

    // Moving the rig moves the view; a viewport rect and a target texture change the pixel space.
    rig->transform().SetPosition({0, 0, 0});
    EXPECT_EQ(camera->WorldToScreenPoint({0, 2, 0}), Vector3(100, 50, 10));
    camera->SetRect({0.5f, 0.0f, 0.5f, 1.0f});
    EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
    // The rect is the right half of the screen, 100 by 100 pixels starting at x = 100, so its
    // centre is x = 150.
    EXPECT_EQ(camera->WorldToScreenPoint({0, 2, 0}), Vector3(150, 50, 10));
    camera->SetTargetTexture(vx::MakeObject<RenderTexture>(40, 40));
    camera->SetRect({0, 0, 1, 1});
    // The 40 by 40 texture replaces the screen: 10 units over 40 pixels is 4 per unit. The point
    // is 5 units right of and above the camera at (0, 2), so 20 + 5 * 4 = 40 on both axes.
    EXPECT_EQ(camera->WorldToScreenPoint({5, 7, 0}), Vector3(40, 40, 10));
}

TEST(CameraComponentTest, MainIsTheFirstEnabledTaggedCameraAndAllCamerasKeepEnablingOrder) {
    HeadlessDriver driver;
    EXPECT_EQ(Camera::main(), nullptr);
    auto untagged = MakeCamera("Untagged", {});
    auto first = MakeCamera("First", {}, Camera::kMainCameraTag);
    auto second = MakeCamera("Second", {}, Camera::kMainCameraTag);
    EXPECT_EQ(Camera::main(), first);
    // The list holds untagged cameras too; the tag matters just for main.
    EXPECT_EQ(Camera::allCameras(), (std::vector<vx::ObjectRef<Camera>>{untagged, first, second}));

    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    first->SetEnabled(true);  // back at the end of the order
    EXPECT_EQ(Camera::allCameras(), (std::vector<vx::ObjectRef<Camera>>{untagged, second, first}));
    EXPECT_EQ(Camera::main(), second);

    // Deactivating the object takes its camera out of the running in the same way as disabling the
    // component.
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), first);
    Destroy(first->gameObject());
    // Destroy is followed by a frame before the checks. The second camera is still inactive, so
    // the untagged one is all that is left.
    driver.RunFrame();
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCamerasCount(), 1);

    // A copy of a camera object is a camera of its own with the same settings.
    untagged->SetOrthographicSize(7);
    untagged->SetCullingMask(1 << 3);
    auto copy = Instantiate(untagged);
    EXPECT_EQ(Camera::allCamerasCount(), 2);
    EXPECT_FLOAT_EQ(copy->orthographicSize(), 7.0f);
    EXPECT_EQ(copy->cullingMask(), 1 << 3);
}

TEST(CameraComponentTest, SortingLayersKeepIdsAcrossReorderingAndResetAtShutdown) {
    {
        HeadlessDriver driver;
        SortingLayer::SetLayers({"Back", "Default", "Front"});
        int front = SortingLayer::NameToID("Front");
        EXPECT_EQ(SortingLayer::GetLayerValueFromName("Back"), 0);
        // The value is the layer's place in the order, while the id stays with the name.
        EXPECT_EQ(SortingLayer::GetLayerValueFromID(SortingLayer::kDefaultId), 1);
        EXPECT_EQ(SortingLayer::GetLayerValueFromID(front), 2);
        SortingLayer::SetLayers({"Front", "Back"});
        EXPECT_EQ(SortingLayer::NameToID("Front"), front);
        // A list without "Default" gets it in front, so the order is Default, Front, Back and
        // Front moves from 2 to 1.
        EXPECT_EQ(SortingLayer::layers().front().name, "Default");
        EXPECT_EQ(SortingLayer::GetLayerValueFromID(front), 1);
        // Unknown names and ids are "Default".
        EXPECT_EQ(SortingLayer::NameToID("Missing"), SortingLayer::kDefaultId);
        // An unknown id sorts like "Default", now at 0, but has no name, as the next check shows.
        EXPECT_EQ(SortingLayer::GetLayerValueFromID(12345), 0);
        EXPECT_EQ(SortingLayer::IDToName(12345), "");
        // Repeated and empty names are refused.
        EXPECT_THROW(SortingLayer::SetLayers({"A", "A"}), vx::ArgumentException);
        EXPECT_THROW(SortingLayer::SetLayers({""}), vx::ArgumentException);
        EXPECT_EQ(SortingLayer::layers().size(), 3u);  // a rejected list changes nothing
    }
    // With the driver gone the layers set above are dropped and a single one remains.
    EXPECT_EQ(SortingLayer::layers().size(), 1u);
}

} // namespace
} // namespace Engine
