/*
 * Checks rich text and masks by rendering a 400x300 UI scene and counting pixels of a given
 * colour, or by asking a label for its measurements. Tests build elements through the fixture,
 * change them with setters and count again, since each count renders afresh. Pixel counts are
 * compared with loose lower bounds, so they don't depend on exact glyph shapes, while areas that
 * must stay empty are compared with zero.
 */
#include "engine/ui/RichText.h"

#include "engine/render/Renderer.h"
#include "engine/ui/Mask.h"
#include "engine/ui/text/RichTextSprites.h"
#include "engine/ui/text/RichTextStyleSheet.h"

#include "tests/engine/render/RenderTestHelpers.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <functional>

namespace Engine {
namespace {

using namespace RenderTestHelpers;

class RichTextRenderTest : public UiTest::UiTestScene {
protected:
    void SetUp() override {
        UiTestScene::SetUp();
        Renderer::Attach();
    }
    void TearDown() override {
        // Both registries are static and would otherwise carry one test's names into the next.
        RichTextSprites::Clear();
        RichTextStyleSheet::Clear();
    }
    // The position is an offset from the screen's centre, so the default puts the label's middle
    // at pixel (200, 150).
    vx::ObjectRef<RichText> Label(const std::string& text, Vector2 size, Vector2 position = {}) {
        auto label = Element("Label", nullptr, size, position)->gameObject()->AddComponent<RichText>();
        label->SetFontSize(28);
        label->SetColor(Color::white());
        label->SetText(text);
        return label;
    }
    // Pixels of the screen area (screen coordinates, bottom-left origin) that pass `match`.
    int Count(const Rect& area, const std::function<bool(Color32)>& match) {
        // Rendering here makes setter calls since the last count visible without running a frame.
        Renderer::RenderNow();
        auto screen = Renderer::screenTexture();
        int n = 0;
        for (int y = static_cast<int>(area.yMin()); y < static_cast<int>(area.yMax()); ++y)
            for (int x = static_cast<int>(area.xMin()); x < static_cast<int>(area.xMax()); ++x)
                if (match(screen->GetPixel32(x, y))) ++n;
        return n;
    }
    // The thresholds of these three matchers reject white text as well as the faint, blended
    // pixels at glyph edges, so only solidly coloured ink counts.
    static bool Reddish(Color32 c) { return c.r > 150 && c.g < 80 && c.b < 80; }
    static bool Greenish(Color32 c) { return c.g > 150 && c.r < 80 && c.b < 80; }
    static bool Bluish(Color32 c) { return c.b > 150 && c.r < 80 && c.g < 80; }
};

TEST_F(RichTextRenderTest, RunsDrawInTheirOwnColoursAndTheRestInTheTextsColour) {
    // Left half of the line red, right half in the text's colour, which turns green later.
    auto label = Label("<color=#FF0000>RRRR</color> WWWW", {380, 60});
    // Centring the line on x = 200 keeps the red run inside the left area.
    label->SetAlignment(TextAnchor::MiddleCenter);
    Rect left(0, 120, 200, 60), right(200, 120, 200, 60);
    EXPECT_GT(Count(left, Reddish), 40);
    EXPECT_EQ(Count(right, Reddish), 0);
    EXPECT_GT(Count(right, [](Color32 c) { return c.r > 200 && c.g > 200 && c.b > 200; }), 40);
    label->SetColor(Color::green());
    EXPECT_GT(Count(right, Greenish), 40);
    EXPECT_GT(Count(left, Reddish), 40) << "explicit colours keep their colour";
    // Its alpha fades both.
    label->SetColor(Color(0, 1, 0, 0));
    EXPECT_EQ(Count(Rect(0, 0, 400, 300), [](Color32 c) { return c.r > 40 || c.g > 40; }), 0);
}

TEST_F(RichTextRenderTest, InlineSpritesAndNamedStylesShowAndMarkupOffShowsTheTags) {
    RichTextSprites::Register("Gem", SolidSprite(kBlue, 10, 10));
    // The style stands for its opening and closing tags, so the digits wrapped in it below come
    // out red.
    RichTextStyleSheet::Register("Price", "<color=#FF0000>", "</color>");
    auto label = Label("<style=Price>99</style> <sprite name=Gem>", {380, 60});
    EXPECT_GT(Count(Rect(0, 0, 400, 300), Reddish), 20);
    // More than 200 pixels means a square sprite over 14 pixels a side, since 14 * 14 = 196.
    EXPECT_GT(Count(Rect(0, 0, 400, 300), Bluish), 200) << "the sprite is as tall as the line";

    float rich = label->preferredWidth();
    label->SetRichText(false);
    // The rich form shows two digits, a space and the sprite; the plain form shows all 41
    // characters of the source.
    EXPECT_GT(label->preferredWidth(), rich * 2) << "the tags are shown as text";
    EXPECT_EQ(Count(Rect(0, 0, 400, 300), Bluish), 0);
}

TEST_F(RichTextRenderTest, MasksClipTheirChildrenAndLinksAreFoundWhereTheyShow) {
    // A 100x100 mask at the centre; a child 300 wide reaches past it on both sides.
    auto mask = Panel("Mask", nullptr, {100, 100});
    mask->SetColor(Color(0, 0, 0, 1));
    // With its own graphic hidden, the mask still clips but adds no pixels of its own.
    mask->gameObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
    auto child = Panel("Wide", mask->gameObjectPtr(), {300, 50});
    child->SetColor(Color::red());
    // The mask spans x 150..250 and the child x 50..350, y 125..175. This area lies inside both
    // and holds 80 * 40 = 3200 pixels, so it must be almost entirely red. The two empty areas
    // below stop 5 pixels short of the mask's edges.
    EXPECT_GT(Count(Rect(160, 130, 80, 40), Reddish), 3000);
    EXPECT_EQ(Count(Rect(0, 0, 145, 300), Reddish), 0);
    EXPECT_EQ(Count(Rect(255, 0, 145, 300), Reddish), 0);
    mask->gameObject()->GetComponent<Mask>()->SetEnabled(false);
    // This area is inside the child but left of the mask, so it can turn red only once clipping
    // stops.
    EXPECT_GT(Count(Rect(60, 130, 80, 40), Reddish), 2000) << "no clip without the mask";

    auto label = Label("Ask <link=friend_7>Anna</link> now", {300, 40}, {0, -100});
    label->SetAlignment(TextAnchor::MiddleLeft);
    float before = label->MeasurePlainWidth("Ask ");
    float anna = label->MeasurePlainWidth("Anna");
    // Local x runs from -150 to 150 in the 300-wide label, so left-aligned text starts at -150 and
    // this point is the middle of "Anna". Nothing is counted after the label is created, so the
    // lookup can't rely on a render in between.
    EXPECT_EQ(label->FindLinkAtLocalPoint({-150 + before + anna * 0.5f, 0}), "friend_7");
    // Two units in from the left edge is still "Ask", which has no link and gives an empty id.
    EXPECT_EQ(label->FindLinkAtLocalPoint({-150 + 2, 0}), "");
}

TEST_F(RichTextRenderTest, PreferredSizesFollowTheTextTheWrapWidthAndTheSize) {
    // A layout pass asks for the unwrapped width and the height wrapped at the rect's width in turn;
    // both stay right whichever changed last.
    auto label = Label("one two three four five six seven eight", {120, 40});
    label->SetEnableWordWrapping(true);
    // A wrap width of 0 means no wrapping, so this is the height of a single line.
    float lineHeight = label->GetPreferredValues(0.0f).y;
    float width = label->preferredWidth();
    EXPECT_GT(width, 120.0f);
    float wrappedHeight = label->preferredHeight();
    // Exceeding 2.5 line heights takes at least three lines.
    EXPECT_GT(wrappedHeight, lineHeight * 2.5f);
    // Alternating the two queries would expose a cached result for one wrap width being returned
    // for the other.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(label->preferredWidth(), width);
        EXPECT_FLOAT_EQ(label->preferredHeight(), wrappedHeight);
    }
    label->gameObject()->GetComponent<RectTransform>()->SetSizeDelta({1000, 40});
    EXPECT_FLOAT_EQ(label->preferredHeight(), lineHeight) << "wide enough for one line";
    // The preferred width ignores the rect, so widening it from 120 to 1000 changes only the
    // height.
    EXPECT_FLOAT_EQ(label->preferredWidth(), width);
    label->SetText("one");
    EXPECT_LT(label->preferredWidth(), width / 4);
    EXPECT_FLOAT_EQ(label->preferredHeight(), lineHeight);
    label->SetFontSize(56);
    // Doubling the font size from 28 should about double the line height; 1.8 leaves room for
    // rounding in the font's metrics.
    EXPECT_GT(label->preferredHeight(), lineHeight * 1.8f);
    // The left and right margins add 5 + 5 = 10 to the preferred width.
    label->SetMargin({5, 0, 5, 0});
    float unpadded = label->GetPreferredValues(0.0f).x - 10.0f;
    EXPECT_FLOAT_EQ(label->preferredWidth(), unpadded + 10.0f);
}

} // namespace
} // namespace Engine
