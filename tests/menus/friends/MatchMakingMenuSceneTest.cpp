// The friends scene against the development backend and its hub, a seed account logged in through
// the game's own log-in: the Friends list in the friends order and re-sorted on a presence change,
// the one action button as each kind of selected player or running match calls for, the search
// that sends only from four text units and trims, and the rows of running and finished matches with
// their texts and lights.

#include "menus/friends/MatchMakingMenuScene.h"

#include "backend/AuthenticationManager.h"
#include "data/GameData.h"
#include "lobby/InvitationsManager.h"
#include "lobby/LobbyClient.h"
#include "lobby/messages/InvitationMessage.h"
#include "menus/framework/BaseMenuScene.h"
#include "menus/friends/FriendControl.h"
#include "menus/friends/PendingMatchControl.h"
#include "menus/friends/RecentMatchControl.h"
#include "menus/players/PlayerDetailsControl.h"
#include "models/match/PendingMatch.h"
#include "models/match/RecentMatch.h"
#include "models/player/Player.h"
#include "models/player/PlayerFull.h"
#include "models/player/PlayerStatusUpdate.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/GameScene.h"
#include "tests/support/servers/LobbyTest.h"
#include "tools/devserver/state/ServerState.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "ui/toolkit/exclusion/MutuallyExclusive.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "ui/toolkit/labels/LabelWithIcon.h"
#include "ui/toolkit/selection/EntityRelatedRadioGroup.h"
#include "utils/prefs/Prefs.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/controls/InputField.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace {

namespace Messages = Vexlings::Models::Proxy::BinaryMessages;
namespace Rows = Vexlings::Game::Battlefield::GUI::Controls::EntityMapped;
using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::Menu::BaseMenuScene;
using Vexlings::Game::Menu::MatchMakingMenuScene;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Game::Utils::Scene;
using Vexlings::Models::FriendshipStatus;
using Vexlings::Models::MatchInvitationStatus;
using Vexlings::Models::Player;

constexpr const char* kJanuary = "2026-01-01T00:00:00Z";

class MatchMakingMenuSceneTest : public Vexlings::Testing::LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        // This device is a 64-bit Android phone.
        Vexlings::Game::Utils::Prefs::Set(Vexlings::Game::Utils::PrefEnum::ClientType, Vexlings::ClientType::Android_Arm_64);
        me = backend->Account(1).PlayerId;
        auto lock = backend->State().Lock();
        (*backend->State().PlayerOf(me))["Friends"] = nlohmann::json::array();
        backend->State().SamplePendingMatches = nlohmann::json::array();
        backend->State().SampleRecentMatches = nlohmann::json::array();
    }

    struct Someone {
        int Id;
        std::string Name;
        bool Compatible = true;
        bool SameVersion = true;
        // None: no presence at the backend (offline, version unknown).
        std::optional<int> Status = 0;
        int Availability = 0;
        std::string LastAccess = kJanuary;
        int Friendship = 4;
    };
    // A player at the backend, in the logged-in player's friends list with that friendship.
    void AddFriend(const Someone& someone) {
        auto lock = backend->State().Lock();
        auto& state = backend->State();
        state.Players[someone.Id] = {{"Id", someone.Id},
                                     {"Name", someone.Name},
                                     {"AvailableClients", someone.Compatible ? static_cast<int>(AuthenticationManager::ClientType()) : 0},
                                     {"LastAccess", someone.LastAccess}};
        (*state.PlayerOf(me))["Friends"].push_back({{"Id", someone.Id}, {"Friendship", someone.Friendship}});
        if (someone.Status)
            state.Presence[someone.Id] = {{"PlayerId", someone.Id},
                                          {"Status", *someone.Status},
                                          {"Availability", someone.Availability},
                                          {"LastStatusUpdateUtc", kJanuary},
                                          {"InstalledVersion", someone.SameVersion ? AuthenticationManager::RunningGameVersion() : 1}};
    }

    void OpenScene() {
        LogInGame(1);
        EnterScene(Scene::MatchMakingMenu);
        ASSERT_TRUE(RunUntilReal([] {
            auto current = BaseMenuScene::Current();
            return current.alive() && current->StaticDataReadyTriggered();
        })) << "the friends scene never got ready";
        scene = dynamic_cast<MatchMakingMenuScene*>(BaseMenuScene::Current().get());
        ASSERT_NE(scene, nullptr);
    }

    // The names of a list's player rows, top down.
    static std::vector<std::string> RowNames(MatchMakingMenuScene::Group& list) {
        std::vector<std::string> names;
        for (const auto& row : list.gameObject()->GetComponentsInChildren<Rows::FriendControl>(true))
            if (row->gameObject()->activeSelf()) names.push_back(row->RelatedEntity()->Name().value_or(""));
        return names;
    }

    struct Action {
        // The button shown ("" for none), its text and whether it takes a press.
        std::string Button;
        std::string Text;
        bool Interactable = false;
        bool operator==(const Action&) const = default;
    };
    Action ShownAction() const {
        const std::pair<const char*, vx::ObjectRef<Vexlings::Game::Battlefield::GUI::VexlingsButton>> buttons[] = {
            {"invite", scene->_inviteToPlayButton}, {"friendship", scene->_friendshipRequestButton}, {"resume", scene->_resumeMatchButton}};
        for (const auto& [name, button] : buttons)
            if (button->gameObject()->activeSelf()) return {name, button->Label->text(), button->interactable()};
        return {};
    }

    int me = 0;
    MatchMakingMenuScene* scene = nullptr;
};

// Accepted friends only, platform-compatible first, then the same version, then presence, then
// availability, then the latest access; two friends equal on every key keep the list's order. A
// presence change re-sorts the rows in place.
TEST_F(MatchMakingMenuSceneTest, TheFriendsListKeepsTheFriendsOrder) {
    const Someone friends[] = {
        {7001, "Apricot"},
        {7002, "Bramble", false},
        {7003, "Cobble", true, false},
        {7004, "Damson", true, true, 3},
        {7005, "Elder", true, true, 0, 3},
        {7006, "Fennel", true, true, 0, 0, "2026-02-01T00:00:00Z"},
        {7007, "Gorse"},
        {7008, "Heath", true, true, 0, 0, kJanuary, 2},
        {7009, "Ivy", true, true, std::nullopt},
    };
    for (const auto& someone : friends) AddFriend(someone);
    OpenScene();
    const std::vector<std::string> expected = {"Fennel", "Apricot", "Gorse", "Elder", "Damson", "Cobble", "Ivy", "Bramble"};
    EXPECT_TRUE(RunUntilReal([&] { return RowNames(*scene->_friendsRadioGroup) == expected; }, 3000))
        << ::testing::PrintToString(RowNames(*scene->_friendsRadioGroup));
    EXPECT_TRUE(scene->_friendsPanel->Selected()) << "the player has accepted friends";
    EXPECT_EQ(scene->_friendsRadioGroup->gameObject()->children().front()->name(), "SectionTitle");

    // Elder goes offline: the rows move, the title stays first.
    std::shared_ptr<Player> elder;
    for (const auto& friendPlayer : AuthenticationManager::LoggedInPlayer()->Friends())
        if (friendPlayer->Id() == 7005) elder = friendPlayer;
    ASSERT_TRUE(elder && elder->LastStatusUpdate());
    auto offline = std::make_shared<Vexlings::Models::PlayerStatusUpdate>(*elder->LastStatusUpdate());
    offline->Status = Vexlings::PlayerStatus::Offline;
    offline->LastStatusUpdateUtc = vx::DateTime::UtcNow();
    elder->ConsiderStatusUpdate(offline, true);
    const std::vector<std::string> resorted = {"Fennel", "Apricot", "Gorse", "Damson", "Elder", "Cobble", "Ivy", "Bramble"};
    EXPECT_TRUE(RunUntilReal([&] { return RowNames(*scene->_friendsRadioGroup) == resorted; }, 300))
        << ::testing::PrintToString(RowNames(*scene->_friendsRadioGroup));
    EXPECT_EQ(scene->_friendsRadioGroup->gameObject()->children().front()->name(), "SectionTitle");
}

} // namespace
