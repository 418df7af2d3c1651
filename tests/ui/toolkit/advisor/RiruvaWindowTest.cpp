// The help advisor in a real window: the game boots in the windowed driver, the mascot pops up with
// its balloon over a dimmed screen and says the hint; the picture is kept when VX_SCREENSHOT_DIR
// names a folder.

#include "ui/toolkit/advisor/Riruva.h"

#include "runtime/GameScene.h"

#include "engine/core/Screen.h"
#include "engine/platform/WindowedDriver.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/automation/UiAutomation.h"

#include "tests/support/WindowedGameTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Vexlings::Game::Battlefield::GUI::Hint;
using Vexlings::Game::Battlefield::GUI::Riruva;

class RiruvaWindowTest : public Vexlings::Testing::WindowedGameTest {
protected:

};

TEST_F(RiruvaWindowTest, TheMascotSaysTheHintInItsBalloonOverADimmedScreen) {
    const auto screen = Engine::Renderer::screenTexture();
    ASSERT_TRUE(screen);

    Riruva::Show("Welcome to Vexlings! Tap me to go on.", "Tavvo", Hint::HintType::Info, true, nullptr, {});
    driver->RunFrames(40);
    ASSERT_TRUE(Riruva::IsHintBeingShown());
    EXPECT_EQ(Riruva::CurrentHintMessage().value_or(""), "Welcome to Vexlings! Tap me to go on.");

    const auto baloon = Engine::UiAutomation::Find("Riruva/Tavvo/Baloon");
    const auto text = Engine::UiAutomation::Find("Riruva/Tavvo/Baloon/TextArea/Text");
    ASSERT_TRUE(baloon);
    ASSERT_TRUE(text);
    const Engine::Rect baloonRect = Engine::UiAutomation::ScreenRect(*baloon).value_or(Engine::Rect{});
    const Engine::Rect textRect = Engine::UiAutomation::ScreenRect(*text).value_or(Engine::Rect{});
    EXPECT_GT(baloonRect.width, 100.0f);
    EXPECT_GE(textRect.xMin(), baloonRect.xMin());
    EXPECT_LE(textRect.xMax(), baloonRect.xMax());
    EXPECT_GE(baloonRect.yMin(), 0.0f) << "the balloon stands on the screen";

    // The balloon's light fill and the text's dark ink show inside it; the screen beside it is dimmed.
    int light = 0, ink = 0;
    for (int y = static_cast<int>(baloonRect.yMin()); y < static_cast<int>(baloonRect.yMax()); ++y)
        for (int x = static_cast<int>(baloonRect.xMin()); x < static_cast<int>(baloonRect.xMax()); ++x) {
            const Engine::Color32 c = screen->GetPixel32(x, y);
            if (c.r > 230 && c.g > 230 && c.b > 210) ++light;
            if (c.r < 80 && c.g < 80 && c.b < 80) ++ink;
        }
    EXPECT_GT(light, 1000);
    EXPECT_GT(ink, 50);
    const Engine::Color32 corner = screen->GetPixel32(Engine::Screen::width() - 4, Engine::Screen::height() - 4);
    EXPECT_LT(static_cast<int>(corner.r) + corner.g + corner.b, 120) << "the blocking background covers the screen";
    EXPECT_TRUE(Riruva::Singleton()->IsBackgroundBlocking());

    KeepScreenshot("riruva");

    // Proceeding lets the mascot leave and the advisor go.
    Riruva::ProceedAfterExternalEvent();
    driver->RunFrames(40);
    EXPECT_FALSE(Riruva::IsHintBeingShown());
    EXPECT_FALSE(Riruva::Singleton()->gameObject()->activeSelf());
}

} // namespace
