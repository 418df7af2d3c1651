/*
 * Opens the game in a real window and plays it through SDL mouse events, so a click takes the same
 * way in as a player's. SetUp makes the driver that the helpers run frames on, or skips the test.
 * The pop-up and level-up helpers poll the game's own windows frame by frame, click what they find
 * and report whether the screen came free. Interface positions count y from the bottom and window
 * events from the top, so points are flipped in between.
 */
#include "tests/support/WindowedGameTest.h"

#include "backend/AuthenticationManager.h"
#include "battle/presentation/Tutorial.h"
#include "menus/framework/FirstScene.h"
#include "menus/mainmenu/LevelUpPanel.h"
#include "menus/mainmenu/NewsPopup.h"
#include "models/player/PlayerFull.h"
#include "ui/toolkit/advisor/Riruva.h"
#include "ui/toolkit/modal/ModalPopup.h"
#include "ui/toolkit/popups/PopupManager.h"
#include "runtime/GameScene.h"

#include "base/errors/Exception.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Screen.h"
#include "engine/platform/MarketingSdk.h"
#include "engine/platform/WindowedDriver.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/automation/UiAutomation.h"
#include "engine/ui/controls/Button.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <fstream>

namespace Vexlings::Testing {

WindowedGameTest::WindowedGameTest() = default;
WindowedGameTest::~WindowedGameTest() = default;

void WindowedGameTest::SetUp() {
    Engine::Debug::SetConsoleOutput(false);
    Engine::MarketingSdk::SetInstance(std::make_shared<Engine::LocalMarketingSdk>());
    Vexlings::Game::Utils::FirstScene::Register(false);
    // The size is set before the driver exists, so the window is made with it.
    Engine::Screen::SetResolution(960, 540, false);
    try {
        driver = std::make_unique<Engine::WindowedDriver>(
            Vexlings::Game::Utils::ToString(Vexlings::Game::Utils::Scene::QuarnetSplashScreen));
    } catch (const vx::Exception& e) {
        // The skip returns from SetUp, so the lines below, which need a driver, aren't reached.
        GTEST_SKIP() << "no window here: " << e.what();
    }
    Engine::Application::SetTargetFrameRate(60);
    driver->RunFrames(3);
}

void WindowedGameTest::TearDown() { driver.reset(); }

void KeepScreenshot(const std::string& name) {
    const char* keep = std::getenv("VX_SCREENSHOT_DIR");
    const auto screen = Engine::Renderer::screenTexture();
    // Without the variable or a rendered screen this does nothing, so tests may call it
    // unconditionally.
    if (!keep || !screen) return;
    const auto png = Engine::ReadPixels(*screen, Engine::Rect(0, 0, static_cast<float>(Engine::Screen::width()),
                                                              static_cast<float>(Engine::Screen::height())))
                         ->EncodeToPNG();
    // The folder must already exist: the stream doesn't create it, and a failed open passes
    // silently.
    std::ofstream(std::string(keep) + "/" + name + ".png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

void ClickInWindow(Engine::WindowedDriver& driver, int x, int y) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = x;
    motion.motion.y = y;
    // The motion gets no frame of its own; it is still queued when the frame after the button
    // press runs.
    SDL_PushEvent(&motion);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
        // A frame after each event keeps press and release apart, so the interface sees the button
        // held for one frame.
        driver.RunFrame();
    }
}

void PlayAsReturningPlayer() {
    using Vexlings::Game::ApiProxy::AuthenticationManager;
    // The flags are or-ed in, so other hints the player has seen stay set. With nobody logged in,
    // just the mascot is closed.
    if (const auto player = AuthenticationManager::LoggedInPlayer())
        player->HintStatus = player->HintStatus | Vexlings::Game::Battlefield::Tutorial::kTutorialCollections;
    Vexlings::Game::Battlefield::GUI::Riruva::Close();
}

bool AnswerStartUpPopUps(Engine::WindowedDriver& driver, int maxFrames) {
    constexpr const char* kProceed = "PopupManager/Panel/Content/Buttons/ProceedButton";
    // The window of newly assigned missions is confirmed with its own button.
    constexpr const char* kConfirm = "**/PanelFrame/ConfirmationButton";
    // Two seconds at the 60 frames a second set in SetUp. A new window starts the count again,
    // since one pop-up may follow another after a pause.
    constexpr int kQuietFrames = 120;
    int quiet = 0;
    // A pass is either one quiet frame or one answered window. An answered one runs 42 frames (20,
    // 2 for the click, 20) but counts once towards maxFrames.
    for (int frame = 0; frame < maxFrames && quiet < kQuietFrames; ++frame) {
        const auto* popups = ::Ostrel::PopupManager::IsCurrentlyInstanced()
                                 ? ::Ostrel::PopupManager::Singleton()
                                 : nullptr;
        // The pop-up manager is asked first, then the modal window, then the news. Singleton() is
        // called only when an instance exists.
        auto button = popups != nullptr && popups->IsVisible() ? Engine::UiAutomation::Find(kProceed) : nullptr;
        if (!button && Game::Battlefield::GUI::ModalPopup::IsVisible()) button = Engine::UiAutomation::Find(kConfirm);
        // The news window closes with its own button.
        if (!button && Vexlings::Game::Menu::NewsPopup::IsCurrentlyInstanced())
            if (const auto& close = Vexlings::Game::Menu::NewsPopup::Singleton()->_closeButton; close.alive()) button = close->gameObject();
        if (!button) {
            ++quiet;
            driver.RunFrame();
            continue;
        }
        quiet = 0;
        // The box pops in before it takes a press.
        driver.RunFrames(20);
        if (!Engine::UiAutomation::IsHittable(*button)) return false;
        const auto centre = Engine::UiAutomation::ScreenCenter(*button).value_or(Engine::Vector2{});
        // Flips y to the window's top-left origin: with a height of 540, a centre at y = 100 is
        // clicked at 540 - 1 - 100 = 439.
        ClickInWindow(driver, static_cast<int>(centre.x), Engine::Screen::height() - 1 - static_cast<int>(centre.y));
        driver.RunFrames(20);
    }
    // Also false when maxFrames ran out before 120 quiet frames in a row, so a limit below 120
    // can't succeed.
    return quiet >= kQuietFrames;
}

bool CloseLevelUpCelebration(Engine::WindowedDriver& driver) {
    using Game::Menu::LevelUpPanel;
    // It comes a moment after the level-up (2.8 s of real time).
    for (int frame = 0; frame < 600 && !LevelUpPanel::IsVisible(); ++frame) driver.RunFrame();
    if (!LevelUpPanel::IsVisible()) return false;
    // About 1.5 s at 60 frames a second pass before the picture and the click.
    driver.RunFrames(90);
    KeepScreenshot("level-up-celebration");
    ClickInWindow(driver, Engine::Screen::width() / 2, Engine::Screen::height() / 2);
    // The wait is for the panel's instance to go, not just for it to turn invisible, because a
    // panel that still exists could take the next click.
    for (int frame = 0; frame < 600 && LevelUpPanel::IsCurrentlyInstanced(); ++frame) driver.RunFrame();
    // Its object goes at the end of a frame: the next click meets what lies under it.
    driver.RunFrames(10);
    return !LevelUpPanel::IsCurrentlyInstanced();
}

} // namespace Vexlings::Testing
