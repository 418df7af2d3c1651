#include "utils/graphics/ScreenshotExtensions.h"

#include "tests/support/HeadlessGame.h"

#include "base/errors/Exception.h"
#include "engine/core/math/Bounds.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace Engine {
inline std::ostream& operator<<(std::ostream& os, Color32 c) {
    return os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
} // namespace Engine

namespace {

namespace Ext = Vexlings::Game::Utils::ExtensionMethods;
using Engine::Bounds;
using Engine::Color32;
using Engine::Rect;
using Engine::Vector2;
using Engine::Vector3;

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kClear{0, 0, 0, 0};

// A solid square sprite of `units` world units.
vx::ObjectRef<Engine::Sprite> Square(Color32 color, float units) {
    auto texture = vx::MakeObject<Engine::Texture2D>(10, 10);
    texture->Fill(color);
    texture->filterMode = Engine::FilterMode::Point;
    return Engine::Sprite::Create(texture, Rect(0, 0, 10, 10), {0.5f, 0.5f}, 10.0f / units);
}

// A 200x100 screen, a main camera at the origin with orthographic size 5 (10 pixels per unit, the
// world spans x -10..10 and y -5..5) on opaque black; a fortress (red, 2 units) at (-5, 0) with a
// flag child (green) on layer 3 above it, another object (blue) at (5, 0), a second camera and a
// visible interface canvas.
class ScreenshotExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<Vexlings::Testing::HeadlessGame>();
        Engine::Screen::SetResolution(200, 100, false);
        auto cameraObject = Engine::SceneObject::Create("Main Camera");
        cameraObject->SetTag(Engine::Camera::kMainCameraTag);
        cameraObject->transform().SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<Engine::Camera>();
        camera->SetBackgroundColor(Engine::Color::black());

        fortress = Sprite("Fortress", Square(kRed, 2), {-5, 0, 0});
        flag = Sprite("Flag", Square(kGreen, 1), {-5, 2, 0}, fortress.get());
        flag->SetLayer(3);
        other = Sprite("Other", Square(kBlue, 2), {5, 0, 0});

        auto minimapObject = Engine::SceneObject::Create("Minimap");
        minimapObject->transform().SetPosition({0, 0, -10});
        minimap = minimapObject->AddComponent<Engine::Camera>();

        hud = Engine::SceneObject::Create("Hud");
        hud->AddComponent<Engine::RectTransform>();
        hud->AddComponent<Engine::Canvas>();
        auto panel = Engine::SceneObject::Create("Panel", hud);
        panel->AddComponent<Engine::RectTransform>()->SetSizeDelta({400, 400});
        panel->AddComponent<Engine::Image>();
    }
    void TearDown() override { game.reset(); }

    vx::ObjectRef<Engine::SceneObject> Sprite(const char* name, const vx::ObjectRef<Engine::Sprite>& sprite,
                                              Vector3 position, Engine::SceneObject* parent = nullptr) {
        auto object = Engine::SceneObject::Create(name, parent);
        object->transform().SetPosition(position);
        object->AddComponent<Engine::SpriteRenderer>()->SetSprite(sprite);
        return object;
    }

    // Everything a screenshot may touch is as the scene set it up.
    void ExpectSceneUntouched() {
        EXPECT_EQ(fortress->layer(), 0);
        EXPECT_EQ(flag->layer(), 3);
        EXPECT_EQ(other->layer(), 0);
        EXPECT_EQ(camera->cullingMask(), -1);
        EXPECT_EQ(camera->clearFlags(), Engine::CameraClearFlags::SolidColor);
        EXPECT_EQ(Color32(camera->backgroundColor()), kBlack);
        EXPECT_FALSE(camera->targetTexture().alive());
        const Vector3 position = camera->transform().position();
        EXPECT_FLOAT_EQ(position.x, 0.0f);
        EXPECT_FLOAT_EQ(position.y, 0.0f);
        EXPECT_FLOAT_EQ(position.z, -10.0f);
        EXPECT_FLOAT_EQ(camera->orthographicSize(), 5.0f);
        EXPECT_TRUE(minimap->enabled());
        EXPECT_EQ(Engine::Camera::allCamerasCount(), 2);
        EXPECT_TRUE(hud->activeSelf());
    }

    std::unique_ptr<Vexlings::Testing::HeadlessGame> game;
    vx::ObjectRef<Engine::Camera> camera, minimap;
    vx::ObjectRef<Engine::SceneObject> fortress, flag, other, hud;
};

TEST_F(ScreenshotExtensionsTest, AnObjectIsCapturedAloneOnTransparentBlack) {
    auto picture = Ext::TakeScreenshot(fortress);
    ASSERT_TRUE(picture.alive());
    EXPECT_EQ(picture->width(), 200);
    EXPECT_EQ(picture->height(), 100);
    EXPECT_EQ(picture->GetPixel32(50, 50), kRed);     // the fortress at (-5, 0)
    EXPECT_EQ(picture->GetPixel32(50, 70), kGreen);   // its flag at (-5, 2), on another layer
    EXPECT_EQ(picture->GetPixel32(150, 50), kClear);  // the other object is left out
    EXPECT_EQ(picture->GetPixel32(100, 50), kClear);  // no interface panel, no background
    ExpectSceneUntouched();
}

TEST_F(ScreenshotExtensionsTest, AreasFrameTheCameraAndChooseThePixels) {
    // The whole view: every object, the opaque background, the interface hidden for the frame.
    auto view = Ext::TakeScreenshot({});
    EXPECT_EQ(view->width(), 200);
    EXPECT_EQ(view->height(), 100);
    EXPECT_EQ(view->GetPixel32(150, 50), kBlue);
    EXPECT_EQ(view->GetPixel32(100, 50), kBlack);
    ExpectSceneUntouched();

    // A world area of exactly the fortress: the camera frames it (size 1 at aspect 2), the pixels of
    // the area come back, and the camera returns to its place.
    auto framed = Ext::TakeScreenshot(fortress, Rect(-6, -1, 2, 2));
    EXPECT_EQ(framed->width(), 100);
    EXPECT_EQ(framed->height(), 100);
    EXPECT_EQ(framed->GetPixel32(0, 0), kRed);
    EXPECT_EQ(framed->GetPixel32(99, 99), kRed);
    ExpectSceneUntouched();

    // A screen area picks those pixels of the full frame.
    auto corner = Ext::TakeScreenshot({}, std::nullopt, Rect(140, 40, 20, 20));
    EXPECT_EQ(corner->width(), 20);
    EXPECT_EQ(corner->height(), 20);
    EXPECT_EQ(corner->GetPixel32(10, 10), kBlue);
    ExpectSceneUntouched();

    // A screen area reaching past the picture keeps its own size; what lies beyond stays clear.
    auto beyond = Ext::TakeScreenshot({}, std::nullopt, Rect(190, 90, 20, 30));
    EXPECT_EQ(beyond->width(), 20);
    EXPECT_EQ(beyond->height(), 30);
    EXPECT_EQ(beyond->GetPixel32(0, 0), kBlack) << "inside: the background";
    EXPECT_EQ(beyond->GetPixel32(15, 5), kClear) << "right of the picture";
    EXPECT_EQ(beyond->GetPixel32(5, 25), kClear) << "above it";
    auto before = Ext::TakeScreenshot({}, std::nullopt, Rect(-5, -5, 10, 10));
    EXPECT_EQ(before->width(), 10);
    EXPECT_EQ(before->GetPixel32(2, 2), kClear);
    EXPECT_EQ(before->GetPixel32(7, 7), kBlack);
    ExpectSceneUntouched();
}

TEST_F(ScreenshotExtensionsTest, AFailedReadBackPutsEverythingBack) {
    // Nothing of this screen area lies on the picture, so reading it back fails after the frame was
    // rendered with every change in place.
    EXPECT_THROW(Ext::TakeScreenshot(fortress, Rect(-6, -1, 2, 2), Rect(5000, 5000, 10, 10)), vx::ArgumentException);
    ExpectSceneUntouched();
    // The next screenshot works as usual.
    EXPECT_EQ(Ext::TakeScreenshot(fortress)->GetPixel32(50, 50), kRed);
    ExpectSceneUntouched();
}

TEST_F(ScreenshotExtensionsTest, LayersAreRecordedAndPutBack) {
    Ext::RememberedLayers layers;
    Ext::SetNewScreenshotLayerRecursively(fortress.get(), 10, layers);
    EXPECT_EQ(fortress->layer(), 10);
    EXPECT_EQ(flag->layer(), 10);
    Ext::SetOriginalScrenshotLayerRecursively(fortress.get(), layers);
    EXPECT_EQ(fortress->layer(), 0);
    EXPECT_EQ(flag->layer(), 3);
    Ext::SetNewScreenshotLayerRecursively(nullptr, 10, layers);
    Ext::SetOriginalScrenshotLayerRecursively(nullptr, layers);
    EXPECT_THROW(Ext::SetOriginalScrenshotLayerRecursively(other.get(), layers), vx::KeyNotFoundException);
}

TEST_F(ScreenshotExtensionsTest, FramingsAndRatios) {
    // The camera's aspect is 2.
    EXPECT_FLOAT_EQ(Ext::GetOrthoSizeForFullscreenFocus(Rect(0, 0, 10, 2)), 2.5f);
    EXPECT_FLOAT_EQ(Ext::GetOrthoSizeForFullscreenFocus(Rect(0, 0, 2, 10), camera), 5.0f);

    struct Case {
        Vector2 source, other, resized, ratio;
    };
    const Case cases[] = {
        {{200, 100}, {100, 100}, {100, 50}, {1, 2}},
        {{50, 100}, {100, 100}, {50, 100}, {2, 1}},
        {{1, 2}, {2, 2}, {1, 2}, {2, 1}},
        {{10, 10}, {20, 20}, {20, 20}, {1, 1}},
    };
    for (const auto& c : cases) {
        const Vector2 resized = Ext::ResizePreservingRatio(c.source, c.other);
        EXPECT_FLOAT_EQ(resized.x, c.resized.x) << c.source.x << "x" << c.source.y;
        EXPECT_FLOAT_EQ(resized.y, c.resized.y) << c.source.x << "x" << c.source.y;
        const Vector2 ratio = Ext::GetDeformationRatio(c.source, c.other);
        EXPECT_FLOAT_EQ(ratio.x, c.ratio.x) << c.source.x << "x" << c.source.y;
        EXPECT_FLOAT_EQ(ratio.y, c.ratio.y) << c.source.x << "x" << c.source.y;
    }

    auto element = Engine::SceneObject::Create("Card", hud);
    Ext::SetWorldSizeToUiElement(element.get(), {2, 0.5f}, hud->GetComponent<Engine::Canvas>());
    const Vector2 size = element->GetComponent<Engine::RectTransform>()->rect().size();
    EXPECT_FLOAT_EQ(size.x, 200.0f);
    EXPECT_FLOAT_EQ(size.y, 50.0f);
    EXPECT_THROW(Ext::SetWorldSizeToUiElement(nullptr, {1, 1}, hud->GetComponent<Engine::Canvas>()),
                 vx::ArgumentNullException);
}

TEST_F(ScreenshotExtensionsTest, BoxesGiveRectanglesFramingsAndTheViewedArea) {
    EXPECT_EQ(Ext::GetRect(Bounds({1, 2, 3}, {4, 6, 8})), Rect(-1, -1, 4, 6));
    EXPECT_FLOAT_EQ(Ext::GetOrthoSizeForFullscreenFocus(Bounds({0, 0, 0}, {10, 2, 7})), 2.5f);
    EXPECT_FLOAT_EQ(Ext::GetOrthoSizeForFullscreenFocus(Bounds({3, 3, 0}, {2, 10, 0}), camera), 5.0f);

    // The camera at (0, 0, -10) with size 5 at aspect 2 sees x -10..10 and y -5..5, one unit deep.
    Bounds viewed = Ext::GetViewedArea(camera);
    EXPECT_EQ(viewed.min(), Vector3(-10, -5, -10));
    EXPECT_EQ(viewed.max(), Vector3(10, 5, -9));
    camera->transform().SetPosition({4, 1, -10});
    camera->SetOrthographicSize(2);
    viewed = Ext::GetViewedArea({});  // the main camera
    EXPECT_EQ(viewed.min(), Vector3(0, -1, -10));
    EXPECT_EQ(viewed.max(), Vector3(8, 3, -9));
}

TEST_F(ScreenshotExtensionsTest, ABoxOfTheWorldIsFramedAndCaptured) {
    // x -7..-3 and y -1..3 at aspect 2: the camera frames it at size 2, 25 pixels per unit.
    auto picture = Ext::TakeScreenshot(fortress, Bounds({-5, 1, 0}, {4, 4, 0}));
    ASSERT_TRUE(picture.alive());
    EXPECT_EQ(picture->width(), 100);
    EXPECT_EQ(picture->height(), 100);
    EXPECT_EQ(picture->GetPixel32(50, 25), kRed);    // the fortress at (-5, 0)
    EXPECT_EQ(picture->GetPixel32(50, 75), kGreen);  // its flag at (-5, 2)
    EXPECT_EQ(picture->GetPixel32(12, 25), kClear);  // beside the fortress, transparent
    ExpectSceneUntouched();

    // A screen area given with the box wins over the framed area.
    auto part = Ext::TakeScreenshot(fortress, Bounds({-5, 1, 0}, {4, 4, 0}), Rect(0, 0, 10, 20));
    EXPECT_EQ(part->width(), 10);
    EXPECT_EQ(part->height(), 20);
    ExpectSceneUntouched();
}

// A block of two sprites under a bare root: a rotated 2-unit base named "Sprite" and, added first but
// nearer the camera, a 1-unit bolt.
TEST_F(ScreenshotExtensionsTest, AnObjectOfSpritesIsRebuiltAsImages) {
    auto block = Engine::SceneObject::Create("Block");
    block->transform().SetPosition({1, 1, 0});
    auto bolt = Sprite("Bolt", Square(kGreen, 1), {1, 2, -1}, block.get());
    auto base = Sprite("Sprite", Square(kRed, 2), {1.5f, 0.75f, 0}, block.get());
    base->transform().SetLocalEulerAngles({0, 0, 45});
    const auto canvas = hud->GetComponent<Engine::Canvas>();  // 100 pixels per unit

    for (const bool removeOffset : {false, true}) {
        SCOPED_TRACE(removeOffset ? "removeOffset" : "offset kept");
        auto copy = Ext::CreateUiCopy(block.get(), {}, nullptr, !removeOffset, removeOffset);
        ASSERT_TRUE(copy.alive());
        EXPECT_EQ(copy->name(), "Block [UI]");
        EXPECT_EQ(copy->layer(), 5);
        EXPECT_TRUE(copy->GetComponent<Engine::RectTransform>().alive());
        EXPECT_FALSE(copy->GetComponent<Engine::Image>().alive());
        const Vector3 offset = copy->transform().localPosition();
        EXPECT_EQ(offset, removeOffset ? Vector3(-50, 25, 0) : Vector3::zero());

        // Farthest first: the base at z 0, then the bolt at z -1.
        ASSERT_EQ(copy->childCount(), 2);
        const auto baseCopy = copy->GetChild(0);
        const auto boltCopy = copy->GetChild(1);
        EXPECT_EQ(baseCopy->name(), "Sprite");
        EXPECT_EQ(boltCopy->name(), "Bolt");

        struct Expected {
            vx::ObjectRef<Engine::SceneObject> copy, original;
            Vector2 position, size;
        };
        const Expected expected[] = {
            {baseCopy, base, {50, -25}, {200, 200}},  // measured upright, not by its turned bounds
            {boltCopy, bolt, {0, 100}, {100, 100}},
        };
        for (const auto& e : expected) {
            SCOPED_TRACE(e.original->name());
            const auto image = e.copy->GetComponent<Engine::Image>();
            ASSERT_TRUE(image.alive());
            EXPECT_EQ(image->sprite().get(), e.original->GetComponent<Engine::SpriteRenderer>()->sprite().get());
            EXPECT_TRUE(image->preserveAspect());
            EXPECT_EQ(image->raycastTarget(), !removeOffset);
            const Vector2 size = e.copy->GetComponent<Engine::RectTransform>()->rect().size();
            EXPECT_FLOAT_EQ(size.x, e.size.x);
            EXPECT_FLOAT_EQ(size.y, e.size.y);
            const Vector3 position = e.copy->transform().localPosition();
            EXPECT_FLOAT_EQ(position.x, e.position.x);
            EXPECT_FLOAT_EQ(position.y, e.position.y);
            EXPECT_EQ(e.copy->transform().localRotation(), e.original->transform().localRotation());
        }
        // The world object is left as it was.
        EXPECT_FLOAT_EQ(base->transform().localEulerAngles().z, 45.0f);
        EXPECT_EQ(block->childCount(), 2);

        // Copied again into the same element, the images are reused.
        Ext::CreateUiCopy(base.get(), canvas, baseCopy.get());
        EXPECT_EQ(baseCopy->GetComponents<Engine::Image>().size(), 1u);
    }
}

TEST_F(ScreenshotExtensionsTest, UiCopiesWithoutCanvasOrContent) {
    EXPECT_THROW(Ext::CreateUiCopy(nullptr), vx::ArgumentNullException);

    // Nothing to show: the copy is returned but leaves at the end of the frame.
    auto empty = Engine::SceneObject::Create("Empty");
    auto copy = Ext::CreateUiCopy(empty.get());
    ASSERT_NE(copy.get(), nullptr);
    EXPECT_EQ(copy->name(), "Empty [UI]");
    game->RunFrame();
    EXPECT_TRUE(copy->IsDestroyed());
    EXPECT_FALSE(Engine::SceneObject::Find("Empty [UI]").alive());

    // Without any canvas in the scene there is nothing to copy into.
    Engine::DestroyImmediate(hud);
    EXPECT_FALSE(Ext::CreateUiCopy(fortress.get()).alive());
    EXPECT_FALSE(Engine::SceneObject::Find("Fortress [UI]").alive());
}

} // namespace
