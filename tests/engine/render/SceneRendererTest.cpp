#include "engine/render/SceneRenderer.h"

#include "engine/core/HeadlessDriver.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "tests/engine/render/RenderTestHelpers.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using namespace RenderTestHelpers;

// A 200x100 screen seen by a main camera at the origin with orthographic size 5: 10 pixels per unit,
// the world spans x -10..10 and y -5..5.
class SceneRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetResolution(200, 100, false);
        auto object = SceneObject::Create("Main Camera");
        object->SetTag(Camera::kMainCameraTag);
        object->transform().SetPosition({0, 0, -10});
        camera = object->AddComponent<Camera>();
        camera->SetBackgroundColor(Color::black());
        Renderer::Attach();
    }

    vx::ObjectRef<SpriteRenderer> AddSprite(const char* name, const vx::ObjectRef<Sprite>& sprite, Vector3 position,
                                            SceneObject* parent = nullptr) {
        auto o = SceneObject::Create(name, parent);
        o->transform().SetPosition(position);
        auto r = o->AddComponent<SpriteRenderer>();
        r->SetSprite(sprite);
        return r;
    }
    // The pixel of the last frame whose centre is at a world point.
    Color32 At(float wx, float wy) const {
        return Renderer::screenTexture()->GetPixel32(static_cast<int>((wx + 10.0f) * 10.0f),
                                                     static_cast<int>((wy + 5.0f) * 10.0f));
    }

    HeadlessDriver driver;
    vx::ObjectRef<Camera> camera;
    vx::ObjectRef<Sprite> red = SolidSprite(kRed), green = SolidSprite(kGreen), blue = SolidSprite(kBlue);
};

TEST_F(SceneRendererTest, DrawsTheSpritesOfActiveObjectsOnTheCameraLayersEachFrame) {
    AddSprite("Red", red, {-5, 0, 0});
    auto green1 = AddSprite("Green", green, {0, 2, 0});
    auto hidden = AddSprite("Inactive", blue, {5, 0, 0});
    hidden->gameObject()->SetActive(false);
    auto parentOff = SceneObject::Create("Off");
    parentOff->SetActive(false);
    AddSprite("UnderInactive", blue, {5, -3, 0}, parentOff.get());
    auto culled = AddSprite("Culled", blue, {-5, -3, 0});
    culled->gameObject()->SetLayer(8);
    camera->SetCullingMask(~(1 << 8));
    auto disabled = AddSprite("Disabled", blue, {0, -3, 0});
    disabled->SetEnabled(false);

    ASSERT_EQ(driver.RunFrames(1), 1);
    ASSERT_TRUE(Renderer::screenTexture().alive());
    EXPECT_EQ(Renderer::screenTexture()->width(), 200);
    EXPECT_TRUE(Near(At(-5, 0), kRed));
    EXPECT_TRUE(Near(At(0, 2), kGreen));
    EXPECT_TRUE(Near(At(5, 0), kBlack));
    EXPECT_TRUE(Near(At(5, -3), kBlack));
    EXPECT_TRUE(Near(At(-5, -3), kBlack));
    EXPECT_TRUE(Near(At(0, -3), kBlack));
    EXPECT_EQ(Renderer::sceneRenderer().sprites().size(), 3u);  // culling is the camera's business

    // The next frame follows the scene: moved, re-activated, re-enabled.
    green1->transform().SetPosition({3, 2, 0});
    hidden->gameObject()->SetActive(true);
    disabled->SetEnabled(true);
    driver.RunFrame();
    EXPECT_TRUE(Near(At(0, 2), kBlack));
    EXPECT_TRUE(Near(At(3, 2), kGreen));
    EXPECT_TRUE(Near(At(5, 0), kBlue));
    EXPECT_TRUE(Near(At(0, -3), kBlue));
}

TEST_F(SceneRendererTest, SpritesTakeTheWorldTransformAndSortingOfTheirObjects) {
    SortingLayer::SetLayers({"Background", "Default", "Front"});
    // Overlapping at x = 0: Front beats a higher order in Default; the order decides within a layer.
    auto back = AddSprite("Back", red, {0, 0, 0});
    back->SetSortingLayerName("Front");
    auto mid = AddSprite("Mid", green, {0, 0, 0});
    mid->SetSortingOrder(100);
    auto low = AddSprite("Low", blue, {0.5f, 0, 0});
    low->SetSortingLayerName("Background");
    EXPECT_EQ(back->sortingLayerName(), "Front");

    // A split sprite under a parent flipped in x and scaled: left and right swap and it grows.
    auto parent = SceneObject::Create("Flipped");
    parent->transform().SetPosition({-6, 0, 0});
    parent->transform().SetLocalScale({-2, 2, 1});
    auto split = AddSprite("Split", SplitSprite(kRed, kGreen), {0, 0, 0}, parent.get());
    split->transform().SetLocalPosition({0, 0, 0});
    // A quarter turn: the red (left) half ends up at the bottom.
    auto turned = AddSprite("Turned", SplitSprite(kRed, kGreen), {6, 0, 0});
    turned->transform().SetEulerAngles({0, 0, 90});

    driver.RunFrame();
    EXPECT_TRUE(Near(At(0, 0), kRed));
    EXPECT_TRUE(Near(At(0.8f, 0), kBlue));  // Low shows where the others don't cover it
    EXPECT_TRUE(Near(At(1.2f, 0), kBlack));
    EXPECT_TRUE(Near(At(-6.5f, 0), kGreen));
    EXPECT_TRUE(Near(At(-5.5f, 0), kRed));
    EXPECT_TRUE(Near(At(-4.5f, 0), kBlack));
    EXPECT_TRUE(Near(At(6, -0.3f), kRed));
    EXPECT_TRUE(Near(At(6, 0.3f), kGreen));

    Rect b = split->bounds();
    EXPECT_NEAR(b.xMin(), -7.0f, 1e-4f);
    EXPECT_NEAR(b.xMax(), -5.0f, 1e-4f);
    EXPECT_NEAR(b.height, 2.0f, 1e-4f);

    // Without the Front layer the order decides.
    back->SetSortingLayerID(SortingLayer::kDefaultId);
    driver.RunFrame();
    EXPECT_TRUE(Near(At(0, 0), kGreen));
}

TEST_F(SceneRendererTest, CamerasDrawInDepthOrderIntoTheirViewportsAndTargets) {
    AddSprite("Red", red, {-5, 0, 0});
    AddSprite("Far", blue, {100, 0, 0});
    // A second camera over the right half of the screen, looking at the blue sprite.
    auto second = SceneObject::Create("Second");
    second->transform().SetPosition({100, 0, -10});
    auto right = second->AddComponent<Camera>();
    right->SetRect({0.5f, 0.0f, 0.5f, 1.0f});
    right->SetOrthographicSize(5);
    right->SetDepth(1);
    right->SetBackgroundColor(Color::white());
    // A third camera drawing into a texture of its own.
    auto third = SceneObject::Create("Third");
    third->transform().SetPosition({-5, 0, -10});
    auto offscreen = third->AddComponent<Camera>();
    auto texture = vx::MakeObject<RenderTexture>(20, 10);
    offscreen->SetTargetTexture(texture);
    offscreen->SetOrthographicSize(0.5f);
    offscreen->SetBackgroundColor(Color::black());

    driver.RunFrame();
    EXPECT_TRUE(Near(At(-5, 0), kRed));   // left half: the main camera
    EXPECT_TRUE(Near(At(5, 0), kBlue));   // right half's centre: the second camera's view of x = 100
    EXPECT_TRUE(Near(At(8, 4), kWhite));  // its background
    // 2x1 units around the sprite's centre: the sprite fills the middle half.
    EXPECT_TRUE(Near(texture->GetPixel32(10, 5), kRed));
    EXPECT_TRUE(Near(texture->GetPixel32(10, 0), kRed));
    EXPECT_TRUE(Near(texture->GetPixel32(0, 5), kBlack));
}

TEST_F(SceneRendererTest, RenderCameraToTextureDrawsOnlyThatCameraAndChangesNothingElse) {
    AddSprite("Red", red, {0, 0, 0});
    auto hiddenFromShot = AddSprite("Layer9", green, {3, 0, 0});
    hiddenFromShot->gameObject()->SetLayer(9);
    driver.RunFrame();
    EXPECT_TRUE(Near(At(3, 0), kGreen));
    std::uint64_t screenVersion = Renderer::screenTexture()->version();

    // A disabled screenshot camera seeing everything but layer 9, with a target of its own that
    // must stay untouched.
    auto shotObject = SceneObject::Create("Shot");
    shotObject->transform().SetPosition({0, 0, -10});
    auto shot = shotObject->AddComponent<Camera>();
    shot->SetOrthographicSize(5);
    shot->SetCullingMask(~(1 << 9));
    shot->SetBackgroundColor(Color::white());
    auto ownTarget = vx::MakeObject<RenderTexture>(4, 4);
    std::uint64_t ownVersion = ownTarget->version();
    shot->SetTargetTexture(ownTarget);
    shot->SetEnabled(false);
    std::size_t spritesBefore = Renderer::sceneRenderer().sprites().size();

    auto picture = vx::MakeObject<RenderTexture>(200, 100);
    RenderCameraToTexture(*shot, *picture);
    EXPECT_TRUE(Near(picture->GetPixel32(100, 50), kRed));
    EXPECT_TRUE(Near(picture->GetPixel32(130, 50), kWhite));  // no layer 9 in the shot
    EXPECT_EQ(ownTarget->version(), ownVersion);
    EXPECT_EQ(shot->targetTexture(), ownTarget);
    EXPECT_FALSE(shot->enabled());
    EXPECT_EQ(Renderer::screenTexture()->version(), screenVersion);
    EXPECT_EQ(Renderer::sceneRenderer().sprites().size(), spritesBefore);
    EXPECT_EQ(Camera::allCamerasCount(), 1);
    EXPECT_EQ(camera->cullingMask(), -1);

    // The next frame still draws layer 9 through the main camera only.
    driver.RunFrame();
    EXPECT_TRUE(Near(At(3, 0), kGreen));
    EXPECT_EQ(ownTarget->version(), ownVersion);
}

TEST_F(SceneRendererTest, OverlayCanvasDrawsImagesAndTextOverTheSprites) {
    AddSprite("Red", red, {-5, 0, 0});
    AddSprite("Green", green, {5, 0, 0});
    auto canvasObject = SceneObject::Create("Canvas");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>();
    // A blue panel over the left sprite; a white label on a black bar over the right one.
    auto panel = SceneObject::Create("Panel", canvasObject);
    auto panelRect = panel->AddComponent<RectTransform>();
    panelRect->SetSizeDelta({4, 4});
    panelRect->SetAnchoredPosition({-50, 0});
    panel->AddComponent<Image>()->SetColor(Color::blue());
    auto bar = SceneObject::Create("Bar", canvasObject);
    auto barRect = bar->AddComponent<RectTransform>();
    barRect->SetSizeDelta({60, 30});
    barRect->SetAnchoredPosition({50, 0});
    bar->AddComponent<Image>()->SetColor(Color::black());
    auto label = SceneObject::Create("Label", bar);
    auto labelRect = label->AddComponent<RectTransform>();
    labelRect->SetAnchorMin({0, 0});
    labelRect->SetAnchorMax({1, 1});
    labelRect->SetSizeDelta({0, 0});
    auto text = label->AddComponent<Text>();
    text->SetText("HI");
    text->SetFontSize(20);
    text->SetColor(Color::white());
    text->SetAlignment(TextAnchor::MiddleCenter);

    driver.RunFrame();
    EXPECT_TRUE(Near(At(-5, 0), kBlue));
    EXPECT_TRUE(Near(At(-5, 0.35f), kRed));  // around the small panel the sprite shows
    // The bar covers the green sprite; the label draws white ink inside it.
    auto screen = Renderer::screenTexture();
    int white = 0, green = 0;
    for (int y = 35; y < 65; ++y)
        for (int x = 120; x < 180; ++x) {
            Color32 c = screen->GetPixel32(x, y);
            if (c.r > 200 && c.g > 200 && c.b > 200) ++white;
            if (c == kGreen) ++green;
        }
    EXPECT_GT(white, 20);
    EXPECT_EQ(green, 0);

    // The label's text is gone when its object is inactive; the panel when its image is disabled.
    label->SetActive(false);
    panel->GetComponent<Image>()->SetEnabled(false);
    driver.RunFrame();
    EXPECT_TRUE(Near(At(-5, 0), kRed));
    EXPECT_TRUE(Near(screen->GetPixel32(150, 50), kBlack));
}

TEST_F(SceneRendererTest, AMaskWhoseImageFillsClipsItsChildrenToTheFilledPart) {
    auto canvasObject = SceneObject::Create("Canvas");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>();
    // A 100 x 20 mask at the screen's centre (pixels 50..149 x 40..59), its child covering it.
    auto maskObject = SceneObject::Create("Mask", canvasObject);
    maskObject->AddComponent<RectTransform>()->SetSizeDelta({100, 20});
    auto maskImage = maskObject->AddComponent<Image>();
    maskImage->SetType(Image::Type::Filled);
    maskImage->SetFillMethod(Image::FillMethod::Horizontal);
    maskObject->AddComponent<Mask>()->SetShowMaskGraphic(false);
    auto fill = SceneObject::Create("Fill", maskObject);
    auto fillRect = fill->AddComponent<RectTransform>();
    fillRect->SetAnchorMin({0, 0});
    fillRect->SetAnchorMax({1, 1});
    fillRect->SetSizeDelta({0, 0});
    fill->AddComponent<Image>()->SetColor(Color::green());
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        std::vector<std::pair<int, int>> shown, hidden;
    };
    for (const Case& c : {Case{Image::FillMethod::Horizontal, 0, 0.3f, {{52, 50}, {78, 50}}, {{81, 50}, {148, 50}}},
                          Case{Image::FillMethod::Horizontal, 1, 0.25f, {{126, 50}, {148, 50}}, {{123, 50}, {52, 50}}},
                          Case{Image::FillMethod::Vertical, 0, 0.5f, {{100, 41}, {100, 48}}, {{100, 51}, {100, 58}}},
                          Case{Image::FillMethod::Radial360, 0, 0.1f, {{52, 50}, {148, 58}}, {}}}) {
        maskImage->SetFillMethod(c.method);
        maskImage->SetFillOrigin(c.origin);
        maskImage->SetFillAmount(c.amount);
        driver.RunFrame();
        auto screen = Renderer::screenTexture();
        for (auto [x, y] : c.shown) EXPECT_TRUE(Near(screen->GetPixel32(x, y), kGreen)) << c.amount << " at " << x << "," << y;
        for (auto [x, y] : c.hidden) EXPECT_TRUE(Near(screen->GetPixel32(x, y), kBlack)) << c.amount << " at " << x << "," << y;
    }
}

TEST_F(SceneRendererTest, CameraCanvasFollowsItsCameraAndSortsAmongTheSprites) {
    auto front = AddSprite("Front", red, {0, 0, 0});
    front->SetSortingOrder(10);
    AddSprite("Behind", green, {4, 0, 0});
    auto canvasObject = SceneObject::Create("Canvas");
    canvasObject->AddComponent<RectTransform>();
    auto canvas = canvasObject->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    canvas->SetPlaneDistance(5);
    auto stripe = SceneObject::Create("Stripe", canvasObject);
    auto rt = stripe->AddComponent<RectTransform>();
    rt->SetAnchorMin({0, 0.4f});
    rt->SetAnchorMax({1, 0.6f});
    rt->SetSizeDelta({0, 0});
    stripe->AddComponent<Image>()->SetColor(Color::blue());

    driver.RunFrame();
    EXPECT_TRUE(Near(At(0, 0), kRed));    // order 10 beats the canvas's order 0
    EXPECT_TRUE(Near(At(4, 0), kBlue));   // the canvas is over the order-0 sprite
    EXPECT_TRUE(Near(At(-8, 0), kBlue));
    EXPECT_TRUE(Near(At(-8, 2), kBlack));
    // The canvas sits in front of the camera, one world unit per ten pixels.
    EXPECT_EQ(canvasObject->transform().position(), Vector3(0, 0, -5));
    EXPECT_NEAR(canvasObject->transform().localScale().x, 0.1f, 1e-6f);
    auto corners = rt->GetWorldCorners();
    EXPECT_NEAR(corners[0].x, -10.0f, 1e-4f);
    EXPECT_NEAR(corners[0].y, -1.0f, 1e-4f);
    EXPECT_NEAR(corners[2].y, 1.0f, 1e-4f);

    // The camera moves: so does the canvas, and the screen still shows the stripe at the same place.
    camera->transform().SetPosition({50, 0, -10});
    driver.RunFrame();
    EXPECT_TRUE(Near(At(0, 0), kBlue));
    EXPECT_EQ(canvasObject->transform().position(), Vector3(50, 0, -5));
}

// A trail is the strip of the points its object passed through, newest first; its tint fades the
// whole strip, and points older than its time go.
TEST_F(SceneRendererTest, ATrailDrawsThePathItsObjectTookUntilItsPointsAgeOut) {
    auto comet = SceneObject::Create("Comet");
    comet->transform().SetPosition({-8, 0, 0});
    auto trail = comet->AddComponent<TrailRenderer>();
    trail->SetStartWidth(1.0f);
    trail->SetEndWidth(0.2f);
    trail->SetStartColor(Color::red());
    trail->SetEndColor(Color::red());
    trail->SetTime(TrailRenderer::kForever);
    for (int i = 0; i <= 8; ++i) {
        comet->transform().SetPosition({-8.0f + 2.0f * static_cast<float>(i), 0, 0});
        driver.RunFrame();
    }
    ASSERT_EQ(trail->positionCount(), 9);
    EXPECT_TRUE(Near(At(7, 0.3f), kRed)) << "wide at the object";
    EXPECT_TRUE(Near(At(-7, 0), kRed)) << "still there at its oldest point";
    EXPECT_TRUE(Near(At(-7, 0.3f), kBlack)) << "narrow at the oldest point";
    EXPECT_TRUE(Near(At(0, 2), kBlack));

    trail->SetTintColor({1, 1, 1, 0});
    driver.RunFrame();
    EXPECT_TRUE(Near(At(0, 0), kBlack)) << "a clear tint hides the strip";

    trail->SetEmitting(false);
    trail->SetTime(0.0f);
    driver.RunFrames(2);
    EXPECT_EQ(trail->positionCount(), 0);
}

} // namespace
} // namespace Engine
