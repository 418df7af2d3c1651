// From the main menu to the friends scene in a real window, with the mouse: the game boots from its
// splash over the island after a registration at the development backend, the player has friends
// there and reaches the Friends zone's level, and a click on that zone opens the friends scene with
// its friends listed in the friends order and the player's own details shown; a player without
// friends lands on the social-network section, whose Connect button, clicked, links the device's
// network user and lists the network friends who play. Every stage's picture is checked not to be
// blank and is kept when VX_SCREENSHOT_DIR names a folder.

#include "menus/friends/MatchMakingMenuScene.h"

#include "backend/AuthenticationManager.h"
#include "menus/framework/BaseMenuScene.h"
#include "menus/friends/FriendControl.h"
#include "menus/players/PlayerDetailsControl.h"
#include "models/player/PlayerFull.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"
#include "runtime/callbacks/Callbacks.h"
#include "tests/support/HubWindowTest.h"
#include "tests/support/servers/TestBackend.h"
#include "ui/toolkit/advisor/Riruva.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "ui/toolkit/exclusion/MutuallyExclusive.h"
#include "ui/toolkit/selection/EntityRelatedRadioGroup.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/platform/BuildSettings.h"
#include "engine/platform/WindowedDriver.h"
#include "engine/ui/automation/UiAutomation.h"
#include "engine/ui/RichText.h"
#include "tools/devserver/security/Secrets.h"
#include "tools/devserver/state/ServerState.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::Battlefield::GUI::Riruva;
using Vexlings::Game::Menu::BaseMenuScene;
using Vexlings::Game::Menu::IslandSections;
using Vexlings::Game::Menu::MatchMakingMenuScene;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Game::Utils::Scene;

class FriendsWindowTest : public Vexlings::Testing::HubWindowTest {
protected:
    FriendsWindowTest() : HubWindowTest("Befriended") {}
};

TEST_F(FriendsWindowTest, FromTheMainMenuToTheFriendsListWithTheMouse) {
    ASSERT_TRUE(WaitForLogIn()) << "no log-in";
    // Three seed players are the new player's friends at the backend, one of them asked for and
    // not yet answered; the client reads its profile again, as it does at each start.
    const int me = AuthenticationManager::LoggedInPlayer()->Id();
    std::vector<std::string> names;
    {
        auto lock = backend->State().Lock();
        auto& state = backend->State();
        nlohmann::json friends = nlohmann::json::array();
        for (std::size_t i = 0; i < 3; ++i) {
            const int id = backend->Account(i).PlayerId;
            friends.push_back({{"Id", id}, {"Friendship", i == 2 ? 2 : 4}});
            auto& record = *state.PlayerOf(id);
            names.push_back(record["Name"].get<std::string>());
            // They play on this kind of device, with this version, and are in the menus.
            record["AvailableClients"] = static_cast<int>(AuthenticationManager::ClientType());
            state.Presence[id] = {{"PlayerId", id}, {"Status", 0}, {"Availability", 0},
                                  {"LastStatusUpdateUtc", "2026-01-01T00:00:00Z"},
                                  {"InstalledVersion", AuthenticationManager::RunningGameVersion()}};
        }
        (*state.PlayerOf(me))["Friends"] = friends;
    }
    auto reloaded = std::make_shared<Vexlings::Game::Battlefield::GUI::Callbacks<>>();
    AuthenticationManager::Singleton()->GetPlayerInformation(reloaded, {});
    ASSERT_TRUE(RunUntil([&] { return reloaded->IsEnded(); }, 600));
    ASSERT_FALSE(reloaded->HasFailed());
    const auto player = AuthenticationManager::LoggedInPlayer();
    ASSERT_EQ(player->Friends().size(), 3u);
    ASSERT_TRUE(OpenHub()) << "the hub never got ready";
    // The player reaches the Friends zone's level: the island refreshes its locks on the level-up.
    RaiseToLevel(7);
    ExpectNotBlankAndKeep("friends-1-main-menu");

    ClickZone(IslandSections::Friends);
    ASSERT_TRUE(RunUntil([] {
        auto current = BaseMenuScene::Current();
        return ExecutionFlow::IsActive(Scene::MatchMakingMenu) && current.alive() && current->StaticDataReadyTriggered();
    }, 900)) << "the friends scene never opened";
    auto* scene = dynamic_cast<MatchMakingMenuScene*>(BaseMenuScene::Current().get());
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(RunUntil([&] { return scene->_friendsRadioGroup->ButtonsCount() == 2; }, 300)) << "the accepted friends are listed";
    driver->RunFrames(30);
    ExpectNotBlankAndKeep("friends-2-friends-list");

    // The accepted friends, in the friends order (the same presence, so by the latest access),
    // under the list's title; the request waits elsewhere; the details show the player himself.
    EXPECT_TRUE(scene->_friendsPanel->Selected());
    std::set<std::string> listed;
    for (auto& row : scene->_friendsRadioGroup->gameObject()->GetComponentsInChildren<
                     Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::FriendControl>())
        listed.insert(row->_nickname->text());
    EXPECT_EQ(listed, (std::set<std::string>{names[0], names[1]}));
    EXPECT_EQ(scene->_playerDetails->RelatedEntity()->Id(), me);
    EXPECT_FALSE(scene->_inviteToPlayButton->gameObject()->activeSelf()) << "no action for the player himself";

    // A click on a friend's row selects him and offers the invitation.
    ClickOn("MenuCanvas/WindowContent/FriendsPanel/FriendsListView/FriendsList/" + names[0]);
    ASSERT_TRUE(RunUntil([&] { return scene->_inviteToPlayButton->gameObject()->activeSelf(); }, 120)) << "no selection";
    EXPECT_EQ(scene->_playerDetails->RelatedEntity()->Name(), names[0]);
    EXPECT_EQ(scene->_inviteToPlayButton->Label->text(), "Invite to play");
    driver->RunFrames(20);
    ExpectNotBlankAndKeep("friends-3-friend-selected");
}

TEST_F(FriendsWindowTest, WithoutFriendsConnectListsTheSocialNetworkFriendsWithTheMouse) {
    ASSERT_TRUE(WaitForLogIn()) << "no log-in";
    // The device's network user, whom the backend's network vouches for, has two network friends
    // who play (seed players who linked their network accounts) and one who does not.
    constexpr const char* kUserId = "10020030099";
    constexpr const char* kToken = "EAAB-social-token-of-the-window";
    const std::pair<const char*, const char*> settings[] = {
        {"SocialUserId", kUserId}, {"SocialAccessToken", kToken}, {"SocialFriendIds", "5101,5102,5103"}};
    for (const auto& [key, value] : settings) ::setenv(Engine::BuildSettings::EnvironmentVariableName(key).c_str(), value, 1);
    std::set<std::string> names;
    {
        auto lock = backend->State().Lock();
        auto& state = backend->State();
        state.ExternalIdentities[{1, kUserId}] = Vexlings::DevServer::DigestOf(kToken);
        for (std::size_t i = 0; i < 2; ++i) {
            const int id = backend->Account(i).PlayerId;
            auto& record = *state.PlayerOf(id);
            record["AvailableClients"] = static_cast<int>(AuthenticationManager::ClientType());
            record["FacebookName"] = record["Name"].get<std::string>() + " on the network";
            names.insert(record["Name"].get<std::string>());
            state.ExternalLinks[{1, i == 0 ? "5101" : "5102"}] = id;
        }
    }
    ASSERT_TRUE(OpenHub()) << "the hub never got ready";
    // The day's tip, when the hub shows one, is put away first.
    driver->RunFrames(30);
    Riruva::Close();
    ASSERT_TRUE(RunUntil([] { return !Riruva::IsHintBeingShown(); }, 300));
    // One level above the Friends zone's: a level-up the device has not seen yet, whichever road ran
    // before in this process.
    RaiseToLevel(8);
    ExpectNotBlankAndKeep("friends-4-main-menu");
    ClickZone(IslandSections::Friends);
    ASSERT_TRUE(RunUntil([] {
        auto current = BaseMenuScene::Current();
        return ExecutionFlow::IsActive(Scene::MatchMakingMenu) && current.alive() && current->StaticDataReadyTriggered();
    }, 900)) << "the friends scene never opened";
    auto* scene = dynamic_cast<MatchMakingMenuScene*>(BaseMenuScene::Current().get());
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(scene->_connectToFacebookPanel->Selected()) << "no friends and no link: the connection panel";
    EXPECT_FALSE(scene->_inviteFacebookFriendsButton->gameObject()->activeSelf());
    driver->RunFrames(20);
    ExpectNotBlankAndKeep("friends-5-connect-panel");

    ClickOn("MenuCanvas/WindowContent/ConnectToFacebookPanel/ConnectButton");
    ASSERT_TRUE(RunUntil([&] { return scene->_facebookFriendsRadioGroup->ButtonsCount() == 2; }, 900)) << "no network friends listed";
    EXPECT_TRUE(scene->_facebookFriendsPanel->Selected());
    EXPECT_TRUE(scene->_inviteFacebookFriendsButton->gameObject()->activeSelf());
    EXPECT_TRUE(AuthenticationManager::LoggedInPlayer()->IsLinkedToFacebook());
    // The box that tells of the link goes with a click on its button.
    ASSERT_TRUE(RunUntil([] { return Engine::UiAutomation::Find("PopupManager/Panel/Content/Buttons/ProceedButton") != nullptr; }, 300));
    driver->RunFrames(20);
    ExpectNotBlankAndKeep("friends-6-link-successful");
    ClickOn("PopupManager/Panel/Content/Buttons/ProceedButton");
    driver->RunFrames(40);
    std::set<std::string> listed;
    for (auto& row : scene->_facebookFriendsRadioGroup->gameObject()->GetComponentsInChildren<
                     Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::FriendControl>())
        listed.insert(row->_nickname->text());
    EXPECT_EQ(listed, names);
    ExpectNotBlankAndKeep("friends-7-social-network-section");
    for (const auto& [key, value] : settings) ::unsetenv(Engine::BuildSettings::EnvironmentVariableName(key).c_str());
}

} // namespace
