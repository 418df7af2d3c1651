/*
 * Renders distorted panels and texts and reads the screen's pixels back to check their shape. A
 * distortion added to a panel is passed on to children, which are bent by the panel's rectangle
 * and not by their own. Panels are checked at single points inside and outside the expected
 * outline; texts are checked by comparing the height of their ink before and after the distortion
 * is added. Pixels are only meaningful after Renderer::Attach, some frames and RenderNow, in that
 * order.
 */
#include "ui/toolkit/visuals/DistortedUi.h"

#include "ui/toolkit/labels/DistortedRichText.h"

#include "tests/ui/toolkit/ToolkitTestScene.h"

#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

using Vexlings::Game::Battlefield::GUI::DistortedRichText;
using Vexlings::Game::Battlefield::GUI::DistortedUi;

// The scene's canvas draws one pixel per unit, its centre at pixel (480, 270), y upwards.
class DistortedUiTest : public Vexlings::Testing::ToolkitTestScene {
protected:
    // Shifts canvas units to pixels: (-95, 65) reads pixel (385, 335).
    Engine::Color32 PixelAt(float x, float y) {
        return Engine::Renderer::screenTexture()->GetPixel32(static_cast<int>(480.0f + x), static_cast<int>(270.0f + y));
    }
    // Allows a difference of 2 in each of red, green and blue for rounding; alpha is not compared.
    static bool Is(Engine::Color32 c, int r, int g, int b) {
        return std::abs(c.r - r) <= 2 && std::abs(c.g - g) <= 2 && std::abs(c.b - b) <= 2;
    }
    // Rows showing the text's colour (white) in the columns [x0, x1) of canvas units.
    int InkRows(float x0, float x1) {
        auto screen = Engine::Renderer::screenTexture();
        int rows = 0;
        for (int y = 0; y < 540; ++y) {
            bool ink = false;
            // One bright pixel is enough for a row to count, so the scan of that row ends there.
            // Columns -180 to -140 are pixels 300 to 339.
            for (int x = static_cast<int>(480 + x0); x < static_cast<int>(480 + x1) && !ink; ++x) ink = screen->GetPixel32(x, y).r > 128;
            rows += ink ? 1 : 0;
        }
        return rows;
    }
    void KeepPicture(const std::string& name) {
        // Pictures are written only when the environment variable names a directory. The directory
        // must exist already, as the file stream does not create it.
        if (const char* keep = std::getenv("VX_SCREENSHOT_DIR")) {
            auto png = Engine::ReadPixels(*Engine::Renderer::screenTexture(), Engine::Rect(0, 0, 960, 540))->EncodeToPNG();
            std::ofstream(std::string(keep) + "/" + name + ".png", std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        }
    }
};

TEST_F(DistortedUiTest, ThePanelAndItsChildrenBendAsOneShapeOnThePanelsRectangle) {
    Engine::Renderer::Attach();
    auto panel = Panel("Signboard", nullptr, {200, 100});
    auto a = Panel("A", panel->gameObjectPtr(), {40, 40}, {80, 0});
    a->SetColor(Engine::Color(1, 0, 0, 1));
    auto b = Element("B", panel->gameObjectPtr(), {20, 20});
    // B gets its own distortion before the root gets one, and sits between A and C. The order
    // matters: A receives a distortion from the root, B keeps the one it has, and C is left
    // without.
    auto ownOfB = b->gameObject()->AddComponent<DistortedUi>();
    auto c = Element("C", panel->gameObjectPtr(), {20, 20});
    auto root = panel->gameObject()->AddComponent<DistortedUi>();
    game->RunFrames(2);

    // Propagation stops at the first child that already has a distortion of its own.
    auto ofA = a->GetComponent<DistortedUi>();
    ASSERT_TRUE(ofA);
    EXPECT_EQ(ofA->Parent(), root.get());
    EXPECT_EQ(ofA->Skew(), Engine::Vector2(0.0f, 0.4f));
    EXPECT_EQ(b->GetComponents<DistortedUi>().size(), 1u);
    EXPECT_EQ(ownOfB->Parent(), ownOfB.get());
    EXPECT_FALSE(c->GetComponent<DistortedUi>());

    Engine::Renderer::RenderNow();
    KeepPicture("distorted");
    // Shrink (0, -0.4): heights x1.4 at the left edge and x0.6 at the right edge, so the corners go
    // to about (-100, +-70) and (100, +-30).
    EXPECT_TRUE(Is(PixelAt(-95, 65), 255, 255, 255)) << "the left edge grows past the rectangle";
    EXPECT_TRUE(Is(PixelAt(-95, -65), 255, 255, 255));
    // At x = 95 the height factor is about 0.62, which turns the half height of 50 into 31. A
    // point at 40 is therefore outside and one at 25 inside.
    EXPECT_TRUE(Is(PixelAt(95, 40), 0, 0, 0)) << "the right edge shrinks inside it";
    EXPECT_TRUE(Is(PixelAt(95, -40), 0, 0, 0));
    EXPECT_TRUE(Is(PixelAt(95, 25), 255, 255, 255));
    EXPECT_TRUE(Is(PixelAt(-103, 0), 0, 0, 0));
    // The child spans (60..100, -20..20) but is measured on the panel: near the right edge its
    // height shrinks to about +-12.
    EXPECT_TRUE(Is(PixelAt(97, 16), 255, 255, 255));
    EXPECT_TRUE(Is(PixelAt(97, 9), 255, 0, 0));

    // New settings take effect on the next picture; the root's settings shape the whole tree.
    root->SetShrink(Engine::Vector2(0.0f, 0.0f));
    game->RunFrames(1);
    Engine::Renderer::RenderNow();
    // With no shrink the half height is 50 again along the whole width, so 40 is inside at the
    // right and 65 outside at the left.
    EXPECT_TRUE(Is(PixelAt(95, 40), 255, 255, 255));
    EXPECT_TRUE(Is(PixelAt(-95, 65), 0, 0, 0));
}

TEST_F(DistortedUiTest, ADistortedTextBendsWithThePanelAndDrawsAsGeneratedWithoutOne) {
    Engine::Renderer::Attach();
    auto panel = Element("Title", nullptr, {400, 120});
    auto label = Element("Label", panel->gameObjectPtr(), {400, 120});
    auto text = label->gameObject()->AddComponent<DistortedRichText>();
    text->SetText("HHHHHHHH");
    text->SetFontSize(80.0f);
    text->SetColor(Engine::Color::white());
    text->SetAlignment(Engine::TextAnchor::MiddleCenter);
    // The letters must stay on one line, since a second line would add rows of ink and spoil the
    // height measurement.
    text->SetEnableWordWrapping(false);
    game->RunFrames(2);
    Engine::Renderer::RenderNow();
    // The two bands mirror each other about the centre, so an undistorted centred text covers
    // about as many rows in both. The counts are the baseline for the distorted picture.
    const int left = InkRows(-180, -140), right = InkRows(140, 180);
    ASSERT_GT(left, 30);
    EXPECT_NEAR(left, right, 2) << "without a distortion the text draws as generated";

    // The distortion goes on the panel, not on the label, so the text bends only if it is passed
    // down.
    panel->gameObject()->AddComponent<DistortedUi>();
    game->RunFrames(2);
    Engine::Renderer::RenderNow();
    KeepPicture("distorted-text");
    // Around x = -160 on a 400-wide panel the height factor is about 1.32, and at x = 160 about
    // 0.68. The limits of 1.2 and 0.8 leave room for rounding to whole rows.
    EXPECT_GT(InkRows(-180, -140), left * 1.2) << "taller towards the left";
    EXPECT_LT(InkRows(140, 180), right * 0.8) << "shorter towards the right";
}

// A plain text under a distorted panel bends with it, as a rich text does.
TEST_F(DistortedUiTest, APlainTextBendsWithItsPanel) {
    Engine::Renderer::Attach();
    auto panel = Element("Sign", nullptr, {400, 120});
    auto label = Element("Label", panel->gameObjectPtr(), {400, 120});
    auto text = label->gameObject()->AddComponent<Engine::Text>();
    text->SetText("HHHHHHHH");
    text->SetFontSize(80);
    text->SetHorizontalOverflow(Engine::HorizontalWrapMode::Overflow);
    text->SetColor(Engine::Color::white());
    text->SetAlignment(Engine::TextAnchor::MiddleCenter);
    game->RunFrames(2);
    Engine::Renderer::RenderNow();
    const int left = InkRows(-180, -140), right = InkRows(140, 180);
    // Stops the test when no text was drawn, as the ratios below would mean nothing with a count
    // near zero.
    ASSERT_GT(left, 30);
    EXPECT_NEAR(left, right, 2);

    panel->gameObject()->AddComponent<DistortedUi>();
    game->RunFrames(2);
    ASSERT_TRUE(label->GetComponent<DistortedUi>()) << "the panel's distortion reaches its child";
    Engine::Renderer::RenderNow();
    KeepPicture("distorted-plain-text");
    EXPECT_GT(InkRows(-180, -140), left * 1.2) << "taller towards the left";
    EXPECT_LT(InkRows(140, 180), right * 0.8) << "shorter towards the right";
}

} // namespace
