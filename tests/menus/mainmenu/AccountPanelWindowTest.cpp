// The account section in a real window: the game boots from its splash over the island after a
// registration at the development backend, the hub hangs the top banner over it, a mouse click on
// the banner's profile tab pulls it down on the account panel of the registered device account,
// and a click on its password button opens the password form; a click on its Facebook button links
// the account through the device's social network. The pictures of the panel are kept when
// VX_SCREENSHOT_DIR names a folder.

#include "menus/mainmenu/PlayerAccountPanel.h"

#include "backend/AuthenticationManager.h"
#include "backend/LoginFormType.h"
#include "menus/accounts/AuthenticationPanel.h"
#include "menus/bazaar/recap/RecapMenu.h"
#include "models/player/PlayerFull.h"
#include "tests/support/HubWindowTest.h"
#include "tests/support/servers/TestBackend.h"
#include "tools/devserver/security/Secrets.h"
#include "tools/devserver/state/ServerState.h"
#include "ui/toolkit/advisor/Riruva.h"
#include "ui/toolkit/buttons/VexlingsButton.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/platform/BuildSettings.h"
#include "engine/platform/SocialSdk.h"
#include "engine/platform/WindowedDriver.h"
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

namespace {

using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::Menu::AuthenticationPanel;
using Vexlings::Game::Menu::LoginFormType;
using Vexlings::Game::Menu::PlayerAccountPanel;
using Vexlings::Game::Menu::RecapMenu;

class AccountPanelWindowTest : public Vexlings::Testing::HubWindowTest {
protected:
    AccountPanelWindowTest() : HubWindowTest("Keeper") {}
    // Boots to the hub with its top banner, then clicks the banner's profile tab down on the account panel.
    vx::ObjectRef<PlayerAccountPanel> OpenTheAccountPanel() {
        EXPECT_TRUE(WaitForLogIn()) << "no log-in";
        EXPECT_TRUE(OpenHub()) << "the hub never got ready, or a start-up pop-up could not be answered";
        EXPECT_TRUE(RunUntil([] { return RecapMenu::IsCurrentlyInstanced(); }, 3000)) << "the hub never brought its top banner";
        if (!RecapMenu::IsCurrentlyInstanced()) return {};
        driver->RunFrames(10);
        RecapMenu* banner = RecapMenu::Singleton();
        EXPECT_FALSE(RecapMenu::IsVisible());
        ClickOn(*banner->_profileTab);
        EXPECT_TRUE(RunUntil([&] { return RecapMenu::IsVisible() && banner->IsPanelOpen(RecapMenu::RecapMenuPanels::Profile); }, 60));
        driver->RunFrames(3);
        return banner->GetComponentInChildren<PlayerAccountPanel>();
    }
};

TEST_F(AccountPanelWindowTest, TheProfileTabPullsTheBannerDownOnTheAccountAndItsPasswordButtonOpensTheForm) {
    const auto panel = OpenTheAccountPanel();
    ASSERT_TRUE(panel.alive());
    EXPECT_EQ(panel->_logoutCaption->text(), "Logged in as Keeper");
    EXPECT_EQ(panel->_passwordCaption->text(), "Your account is NOT password-protected");
    EXPECT_EQ(panel->_passwordButton->Label->text(), "Protect with a password");
    Vexlings::Testing::KeepScreenshot("account-panel");

    ClickOn(*panel->_passwordButton->gameObjectPtr());
    EXPECT_TRUE(RunUntil([] { return AuthenticationPanel::CurrentlyOpenedForm() == LoginFormType::AssignPassword; }, 60));
}

// The device's social network is logged in as a user whose token the server knows.
TEST_F(AccountPanelWindowTest, AClickOnTheFacebookButtonLinksTheAccount) {
    constexpr const char* kUserId = "10020030042";
    constexpr const char* kToken = "EAAB-social-token-of-the-window";
    Engine::SocialSdk::SetInstance(std::make_shared<Engine::LocalSocialSdk>());
    for (const auto& [key, value] : {std::pair{"SocialUserId", kUserId}, std::pair{"SocialAccessToken", kToken}})
        ::setenv(Engine::BuildSettings::EnvironmentVariableName(key).c_str(), value, 1);
    {
        auto lock = backend->State().Lock();
        backend->State().ExternalIdentities[{1, kUserId}] = Vexlings::DevServer::DigestOf(kToken);
    }
    const auto panel = OpenTheAccountPanel();
    ASSERT_TRUE(panel.alive());
    EXPECT_EQ(panel->_facebookButton->Label->text(), "Connect to Facebook");

    // The tip of the day of a first visit goes, as the player dismisses it.
    if (Vexlings::Game::Battlefield::GUI::Riruva::IsHintBeingShown()) Vexlings::Game::Battlefield::GUI::Riruva::Close();
    ASSERT_TRUE(RunUntil([] { return !Vexlings::Game::Battlefield::GUI::Riruva::IsHintBeingShown(); }, 120));

    ClickOn(*panel->_facebookButton->gameObjectPtr());
    ASSERT_TRUE(RunUntil([] { return Vexlings::Game::Battlefield::GUI::Riruva::IsHintBeingShown(); }, 600));
    EXPECT_EQ(Vexlings::Game::Battlefield::GUI::Riruva::CurrentHintMessage().value_or(""), "Your account is now connected with Facebook");
    EXPECT_TRUE(AuthenticationManager::LoggedInPlayer()->IsLinkedToFacebook());
    EXPECT_EQ(panel->_facebookButton->Label->text(), "Disconnect Facebook");
    driver->RunFrames(30);
    Vexlings::Testing::KeepScreenshot("account-panel-linked");
    // The player reads the message; the mascot goes with it.
    Vexlings::Game::Battlefield::GUI::Riruva::Close();
    EXPECT_TRUE(RunUntil([] { return !Vexlings::Game::Battlefield::GUI::Riruva::IsHintBeingShown(); }, 120));

    Engine::SocialSdk::SetInstance(nullptr);
    for (const char* key : {"SocialUserId", "SocialAccessToken"}) ::unsetenv(Engine::BuildSettings::EnvironmentVariableName(key).c_str());
}

} // namespace
