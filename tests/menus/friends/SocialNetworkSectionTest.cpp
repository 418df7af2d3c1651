// The friends scene's social-network section against the development backend, the device's social
// network being the local one: an account without a link sees the connection panel, and Connect links
// it and lists the network friends who play; the list grows a page at a time while its last row is in
// view, accepted friends left out and platform-compatible players first, until the network has no
// more; the invite-friends button shows only with the section and invites through the network.

#include "menus/friends/MatchMakingMenuScene.h"

#include "assets/ResourceManager.h"
#include "backend/AuthenticationManager.h"
#include "backend/FacebookManager.h"
#include "menus/framework/BaseMenuScene.h"
#include "menus/friends/FriendControl.h"
#include "models/player/Player.h"
#include "models/player/PlayerFull.h"
#include "runtime/GameScene.h"
#include "tests/support/servers/LobbyTest.h"
#include "tools/devserver/security/Secrets.h"
#include "tools/devserver/state/ServerState.h"
#include "ui/toolkit/LoadingTrigger.h"
#include "ui/toolkit/advisor/Riruva.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "ui/toolkit/exclusion/MutuallyExclusive.h"
#include "ui/toolkit/selection/EntityRelatedRadioGroup.h"
#include "utils/prefs/Prefs.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/platform/BuildSettings.h"
#include "engine/platform/SocialSdk.h"
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

namespace Rows = Vexlings::Game::Battlefield::GUI::Controls::EntityMapped;
using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::Battlefield::GUI::Riruva;
using Vexlings::Game::Menu::BaseMenuScene;
using Vexlings::Game::Menu::MatchMakingMenuScene;
using Vexlings::Game::Utils::Scene;

constexpr const char* kUserId = "10020030041";
constexpr const char* kToken = "EAAB-social-token-of-the-friends";
constexpr const char* kSettings[] = {"SocialUserId", "SocialAccessToken", "SocialFriendIds", "SocialFriendsPageSize",
                                     "SocialInviteRecipients", "SocialInviteError"};

void SetSetting(const std::string& key, const std::string& value) {
    ::setenv(Engine::BuildSettings::EnvironmentVariableName(key).c_str(), value.c_str(), 1);
}

class SocialNetworkSectionTest : public Vexlings::Testing::LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        Vexlings::Game::Utils::Prefs::Set(Vexlings::Game::Utils::PrefEnum::ClientType, Vexlings::ClientType::Android_Arm_64);
        Engine::SocialSdk::SetInstance(std::make_shared<Engine::LocalSocialSdk>());
        SetSetting("SocialUserId", kUserId);
        SetSetting("SocialAccessToken", kToken);
        auto lock = backend->State().Lock();
        backend->State().ExternalIdentities[{1, kUserId}] = Vexlings::DevServer::DigestOf(kToken);
        for (std::size_t account : {0u, 1u}) (*backend->State().PlayerOf(backend->Account(account).PlayerId))["Friends"] = nlohmann::json::array();
    }
    void TearDown() override {
        for (const char* key : kSettings) ::unsetenv(Engine::BuildSettings::EnvironmentVariableName(key).c_str());
        Engine::SocialSdk::SetInstance(nullptr);
        LobbyTest::TearDown();
    }

    struct NetworkFriend {
        std::string SocialId;
        // None: not a player of the game.
        int PlayerId = 0;
        std::string Name{};
        bool Compatible = true;
        bool AcceptedFriend = false;
    };
    // The network friends of the device's user, in the network's order; those who play linked their
    // network account at the backend.
    void SetNetworkFriends(const std::vector<NetworkFriend>& friends, std::size_t account) {
        std::string ids;
        auto lock = backend->State().Lock();
        auto& state = backend->State();
        for (const NetworkFriend& f : friends) {
            ids += (ids.empty() ? "" : ",") + f.SocialId;
            if (f.PlayerId == 0) continue;
            state.Players[f.PlayerId] = {{"Id", f.PlayerId},
                                         {"Name", f.Name},
                                         {"FacebookName", f.Name + " on the network"},
                                         {"AvailableClients", f.Compatible ? static_cast<int>(AuthenticationManager::ClientType()) : 0}};
            state.ExternalLinks[{1, f.SocialId}] = f.PlayerId;
            if (f.AcceptedFriend)
                (*state.PlayerOf(backend->Account(account).PlayerId))["Friends"].push_back({{"Id", f.PlayerId}, {"Friendship", 4}});
        }
        SetSetting("SocialFriendIds", ids);
    }

    void OpenScene(std::size_t account) {
        LogInGame(account);
        Vexlings::Game::AssetsDatabase::ResourceManager::EnsureFullInitialization();
        EnterScene(Scene::MatchMakingMenu);
        ASSERT_TRUE(RunUntilReal([] {
            auto current = BaseMenuScene::Current();
            return current.alive() && current->StaticDataReadyTriggered();
        })) << "the friends scene never got ready";
        scene = dynamic_cast<MatchMakingMenuScene*>(BaseMenuScene::Current().get());
        ASSERT_NE(scene, nullptr);
    }

    std::vector<std::string> FacebookRows() const {
        std::vector<std::string> names;
        for (const auto& row : scene->_facebookFriendsRadioGroup->gameObject()->GetComponentsInChildren<Rows::FriendControl>(true))
            names.push_back(row->_nickname->text() + "|" + row->_facebookName->text());
        return names;
    }
    std::size_t Sent(const char* path) { return backend->Captured().Requests("POST", path).size(); }
    bool InviteButtonShown() const { return scene->_inviteFacebookFriendsButton->gameObject()->activeSelf(); }

    MatchMakingMenuScene* scene = nullptr;
};

// An account without a network link opens on the connection panel, the invite button hidden; Connect
// links the network's user to the account at the backend and the section then lists the friends who
// play, with their network names.
TEST_F(SocialNetworkSectionTest, TheConnectionPanelShowsWhileUnlinkedAndConnectLinksAndLists) {
    SetNetworkFriends({{"5001", 8101, "Alder"}, {"5002"}}, 0);
    OpenScene(0);
    ASSERT_FALSE(AuthenticationManager::LoggedInPlayer()->IsLinkedToFacebook());
    EXPECT_TRUE(scene->_connectToFacebookPanel->Selected());
    EXPECT_FALSE(scene->_facebookFriendsPanel->Selected());
    EXPECT_FALSE(InviteButtonShown());
    RunUntilReal([] { return false; }, 20);
    EXPECT_EQ(Sent("/api/player/facebookplayers"), 0u) << "no page is asked for without a link";

    scene->FacebookConnect(nullptr);
    const std::vector<std::string> alder = {"Alder|Alder on the network"};
    ASSERT_TRUE(RunUntilReal([&] { return FacebookRows() == alder; }, 3000)) << ::testing::PrintToString(FacebookRows());
    EXPECT_TRUE(scene->_facebookFriendsPanel->Selected());
    EXPECT_FALSE(scene->_connectToFacebookPanel->Selected());
    EXPECT_TRUE(InviteButtonShown());
    EXPECT_TRUE(AuthenticationManager::LoggedInPlayer()->IsLinkedToFacebook());
    auto lock = backend->State().Lock();
    EXPECT_EQ(backend->State().ExternalLinks.at({1, kUserId}), backend->Account(0).PlayerId);
}

// Two network friends a page: each page appends its players, platform-compatible first, accepted
// friends and non-players left out; a page without friends sends nothing to the backend and the
// loading row goes, never to ask again.
TEST_F(SocialNetworkSectionTest, PagesAppendUntilAllAreRetrievedAndTheTriggerGoes) {
    SetNetworkFriends({{"6001", 8201, "Ivo", false},
                       {"6002", 8202, "Ada"},
                       {"6003", 8203, "Fen", true, true},
                       {"6004"},
                       {"6005", 8205, "Bea"}},
                      1);
    SetSetting("SocialFriendsPageSize", "2");
    OpenScene(1);
    ASSERT_TRUE(scene->_friendsPanel->Selected()) << "Fen is an accepted friend";
    EXPECT_FALSE(InviteButtonShown());
    scene->_facebookFriendsPanel->SetSelected(true);
    EXPECT_TRUE(InviteButtonShown());
    ASSERT_TRUE(RunUntilReal([&] { return !scene->_facebookFriendsLoadingTrigger.alive(); }, 6000))
        << "the list never got to its end: " << ::testing::PrintToString(FacebookRows()) << Sent("/api/player/facebookplayers");
    const std::vector<std::string> expected = {"Ada|Ada on the network", "Ivo|Ivo on the network", "Bea|Bea on the network"};
    EXPECT_TRUE(RunUntilReal([&] { return FacebookRows() == expected; }, 300)) << ::testing::PrintToString(FacebookRows());
    EXPECT_EQ(Sent("/api/player/facebookplayers"), 3u) << "the three pages with friends; the empty fourth sends nothing";
    EXPECT_TRUE(Vexlings::Game::ApiProxy::FacebookManager::Singleton()->AllFacebookFriendsRetrieved);

    // The section selected again asks for nothing more.
    scene->_friendsPanel->SetSelected(true);
    EXPECT_FALSE(InviteButtonShown());
    scene->_facebookFriendsPanel->SetSelected(true);
    RunUntilReal([] { return false; }, 30);
    EXPECT_EQ(Sent("/api/player/facebookplayers"), 3u);
    EXPECT_EQ(FacebookRows(), expected);
}

// The invite button opens the network's dialog: the friends invited are told to the backend and the
// player to the rewards to come; blank recipients only, or none, count as cancelled and tell nobody.
TEST_F(SocialNetworkSectionTest, TheInviteButtonInvitesThroughTheNetwork) {
    SetNetworkFriends({}, 1);
    OpenScene(1);
    ASSERT_TRUE(scene->_facebookFriendsPanel->Selected());
    ASSERT_TRUE(InviteButtonShown());
    struct Case {
        const char* Recipients;
        std::size_t Told;
        const char* Message;
    };
    const Case cases[] = {
        {"", 0, nullptr},
        {" , ", 0, nullptr},
        {"7001", 1, "You successfully invited 1 friend to play Vexlings.\nAs soon as he/she registers, you will receive your rewards!"},
        {"7001, ,7002", 2, "You successfully invited 2 friends to play Vexlings.\nAs soon as they register, you will receive your rewards!"},
    };
    std::size_t told = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Recipients);
        Riruva::Close();
        ASSERT_TRUE(RunUntilReal([] { return !Riruva::IsHintBeingShown(); }, 600));
        SetSetting("SocialInviteRecipients", c.Recipients);
        scene->_inviteFacebookFriendsButton->onClick().Invoke();
        told += c.Told > 0 ? 1 : 0;
        const std::string expected = c.Message ? c.Message : "You have canceled invitation request";
        EXPECT_TRUE(RunUntilReal([&] { return Riruva::CurrentHintMessage().value_or("").find(expected) != std::string::npos; }, 600))
            << Riruva::CurrentHintMessage().value_or("(no hint)");
        EXPECT_TRUE(RunUntilReal([&] { return Sent("/api/player/fbfriendsinvited") == told; }, 600));
    }
    const auto last = backend->Captured().Requests("POST", "/api/player/fbfriendsinvited").back();
    EXPECT_EQ(nlohmann::json::parse(last.Body), nlohmann::json::parse("[7001,7002]"));
}

} // namespace
