// The friend-match invitation dialog drawn in a real window (any video driver; CTest runs it on an
// X server of its own through scripts/check-window-click): a friend's invitation opens it over the
// dimmed screen with its title, text, the game modes and its two buttons. The frame is kept as a
// picture when VX_SCREENSHOT_DIR names a folder; VX_WINDOW_HOLD_SECONDS keeps the window open.

#include "assets/ResourceManager.h"
#include "data/Cache.h"
#include "lobby/InvitationsManager.h"
#include "lobby/LobbyClient.h"
#include "lobby/messages/InvitationMessage.h"
#include "menus/framework/FirstScene.h"
#include "menus/matchmaking/FriendMatchInvitationGump.h"
#include "models/player/Player.h"
#include "runtime/GameScene.h"
#include "runtime/MenuHooks.h"
#include "tests/support/data/SampleStaticData.h"

#include "base/errors/Exception.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Screen.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/platform/MarketingSdk.h"
#include "engine/platform/WindowedDriver.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/automation/UiAutomation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <string>

namespace {

using Vexlings::Game::Menu::FriendMatchInvitationGump;
namespace Messages = Vexlings::Models::Proxy::BinaryMessages;

TEST(FriendMatchInvitationWindowTest, AFriendsInvitationOpensTheDialogOverTheScreen) {
    Engine::Debug::SetConsoleOutput(false);
    Engine::MarketingSdk::SetInstance(std::make_shared<Engine::LocalMarketingSdk>());
    Vexlings::Game::Utils::FirstScene::Register(false);
    Engine::Screen::SetResolution(960, 540, false);
    std::unique_ptr<Engine::WindowedDriver> driver;
    try {
        driver = std::make_unique<Engine::WindowedDriver>(
            Vexlings::Game::Utils::ToString(Vexlings::Game::Utils::Scene::QuarnetSplashScreen));
    } catch (const vx::Exception& e) {
        GTEST_SKIP() << "no window here: " << e.what();
    }
    Engine::Application::SetTargetFrameRate(60);
    driver->RunFrames(3);
    Vexlings::Testing::FillCacheWithSampleStaticData();
    Vexlings::Game::AssetsDatabase::ResourceManager::EnsureFullInitialization();

    // The invitation lands in the manager. There is no server here to fetch the friend from: the
    // dialog opens with the friend at hand, as it does once the fetch has given it.
    auto& invitations = Vexlings::Game::ApiProxy::LobbyClient::Singleton()->InvitationsManager();
    invitations.InvitationUpdated.Clear();
    auto message = std::make_shared<Messages::InvitationMessage>(
        Messages::BinaryMessageType::MatchInvitation, 41, vx::DateTime::UtcNow(), Vexlings::Models::MatchInvitationStatus::FriendAck,
        Vexlings::ClientType::Undefined, Vexlings::Models::MatchType::Skirmish);
    Vexlings::Game::Utils::MenuHooks::Register({});
    invitations.HandleInvitationReceived(message, nullptr);
    FriendMatchInvitationGump::RegisterWithLobby();
    auto player = std::make_shared<Vexlings::Models::Player>();
    player->SetId(41);
    player->SetName("Brisket");
    player->Gender = Vexlings::Models::Extensions::Gender::Female;
    FriendMatchInvitationGump::Show(player, nullptr);
    driver->RunFrames(40);

    auto* dialog = FriendMatchInvitationGump::CurrentInstance();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Status(), FriendMatchInvitationGump::InvitationGumpStatus::InitiatedRemotely);
    EXPECT_EQ(dialog->TitleText(), "Want to play?");
    const auto area = Engine::UiAutomation::ScreenRect(*dialog->gameObject());
    ASSERT_TRUE(area.has_value());
    const auto screen = Engine::Renderer::screenTexture();
    ASSERT_TRUE(screen);
    std::set<std::uint32_t> colours;
    for (int y = static_cast<int>(area->yMin()); y < static_cast<int>(area->yMax()); y += 2)
        for (int x = static_cast<int>(area->xMin()); x < static_cast<int>(area->xMax()); x += 2) {
            const Engine::Color32 c = screen->GetPixel32(x, y);
            colours.insert(static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b);
        }
    EXPECT_GT(colours.size(), 20u) << "the texts, the mode selectors and the buttons are drawn";

    if (const char* keep = std::getenv("VX_SCREENSHOT_DIR")) {
        auto png = Engine::ReadPixels(*screen, Engine::Rect(0, 0, static_cast<float>(Engine::Screen::width()),
                                                            static_cast<float>(Engine::Screen::height())))
                       ->EncodeToPNG();
        std::ofstream(std::string(keep) + "/friend-invitation.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    if (const char* hold = std::getenv("VX_WINDOW_HOLD_SECONDS")) driver->RunFrames(60 * std::atoi(hold));
    driver.reset();
    Vexlings::Models::Caching::Cache::Clear();
}

} // namespace
