/*
 * Checks the plane-geometry helpers in two groups: angle, side and distortion functions that work
 * on plain numbers, and canvas, camera and hierarchy functions that need live scene objects. Tests
 * of the second group share a fixture that starts a headless game and builds one main camera and
 * one tagged canvas; each test then calls helpers and reads the objects back. Expected positions
 * are expressed through the screen size, so they hold at whatever resolution the fixture settles
 * on. Some tests move or destroy the shared objects, so their steps depend on their order.
 */
#include "utils/geometry/Geometry2dExtensions.h"

#include "menus/framework/BaseMenuScene.h"
#include "runtime/CreationAttributes.h"
#include "runtime/events/SceneChangeEvents.h"
#include "runtime/SingletonBehaviour.h"
#include "tests/support/HeadlessGame.h"

#include "base/errors/Exception.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace Geo = Vexlings::Game::Utils::Geometry2dExtensions;
using Engine::Rect;
using Engine::Vector2;
using Engine::Vector3;
using Vexlings::Game::Utils::GuiPrefabAttribute;
using Vexlings::Game::Utils::GuiPrefabCanvasMode;
using Vexlings::Game::Utils::Margins;
using Vexlings::Game::Utils::SingletonBehaviour;

constexpr float kPi = 3.14159265f;

void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Interface services of distinct classes (one live instance each) with a given z-index.
template <int ZIndex, int Variant = 0>
class ZService final : public SingletonBehaviour<ZService<ZIndex, Variant>> {
public:
    // Variant takes no part in the attribute: ZService<2> and ZService<2, 1> are two classes with
    // one z-index, which gives the sorting test its ties.
    static constexpr GuiPrefabAttribute kGuiPrefab{"ZService", ZIndex, GuiPrefabCanvasMode::SceneMainCanvas};
};

// Angles need no scene.
TEST(Geometry2dAnglesTest, AnglesAndDirections) {
    struct Case {
        Vector2 direction;
        float radians;
    };
    // The zero vector has no direction and must give 0. Straight left must give +pi, not -pi, and
    // {0, 3} shows that length doesn't matter.
    const Case cases[] = {{{0, 0}, 0.0f}, {{0, -1}, -kPi / 2}, {{-1, 0}, kPi}, {{1, 1}, kPi / 4}, {{0, 3}, kPi / 2}};
    for (const auto& c : cases) {
        EXPECT_NEAR(Geo::GetZAngleInRad(c.direction), c.radians, 1e-5f) << c.direction.x << "," << c.direction.y;
        EXPECT_NEAR(Geo::GetZAngleInRad(Vector3(c.direction.x, c.direction.y, 0)), c.radians, 1e-5f);
        EXPECT_NEAR(Geo::GetZAngleInDeg(c.direction), c.radians * 57.29578f, 1e-3f);
    }
    EXPECT_FLOAT_EQ(Geo::GetZAngleInDeg({-1, 0}), 180.0f);

    // ADD_FAILURE records the miss and lets the rest of the test run. The z of 0.5 alone must
    // cause the refusal, as x and y would give a valid angle.
    try {
        Geo::GetZAngleInRad(Vector3(1, 0, 0.5f));
        ADD_FAILURE() << "no error for a vector off the plane";
    } catch (const vx::ArgumentOutOfRangeException& e) {
        EXPECT_NE(std::string(e.what()).find("The GetZAngle works for XY plane vectors only"), std::string::npos);
    }
    try {
        Geo::GetQuaternion(Vector3(0, 1, -1));
        ADD_FAILURE() << "no error for a vector off the plane";
    } catch (const vx::ArgumentOutOfRangeException& e) {
        EXPECT_NE(std::string(e.what()).find("The GetQuaternion works for XY plane vectors only"), std::string::npos);
    }

    struct Wrap {
        // around0 lies in [-180, 180], where both ends can occur; around360 lies in [0, 360),
        // where 360 itself becomes 0.
        float angle, around0, around360;
    };
    // -540 shows how the ranges differ: adding 360 once gives -180, which the first range keeps,
    // while the second needs another 360 and ends at 180.
    const Wrap wraps[] = {{540, 180, 180},   {-540, -180, 180}, {180, 180, 180}, {-180, -180, 180}, {190, -170, 190},
                          {-190, 170, 170},  {360, 0, 0},       {-360, 0, 0},    {725, 5, 5},       {-90, -90, 270}};
    for (const auto& w : wraps) {
        EXPECT_FLOAT_EQ(Geo::NormalizeAngle(w.angle), w.around0) << w.angle;
        EXPECT_FLOAT_EQ(Geo::NormalizeRotationIn0To360Range(w.angle), w.around360) << w.angle;
    }

    // Both devices must agree to the bit with the plain loops the angles were once normalised by.
    auto loopAround0 = [](float a) {
        while (a > 180.0f) a -= 360.0f;
        while (a < -180.0f) a += 360.0f;
        return a;
    };
    // The order of the loops matters. For -1e-7f, adding 360 rounds to exactly 360.0f in single
    // precision, and the second loop then brings that to 0; the other way round, 360 would escape
    // the half-open range.
    auto loopAround360 = [](float a) {
        while (a < 0.0f) a += 360.0f;
        while (a >= 360.0f) a -= 360.0f;
        return a;
    };
    std::vector<float> angles = {0.0f, -0.0f, 1e-30f, -1e-30f, 1e-7f, -1e-7f, -1e-5f, 180.0f, -180.0f, 360.0f,
                                 -360.0f, 720.0f, -720.0f, 3599.99f, -3599.99f, std::nextafter(180.0f, 200.0f),
                                 std::nextafter(-180.0f, -200.0f), std::nextafter(360.0f, 0.0f),
                                 std::nextafter(-360.0f, 0.0f), std::nextafter(0.0f, -1.0f)};
    for (int i = -20000; i <= 20000; ++i) angles.push_back(static_cast<float>(i) * 0.25f); // every quarter to ±5000
    std::uint32_t seed = 12345;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly. Divided by 2^24 they give [0, 1), which is
        // shifted and scaled to angles from -4000 to just under 4000.
        angles.push_back((static_cast<float>(seed >> 8) / 16777216.0f - 0.5f) * 8000.0f);
    }
    int mismatches = 0;
    for (float a : angles) {
        const float around0 = Geo::NormalizeAngle(a), around360 = Geo::NormalizeRotationIn0To360Range(a);
        // Comparing bits tells -0.0f from 0.0f, which == would treat as equal.
        if (std::bit_cast<std::uint32_t>(around0) != std::bit_cast<std::uint32_t>(loopAround0(a)) ||
            std::bit_cast<std::uint32_t>(around360) != std::bit_cast<std::uint32_t>(loopAround360(a))) {
            if (++mismatches <= 5) ADD_FAILURE() << "angle " << a << " gives " << around0 << " and " << around360;
        }
    }
    EXPECT_EQ(mismatches, 0);
    // Angles the loops would never finish: unchanged when not finite, reduced by a remainder when huge.
    for (float a : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()}) {
        EXPECT_EQ(Geo::NormalizeAngle(a), a);
        EXPECT_EQ(Geo::NormalizeRotationIn0To360Range(a), a);
    }
    EXPECT_TRUE(std::isnan(Geo::NormalizeAngle(std::numeric_limits<float>::quiet_NaN())));
    EXPECT_TRUE(std::isnan(Geo::NormalizeRotationIn0To360Range(std::numeric_limits<float>::quiet_NaN())));
    // At 3e9f neighbouring floats are 256 apart, so 3e9f - 360 rounds to 3e9f - 256: repeated
    // subtraction would drift, where a remainder stays exact.
    for (float a : {1e30f, -1e30f, std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(), 3e9f}) {
        const float around0 = Geo::NormalizeAngle(a), around360 = Geo::NormalizeRotationIn0To360Range(a);
        EXPECT_TRUE(around0 >= -180.0f && around0 <= 180.0f) << a;
        EXPECT_TRUE(around360 >= 0.0f && around360 < 360.0f) << a;
        // std::fmod takes the sign of its first argument, so for a negative angle the two
        // remainders may differ by a whole turn: 260 against -100 gives 260 + 100 + 720 = 1080,
        // and the outer fmod gives 0. Adding 720 keeps the outer argument positive.
        EXPECT_EQ(std::fmod(around360 - std::fmod(a, 360.0f) + 720.0f, 360.0f), 0.0f) << a;
    }

    ExpectNear(Geo::DegToVector3(90), {0, 1, 0}, "90 degrees");
    ExpectNear(Geo::RadToVector3(kPi), {-1, 0, 0}, "pi");
    // A rotation is tested by what it does to the +x axis, which must land on the given direction.
    // The argument has length 2 but the result is a unit vector, so length plays no part.
    ExpectNear(Geo::GetQuaternion({0, 2, 0}) * Vector3::right(), {0, 1, 0}, "quaternion to +y");
    ExpectNear(Geo::GetQuaternionFromRadiants(-kPi / 2) * Vector3::right(), {0, -1, 0}, "quaternion to -y");
    ExpectNear(Geo::ToVector3({1, 2}, 3), {1, 2, 3}, "ToVector3");
}

TEST(Geometry2dAnglesTest, OppositeSides) {
    using Vexlings::Models::ScreenSide;
    EXPECT_EQ(Geo::Opposite(ScreenSide::LeftSide), ScreenSide::RightSide);
    EXPECT_EQ(Geo::Opposite(ScreenSide::RightSide), ScreenSide::LeftSide);
    try {
        Geo::Opposite(static_cast<ScreenSide>(7));
        FAIL() << "a value that is neither side must be refused";
    } catch (const vx::NotSupportedException& e) {
        EXPECT_EQ(e.Message(), "7 is not supported in Opposite");
    }
}

TEST(Geometry2dAnglesTest, DistortedPositions) {
    struct Case {
        Vector3 position;
        Vector2 skew, shrink, expected;
    };
    const Vector2 size(10, 10);
    // Positions count from the centre of the 10 x 10 area, so 2.5 is halfway to the edge. The
    // second case adds 2 * 0.5 = 1 to x and gives 3.5, the third adds 4 * 0.5 = 2 to y and gives
    // 4.5. In the fourth the shear again gives 3.5 and the shrink adds 1.25. The 7 in the first
    // case checks that z is handed through.
    const Case cases[] = {
        {{3, -2, 7}, {0, 0}, {0, 0}, {3, -2}},           // nothing to distort
        {{2.5f, 2.5f, 0}, {2, 0}, {0, 0}, {3.5f, 2.5f}},  // x sheared by the relative y
        {{2.5f, 2.5f, 0}, {0, 4}, {0, 0}, {2.5f, 4.5f}},  // y sheared by the relative x
        {{2.5f, 2.5f, 0}, {2, 0}, {1, 0}, {4.75f, 2.5f}}, // shrink on top of the shear
        {{0, 2.5f, 0}, {0, 0}, {1, 1}, {0, 2.5f}},        // on the vertical centre line: no division by 0
    };
    for (const auto& c : cases) {
        const Vector3 distorted = Geo::CalculateDistortedPosition(c.position, size, c.skew, c.shrink);
        EXPECT_FALSE(std::isnan(distorted.x) || std::isnan(distorted.y));
        ExpectNear(distorted, {c.expected.x, c.expected.y, c.position.z}, "distortion");
        ExpectNear(Geo::CalculateDistortedPosition(Vector2(c.position.x, c.position.y), size, c.skew, c.shrink),
                   c.expected, "2D distortion");
    }
}

// A screen of W x H pixels seen by a main camera at the origin with orthographic size 5 (H / 10
// pixels per unit), and an overlay canvas tagged "MainCanvas" that fills it at scale 1. The screen
// takes the menu canvas's reference size when one has already been taken, so both agree.
class Geometry2dExtensionsTest : public ::testing::Test {
protected:
    // The reference size is read before the canvas is built, because one taken earlier in the same
    // process may still be in force. A width of 0 means there is none yet; the fallback of 200 x
    // 100 then makes 10 pixels per unit.
    void SetUp() override {
        game = std::make_unique<Vexlings::Testing::HeadlessGame>();
        Vector2 reference = Vexlings::Game::Menu::BaseMenuScene::DefaultCanvasSize();
        if (reference.x == 0.0f) reference = {200, 100};
        width = reference.x;
        height = reference.y;
        Engine::Screen::SetResolution(static_cast<int>(width), static_cast<int>(height), false);

        auto cameraObject = Engine::SceneObject::Create("Main Camera");
        cameraObject->SetTag(Engine::Camera::kMainCameraTag);
        cameraObject->transform().SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<Engine::Camera>();

        auto canvasObject = Engine::SceneObject::Create("Canvas");
        canvasObject->SetTag("MainCanvas");
        canvasObject->AddComponent<Engine::RectTransform>();
        canvas = canvasObject->AddComponent<Engine::Canvas>();
        canvas->UpdateLayout();
        const Vector2 size = Vexlings::Game::Menu::BaseMenuScene::DefaultCanvasSize();
        // A failed ASSERT in SetUp keeps the test body from running, so no test works with a
        // canvas and a screen that disagree.
        ASSERT_FLOAT_EQ(size.x, width);
        ASSERT_FLOAT_EQ(size.y, height);
    }
    void TearDown() override { game.reset(); }

    float PixelsPerUnit() const { return height / 10.0f; }
    // An element of the given size under `parent` at an anchored position from the parent's centre.
    vx::ObjectRef<Engine::RectTransform> Element(const char* name, Engine::SceneObject* parent, Vector2 anchored,
                                                 Vector2 size = {40, 20}) {
        auto object = Engine::SceneObject::Create(name, parent);
        auto rect = object->AddComponent<Engine::RectTransform>();
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(anchored);
        return rect;
    }

    std::unique_ptr<Vexlings::Testing::HeadlessGame> game;
    float width = 0, height = 0;
    vx::ObjectRef<Engine::Camera> camera;
    vx::ObjectRef<Engine::Canvas> canvas;
};

TEST_F(Geometry2dExtensionsTest, WorldScreenAndCanvasPositionsConvertBothWays) {
    const float ppu = PixelsPerUnit();
    // With null as the first argument the main camera decides the scale; once it is destroyed, at
    // the end of this test, the same call gives zero.
    ExpectNear(Geo::ScreenToWorldDistance(nullptr, Vector2(2 * ppu, ppu)), {2, 1}, "screen distance");
    EXPECT_NEAR(Geo::ScreenToWorldDistance(nullptr, 3 * ppu), 3.0f, 1e-4f);

    // World (0, 0) is the middle of the screen. On 200 x 100 pixels the corner (-1, -1) lands on
    // (90, 40) and the area measures 20 x 30.
    const Rect area = Geo::WorldToScreenArea(Rect(-1, -1, 2, 3));
    EXPECT_NEAR(area.x, width / 2 - ppu, 1e-3f);
    EXPECT_NEAR(area.y, height / 2 - ppu, 1e-3f);
    EXPECT_NEAR(area.width, 2 * ppu, 1e-3f);
    EXPECT_NEAR(area.height, 3 * ppu, 1e-3f);

    // World to canvas, from the canvas centre; far points stay on the border less the margins.
    struct Case {
        Vector2 world;
        Margins margins;
        Vector2 canvas;
    };
    const float halfW = width / 2, halfH = height / 2;
    // The view reaches 5 units up and 5 * width / height sideways, so the second point lies
    // halfway to the edge on both axes. Margins run left, top, right, bottom: on 200 x 100 the
    // point far to the lower right stops at (100 - 30, -50 + 40) = (70, -10), and the one far to
    // the upper left at (-90, 30). The last case shows that margins limit a position but don't
    // shift the centre.
    const Case cases[] = {
        {{0, 0}, {}, {0, 0}},
        {{2.5f * width / height, 2.5f}, {}, {halfW / 2, halfH / 2}},
        {{1000, -1000}, {}, {halfW, -halfH}},
        {{1000, -1000}, Margins(10, 20, 30, 40), {halfW - 30, -halfH + 40}},
        {{-1000, 1000}, Margins(10, 20, 30, 40), {-halfW + 10, halfH - 20}},
        {{0, 0}, Margins(10, 20, 30, 40), {0, 0}},
    };
    for (const auto& c : cases)
        ExpectNear(Geo::WorldToCanvas(c.world, {}, c.margins), c.canvas, "world to canvas");
    ExpectNear(Geo::WorldToCanvas(Vector3(-1000, 0, 5)), {-halfW, 0}, "3D world to canvas");

    // An element on the overlay canvas, back to the world; and a world point under an element.
    auto element = Element("Marker", canvas->gameObjectPtr(), {2 * ppu, -ppu});
    ExpectNear(Geo::CanvasToWorldPosition(*element, {}, 3.0f), {2, -1, 3}, "canvas to world");
    auto group = Element("Group", canvas->gameObjectPtr(), {ppu, ppu}, {100, 100});
    auto nested = Element("Nested", group->gameObjectPtr(), {0, 0});
    // The group's centre is at world (1, 1), so reaching (-3, 1) takes 4 units to the left inside
    // it and none up or down. Ignoring the parent would give (-3 * ppu, ppu) instead.
    Geo::AlignToWorldPosition(*nested, {-3, 1});
    ExpectNear(nested->anchoredPosition(), {-4 * ppu, 0}, "aligned under a group");
    ExpectNear(Geo::CanvasToWorldPosition(*nested), {-3, 1, 0}, "aligned element back to the world");

    // This must come before the conversion below, which moves the same element. The rectangle
    // starts at its lower left corner, the centre less half of 40 x 20: (100, 30) on a 200 x 100
    // screen.
    const Rect onScreen = Geo::RectTransformToScreenSpace(*element);
    EXPECT_NEAR(onScreen.x, halfW + 2 * ppu - 20, 1e-3f);
    EXPECT_NEAR(onScreen.y, halfH - ppu - 10, 1e-3f);
    EXPECT_NEAR(onScreen.width, 40, 1e-3f);
    EXPECT_NEAR(onScreen.height, 20, 1e-3f);

    // A world object shown at the same screen place on the canvas moves the destination there.
    auto worldObject = Engine::SceneObject::Create("Animal");
    worldObject->transform().SetPosition({-2, 2, 0});
    // The result and the anchored position describe one point from two origins: the lower left
    // corner of the screen and the canvas centre. On 200 x 100 they are (80, 70) and (-20, 20).
    const Vector3 converted = Geo::ConvertPositionOnCanvas(&worldObject->transform(), &element->transform());
    ExpectNear(converted, {halfW - 2 * ppu, halfH + 2 * ppu, 0}, "world to overlay canvas");
    ExpectNear(element->anchoredPosition(), {-2 * ppu, 2 * ppu}, "moved destination");
    EXPECT_THROW(Geo::ConvertPositionOnCanvas(nullptr, &element->transform()), vx::ArgumentNullException);

    // No main camera: distances are zero, mappings that need one are refused.
    Engine::DestroyImmediate(camera->gameObject());
    ExpectNear(Geo::ScreenToWorldDistance(nullptr, Vector2(10, 10)), {0, 0}, "no camera");
    EXPECT_THROW(Geo::WorldToCanvas(Vector2(0, 0)), vx::InvalidOperationException);
    EXPECT_THROW(Geo::CanvasToWorldPosition(*element), vx::InvalidOperationException);
}

TEST_F(Geometry2dExtensionsTest, CanvasCamerasLocalCoordinatesAndScales) {
    // An overlay canvas has no camera, so the reference comes back dead; an empty canvas reference
    // gives the same and doesn't throw.
    EXPECT_FALSE(Geo::GetCanvasCamera(canvas).alive());
    EXPECT_FALSE(Geo::GetCanvasCamera({}).alive());
    auto cameraCanvas = Engine::SceneObject::Create("CameraCanvas")->AddComponent<Engine::Canvas>();
    cameraCanvas->SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
    cameraCanvas->SetWorldCamera(camera);
    EXPECT_EQ(Geo::GetCanvasCamera(cameraCanvas), camera);
    auto worldCanvas = Engine::SceneObject::Create("WorldCanvas");
    worldCanvas->AddComponent<Engine::Canvas>()->SetRenderMode(Engine::RenderMode::WorldSpace);
    auto inWorld = Element("InWorld", worldCanvas.get(), {0, 0});
    try {
        Geo::CanvasToWorldPosition(*inWorld);
        ADD_FAILURE() << "a world-space canvas is not supported";
    } catch (const vx::NotSupportedException& e) {
        // rfind with a start of 0 can match only at the beginning, so this tests a prefix and
        // leaves the rest of the message open.
        EXPECT_EQ(e.Message().rfind("WorldSpace is not supported in ", 0), 0u) << e.Message(); // named, not 2
    }
    auto loose = Engine::SceneObject::Create("Loose")->AddComponent<Engine::RectTransform>();
    EXPECT_THROW(Geo::CanvasToWorldPosition(*loose), vx::InvalidOperationException);

    auto source = Engine::SceneObject::Create("Source");
    source->transform().SetPosition({1, 2, 0});
    source->transform().SetLocalScale({2, 2, 1});
    auto target = Engine::SceneObject::Create("Target");
    target->transform().SetPosition({-1, 0, 0});
    // The source turns local (1, 1) into world (1 + 2, 2 + 2) = (3, 4); seen from the target at
    // (-1, 0) that is (4, 4). In the 2D call (0, -1) becomes world (1, 0) and then (2, 0).
    ExpectNear(Geo::ConvertLocalCoordinates(Vector3(1, 1, 0), &source->transform(), &target->transform()), {4, 4, 0},
               "local to local");
    ExpectNear(Geo::ConvertLocalCoordinates(Vector2(0, -1), &source->transform(), &target->transform()), {2, 0},
               "2D local to local");
    // With both arguments null the source is the one reported; the next block supplies it to reach
    // the target's check.
    try {
        Geo::ConvertLocalCoordinates(Vector3(), nullptr, nullptr);
        ADD_FAILURE();
    } catch (const vx::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "sourceLocalSystem");
    }
    try {
        Geo::ConvertLocalCoordinates(Vector3(), &source->transform(), nullptr);
        ADD_FAILURE();
    } catch (const vx::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "targetLocalSystem");
    }

    // Uniform scales up to the root; a safe re-parenting goes to the grandparent and keeps the place.
    auto root = Engine::SceneObject::Create("Root");
    root->transform().SetLocalScale({5, 1, 1});
    auto middle = Engine::SceneObject::Create("Middle", root);
    middle->transform().SetLocalPosition({1, 1, 0});
    auto leaf = Engine::SceneObject::Create("Leaf", middle);
    leaf->transform().SetLocalScale({2, 3, 4});
    // The x component wins: (2, 3, 4) becomes (2, 2, 2), and the root's (5, 1, 1) becomes (5, 5,
    // 5) although only the leaf is passed.
    Geo::EnsureUniformScale(&leaf->transform());
    ExpectNear(leaf->transform().localScale(), {2, 2, 2}, "leaf scale");
    ExpectNear(root->transform().localScale(), {5, 5, 5}, "root scale");
    // Null is accepted here, whereas the re-parenting below throws for either argument.
    Geo::EnsureUniformScale(nullptr);
    // Taken after the scales have changed, since that moves the leaf too: Middle's offset of (1,
    // 1) now counts five times in y as well as in x.
    const Vector3 before = leaf->transform().position();
    Geo::SetParentWithSafeCanvasAdjustments(&leaf->transform(), &root->transform());
    EXPECT_EQ(leaf->parentPtr(), root.get());
    ExpectNear(leaf->transform().position(), before, "kept world place");
    EXPECT_THROW(Geo::SetParentWithSafeCanvasAdjustments(nullptr, &root->transform()), vx::ArgumentNullException);
    EXPECT_THROW(Geo::SetParentWithSafeCanvasAdjustments(&leaf->transform(), nullptr), vx::ArgumentNullException);
}

TEST_F(Geometry2dExtensionsTest, InterfaceTemplatesAreOrderedByZIndex) {
    Engine::SceneObject* parent = canvas->gameObjectPtr();
    // Inactive, so that the services stay plain components and never register as instances.
    const auto child = [&](const char* name) {
        auto object = Engine::SceneObject::Create(name, parent);
        object->SetActive(false);
        return object;
    };
    child("Minus1")->AddComponent<ZService<-1>>();
    child("Minus3")->AddComponent<ZService<-3>>();
    child("Plus5")->AddComponent<ZService<5>>();
    child("Zero")->AddComponent<ZService<0>>();
    child("Plain")->AddComponent<Engine::RectTransform>();
    child("Plus2")->AddComponent<ZService<2>>();
    child("Minus1Later")->AddComponent<ZService<-1, 1>>();
    child("Plus2Later")->AddComponent<ZService<2, 1>>();

    // Negative z-indexes go to the front and positive ones to the back, ordered by value, while
    // Zero and the unmarked Plain stay between them in their old order. Ties differ by side: of
    // the two -1 children the later one comes first, of the two with 2 it comes last.
    Geo::SortInstancedChildrenBasedOnZIndex(canvas);
    std::vector<std::string> order;
    for (const auto& c : parent->children()) order.push_back(c->name());
    const std::vector<std::string> expected = {"Minus3", "Minus1Later", "Minus1", "Zero",
                                               "Plain",  "Plus2",       "Plus2Later", "Plus5"};
    EXPECT_EQ(order, expected);
    EXPECT_THROW(Geo::SortInstancedChildrenBasedOnZIndex({}), vx::ArgumentNullException);
}

TEST_F(Geometry2dExtensionsTest, SortOrderChangesAreUndoneAndTagsKept) {
    auto plain = Engine::SceneObject::Create("Popup");
    plain->SetTag("MainCanvasChild");
    // The element has no canvas, so one is added to carry the order. Restoring must remove it
    // again at once, because no frame runs before the check.
    Geo::ChangeSortOrder(&plain->transform(), 7);
    auto added = plain->GetComponent<Engine::Canvas>();
    ASSERT_TRUE(added.alive());
    EXPECT_EQ(added->sortingOrder(), 7);
    EXPECT_TRUE(added->overrideSorting());
    Geo::RestoreSortOrder(&plain->transform());
    EXPECT_FALSE(plain->GetComponent<Engine::Canvas>().alive());
    EXPECT_EQ(plain->tag(), "MainCanvasChild");

    // An element with a canvas of its own keeps its tag, which other code looks the canvas up by.
    auto owned = canvas->gameObject();
    // 4 and false differ from what the change sets, so a restore that did nothing would be caught.
    canvas->SetSortingOrder(4);
    canvas->SetOverrideSorting(false);
    Geo::ChangeSortOrder(&owned->transform(), 30);
    EXPECT_EQ(canvas->sortingOrder(), 30);
    EXPECT_TRUE(canvas->overrideSorting());
    EXPECT_EQ(owned->tag(), "MainCanvas");
    // Looked up while the change is in force, when a tag borrowed for bookkeeping would make this
    // search fail.
    EXPECT_EQ(Engine::SceneObject::FindWithTag("MainCanvas"), owned);
    Geo::RestoreSortOrder(&owned->transform());
    EXPECT_EQ(canvas->sortingOrder(), 4);
    EXPECT_FALSE(canvas->overrideSorting());
    EXPECT_TRUE(canvas.alive());
    EXPECT_EQ(owned->tag(), "MainCanvas");

    auto untouched = Engine::SceneObject::Create("NoCanvas");
    Geo::RestoreSortOrder(&untouched->transform());
    EXPECT_FALSE(untouched->GetComponent<Engine::Canvas>().alive());
    try {
        Geo::ChangeSortOrder(nullptr, 1);
        ADD_FAILURE();
    } catch (const vx::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "transform");
    }
    EXPECT_THROW(Geo::RestoreSortOrder(nullptr), vx::ArgumentNullException);
}

TEST_F(Geometry2dExtensionsTest, CurrentCanvasIsCachedUntilTheSceneChanges) {
    EXPECT_EQ(Geo::GetCurrentCanvas(), canvas);
    auto replayCanvas = Engine::SceneObject::Create("ReplayCanvas")->AddComponent<Engine::Canvas>();
    // The new canvas has no tag, so with the tagged one still present it can be returned only
    // because it was set by hand.
    Geo::SetCurrentCanvas(replayCanvas);
    EXPECT_EQ(Geo::GetCurrentCanvas(*camera), replayCanvas);

    // The old scene is gone: the next look-up finds the tagged canvas again.
    Vexlings::Game::Utils::ExecutionFlow::SceneChangeEvents::BeforeAwake.Invoke();
    EXPECT_EQ(Geo::GetCurrentCanvas(), canvas);

    // A destroyed canvas counts as none; without a tagged one the first root canvas is taken.
    Geo::SetCurrentCanvas(replayCanvas);
    Engine::DestroyImmediate(canvas->gameObject());
    EXPECT_EQ(Geo::GetCurrentCanvas(), replayCanvas);
    Engine::DestroyImmediate(replayCanvas->gameObject());
    // No scene event was raised, so the look-up must notice by itself that the cached canvas is
    // dead. Nested is created before Root and would win by order alone; its place under Holder
    // rules it out.
    auto nestedParent = Engine::SceneObject::Create("Holder");
    Engine::SceneObject::Create("Nested", nestedParent)->AddComponent<Engine::Canvas>();
    auto rootCanvas = Engine::SceneObject::Create("Root")->AddComponent<Engine::Canvas>();
    EXPECT_EQ(Geo::GetCurrentCanvas(), rootCanvas);

    // A tagged object without a canvas is the main canvas all the same: there is none, and no
    // other canvas stands in for it.
    Vexlings::Game::Utils::ExecutionFlow::SceneChangeEvents::BeforeAwake.Invoke();
    // The event above is needed because Root is still alive and cached, and would otherwise be
    // returned without a new search.
    Engine::SceneObject::Create("Main without canvas")->SetTag("MainCanvas");
    EXPECT_FALSE(Geo::GetCurrentCanvas().alive());
}

} // namespace
