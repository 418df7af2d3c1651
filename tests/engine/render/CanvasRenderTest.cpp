#include "engine/render/OrthographicCamera.h"
#include "engine/render/SoftwareRenderServer.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/FontRegistry.h"
#include "engine/ui/CanvasDrawList.h"

#include "tests/engine/render/RenderTestHelpers.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

namespace Engine {
namespace {

using namespace RenderTestHelpers;

// Overlay canvases on a 200x100 screen at one pixel per canvas unit: root-local (x, y) is pixel
// (x + 100, y + 50).
class CanvasRenderTest : public ::testing::Test {
protected:
    void SetUp() override { screen.Clear(kBlack); }

    static CanvasItem Image(Rect rect, ImageDrawData image) {
        return {Affine2D::Identity(), rect, image};
    }
    static ImageDrawData Solid(Color color) {
        ImageDrawData d;
        d.color = color;
        return d;
    }
    void Draw(const CanvasDrawList& canvas) {
        const CanvasDrawList* list[] = {&canvas};
        server.RenderOverlays(screen, list);
    }
    // Pixels differing from black inside [x0, x1) x [y0, y1).
    int Ink(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (!(screen.GetPixel32(x, y) == kBlack)) ++n;
        return n;
    }
    float InkCentreX(int x0, int y0, int x1, int y1) const {
        double sum = 0;
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (!(screen.GetPixel32(x, y) == kBlack)) sum += x, ++n;
        return n ? static_cast<float>(sum / n) : -1.0f;
    }

    SoftwareRenderServer server;
    RenderTexture screen{200, 100};
};

TEST_F(CanvasRenderTest, SolidAndSpriteImagesFillTheirRects) {
    CanvasDrawList canvas;
    canvas.items.push_back(Image({-50, -25, 40, 30}, Solid(Color::green())));
    auto sprite = SolidSprite(kWhite);
    ImageDrawData tinted = Solid(Color::red());
    tinted.sprite = sprite.get();
    canvas.items.push_back(Image({20, 0, 30, 30}, tinted));
    Draw(canvas);
    EXPECT_TRUE(Near(screen.GetPixel32(70, 40), kGreen));
    EXPECT_TRUE(Near(screen.GetPixel32(50, 25), kGreen));   // first pixel of the rect
    EXPECT_TRUE(Near(screen.GetPixel32(49, 25), kBlack));
    EXPECT_TRUE(Near(screen.GetPixel32(89, 54), kGreen));   // last pixel
    EXPECT_TRUE(Near(screen.GetPixel32(90, 54), kBlack));
    EXPECT_TRUE(Near(screen.GetPixel32(135, 65), kRed));
}

TEST_F(CanvasRenderTest, AModifiedMeshDrawsWhereItsVerticesWereMoved) {
    // Half-transparent white, so a pixel covered twice (or not at all) along the cut between the
    // triangles of the mesh would show.
    const Color32 blended(128, 128, 128, 255);
    ImageDrawData image = Solid(Color(1.0f, 1.0f, 1.0f, 0.5f));
    CanvasDrawList canvas;
    CanvasItem untouched = Image({-60, -30, 40, 40}, image);
    untouched.modifyMesh = [](UiMesh&) {};
    canvas.items.push_back(untouched);
    // The top-right corner pulled 20 units up: the right edge becomes twice as tall.
    CanvasItem pulled = Image({20, -30, 40, 20}, image);
    pulled.modifyMesh = [](UiMesh& mesh) {
        for (auto& part : mesh.parts)
            for (auto& v : part.vertices)
                if (v.position.x > 50.0f && v.position.y > -20.0f) v.position.y += 20.0f;
    };
    canvas.items.push_back(pulled);
    Draw(canvas);

    int uneven = 0;
    for (int y = 20; y < 60; ++y)
        for (int x = 40; x < 80; ++x) uneven += Near(screen.GetPixel32(x, y), blended) ? 0 : 1;
    EXPECT_EQ(uneven, 0) << "an unmoved mesh covers its rect exactly once";
    EXPECT_EQ(Ink(40, 20, 80, 60), 40 * 40);
    // Pixel (x + 100, y + 50): inside near the raised right corner, outside above the unmoved left one.
    EXPECT_TRUE(Near(screen.GetPixel32(157, 54), blended));
    EXPECT_TRUE(Near(screen.GetPixel32(122, 42), kBlack));
    EXPECT_TRUE(Near(screen.GetPixel32(122, 32), blended));
    EXPECT_TRUE(Near(screen.GetPixel32(157, 18), kBlack));
}

TEST_F(CanvasRenderTest, FilledImagesShowTheirFillAmount) {
    using Method = ImageDrawData::FillMethod;
    struct Case {
        const char* what;
        Method method;
        int origin;
        float amount;
        bool clockwise;
        std::vector<std::pair<int, int>> filled, empty;  // pixels
    } cases[] = {
        // The rect covers pixels x 100..139, y 50..89.
        {"horizontal from left", Method::Horizontal, 0, 0.5f, true, {{101, 70}, {118, 70}}, {{121, 70}, {138, 70}}},
        {"horizontal from right", Method::Horizontal, 1, 0.25f, true, {{131, 70}, {138, 70}}, {{128, 70}, {101, 70}}},
        {"vertical from bottom", Method::Vertical, 0, 0.25f, true, {{120, 51}, {120, 58}}, {{120, 61}, {120, 88}}},
        {"radial 360 clockwise from the bottom", Method::Radial360, 0, 0.25f, true, {{110, 60}}, {{130, 60}, {110, 80}, {130, 80}}},
        {"radial 360 counter-clockwise", Method::Radial360, 0, 0.25f, false, {{130, 60}}, {{110, 60}, {110, 80}, {130, 80}}},
        {"radial 360 three quarters", Method::Radial360, 0, 0.75f, true, {{110, 60}, {110, 80}, {130, 80}}, {{130, 60}}},
        {"nothing at zero", Method::Horizontal, 0, 0.0f, true, {}, {{101, 70}, {120, 70}}},
    };
    for (const Case& c : cases) {
        screen.Clear(kBlack);
        ImageDrawData image = Solid(Color::white());
        image.type = ImageDrawData::Type::Filled;
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillAmount = c.amount;
        image.fillClockwise = c.clockwise;
        CanvasDrawList canvas;
        canvas.items.push_back(Image({0, 0, 40, 40}, image));
        Draw(canvas);
        for (auto [x, y] : c.filled) EXPECT_TRUE(Near(screen.GetPixel32(x, y), kWhite)) << c.what << " at " << x << "," << y;
        for (auto [x, y] : c.empty) EXPECT_TRUE(Near(screen.GetPixel32(x, y), kBlack)) << c.what << " at " << x << "," << y;
    }
}

TEST_F(CanvasRenderTest, SlicedImageKeepsItsBorderUnstretched) {
    // A 30x30 sprite with a 10-texel red frame around a green middle.
    auto tex = SolidTexture(kRed, 30, 30);
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 20; ++x) tex->SetPixel32(x, y, kGreen);
    auto sprite = Sprite::Create(tex, Rect(0, 0, 30, 30), {0.5f, 0.5f}, 100.0f, SpriteBorder{10, 10, 10, 10});
    ImageDrawData image = Solid(Color::white());
    image.sprite = sprite.get();
    image.type = ImageDrawData::Type::Sliced;
    CanvasDrawList canvas;
    canvas.items.push_back(Image({-45, -45, 90, 90}, image));  // pixels 55..144 x 5..94
    Draw(canvas);
    EXPECT_TRUE(Near(screen.GetPixel32(60, 50), kRed));     // inside the 10-pixel left border
    EXPECT_TRUE(Near(screen.GetPixel32(70, 50), kGreen));   // a stretched frame would still be red here
    EXPECT_TRUE(Near(screen.GetPixel32(100, 90), kRed));    // top border
    EXPECT_TRUE(Near(screen.GetPixel32(100, 50), kGreen));
    EXPECT_TRUE(Near(screen.GetPixel32(140, 10), kRed));    // corner

    screen.Clear(kBlack);
    std::get<ImageDrawData>(canvas.items[0].content).fillCenter = false;
    Draw(canvas);
    EXPECT_TRUE(Near(screen.GetPixel32(60, 50), kRed));
    EXPECT_TRUE(Near(screen.GetPixel32(100, 50), kBlack));
}

TEST_F(CanvasRenderTest, OverlaysSortByOrderAndScaleWithTheScreen) {
    CanvasDrawList top, bottom;
    top.sortingOrder = 1;
    top.items.push_back(Image({-100, -50, 200, 100}, Solid(Color::red())));
    bottom.sortingOrder = 0;
    bottom.items.push_back(Image({-100, -50, 200, 100}, Solid(Color::blue())));
    const CanvasDrawList* lists[] = {&top, &bottom};
    server.RenderOverlays(screen, lists);
    EXPECT_TRUE(Near(screen.GetPixel32(100, 50), kRed));

    // Reference 100x50 on a 200x100 screen: two pixels per unit.
    screen.Clear(kBlack);
    CanvasDrawList scaled;
    scaled.scaler.uiScaleMode = CanvasScalerSettings::ScaleMode::ScaleWithScreenSize;
    scaled.scaler.referenceResolution = {100, 50};
    scaled.items.push_back(Image({0, 0, 10, 10}, Solid(Color::green())));
    Draw(scaled);
    EXPECT_TRUE(Near(screen.GetPixel32(119, 69), kGreen));
    EXPECT_TRUE(Near(screen.GetPixel32(121, 60), kBlack));
}

TEST_F(CanvasRenderTest, CameraAndWorldCanvasesSortAmongSprites) {
    OrthographicCamera camera;
    camera.orthographicSize = 5;
    camera.backgroundColor = Color::black();
    auto blue = SolidSprite(kBlue);
    SpriteInstance under, over;
    under.sprite = over.sprite = blue.get();
    under.position = {-5, 0};
    over.position = {5, 0};
    over.sortingOrder = 10;
    SpriteDrawList sprites = {under, over};

    CanvasDrawList hud;
    hud.renderMode = RenderMode::ScreenSpaceCamera;
    hud.worldCamera = &camera;
    hud.sortingOrder = 5;
    hud.items.push_back(Image({-100, -10, 200, 20}, Solid(Color::red())));  // a band across the middle

    CanvasDrawList world;
    world.renderMode = RenderMode::WorldSpace;
    world.worldTransform = Affine2D::TRS({0, 3}, 0, {0.1f, 0.1f});  // ten canvas units per world unit
    world.items.push_back(Image({-5, -5, 10, 10}, Solid(Color::green())));
    world.layer = 7;

    const CanvasDrawList* canvases[] = {&hud, &world};
    server.RenderToTexture(camera, sprites, screen, canvases);
    EXPECT_TRUE(Near(screen.GetPixel32(50, 50), kRed));    // canvas order 5 over the order-0 sprite
    EXPECT_TRUE(Near(screen.GetPixel32(150, 50), kBlue));  // order-10 sprite over the canvas
    EXPECT_TRUE(Near(screen.GetPixel32(100, 80), kGreen)); // world canvas: 1 unit square at (0, 3)
    EXPECT_TRUE(Near(screen.GetPixel32(100, 86), kBlack));

    camera.cullingMask = ~(1u << 7);
    server.RenderToTexture(camera, sprites, screen, canvases);
    EXPECT_TRUE(Near(screen.GetPixel32(100, 80), kBlack));

    // Another camera does not draw the first camera's canvas.
    OrthographicCamera other = camera;
    server.RenderToTexture(other, sprites, screen, canvases);
    EXPECT_TRUE(Near(screen.GetPixel32(50, 50), kBlue));
}

TEST_F(CanvasRenderTest, TextDrawsInsideItsRectWithAlignmentAndWrapping) {
    TextDrawData text;
    text.text = "Hello";
    text.fontSize = 20;
    text.color = Color::white();
    text.alignment = TextAnchor::MiddleLeft;
    CanvasDrawList canvas;
    canvas.items.push_back({Affine2D::Identity(), Rect(-80, -20, 160, 40), text});  // pixels 20..179 x 30..69
    Draw(canvas);
    EXPECT_GT(Ink(20, 30, 180, 70), 50);
    EXPECT_EQ(Ink(0, 0, 200, 100), Ink(20, 30, 180, 70));  // nothing outside the rect
    float leftCentre = InkCentreX(20, 30, 180, 70);
    EXPECT_LT(leftCentre, 80.0f);

    screen.Clear(kBlack);
    std::get<TextDrawData>(canvas.items[0].content).alignment = TextAnchor::MiddleRight;
    Draw(canvas);
    EXPECT_GT(InkCentreX(20, 30, 180, 70), 120.0f);

    // A long text in a narrow rect wraps into several lines, each no wider than the rect.
    TextDrawData wrapped = text;
    wrapped.text = "one two three four five";
    wrapped.verticalOverflow = VerticalWrapMode::Overflow;
    TextRasterizer rasterizer(server.fonts());
    auto lines = rasterizer.BreakLines(wrapped, 20, 60.0f);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front(), "one");

    screen.Clear(kBlack);
    wrapped.alignment = TextAnchor::UpperLeft;
    CanvasDrawList narrow;
    narrow.items.push_back({Affine2D::Identity(), Rect(-30, -50, 60, 100), wrapped});  // pixels 70..129 x 0..99
    Draw(narrow);
    EXPECT_EQ(Ink(0, 0, 70, 100) + Ink(130, 0, 200, 100), 0);
    EXPECT_GT(Ink(70, 0, 130, 50), 0);  // lines reach the lower half

    // A registered name resolves to its file; unknown names to the default face.
    server.fonts().Register("Title", FontRegistry::kDefaultBoldFile);
    EXPECT_EQ(server.fonts().Resolve("Title", false), FontRegistry::kDefaultBoldFile);
    EXPECT_EQ(server.fonts().Resolve("Unknown", true), FontRegistry::kDefaultBoldFile);
}

TEST_F(CanvasRenderTest, TruncatedTextShowsWhatFitsItsCurrentHeightAcrossRedraws) {
    // A line is kept when the rect is at least its face height, give or take half a pixel. Both
    // heights below round down to the same whole pixel, yet only the second one holds the line; the
    // rendered-block cache must not hand the first one's empty block to the second.
    TTF_Font* face = server.fonts().Open("", false, false, 20);
    ASSERT_NE(face, nullptr);
    float faceHeight = static_cast<float>(TTF_FontHeight(face));
    TextDrawData text;
    text.text = "Hello";
    text.fontSize = 20;
    text.color = Color::white();
    text.alignment = TextAnchor::MiddleCenter;
    struct Case {
        float height;
        bool shown;
    } cases[] = {{faceHeight - 0.6f, false}, {faceHeight - 0.3f, true}, {faceHeight - 0.6f, false}};
    for (const Case& c : cases) {
        screen.Clear(kBlack);
        CanvasDrawList canvas;
        canvas.items.push_back({Affine2D::Identity(), Rect(-80, -c.height / 2, 160, c.height), text});
        Draw(canvas);
        EXPECT_EQ(Ink(0, 0, 200, 100) > 0, c.shown) << "rect height " << c.height;
    }
}

} // namespace
} // namespace Engine
