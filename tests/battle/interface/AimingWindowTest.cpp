// The person against the computer in a real window, aimed with the window's mouse: the disabled test
// runs on an X server of its own (scripts/check-aiming-window, under Xvfb), which drags from the
// icon the test names with xdotool, takes a screenshot while the aim is held and releases; the test
// sees the shot sent and simulated, the computer's answer, and a drawn frame that is not blank.

#include "assets/ResourceManager.h"
#include "backend/AuthenticationManager.h"
#include "battle/core/BattlefieldScene.h"
#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/core/TurnDetails.h"
#include "battle/core/VersusComputerMatch.h"
#include "battle/entities/fighters/Shooter.h"
#include "battle/interface/PlayerUiManager.h"
#include "battle/interface/ShootTrajectory.h"
#include "battle/interface/ShootingUi.h"
#include "data/StaticDataFolder.h"
#include "lobby/messages/ShootMessage.h"
#include "menus/framework/FirstScene.h"
#include "runtime/GameScene.h"
#include "runtime/logging/MatchLogger.h"
#include "tests/support/data/SampleData.h"
#include "utils/settings/RemoteConfig.h"

#include "base/errors/Exception.h"
#include "engine/core/Debug.h"
#include "engine/core/Screen.h"
#include "engine/core/ThreadPool.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/platform/WindowedDriver.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

namespace {

namespace Core = Vexlings::Game::Battlefield::Core;
namespace GUI = Vexlings::Game::Battlefield::GUI;

TEST(AimingWindowTest, DISABLED_ARealMouseDragShootsAndTheComputerAnswers) {
    const char* dragFile = std::getenv("VX_WINDOW_DRAG_FILE");
    const char* doneFile = std::getenv("VX_WINDOW_DRAG_DONE");
    ASSERT_NE(dragFile, nullptr) << "set VX_WINDOW_DRAG_FILE";
    ASSERT_NE(doneFile, nullptr) << "set VX_WINDOW_DRAG_DONE";
    Engine::Debug::SetConsoleOutput(false);
    Vexlings::Game::Utils::FirstScene::Register(false);
    Core::BattlefieldScene::Register();
    Engine::Screen::SetResolution(1280, 720, false);
    Engine::WindowedDriver driver(Vexlings::Game::Utils::ToString(Vexlings::Game::Utils::Scene::QuarnetSplashScreen));
    for (int frame = 0; frame < 300 && !Vexlings::Game::Utils::RemoteConfig::IsLoadingCompleted(); ++frame) driver.RunFrame();
    Vexlings::Game::Data::StaticDataFolder::Load(Vexlings::Testing::SampleDataDirectory());
    Vexlings::Game::AssetsDatabase::ResourceManager::EnsureFullInitialization();
    const auto log = Vexlings::Game::Utils::MatchLogger::StartMatchLog(1);
    Core::VersusComputerMatch::Start(1);

    // Until an icon of the person's side has grown to its full size.
    GUI::ShootingUi* icon = nullptr;
    for (int frame = 0; frame < 3000 && icon == nullptr && driver.RunFrame(); ++frame) {
        Engine::ThreadPool::Shared().WaitIdle();
        if (!Core::Match::IsCurrentlyInstanced()) continue;
        const GUI::PlayerUiManager* ui = nullptr;
        for (const auto& side : Core::Match::Singleton()->Sides())
            if (side.alive() && side->Side == Vexlings::Models::ScreenSide::LeftSide) ui = dynamic_cast<GUI::PlayerUiManager*>(side->Ui.get());
        if (ui == nullptr) continue;
        for (const auto& control : ui->ShootingInterfaces())
            if (control.alive() && control->gameObjectPtr()->activeInHierarchy() && control->Button.alive() &&
                control->Button->gameObjectPtr()->transform().localScale().x >= 1.0f)
                icon = control.get();
    }
    ASSERT_NE(icon, nullptr) << "the person's icons show";
    Core::Match& match = *Core::Match::Singleton();
    driver.RunFrames(10);
    // Window coordinates count from the top: the press on the icon, then the drag down and back
    // from it; the camera brings the weapon up and ahead of the press point, so that is behind it.
    const int height = Engine::Screen::height();
    const auto at = icon->transform().position();
    {
        std::ofstream out(std::string(dragFile) + ".part");
        out << static_cast<int>(at.x) << ' ' << height - static_cast<int>(at.y) << ' ' << static_cast<int>(at.x - 160.0f) << ' '
            << height - static_cast<int>(at.y - 100.0f) << '\n';
    }
    std::filesystem::rename(std::string(dragFile) + ".part", dragFile);

    bool previewSeen = false;
    for (int frame = 0; frame < 1200 && !std::filesystem::exists(doneFile) && driver.RunFrame(); ++frame)
        if (const auto* trajectory = GUI::ShootingUi::Trajectory(); trajectory && trajectory->IsVisible()) previewSeen = true;
    ASSERT_TRUE(std::filesystem::exists(doneFile)) << "the script did not drag";
    EXPECT_TRUE(previewSeen) << "the trajectory shows while the aim is held";
    std::shared_ptr<Vexlings::Models::Proxy::BinaryMessages::IPlayerInput> first;
    for (int frame = 0; frame < 300 && !first && driver.RunFrame(); ++frame)
        if (!match.PlayedTurns().empty()) first = match.PlayedTurns().front()->ActionPerformed;
    const auto shot = std::dynamic_pointer_cast<Vexlings::Models::Proxy::BinaryMessages::ShootMessage>(first);
    ASSERT_NE(shot, nullptr) << "the drag sent a shot";
    EXPECT_GE(shot->Power, 127);
    std::printf("the window's drag shot at %d degrees with power %d\n", shot->Angle, shot->Power);

    // The shot flies and the computer answers in its turn.
    bool answered = false;
    for (int frame = 0; frame < 1800 && !answered && driver.RunFrame(); ++frame) {
        Engine::ThreadPool::Shared().WaitIdle();
        answered = match.PlayedTurns().size() >= 2 && match.PlayedTurns()[1]->ActionPerformed != nullptr;
    }
    EXPECT_TRUE(answered) << "the computer answers";
    driver.RunFrames(30);
    const auto picture = Engine::ReadPixels(*Engine::Renderer::screenTexture(), Engine::Rect(0.0f, 0.0f, 1280.0f, 720.0f));
    std::set<std::uint32_t> colours;
    for (int y = 0; y < 720; y += 4)
        for (int x = 0; x < 1280; x += 4) {
            const Engine::Color c = picture->GetPixel(x, y);
            colours.insert((static_cast<std::uint32_t>(c.r * 255) << 16) | (static_cast<std::uint32_t>(c.g * 255) << 8) |
                           static_cast<std::uint32_t>(c.b * 255));
        }
    EXPECT_GT(colours.size(), 50u) << "the frame drawn is not blank";
    log->DisposeLogger();
    Vexlings::Game::ApiProxy::AuthenticationManager::SetLoggedInPlayer(nullptr);
}

} // namespace
