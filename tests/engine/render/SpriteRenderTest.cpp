/*
 * Draws small sprite scenes in software into a 200x100 render texture and compares single pixels
 * with the expected colours. A test fills the shared draw list, adjusts the shared camera where
 * needed, renders, and then probes the target either at world points or by raw pixel. Rendering
 * has to come between a change to the list or camera and the probe, because the target keeps the
 * last picture until then. The later tests go beyond single sprites to viewports, several cameras
 * in one frame, and reading pixels back into textures.
 */
#include "base/errors/Exception.h"
#include "engine/render/OrthographicCamera.h"
#include "engine/render/SoftwareRenderServer.h"
#include "engine/render/SpriteInstance.h"

#include "tests/engine/render/RenderTestHelpers.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using namespace RenderTestHelpers;

// A 200x100 target seen by a camera 10 pixels per unit: the world spans x -10..10, y -5..5.
class SpriteRenderTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so changes to the camera, the list or the
    // target never carry over. The size 5 is half the view height: 10 units over 100 pixels give
    // 10 pixels per unit, and the 200 pixel width then shows 20 units. Changing either number
    // invalidates At() and the raw pixel positions in the tests.
    void SetUp() override {
        camera.orthographicSize = 5.0f;
        camera.backgroundColor = Color::black();
        target = vx::MakeObject<RenderTexture>(200, 100);
    }
    // The pixel whose centre is at a world point.
    Color32 At(float wx, float wy) const {
        // World (-5, 0) becomes pixel (50, 50). The formula assumes the fixture's full-target
        // view, so it does not follow a changed camera.rect or another render target.
        return target->GetPixel32(static_cast<int>((wx + 10.0f) * 10.0f), static_cast<int>((wy + 5.0f) * 10.0f));
    }
    // Fields not set here keep the defaults of SpriteInstance, and tests override just the ones
    // they are about. The sprite is passed as the pointer from get(); the callers hold their
    // reference to it until rendering is over.
    SpriteInstance Instance(const vx::ObjectRef<Sprite>& sprite, Vector2 position) const {
        SpriteInstance s;
        s.sprite = sprite.get();
        s.position = position;
        return s;
    }
    void Render() { server.RenderToTexture(camera, list, *target); }

    SoftwareRenderServer server;
    OrthographicCamera camera;
    vx::ObjectRef<RenderTexture> target;
    SpriteDrawList list;
    vx::ObjectRef<Sprite> red = SolidSprite(kRed), green = SolidSprite(kGreen), blue = SolidSprite(kBlue);
    vx::ObjectRef<Sprite> white = SolidSprite(kWhite);
};

TEST_F(SpriteRenderTest, SpritesAppearAtTheirPositionsOverTheBackground) {
    list.push_back(Instance(red, {-5, 0}));
    list.push_back(Instance(green, {0, 2}));
    list.push_back(Instance(blue, {7, -3}));
    Render();
    EXPECT_TRUE(Near(At(-5, 0), kRed));
    EXPECT_TRUE(Near(At(0, 2), kGreen));
    EXPECT_TRUE(Near(At(7, -3), kBlue));
    // A 1-unit sprite covers exactly 10x10 pixels: its edge pixels are in, their neighbours out.
    EXPECT_TRUE(Near(target->GetPixel32(45, 50), kRed));
    // The sprite centred on x = -5 spans -5.5 to -4.5, which is pixels 45 to 54. Column 55 already
    // belongs to the background.
    EXPECT_TRUE(Near(target->GetPixel32(54, 54), kRed));
    EXPECT_TRUE(Near(target->GetPixel32(44, 50), kBlack));
    EXPECT_TRUE(Near(target->GetPixel32(55, 50), kBlack));
    EXPECT_TRUE(Near(At(-8, 4), kBlack));
    EXPECT_TRUE(Near(At(3, -4), kBlack));
}

TEST_F(SpriteRenderTest, SortingLayerThenOrderThenDepthThenSubmission) {
    struct Case {
        const char* what;
        int layerA, orderA;
        float zA;
        int layerB, orderB;
        float zB;
        bool aWins;
    } cases[] = {
        {"higher order wins although submitted first", 0, 1, 0.0f, 0, 0, 0.0f, true},
        {"sorting layer beats order", 1, 0, 0.0f, 0, 5, 0.0f, true},
        {"same order: nearer (smaller z) wins", 0, 0, -1.0f, 0, 0, 2.0f, true},
        {"same order: farther loses even when submitted last", 0, 0, 3.0f, 0, 0, 1.0f, false},
        {"all equal: later submission wins", 0, 0, 0.0f, 0, 0, 0.0f, false},
    };
    for (const Case& c : cases) {
        list.clear();
        // The sprites overlap on purpose: a spans x -0.5 to 0.5 and b spans -0.2 to 0.8. The probe
        // at 0.1 lies in both, so its colour tells which one was drawn on top.
        SpriteInstance a = Instance(green, {0, 0}), b = Instance(blue, {0.3f, 0});
        a.sortingLayer = c.layerA, a.sortingOrder = c.orderA, a.z = c.zA;
        b.sortingLayer = c.layerB, b.sortingOrder = c.orderB, b.z = c.zB;
        list.push_back(a);
        list.push_back(b);
        Render();
        EXPECT_TRUE(Near(At(0.1f, 0), c.aWins ? kGreen : kBlue)) << c.what;
    }
}

TEST_F(SpriteRenderTest, CullingMaskAndClipPlanesLeaveSpritesOut) {
    SpriteInstance excluded = Instance(red, {-5, 0});
    excluded.layer = 3;
    SpriteInstance included = Instance(green, {0, 0});
    included.layer = 4;
    SpriteInstance behind = Instance(blue, {5, 0});
    behind.z = -20.0f;  // behind the camera at z = -10
    list = {excluded, included, behind};
    // All bits but bit 3 stay set, so layer 3 is left out while layer 4 passes. This layer is
    // separate from sortingLayer, which decides order and not visibility.
    camera.cullingMask = ~(1u << 3);
    Render();
    EXPECT_TRUE(Near(At(-5, 0), kBlack));
    EXPECT_TRUE(Near(At(0, 0), kGreen));
    EXPECT_TRUE(Near(At(5, 0), kBlack));
}

// Hue is an offset in degrees, while saturation and value are factors: red at hue 0 becomes green
// at 120, and -120 wraps round to blue at 240. The last row pins the order of the steps. White has
// no saturation, so shifting its hue before the red tint would leave red instead of green.
TEST_F(SpriteRenderTest, TintAndHsvTransformChangeTheColour) {
    struct Case {
        const char* what;
        vx::ObjectRef<Sprite> sprite;
        Color tint;
        HsvTransform hsv;
        Color32 expected;
    } cases[] = {
        {"tint multiplies", white, Color(1.0f, 0.5f, 0.0f, 1.0f), {}, Color32(255, 128, 0, 255)},
        {"half alpha blends over black", white, Color(1.0f, 0.0f, 0.0f, 0.5f), {}, Color32(128, 0, 0, 255)},
        {"hue +120 turns red green", red, Color::white(), {120.0f, 1.0f, 1.0f}, kGreen},
        {"hue -120 turns red blue", red, Color::white(), {-120.0f, 1.0f, 1.0f}, kBlue},
        {"no saturation turns red white", red, Color::white(), {0.0f, 0.0f, 1.0f}, kWhite},
        {"half value darkens", red, Color::white(), {0.0f, 1.0f, 0.5f}, Color32(128, 0, 0, 255)},
        {"hsv applies after the tint", white, Color(1.0f, 0.0f, 0.0f, 1.0f), {120.0f, 1.0f, 1.0f}, kGreen},
    };
    for (const Case& c : cases) {
        SpriteInstance s = Instance(c.sprite, {0, 0});
        s.color = c.tint;
        s.hsv = c.hsv;
        list = {s};
        Render();
        // Near() leaves room for rounding: a half channel is 0.5 * 255 = 127.5, which no byte
        // holds exactly.
        EXPECT_TRUE(Near(At(0, 0), c.expected)) << c.what;
    }
}

TEST_F(SpriteRenderTest, FlipsNegativeScaleAndRotationMirrorTheTexture) {
    auto split = SplitSprite(kRed, kBlue);  // red left, blue right
    struct Case {
        const char* what;
        bool flipX, flipY;
        Vector2 scale;
        float rotation;
        bool vertical;  // compare bottom/top instead of left/right
        Color32 first, second;
    } cases[] = {
        {"plain", false, false, {1, 1}, 0, false, kRed, kBlue},
        {"flipX", true, false, {1, 1}, 0, false, kBlue, kRed},
        {"negative x scale", false, false, {-1, 1}, 0, false, kBlue, kRed},
        {"flipX twice cancels", true, false, {-1, 1}, 0, false, kRed, kBlue},
        {"quarter turn: left goes down", false, false, {1, 1}, 90, true, kRed, kBlue},
        {"half turn", false, false, {1, 1}, 180, false, kBlue, kRed},
        {"double size", false, false, {2, 2}, 0, false, kRed, kBlue},
    };
    // Positive rotation is counterclockwise: a quarter turn takes the point (-0.3, 0) on the red
    // side to (0, -0.3), which is why that row compares bottom with top. A flip and a negative
    // scale on the same axis cancel each other.
    for (const Case& c : cases) {
        SpriteInstance s = Instance(split, {0, 0});
        s.flipX = c.flipX;
        s.flipY = c.flipY;
        s.scale = c.scale;
        s.rotation = c.rotation;
        list = {s};
        Render();
        // The probes stay off both centre lines, away from the seam between the two colours and
        // from the sprite's outer edges.
        if (!c.vertical) {
            EXPECT_TRUE(Near(At(-0.3f, 0.2f), c.first)) << c.what;
            EXPECT_TRUE(Near(At(0.3f, -0.2f), c.second)) << c.what;
        } else {
            EXPECT_TRUE(Near(At(0.2f, -0.3f), c.first)) << c.what;
            EXPECT_TRUE(Near(At(-0.2f, 0.3f), c.second)) << c.what;
        }
    }
    // Double size reaches twice as far.
    SpriteInstance big = Instance(split, {0, 0});
    big.scale = {2, 2};
    list = {big};
    Render();
    // At scale 2 the half width grows from 0.5 to 1.0, so 0.9 is inside and 1.1 is outside.
    EXPECT_TRUE(Near(At(-0.9f, 0.9f), kRed));
    EXPECT_TRUE(Near(At(-1.1f, 0.0f), kBlack));

    // flipY mirrors top and bottom.
    auto tex = SolidTexture(kGreen);
    for (int x = 0; x < 10; ++x)
        for (int y = 5; y < 10; ++y) tex->SetPixel32(x, y, kRed);  // red top half
    // Ten pixels at 10 pixels per unit make a one-unit sprite around its centre. World y 0.3 falls
    // in texture row (0.3 + 0.5) * 10 = 8, in the red half; flipped, the same point shows a row
    // from the green half.
    auto topRed = Sprite::Create(tex, Rect(0, 0, 10, 10), {0.5f, 0.5f}, 10.0f);
    SpriteInstance f = Instance(topRed, {0, 0});
    list = {f};
    Render();
    EXPECT_TRUE(Near(At(0, 0.3f), kRed));
    f.flipY = true;
    // The list holds a copy of the instance, so it must be filled again after f changes.
    list = {f};
    Render();
    EXPECT_TRUE(Near(At(0, 0.3f), kGreen));
    EXPECT_TRUE(Near(At(0, -0.3f), kRed));
}

TEST_F(SpriteRenderTest, PivotAndSubRectPlaceThePartOfTheTexture) {
    // A 20x10 atlas: left cell red, right cell blue; the sprite shows the right cell with its pivot at
    // the bottom-left corner, so it covers world 0..1 x 0..1.
    auto atlas = SolidTexture(kRed, 20, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 20; ++x) atlas->SetPixel32(x, y, kBlue);
    auto cell = Sprite::Create(atlas, Rect(10, 0, 10, 10), {0, 0}, 10.0f);
    list = {Instance(cell, {0, 0})};
    Render();
    EXPECT_TRUE(Near(At(0.5f, 0.5f), kBlue));
    // This point lies in the sprite's first pixel, which shows atlas column 10, right beside red
    // column 9. Sampling that blends across the border of the sub-rectangle would show up here.
    EXPECT_TRUE(Near(At(0.05f, 0.05f), kBlue));  // no bleeding from the red cell at the edge
    EXPECT_TRUE(Near(At(-0.5f, 0.5f), kBlack));
}

TEST_F(SpriteRenderTest, ViewportRectAndClearFlagsLimitWhatTheCameraTouches) {
    // White differs from the camera's black background, so pixels the camera cleared can be told
    // from those it left alone.
    target->Clear(kWhite);
    // The rectangle is in fractions of the target, here pixels 100 to 199. World (0, 0) now lands
    // on pixel (150, 50), so this test reads raw pixels instead of using At().
    camera.rect = Rect(0.5f, 0.0f, 0.5f, 1.0f);
    camera.orthographicSize = 5.0f;  // the right half is 100x100 pixels: world -5..5 both ways
    list = {Instance(red, {0, 0})};
    Render();
    EXPECT_TRUE(Near(target->GetPixel32(150, 50), kRed));
    EXPECT_TRUE(Near(target->GetPixel32(110, 90), kBlack));
    EXPECT_TRUE(Near(target->GetPixel32(50, 50), kWhite));  // outside the viewport: untouched

    camera.clearFlags = CameraClearFlags::Nothing;
    // The red sprite is no longer in the list, so red at the centre can come only from the earlier
    // render. Blue at (3, 3) lands on 150 + 30 and 50 + 30.
    list = {Instance(blue, {3, 3})};
    Render();
    EXPECT_TRUE(Near(target->GetPixel32(150, 50), kRed));  // kept from the previous picture
    EXPECT_TRUE(Near(target->GetPixel32(180, 80), kBlue));
}

// The draw list stays empty, so the backgrounds alone identify the cameras.
TEST_F(SpriteRenderTest, RenderFrameDrawsCamerasByDepthIntoTheirTargets) {
    OrthographicCamera back = camera, front = camera;
    back.depth = 0;
    back.backgroundColor = Color::blue();
    front.depth = 1;
    front.rect = Rect(0, 0, 0.5f, 1);
    front.backgroundColor = Color::red();
    auto offscreen = vx::MakeObject<RenderTexture>(40, 20);
    OrthographicCamera toTexture = camera;
    toTexture.targetTexture = offscreen;
    toTexture.backgroundColor = Color::green();
    toTexture.depth = -5;

    RenderFrameData frame;
    // The order is deliberately not the depth order. Drawn as listed, back would come last and
    // cover the half that belongs to front.
    frame.cameras = {&front, &toTexture, &back};
    frame.sprites = &list;
    server.RenderFrame(*target, frame);
    EXPECT_TRUE(Near(target->GetPixel32(20, 50), kRed));    // front drew last over its half
    EXPECT_TRUE(Near(target->GetPixel32(180, 50), kBlue));
    EXPECT_TRUE(Near(offscreen->GetPixel32(10, 10), kGreen));  // not on the screen
}

TEST_F(SpriteRenderTest, ScreenshotThroughATemporaryCameraReadsBackChosenLayers) {
    SpriteInstance world = Instance(red, {-5, 0});
    world.layer = 0;
    SpriteInstance hud = Instance(green, {5, 0});
    hud.layer = 5;
    list = {world, hud};
    Render();  // the regular picture has both

    // A copy takes the changed mask, so the fixture's camera keeps its own, as checked further
    // down.
    OrthographicCamera shot = camera;
    shot.cullingMask = 1u << 0;
    RenderTexture shotTarget(100, 50);  // half the resolution, same view
    server.RenderToTexture(shot, list, shotTarget);
    auto picture = ReadPixels(shotTarget, Rect(0, 0, 100, 50));
    ASSERT_EQ(picture->width(), 100);
    // At half resolution a unit is 5 pixels, so world x -5 lands on (-5 + 10) * 5 = 25 and the
    // hud's x 5 on 75.
    EXPECT_TRUE(Near(picture->GetPixel32(25, 25), kRed));
    EXPECT_TRUE(Near(picture->GetPixel32(75, 25), kBlack));
    // The regular target and camera are untouched.
    EXPECT_TRUE(Near(At(5, 0), kGreen));
    EXPECT_EQ(camera.cullingMask, 0xFFFFFFFFu);

    // A part of the target, rows still bottom first.
    auto part = ReadPixels(*target, Rect(40, 40, 20, 20));
    EXPECT_EQ(part->width(), 20);
    // Pixel 9 of the part is target pixel 40 + 9 = 49, inside the red sprite's 45 to 54. Pixel 19
    // is target pixel 59, past its edge.
    EXPECT_TRUE(Near(part->GetPixel32(9, 9), kRed));
    EXPECT_TRUE(Near(part->GetPixel32(19, 19), kBlack));
    // This rectangle starts beyond the 200 pixel width and shares nothing with the target, which
    // is an error. One that overlaps partly is clipped instead, as the wide copy below shows.
    EXPECT_THROW(ReadPixels(*target, Rect(300, 0, 10, 10)), vx::ArgumentException);

    // Into a texture at an offset: what lies beyond the source or the destination is skipped.
    Texture2D into(30, 30);
    // A colour that the rendered scene does not contain, compared exactly, reveals any pixel the
    // copy should not have written.
    const Color32 marker{1, 2, 3, 4};
    into.Fill(marker);
    // Destination pixel 15 receives source pixel 40, so 24 receives 49 and 29 receives 54. Source
    // pixels 55 to 59 would land on 30 to 34 and are dropped.
    ReadPixels(*target, Rect(40, 40, 20, 20), into, 15, 15);
    EXPECT_TRUE(Near(into.GetPixel32(24, 24), kRed));
    EXPECT_EQ(into.GetPixel32(14, 14), marker) << "left of the copied rectangle";
    EXPECT_TRUE(Near(into.GetPixel32(29, 29), part->GetPixel32(14, 14))) << "the copy is clipped to the destination";
    Texture2D wide(40, 10);
    wide.Fill(marker);
    // The source has just columns 190 to 199 of the 40 requested. They fill destination columns 0
    // to 9, and from column 10 on the marker remains.
    ReadPixels(*target, Rect(target->width() - 10, 0, 40, 10), wide, 0, 0);
    EXPECT_TRUE(Near(wide.GetPixel32(9, 5), ReadPixels(*target, Rect(target->width() - 1, 5, 1, 1))->GetPixel32(0, 0)));
    EXPECT_EQ(wide.GetPixel32(10, 5), marker) << "beyond the source";
    EXPECT_THROW(ReadPixels(*target, Rect(300, 0, 10, 10), wide, 0, 0), vx::ArgumentException);
}

} // namespace
} // namespace Engine
