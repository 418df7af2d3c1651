// The pop-up in a real window: the game boots in the windowed driver and a box answers a mouse click
// that comes in as the window's own events. The first test puts the button events in the window's
// event queue (any video driver, the dummy one included); the disabled second one waits for a click
// from outside (scripts/check-window-click clicks it under Xvfb with xdotool).

#include "ui/toolkit/popups/PopupManager.h"

#include "menus/framework/FirstScene.h"
#include "runtime/GameScene.h"

#include "base/errors/Exception.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Screen.h"
#include "engine/platform/MarketingSdk.h"
#include "engine/platform/WindowedDriver.h"
#include "engine/ui/automation/UiAutomation.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace {

using Ostrel::MessageBoxAction;
using Ostrel::PopupManager;

constexpr const char* kProceed = "PopupManager/Panel/Content/Buttons/ProceedButton";

class PopupWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleOutput(false);
        Engine::MarketingSdk::SetInstance(std::make_shared<Engine::LocalMarketingSdk>());
        Vexlings::Game::Utils::FirstScene::Register(false);
        Engine::Screen::SetResolution(960, 540, false);
        try {
            driver = std::make_unique<Engine::WindowedDriver>(
                Vexlings::Game::Utils::ToString(Vexlings::Game::Utils::Scene::QuarnetSplashScreen));
        } catch (const vx::Exception& e) {
            GTEST_SKIP() << "no window here: " << e.what();
        }
        Engine::Application::SetTargetFrameRate(60);
        driver->RunFrames(3);
    }
    void TearDown() override { driver.reset(); }

    // Shows the box and lets it settle; the window point (origin top-left) of its Proceed button.
    SDL_Point ShowBox() {
        PopupManager::Singleton()->ShowPopupWithButtons("Do you want to rematch?", "Rematch", "Yes", "No",
                                                        [this](MessageBoxAction a) { answer = a; });
        driver->RunFrames(20);
        auto button = Engine::UiAutomation::Find(kProceed);
        EXPECT_TRUE(button) << kProceed;
        std::optional<Engine::Vector2> centre = button ? Engine::UiAutomation::ScreenCenter(*button) : std::nullopt;
        EXPECT_TRUE(centre.has_value());
        Engine::Vector2 c = centre.value_or(Engine::Vector2{});
        return {static_cast<int>(c.x), Engine::Screen::height() - 1 - static_cast<int>(c.y)};
    }
    // Runs frames (paced at 60 a second) until the box has been answered or `frames` have run.
    void RunUntilAnswered(int frames) {
        for (int i = 0; i < frames && !answer && driver->RunFrame(); ++i) {
        }
        driver->RunFrames(2);
    }

    std::unique_ptr<Engine::WindowedDriver> driver;
    std::optional<MessageBoxAction> answer;
};

TEST_F(PopupWindowTest, ABoxAnswersAClickArrivingAsTheWindowsEvents) {
    SDL_Point point = ShowBox();
    ASSERT_TRUE(PopupManager::Singleton()->IsVisible());
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = point.x;
    motion.motion.y = point.y;
    SDL_PushEvent(&motion);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = point.x;
        e.button.y = point.y;
        SDL_PushEvent(&e);
        driver->RunFrame();
    }
    RunUntilAnswered(300);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, MessageBoxAction::Proceed);
    EXPECT_FALSE(PopupManager::Singleton()->IsVisible());
}

// Writes the button's window point ("x y") to the file named by VX_WINDOW_CLICK_FILE and waits up to
// 30 seconds for a real click there.
TEST_F(PopupWindowTest, DISABLED_ABoxAnswersARealMouseClick) {
    const char* file = std::getenv("VX_WINDOW_CLICK_FILE");
    ASSERT_NE(file, nullptr) << "set VX_WINDOW_CLICK_FILE";
    SDL_Point point = ShowBox();
    {
        std::ofstream out(std::string(file) + ".part");
        out << point.x << ' ' << point.y << '\n';
    }
    std::rename((std::string(file) + ".part").c_str(), file);
    RunUntilAnswered(1800);
    ASSERT_TRUE(answer.has_value()) << "no click came";
    EXPECT_EQ(*answer, MessageBoxAction::Proceed);
    EXPECT_FALSE(PopupManager::Singleton()->IsVisible());
    std::printf("video driver: %s; clicked at window point %d %d, answered %s\n", SDL_GetCurrentVideoDriver(),
                point.x, point.y, ToString(*answer).c_str());
}

} // namespace
