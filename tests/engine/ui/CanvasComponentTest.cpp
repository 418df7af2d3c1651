#include "engine/ui/Canvas.h"

#include "engine/core/HeadlessDriver.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "tests/engine/render/RenderTestHelpers.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using namespace RenderTestHelpers;

// An overlay canvas on a 200x100 screen: canvas units are pixels, the root rect spans -100..100 by
// -50..50 around the screen's centre.
class CanvasComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetResolution(200, 100, false);
        root = SceneObject::Create("Canvas");
        rootRect = root->AddComponent<RectTransform>();
        canvas = root->AddComponent<Canvas>();
        Renderer::Attach();
    }
    vx::ObjectRef<RectTransform> Element(const char* name, SceneObject* parent) {
        return SceneObject::Create(name, parent)->AddComponent<RectTransform>();
    }
    vx::ObjectRef<Image> Panel(const char* name, SceneObject* parent, Color color, Vector2 size, Vector2 position = {}) {
        auto rt = Element(name, parent);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        auto image = rt->gameObject()->AddComponent<Image>();
        image->SetColor(color);
        return image;
    }
    Color32 Pixel(int x, int y) const { return Renderer::screenTexture()->GetPixel32(x, y); }

    HeadlessDriver driver;
    vx::ObjectRef<SceneObject> root;
    vx::ObjectRef<RectTransform> rootRect;
    vx::ObjectRef<Canvas> canvas;
};

TEST_F(CanvasComponentTest, RootCanvasCoversTheScreenAndAnchoredChildrenFollowTheParentRect) {
    EXPECT_TRUE(canvas->isRootCanvas());
    EXPECT_EQ(rootRect->rect(), Rect(-100, -50, 200, 100));
    EXPECT_EQ(root->transform().position(), Vector3(100, 50, 0));

    // A panel stretched over the right half with a 10-unit margin, and a 20x10 badge in its top-left
    // corner.
    auto panel = Element("Panel", root.get());
    panel->SetAnchorMin({0.5f, 0});
    panel->SetAnchorMax({1, 1});
    panel->SetOffsetMin({10, 10});
    panel->SetOffsetMax({-10, -10});
    auto badge = Element("Badge", panel->gameObjectPtr());
    badge->SetAnchorMin({0, 1});
    badge->SetAnchorMax({0, 1});
    badge->SetPivot({0, 1});
    badge->SetSizeDelta({20, 10});
    EXPECT_EQ(panel->rect().size(), Vector2(80, 80));
    // The Transforms carry the laid-out positions: world space is screen pixels for an overlay.
    EXPECT_EQ(panel->transform().localPosition(), Vector3(50, 0, 0));
    EXPECT_EQ(badge->transform().position(), Vector3(110, 90, 0));
    auto corners = badge->GetWorldCorners();
    EXPECT_EQ(corners[0], Vector3(110, 80, 0));
    EXPECT_EQ(corners[2], Vector3(130, 90, 0));

    // The parent grows: the child keeps to its anchor.
    panel->SetOffsetMax({-10, 0});
    EXPECT_EQ(badge->transform().position(), Vector3(110, 100, 0));
    // The screen changes: the root follows at the next frame, and so does everything below it.
    Screen::SetResolution(400, 200, false);
    driver.RunFrame();
    EXPECT_EQ(rootRect->rect().size(), Vector2(400, 200));
    EXPECT_EQ(badge->transform().position(), Vector3(210, 200, 0));
    EXPECT_EQ(Renderer::screenTexture()->width(), 400);

    // A position written to the Transform is taken back into the anchored position.
    badge->transform().SetPosition({220, 150, 0});
    EXPECT_EQ(badge->anchoredPosition(), Vector2(10, -50));
    EXPECT_EQ(badge->transform().position(), Vector3(220, 150, 0));
}

TEST_F(CanvasComponentTest, ChildrenDrawOverParentsAndCanvasGroupsMultiplyTheirAlpha) {
    auto back = Panel("Back", root.get(), Color::red(), {100, 60});
    auto front = Panel("Front", back->gameObjectPtr(), Color::green(), {40, 20});
    auto faded = Panel("Faded", root.get(), Color::white(), {20, 20}, {-80, 0});
    faded->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    auto inner = Panel("Inner", faded->gameObjectPtr(), Color::white(), {10, 10});
    inner->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);

    driver.RunFrame();
    EXPECT_TRUE(Near(Pixel(100, 50), kGreen));
    EXPECT_TRUE(Near(Pixel(60, 50), kRed));
    // White at half alpha over black, and the inner one at a quarter over that.
    EXPECT_TRUE(Near(Pixel(14, 58), Color32(128, 128, 128, 255), 2));
    Color32 centre = Pixel(20, 50);
    EXPECT_TRUE(Near(centre, Color32(160, 160, 160, 255), 3)) << centre;

    // Among siblings, the later one is on top.
    auto cover = Panel("Cover", back->gameObjectPtr(), Color::blue(), {10, 10});
    driver.RunFrame();
    EXPECT_TRUE(Near(Pixel(100, 50), kBlue));
    cover->gameObject()->SetAsFirstSibling();
    driver.RunFrame();
    EXPECT_TRUE(Near(Pixel(100, 50), kGreen));

    // A disabled group does nothing; a group at zero hides the subtree.
    faded->GetComponent<CanvasGroup>()->SetEnabled(false);
    inner->GetComponent<CanvasGroup>()->SetAlpha(0);
    driver.RunFrame();
    EXPECT_TRUE(Near(Pixel(14, 58), kWhite));
    EXPECT_TRUE(Near(Pixel(20, 50), kWhite));
}

TEST_F(CanvasComponentTest, ScalerAndNestedCanvasesDecideSizeAndSorting) {
    // Reference 400x200 on a 200x100 screen: half a pixel per unit, the root is 400x200 units.
    auto scaler = root->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({400, 200});
    driver.RunFrame();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    EXPECT_EQ(rootRect->rect().size(), Vector2(400, 200));
    EXPECT_EQ(root->transform().localScale(), Vector3(0.5f, 0.5f, 0.5f));

    // Two overlapping panels: the later one is on top until the first becomes a nested canvas with a
    // higher sorting order of its own; a second root canvas with a lower order stays below.
    auto first = Panel("First", root.get(), Color::red(), {100, 100});
    Panel("Second", root.get(), Color::green(), {100, 100}, {20, 0});
    auto otherRoot = SceneObject::Create("Other");
    otherRoot->AddComponent<RectTransform>();
    auto other = otherRoot->AddComponent<Canvas>();
    other->SetSortingOrder(-1);
    Panel("Under", otherRoot.get(), Color::blue(), {200, 100});
    driver.RunFrame();
    EXPECT_TRUE(Near(Pixel(103, 50), kGreen));  // unit 10 of the root = pixel 105
    EXPECT_TRUE(Near(Pixel(80, 50), kRed));
    EXPECT_TRUE(Near(Pixel(130, 20), kBlue));  // the other canvas shows around the panels

    auto nested = first->gameObject()->AddComponent<Canvas>();
    EXPECT_FALSE(nested->isRootCanvas());
    EXPECT_EQ(nested->rootCanvas(), canvas);
    nested->SetSortingOrder(5);
    driver.RunFrame();
    EXPECT_TRUE(Near(Pixel(103, 50), kGreen));  // without overrideSorting it is part of the root's list
    nested->SetOverrideSorting(true);
    driver.RunFrame();
    EXPECT_TRUE(Near(Pixel(103, 50), kRed));
    EXPECT_EQ(Renderer::sceneRenderer().canvasCount(), 3u);

    // The other canvas over everything, then switched off.
    other->SetSortingOrder(10);
    driver.RunFrame();
    EXPECT_TRUE(Near(Pixel(103, 50), kBlue));
    other->SetEnabled(false);
    driver.RunFrame();
    EXPECT_TRUE(Near(Pixel(103, 50), kRed));
    EXPECT_TRUE(Near(Pixel(130, 20), kBlack));
}

TEST_F(CanvasComponentTest, FilledImagesAndTextKeepTheirSettings) {
    auto bar = Panel("Bar", root.get(), Color::white(), {100, 20});
    bar->SetType(Image::Type::Filled);
    bar->SetFillMethod(Image::FillMethod::Horizontal);
    bar->SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
    bar->SetFillAmount(0.25f);
    driver.RunFrame();
    EXPECT_TRUE(Near(Pixel(55, 50), kWhite));
    EXPECT_TRUE(Near(Pixel(80, 50), kBlack));
    bar->SetFillOrigin(static_cast<int>(ImageDrawData::OriginHorizontal::Right));
    driver.RunFrame();
    EXPECT_TRUE(Near(Pixel(55, 50), kBlack));
    EXPECT_TRUE(Near(Pixel(145, 50), kWhite));

    auto label = Element("Label", root.get())->gameObject()->AddComponent<Text>();
    label->SetText("Score");
    label->SetFont("Missing Font");
    label->SetFontSize(18);
    TextDrawData d = label->ToDrawData(0.5f);
    EXPECT_EQ(d.text, "Score");
    EXPECT_EQ(d.font, "Missing Font");
    EXPECT_EQ(d.fontSize, 18);
    EXPECT_FLOAT_EQ(d.color.a, 0.5f);
    // An unknown font falls back to the default face and still draws.
    driver.RunFrame();
    EXPECT_EQ(Renderer::sceneRenderer().canvas(0).items.size(), 2u);
}

} // namespace
} // namespace Engine
