// The friends scene against the development backend and its hub, a seed account logged in through
// the game's own log-in: the Friends list in the friends order and re-sorted on a presence change,
// the one action button as each kind of selected player or running match calls for, the search
// that sends only from four text units and trims, and the rows of running and finished matches with
// their texts and lights.

#include "menus/friends/MatchMakingMenuScene.h"

#include "assets/ResourceManager.h"
#include "backend/AuthenticationManager.h"
#include "data/GameData.h"
#include "lobby/InvitationsManager.h"
#include "lobby/LobbyClient.h"
#include "lobby/messages/InvitationMessage.h"
#include "menus/framework/BaseMenuScene.h"
#include "menus/framework/DeepLink.h"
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
#include "ui/toolkit/WaitingOverlay.h"
#include "ui/toolkit/advisor/Riruva.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "ui/toolkit/exclusion/MutuallyExclusive.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "ui/toolkit/labels/LabelWithIcon.h"
#include "ui/toolkit/selection/EntityRelatedRadioGroup.h"
#include "ui/toolkit/selection/NamedRadioButton.h"
#include "utils/prefs/Prefs.h"

#include "engine/ui/automation/UiAutomation.h"

#include "base/time/TimeSpan.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/controls/InputField.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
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

// One instant shared by default last accesses and presences, so friends who differ in nothing else
// tie on time. Fennel's February date in the order test is later and so wins.
constexpr const char* kJanuary = "2026-01-01T00:00:00Z";

// Gives the text the search field should hold afterwards. For "  Rank \n" the first kept index is
// 2 and the last is 5, so substr(2, 4) yields "Rank". Text of blanks alone has no first index, and
// substr would throw on npos, hence the early empty result.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\n");
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(" \t\n") - first + 1);
}

// Fixture for the scene tests. AddFriend writes to the backend's state alone, so tests call it
// before OpenScene logs in and the client reads its friends. ShownAction and RowNames then read
// what the opened scene shows.
class MatchMakingMenuSceneTest : public Vexlings::Testing::LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        // This device is a 64-bit Android phone.
        Vexlings::Game::Utils::Prefs::Set(Vexlings::Game::Utils::PrefEnum::ClientType, Vexlings::ClientType::Android_Arm_64);
        // The same account that OpenScene logs in by default, so the friends AddFriend gives to
        // this player belong to whoever is logged in. The test that logs in account 0 uses that
        // account's own seed data instead.
        me = backend->Account(1).PlayerId;
        // Held to the end of the set-up, because the running backend shares this state. The
        // friends list starts empty so that expected lists hold just what a test adds.
        auto lock = backend->State().Lock();
        (*backend->State().PlayerOf(me))["Friends"] = nlohmann::json::array();
        // Without sample matches the Pending tab stays hidden unless a friend request arrives,
        // which the friend request test relies on. A test that wants matches fills these arrays
        // before it opens the scene.
        backend->State().SamplePendingMatches = nlohmann::json::array();
        backend->State().SampleRecentMatches = nlohmann::json::array();
    }

    // Filled by position in the tests, so the order of the fields matters: {7004, "Damson", true,
    // true, 3} sets Status to 3. The defaults describe an accepted friend on this kind of device,
    // with this version and present in the menus.
    struct Someone {
        int Id;
        std::string Name;
        // False stores 0 as the player's available clients, so no device is shared with this one.
        bool Compatible = true;
        // False stores version 1 in the presence. It has no effect when Status is empty, since the
        // version is part of the presence.
        bool SameVersion = true;
        // None: no presence at the backend (offline, version unknown).
        std::optional<int> Status = 0;
        // Compared after the status: with equal statuses, the friend with 3 here is listed behind
        // those with 0.
        int Availability = 0;
        std::string LastAccess = kJanuary;
        // With 4 the player is an accepted friend and is listed; the tests use 2 for a request
        // still open and 1 for a player who is no friend. The entry goes into the Friends array
        // whatever the value, and the client does the filtering.
        int Friendship = 4;
    };
    // A player at the backend, in the logged-in player's friends list with that friendship.
    void AddFriend(const Someone& someone) {
        // Taken per call and released on return, so a test must not already hold the state's lock
        // when it calls this.
        auto lock = backend->State().Lock();
        auto& state = backend->State();
        // Replaces the whole record under this id, whereas the friends array below is appended to.
        // Calling twice with one id would therefore leave one player but two friend entries, so
        // each id is added once per test.
        state.Players[someone.Id] = {{"Id", someone.Id},
                                     {"Name", someone.Name},
                                     {"AvailableClients", someone.Compatible ? static_cast<int>(AuthenticationManager::ClientType()) : 0},
                                     {"LastAccess", someone.LastAccess}};
        (*state.PlayerOf(me))["Friends"].push_back({{"Id", someone.Id}, {"Friendship", someone.Friendship}});
        // An empty Status leaves the backend without any presence for the player, hence without an
        // installed version. That is why Ivy is sorted behind Cobble, whose version is known but
        // different.
        if (someone.Status)
            state.Presence[someone.Id] = {{"PlayerId", someone.Id},
                                          {"Status", *someone.Status},
                                          {"Availability", someone.Availability},
                                          {"LastStatusUpdateUtc", kJanuary},
                                          {"InstalledVersion", someone.SameVersion ? AuthenticationManager::RunningGameVersion() : 1}};
    }

    // Logs in, loads the art, enters the scene and waits until its static data is ready, in that
    // order, then stores the scene for the helpers. Backend data the scene should show must be in
    // place before the call.
    void OpenScene(std::size_t account = 1) {
        LogInGame(account);
        // The shipped art, as the splash scene loads it.
        Vexlings::Game::AssetsDatabase::ResourceManager::EnsureFullInitialization();
        EnterScene(Scene::MatchMakingMenu);
        // While scenes change there may be no living current scene, so alive() is tested before
        // the pointer is used.
        ASSERT_TRUE(RunUntilReal([] {
            auto current = BaseMenuScene::Current();
            return current.alive() && current->StaticDataReadyTriggered();
        })) << "the friends scene never got ready";
        // The cast gives null when another menu scene is current, which the next assertion catches
        // before a test uses the pointer. The scene is not owned here.
        scene = dynamic_cast<MatchMakingMenuScene*>(BaseMenuScene::Current().get());
        ASSERT_NE(scene, nullptr);
    }

    // The names of a list's player rows, top down.
    static std::vector<std::string> RowNames(MatchMakingMenuScene::Group& list) {
        std::vector<std::string> names;
        // Rows whose own object is switched off are left out. A row without a name still takes its
        // place as an empty string, so it shows up as a mismatch in the expected order.
        for (const auto& row : list.gameObject()->GetComponentsInChildren<Rows::FriendControl>(true))
            if (row->gameObject()->activeSelf()) names.push_back(row->RelatedEntity()->Name().value_or(""));
        return names;
    }

    // What the details pane offers for the current selection. A default value, with an empty
    // Button, stands for no button at all, and the tables write it as {}.
    struct Action {
        // The button shown ("" for none), its text and whether it takes a press.
        std::string Button;
        std::string Text;
        bool Interactable = false;
        // Compares all three members, so a right button with a wrong text or a wrong pressable
        // state still fails a case.
        bool operator==(const Action&) const = default;
    };
    // Looks at the three buttons in a fixed order and reports the first one switched on. A result
    // of "resume" thus also tells that the invitation and friendship buttons are hidden.
    Action ShownAction() const {
        const std::pair<const char*, vx::ObjectRef<Vexlings::Game::Battlefield::GUI::VexlingsButton>> buttons[] = {
            {"invite", scene->_inviteToPlayButton}, {"friendship", scene->_friendshipRequestButton}, {"resume", scene->_resumeMatchButton}};
        for (const auto& [name, button] : buttons)
            if (button->gameObject()->activeSelf()) return {name, button->Label->text(), button->interactable()};
        return {};
    }

    int me = 0;
    // Null until OpenScene, or the link test, stores the open scene. It has to be set again after
    // a restart of the game, as the last test does by calling OpenScene once more.
    MatchMakingMenuScene* scene = nullptr;
};

// Accepted friends only, platform-compatible first, then the same version, then presence, then
// availability, then the latest access; two friends equal on every key keep the list's order. A
// presence change re-sorts the rows in place.
TEST_F(MatchMakingMenuSceneTest, TheFriendsListKeepsTheFriendsOrder) {
    // Apricot is the plain case and the others mostly differ from it in one sort key. Gorse equals
    // it in every key to show that ties keep the list's order, Heath's friendship of 2 keeps it
    // off the list, and Ivy has no presence.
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
    // Fennel leads by its later access, then the tied Apricot and Gorse. Elder falls back on
    // availability, Damson on status, Cobble on version, Ivy for lack of a presence, and Bramble
    // comes last because its platform is checked before everything else.
    const std::vector<std::string> expected = {"Fennel", "Apricot", "Gorse", "Elder", "Damson", "Cobble", "Ivy", "Bramble"};
    EXPECT_TRUE(RunUntilReal([&] { return RowNames(*scene->_friendsRadioGroup) == expected; }, 3000))
        << ::testing::PrintToString(RowNames(*scene->_friendsRadioGroup));
    EXPECT_TRUE(scene->_friendsPanel->Selected()) << "the player has accepted friends";
    // The title is a child of the same container as the rows, so placing or sorting rows must
    // leave it at the front.
    EXPECT_EQ(scene->_friendsRadioGroup->gameObject()->children().front()->name(), "SectionTitle");

    // Elder goes offline: the rows move, the title stays first.
    std::shared_ptr<Player> elder;
    // The update has to reach the Player object that the logged-in player holds, since the change
    // is made in the client and not at the backend.
    for (const auto& friendPlayer : AuthenticationManager::LoggedInPlayer()->Friends())
        if (friendPlayer->Id() == 7005) elder = friendPlayer;
    // The presence is dereferenced and copied next, so it must have arrived from the backend by
    // now.
    ASSERT_TRUE(elder && elder->LastStatusUpdate());
    // Works on a copy, so the update differs from the one Elder holds only in status and time;
    // version and availability 3 carry over. With the version unchanged, the move in the list
    // comes from the status alone.
    auto offline = std::make_shared<Vexlings::Models::PlayerStatusUpdate>(*elder->LastStatusUpdate());
    offline->Status = Vexlings::PlayerStatus::Offline;
    // Stamps the update later than the January presence it is to replace.
    offline->LastStatusUpdateUtc = vx::DateTime::UtcNow();
    elder->ConsiderStatusUpdate(offline, true);
    // Elder drops just one place. Status is compared before availability, so offline puts it
    // behind Damson, and version is compared before status, so it stays ahead of Cobble.
    const std::vector<std::string> resorted = {"Fennel", "Apricot", "Gorse", "Damson", "Elder", "Cobble", "Ivy", "Bramble"};
    EXPECT_TRUE(RunUntilReal([&] { return RowNames(*scene->_friendsRadioGroup) == resorted; }, 300))
        << ::testing::PrintToString(RowNames(*scene->_friendsRadioGroup));
    EXPECT_EQ(scene->_friendsRadioGroup->gameObject()->children().front()->name(), "SectionTitle");
}

// The one action button follows the kind of player selected (an accepted friend, a player asked or
// asking for friendship, one this device cannot play with, the player himself) and, for a running
// match, how that match stands.
TEST_F(MatchMakingMenuSceneTest, TheActionButtonFollowsTheSelectedPlayerAndMatch) {
    // The three players of the invitations exist at the backend before the log-in. The cases below
    // build fresh Player objects with the same ids, as invitation statuses are looked up by id.
    for (int id : {7201, 7202, 7203}) AddFriend({id, "Invitee" + std::to_string(id)});
    OpenScene();
    auto& invitations = lobby->InvitationsManager();
    // Builds a player in the client alone, with a presence of his own; the backend hears nothing
    // of him. Given a match id he is in that match, otherwise he is in the menus.
    const auto make = [&](int id, FriendshipStatus friendship, bool compatible = true, bool sameVersion = true,
                          std::optional<int> matchId = std::nullopt) {
        auto player = std::make_shared<Player>();
        player->SetId(id);
        player->SetName("Player" + std::to_string(id));
        player->BannerId = 1;
        // The set-up declared this device an Android_Arm_64 one, so a player with just the PC
        // client shares no platform with it.
        player->AvailableClients = compatible ? Vexlings::ClientType::Android_Arm_64 : Vexlings::ClientType::PC;
        player->SetFriendship(friendship);
        auto status = std::make_shared<Vexlings::Models::PlayerStatusUpdate>();
        status->PlayerId = id;
        status->Status = matchId ? Vexlings::PlayerStatus::Ingame : Vexlings::PlayerStatus::Menu;
        status->MatchId = matchId;
        status->LastStatusUpdateUtc = vx::DateTime::UtcNow();
        // Version 1 differs from the running one, which is what calls for "Different version".
        status->InstalledVersion = sameVersion ? AuthenticationManager::RunningGameVersion() : 1;
        player->ConsiderStatusUpdate(status, false);
        return player;
    };
    // Builds a running match without an opponent; the loop over the cases sets him. Negative
    // minutes put the expiry in the past, so -30.0 gives a match that ended half an hour ago.
    const auto pending = [&](int matchId, double minutesLeft, bool yourTurn, bool opponentPlaying) {
        auto match = std::make_shared<Vexlings::Models::PendingMatch>();
        match->SetId(matchId);
        match->IsYourTurn = yourTurn;
        match->IsOpponentPlaying = opponentPlaying;
        match->OpponentType = Vexlings::Models::OpponentType::FriendUponInvite;
        match->MatchExpiryTime = vx::DateTime::UtcNow() + vx::TimeSpan::FromMinutes(minutesLeft);
        return match;
    };
    // The invitations as the manager holds them: one received, one declined, one sent.
    invitations.HandleInvitationReceived(std::make_shared<Messages::InvitationMessage>(
                                             Messages::BinaryMessageType::MatchInvitation, 7201, vx::DateTime::UtcNow(),
                                             MatchInvitationStatus::FriendAck, Vexlings::ClientType::Undefined, Vexlings::Models::MatchType::Battle),
                                         nullptr);
    // Unlike a received invitation, a declined one leaves 7202 with the status FriendReject, which
    // disables the button later.
    invitations.HandleDeclinedInvite(std::make_shared<Messages::InvitationMessage>(
        Messages::BinaryMessageType::MatchInvitationDeclined, 7202, vx::DateTime::UtcNow(), MatchInvitationStatus::FriendReject,
        Vexlings::ClientType::Undefined, Vexlings::Models::MatchType::Battle));
    // Nothing was received from 7203, so saying yes to him sends an invitation of the player's
    // own, and his status becomes SelfAck. This goes to the backend and takes time, so the
    // callback is awaited before the status is read.
    auto sent = std::make_shared<Vexlings::Game::Battlefield::GUI::Callbacks<>>();
    invitations.AnswerToInvitation(true, 7203, Vexlings::Models::MatchType::Battle, sent);
    ASSERT_TRUE(RunUntilReal([&] { return sent->IsEnded(); }));
    // Fatal checks, because the cases for 7201 to 7203 would give misleading failures if the
    // invitations did not stand as described.
    ASSERT_EQ(invitations.GetInvitationStatus(7201), MatchInvitationStatus::FriendAck);
    ASSERT_EQ(invitations.GetInvitationStatus(7202), MatchInvitationStatus::FriendReject);
    ASSERT_EQ(invitations.GetInvitationStatus(7203), MatchInvitationStatus::SelfAck);

    // One selection and the button it calls for. A null Match means that a player is selected on
    // his own, and a null Selected means that nobody is.
    struct Case {
        const char* Name;
        std::shared_ptr<Player> Selected;
        std::shared_ptr<Vexlings::Models::PendingMatch> Match;
        Action Expected;
    };
    // Shared by four matches. His presence names no match, so the texts there follow from the
    // match's own expiry, turn and playing flag.
    const auto opponent = make(7310, FriendshipStatus::NotRequested);
    // His presence names match 9311, while that match says the opponent is not playing. "Join this
    // game" in the last case can therefore come only from the presence.
    const auto inThisMatch = make(7311, FriendshipStatus::NotRequested, true, true, 9311);
    // The pressable flag is part of each expectation: "Incompatible devices" can be pressed, as it
    // explains itself with a hint, while "Different version" cannot. The expired match has both
    // the turn and a playing opponent set, which shows that expiry is decided before either.
    const Case cases[] = {
        {"an accepted friend", make(7301, FriendshipStatus::Accepted), nullptr, {"invite", "Invite to play", true}},
        {"a friend on another platform", make(7302, FriendshipStatus::Accepted, false), nullptr, {"invite", "Incompatible devices", true}},
        {"a friend on another version", make(7303, FriendshipStatus::Accepted, true, false), nullptr, {"invite", "Different version", false}},
        {"a friend who invited", make(7201, FriendshipStatus::Accepted), nullptr, {"invite", "Accept invitation", true}},
        {"a friend who declined", make(7202, FriendshipStatus::Accepted), nullptr, {"invite", "Invitation declined", false}},
        {"a friend invited", make(7203, FriendshipStatus::Accepted), nullptr, {"invite", "Waiting for answer", false}},
        {"a stranger", make(7304, FriendshipStatus::NotRequested), nullptr, {"friendship", "Ask for friendship", true}},
        {"a player of unknown friendship", make(7305, FriendshipStatus::Unknown), nullptr, {"friendship", "Ask for friendship", true}},
        {"a player asked", make(7306, FriendshipStatus::InvitationSent), nullptr, {"friendship", "Waiting for answer", false}},
        {"a player asking", make(7307, FriendshipStatus::InvitationReceived), nullptr, {"friendship", "Accept friendship", true}},
        {"a stranger on another platform", make(7308, FriendshipStatus::NotRequested, false), nullptr,
         {"friendship", "Incompatible devices", true}},
        {"the player himself", AuthenticationManager::LoggedInPlayer(), nullptr, {}},
        {"nobody", nullptr, nullptr, {}},
        {"an expired match", opponent, pending(9301, -30.0, true, true), {"resume", "Expired", false}},
        {"a match on the player's turn", opponent, pending(9302, 30.0, true, false), {"resume", "Play your move", true}},
        {"a match the opponent left", opponent, pending(9303, 30.0, false, false), {"resume", "Wait for opponent", false}},
        {"a match the opponent plays", opponent, pending(9304, 30.0, false, true), {"resume", "Join this game", true}},
        {"a match the opponent's presence names", inThisMatch, pending(9311, 30.0, false, false), {"resume", "Join this game", true}},
    };
    // The cases run on one open scene without a reset, so each selection also has to clear the
    // button and text left by the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The opponent is set before the selection, so that the match and the player handed to the
        // scene agree.
        if (c.Match) c.Match->SetOpponent(c.Selected);
        scene->SelectFriend(c.Selected, c.Match);
        EXPECT_EQ(ShownAction(), c.Expected) << ShownAction().Button << " / " << ShownAction().Text;
        // The placeholder stands for an empty selection. The player himself gets no button either,
        // but his details are shown, so it stays hidden for him.
        EXPECT_EQ(scene->_playerDetailsPlaceholder->activeSelf(), c.Selected == nullptr);
    }

    // Pressing "Incompatible devices" shows the hint and sends nothing.
    scene->SelectFriend(make(7309, FriendshipStatus::NotRequested, false));
    // Calls the button's handler directly, which acts on the player selected just before.
    scene->AddToFriends(scene->_friendshipRequestButton.get());
    // Gives a request, if one were sent, time to reach the backend before its absence is checked.
    game->RunFrames(30);
    EXPECT_TRUE(backend->Captured().Requests("POST", "/api/player/addfriend").empty());
    EXPECT_TRUE(Vexlings::Game::Battlefield::GUI::Riruva::IsHintBeingShown());
}

// The search trims the field, sends nothing under four 16-bit text units and says why, says when
// nobody is found, and selects a single player found at once.
TEST_F(MatchMakingMenuSceneTest, TheSearchSendsOnlyFromFourUnitsAndTrims) {
    OpenScene();
    scene->_searchPanel->SetSelected(true);
    struct Case {
        std::string Typed;
        // The text sent, none for no request.
        std::optional<std::string> Sent;
        // The placeholder's text, none when players are listed.
        std::optional<std::string> Placeholder;
        std::optional<std::string> Selected;
    };
    // Length is judged after trimming and in UTF-16 units, not bytes or characters. "  xyz  "
    // shrinks to 3, three accented letters are 6 bytes but 3 units, and two emoji are 2 characters
    // but 4 units, so just the emoji are sent. Blank text gets the general help instead of the
    // request for a longer keyword.
    const Case cases[] = {
        {"", std::nullopt, "Type in part of the Nickname\n(or Facebook name)\nof the player\nyou are looking for", std::nullopt},
        {"   \t ", std::nullopt, "Type in part of the Nickname\n(or Facebook name)\nof the player\nyou are looking for", std::nullopt},
        {"abc", std::nullopt, "Please insert a longer keyword", std::nullopt},
        {"  xyz  ", std::nullopt, "Please insert a longer keyword", std::nullopt},
        {"\xC3\xA9\xC3\xA9\xC3\xA9", std::nullopt, "Please insert a longer keyword", std::nullopt},
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80",
         "No results found for '\xF0\x9F\x98\x80\xF0\x9F\x98\x80'", std::nullopt},
        {"zzzz", "zzzz", "No results found for 'zzzz'", std::nullopt},
        {"  Rank \n", "Rank", std::nullopt, "Ranker"},
        {"ewco", "ewco", std::nullopt, "Newcomer"},
    };
    // The backend's record of requests grows over the whole test, so each case is measured against
    // the number sent so far.
    std::size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("typed '" + c.Typed + "'");
        // Sets the text without a change event, so the search starts from the explicit refresh on
        // the next line.
        scene->_searchInput->SetTextWithoutNotify(c.Typed);
        scene->RefreshSearchPanel();
        // Reads the record anew on every call, which the waiting condition below needs to notice a
        // request that arrives later.
        const auto requests = [&] { return backend->Captured().Requests("POST", "/api/player/search"); };
        if (c.Sent) {
            // Waits for the request and for the waiting overlay to go, since the answer comes
            // after the request is recorded. Demanding exactly one more also fails a case that
            // sends twice.
            ASSERT_TRUE(RunUntilReal([&] { return requests().size() == sent + 1 && !scene->_searchWaitingOverlay->gameObject()->activeSelf(); }));
            // The body is a bare JSON string and not an object, so the parsed value compares
            // directly with the text.
            EXPECT_EQ(nlohmann::json::parse(requests().back().Body), *c.Sent);
            ++sent;
        } else {
            game->RunFrames(5);
            EXPECT_EQ(requests().size(), sent) << "nothing is sent";
        }
        // Holds for cases that send nothing too: a field of blanks ends up empty.
        EXPECT_EQ(scene->_searchInput->text(), Trimmed(c.Typed)) << "the field keeps the trimmed text";
        // One placeholder serves for the help, the short keyword and the empty result, so its text
        // matters as much as whether it shows.
        const auto& placeholder = scene->_searchRadioGroup->_emptyCollectionPlaceholder;
        if (c.Placeholder) {
            EXPECT_TRUE(placeholder->activeSelf());
            EXPECT_EQ(placeholder->GetComponentInChildren<Engine::RichText>(true)->text(), *c.Placeholder);
        } else {
            EXPECT_FALSE(placeholder->activeSelf());
        }
        // "Rank" and "ewco" each match one player, the second in the middle of the name
        // "Newcomer". That single result is selected without a click and appears in the details.
        if (c.Selected) {
            const auto selected = std::dynamic_pointer_cast<Player>(scene->_searchRadioGroup->SelectedEntity());
            ASSERT_TRUE(selected);
            EXPECT_EQ(selected->Name(), c.Selected);
            EXPECT_EQ(scene->_playerDetails->RelatedEntity()->Name(), c.Selected) << "the details show the one found";
        }
    }
}

// The rows of running and finished matches from the backend: the turn and the time left, in red
// when the player's own move is late; the light of an opponent playing this match in green, a
// friend's light in his status colour, none for a stranger; and the outcome of finished matches as
// the player reads them. A match that waits for its rewards is not listed and its rewards are asked.
TEST_F(MatchMakingMenuSceneTest, RunningAndFinishedMatchRowsReadTheirTexts) {
    // The three get their presences here, before the block below takes the lock and extends one of
    // them. Only Quince is a friend; the friendship of 1 makes Rowan and Sorrel strangers.
    AddFriend({7401, "Quince", true, true, 0});
    AddFriend({7402, "Rowan", true, true, 3, 0, kJanuary, 1});
    AddFriend({7403, "Sorrel", true, true, 0, 0, kJanuary, 1});
    {
        // The block ends before the scene opens, so the lock is free again when the server has to
        // answer from this state.
        auto lock = backend->State().Lock();
        auto& state = backend->State();
        // Rowan's presence names match 9402 although the match itself says that the opponent is
        // not playing. This alone should make the light in that row green.
        state.Presence[7402]["MatchId"] = 9402;
        // The opponents as the server describes them in its match lists: who they are to the player.
        const std::map<int, nlohmann::json> opponents = {
            {7401, {{"Id", 7401}, {"Name", "Quince"}, {"Friendship", 4}}},
            {7402, {{"Id", 7402}, {"Name", "Rowan"}, {"Friendship", 1}}},
            {7403, {{"Id", 7403}, {"Name", "Sorrel"}, {"Friendship", 1}, {"Gender", 2}}}};
        // Writes a moment relative to now as the backend's timestamp text; negative minutes lie in
        // the past, as for the start an hour ago.
        const auto in = [](double minutes) { return (vx::DateTime::UtcNow() + vx::TimeSpan::FromMinutes(minutes)).ToString("o"); };
        const auto pendingMatch = [&](int id, int opponent, bool yourTurn, double minutes, bool rewards) {
            return nlohmann::json{{"Id", id}, {"Opponent", opponents.at(opponent)}, {"IsYourTurn", yourTurn}, {"MatchExpiryTime", in(minutes)},
                                  {"MatchStartTime", in(-60)}, {"IsOpponentPlaying", false}, {"StartingMatchId", id}, {"Type", 8},
                                  {"OpponentType", 5}, {"NeedsToBeRewarded", rewards}};
        };
        // The extra half minute is slack: 45.5 minutes still read as "45 minutes" if the test
        // takes up to 30 seconds to get to the row. The third match needs its rewards and so
        // should be asked for and not listed.
        state.SamplePendingMatches = nlohmann::json::array({pendingMatch(9401, 7401, true, 45.5, false),
                                                            pendingMatch(9402, 7402, false, 150.5, false),
                                                            pendingMatch(9403, 7403, true, 30.0, true)});
        const auto recentMatch = [&](int id, int opponent, bool won, int status) {
            return nlohmann::json{{"Id", id}, {"Opponent", opponents.at(opponent)}, {"YouWon", won}, {"Status", status},
                                  {"MatchEndTime", "2026-03-04T05:06:00Z"}, {"MatchStartTime", "2026-03-04T04:00:00Z"},
                                  {"StartingMatchId", id}, {"Type", 8}, {"OpponentType", 5}};
        };
        // Each of the statuses 4, 7 and 5 appears once won and once lost, since the outcome's text
        // depends on both values.
        state.SampleRecentMatches = nlohmann::json::array({recentMatch(9501, 7403, true, 4), recentMatch(9502, 7401, false, 4),
                                                           recentMatch(9503, 7403, true, 7), recentMatch(9504, 7401, false, 7),
                                                           recentMatch(9505, 7402, true, 5), recentMatch(9506, 7402, false, 5)});
    }
    OpenScene();
    // Waits for two or more, so that a wrongly listed third match ends the wait too and is caught
    // by the exact count of rows below.
    ASSERT_TRUE(RunUntilReal([&] { return scene->_pendingRadioGroup->ButtonsCount() >= 2; })) << "no running matches listed";
    game->RunFrames(5);
    EXPECT_TRUE(scene->_pendingTab->gameObject()->activeSelf());
    EXPECT_TRUE(scene->_pendingPanel->Selected()) << "a match waits for the player's move";
    EXPECT_TRUE(scene->_pendingTab->Selected()) << "the tab follows its section";
    // A tab pressed opens its section; the Pending tab shows deselected, and opens its own again.
    auto friendsTab = Engine::UiAutomation::Find("MenuCanvas/WindowContent/FriendsTab");
    ASSERT_TRUE(friendsTab);
    // Invokes the tab's click handlers directly, without a pointer. Selecting one section must
    // deselect the other, as the checks on both panels show.
    friendsTab->GetComponent<Vexlings::Game::Battlefield::GUI::VexlingsButton>()->onClick().Invoke();
    EXPECT_TRUE(scene->_friendsPanel->Selected());
    EXPECT_FALSE(scene->_pendingPanel->Selected());
    EXPECT_FALSE(scene->_pendingTab->Selected());
    scene->_pendingTab->GetComponent<Vexlings::Game::Battlefield::GUI::VexlingsButton>()->onClick().Invoke();
    EXPECT_TRUE(scene->_pendingPanel->Selected());
    EXPECT_FALSE(scene->_friendsPanel->Selected());
    // Exactly one request: the two matches without rewards ask for nothing, and switching tabs
    // back and forth does not ask again.
    EXPECT_EQ(backend->Captured().Requests("POST", "/api/match/endgame").size(), 1u) << "the rewards of the match that waits for them";

    // Keyed by match id, so the checks do not depend on the order of the rows. The pointers are
    // borrowed from the scene's list.
    std::map<int, Rows::PendingMatchControl*> pendingRows;
    for (auto& row : scene->_pendingRadioGroup->gameObject()->GetComponentsInChildren<Rows::PendingMatchControl>())
        pendingRows[row->RelatedEntity()->Id()] = row.get();
    ASSERT_EQ(pendingRows.size(), 2u) << "the match waiting for its rewards is not listed";
    // Applies the same colour helper to a throwaway image and reads the result back. Comparing
    // with that avoids repeating the conversion from colour to shader values in the test.
    const auto green = [] {
        auto probe = Engine::SceneObject::Create("Probe")->AddComponent<Engine::Image>();
        Vexlings::Game::Battlefield::GUI::GuiExtensions::SetColorShader(probe.get(), Vexlings::Game::Battlefield::GUI::ColorShader::Hsv,
                                                                         Engine::Color::green());
        return Vexlings::Game::Battlefield::GUI::GuiExtensions::GetHsvShaderValues(*probe->material());
    }();
    const auto hsv = [](const Rows::PendingMatchControl& row) {
        return Vexlings::Game::Battlefield::GUI::GuiExtensions::GetHsvShaderValues(*row._ledImage->material());
    };
    // The light is switched through the parent of its image, so that object's flag is read. The
    // parameter is generic because rows of running and finished matches both have such a light.
    const auto ledShown = [](const auto& row) { return row._ledImage->gameObject()->transform().parent()->gameObject().activeSelf(); };
    {
        const auto& row = *pendingRows.at(9401);
        EXPECT_EQ(row._turnLabel->Text(), "IT'S YOUR TURN! - Expires in 45 minutes");
        // Red takes both conditions: it is the player's turn, and 45 minutes is less than an hour.
        EXPECT_EQ(row._turnLabel->TextColor(), Engine::Color::red()) << "under an hour on the player's own move";
        EXPECT_EQ(row._turnLabel->Icon(), row._yourTurnIcon);
        EXPECT_TRUE(ledShown(row)) << "a friend";
        // A visible light takes room to the left of the name, so the margin has to follow the
        // light.
        EXPECT_EQ(row._name->margin().x, Rows::PendingMatchControl::kLedMargin);
    }
    {
        const auto& row = *pendingRows.at(9402);
        // 150.5 minutes read as 2 hours, since the part of an hour left over is dropped.
        EXPECT_EQ(row._turnLabel->Text(), "Wait for the opponent move - Expires in 2 hours");
        EXPECT_NE(row._turnLabel->TextColor(), Engine::Color::red());
        EXPECT_EQ(row._turnLabel->Icon(), row._waitForOpponentIcon);
        EXPECT_TRUE(ledShown(row)) << "no friend, but playing this match";
        EXPECT_EQ(hsv(row), green);
    }
    struct Remaining {
        int Minutes;
        const char* Text;
    };
    // Exactly 60 still counts in minutes and 61 is the first value in hours. Hours are rounded
    // down, 150 giving 2, and are not turned into days, 1500 giving 25. Zero and negative values
    // share one text, and one minute and one hour take the singular.
    for (const Remaining& r : {Remaining{0, "a few moments"}, {-3, "a few moments"}, {1, "1 minute"}, {45, "45 minutes"},
                               {60, "60 minutes"}, {61, "1 hour"}, {150, "2 hours"}, {1500, "25 hours"}})
        EXPECT_EQ(Rows::PendingMatchControl::RemainingText(r.Minutes), r.Text) << r.Minutes;

    scene->_recentMatchesPanel->SetSelected(true);
    ASSERT_TRUE(RunUntilReal([&] { return scene->_recentMatchesRadioGroup->ButtonsCount() == 6; })) << "no recent matches listed";
    game->RunFrames(5);
    // The overlay is gone for good and not merely hidden, as it has nothing to cover after the one
    // load.
    EXPECT_FALSE(scene->_recentMatchesWaitingOverlay.alive()) << "the list loads once";
    // Won chooses between the victory and defeat icons, and Led tells whether the opponent is a
    // friend, whose row has a light.
    struct Outcome {
        int Match;
        const char* Text;
        bool Won;
        bool Led;
    };
    // "She" comes from the gender given for Sorrel. Matches 9502 and 9504 are against Quince, the
    // one friend, hence the lights. Rowan has none here, though his running match shows one,
    // because being in a match lights up just that match's row.
    const Outcome outcomes[] = {{9501, "She quit", true, false},        {9502, "You quit", false, true},
                                {9503, "She gave up", true, false},     {9504, "You surrendered", false, true},
                                {9505, "You won", true, false},         {9506, "You lost", false, false}};
    std::map<int, Rows::RecentMatchControl*> recentRows;
    for (auto& row : scene->_recentMatchesRadioGroup->gameObject()->GetComponentsInChildren<Rows::RecentMatchControl>())
        recentRows[row->RelatedEntity()->Id()] = row.get();
    for (const Outcome& o : outcomes) {
        SCOPED_TRACE(o.Text);
        const auto& row = *recentRows.at(o.Match);
        EXPECT_EQ(row._outcomeLabel->Text(), o.Text);
        EXPECT_EQ(row._outcomeLabel->Icon(), o.Won ? row._victoryIcon : row._defeatIcon);
        // The date is that of the match's end at 05:06, not of its start at 04:00.
        EXPECT_EQ(row._date->text(), "04 Mar, 05:06");
        EXPECT_EQ(ledShown(row), o.Led) << "a friend's row has a light";
        EXPECT_EQ(row._name->margin().x, o.Led ? Rows::RecentMatchControl::kLedMargin : 0.0f);
    }
    // Without a player there is no gender to go by, and the neutral word takes the pronoun's
    // place.
    EXPECT_EQ(Rows::RecentMatchControl::OpponentPronoun(nullptr), "Opponent");
}

// A friend request from a player met in a search: the request arrives while the scene is open and
// shows at once in the Pending list with its tab; accepted elsewhere, the player moves to the
// Friends list and is selected. Asking a player for friendship tells the backend and waits.
TEST_F(MatchMakingMenuSceneTest, FriendRequestsShowAtOnceAndAcceptedOnesMoveToTheFriends) {
    // One accepted friend from the start, so the scene has a Friends list to open on instead of
    // the social-network section.
    AddFriend({7701, "Umber"});
    OpenScene();
    scene->_searchPanel->SetSelected(true);
    scene->_searchInput->SetTextWithoutNotify("Ranker");
    scene->RefreshSearchPanel();
    ASSERT_TRUE(RunUntilReal([&] { return std::dynamic_pointer_cast<Player>(scene->_searchRadioGroup->SelectedEntity()) != nullptr; }));
    // The client's own object for the player found. The lists react to changes of its friendship,
    // so the test keeps it and changes it directly further down.
    const auto ranker = std::dynamic_pointer_cast<Player>(scene->_searchRadioGroup->SelectedEntity());
    EXPECT_EQ(ShownAction(), (Action{"friendship", "Ask for friendship", true}));

    scene->AddToFriends(scene->_friendshipRequestButton.get());
    // The button first says "Invitation sent" as the answer to the press; selecting a player who
    // was asked earlier reads "Waiting for answer" instead.
    ASSERT_TRUE(RunUntilReal([&] { return ShownAction() == Action{"friendship", "Invitation sent", false}; })) << ShownAction().Text;
    const auto asked = backend->Captured().Requests("POST", "/api/player/addfriend");
    ASSERT_EQ(asked.size(), 1u);
    // The body is the bare player id.
    EXPECT_EQ(nlohmann::json::parse(asked.front().Body), ranker->Id());

    // He asks too, as the lobby hands his request over; then the friendship is accepted.
    EXPECT_FALSE(scene->_pendingTab->gameObject()->activeSelf());
    // A request that the player sent himself does not bring up the Pending tab, as the check above
    // shows; one received from the other side does.
    ranker->SetFriendship(FriendshipStatus::InvitationReceived);
    ASSERT_TRUE(RunUntil([&] { return scene->_pendingRadioGroup->GetButton(ranker, false) != nullptr; }, 30));
    EXPECT_TRUE(scene->_pendingTab->gameObject()->activeSelf());
    EXPECT_TRUE(scene->_friendRequestsTitle->activeSelf());
    ranker->SetFriendship(FriendshipStatus::Accepted);
    // Acceptance has to take the row out of the Pending list. It was the only entry there, so the
    // tab disappears with it and the Friends section takes over.
    ASSERT_TRUE(RunUntil([&] { return scene->_pendingRadioGroup->GetButton(ranker, false) == nullptr; }, 30));
    EXPECT_FALSE(scene->_pendingTab->gameObject()->activeSelf());
    EXPECT_TRUE(scene->_friendsPanel->Selected());
    // Compared by id, as what counts is the same player and not the same object.
    const auto selected = std::dynamic_pointer_cast<Player>(scene->_friendsRadioGroup->SelectedEntity());
    ASSERT_TRUE(selected);
    EXPECT_EQ(selected->Id(), ranker->Id());
    EXPECT_EQ(ShownAction().Button, "invite") << "a friend now";
}

// A link to the Search section with a name searches that name from the hub and selects the linked
// player once the results are in.
TEST_F(MatchMakingMenuSceneTest, ALinkToTheSearchFindsAndSelectsTheLinkedPlayer) {
    // Goes to the main menu and not through OpenScene, because the link itself has to open the
    // friends scene.
    LogInGame(1);
    Vexlings::Game::AssetsDatabase::ResourceManager::EnsureFullInitialization();
    EnterScene(Scene::MainMenu);
    const int ranker = backend->Account(2).PlayerId;
    // The link's parts are the scene, the section, the text to search for and the id of the player
    // to select among the results.
    BaseMenuScene::OpenMenu(std::make_shared<Vexlings::Game::Menu::DeepLink>("MatchMakingMenu/Search/Ranker/" + std::to_string(ranker)));
    // Until the link has opened the friends scene the cast gives null, and until the results are
    // in there is no selected id. Once both are there, the condition also stores the scene for the
    // checks below.
    ASSERT_TRUE(RunUntilReal([&] {
        auto* opened = dynamic_cast<MatchMakingMenuScene*>(BaseMenuScene::Current().get());
        if (!opened || !opened->_searchRadioGroup->SelectedId()) return false;
        scene = opened;
        return true;
    })) << "the linked player was never selected";
    EXPECT_EQ(scene->_searchRadioGroup->SelectedId(), ranker);
    EXPECT_TRUE(scene->_searchPanel->Selected());
    EXPECT_EQ(scene->_searchInput->text(), "Ranker") << "the line break the link adds is trimmed";
    const auto searches = backend->Captured().Requests("POST", "/api/player/search");
    // Opening the section and filling its field must together lead to one search, not two.
    ASSERT_EQ(searches.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(searches.front().Body), "Ranker");
}

// Resuming a match that expired meanwhile sends nothing, says so and leaves the button unpressable.
TEST_F(MatchMakingMenuSceneTest, AnExpiredMatchIsNotResumed) {
    OpenScene();
    auto opponent = std::make_shared<Player>();
    opponent->SetId(7801);
    opponent->BannerId = 1;
    auto match = std::make_shared<Vexlings::Models::PendingMatch>();
    match->SetId(9801);
    match->SetOpponent(opponent);
    match->IsYourTurn = true;
    match->OpponentType = Vexlings::Models::OpponentType::FriendUponInvite;
    match->MatchExpiryTime = vx::DateTime::UtcNow() + vx::TimeSpan::FromMinutes(30);
    scene->SelectFriend(opponent, match);
    // The match is selected while it can still be played, which makes the later refusal the work
    // of the press and not of the selection.
    ASSERT_EQ(ShownAction(), (Action{"resume", "Play your move", true}));
    // Changes the same match object that the scene was given, so it expires without a new
    // selection and the button still looks pressable when its handler runs.
    match->MatchExpiryTime = vx::DateTime::UtcNow() - vx::TimeSpan::FromMinutes(30);
    scene->ResumeMatch(scene->_resumeMatchButton.get());
    game->RunFrames(30);
    // The frames run before this give a request time to show up if one were sent.
    EXPECT_TRUE(backend->Captured().Requests("POST", "/api/match/resume").empty());
    EXPECT_FALSE(scene->_resumeMatchButton->interactable());
    EXPECT_GE(game->Log().Count("I'm sorry, this match is already expired"), 1);
}

// Without accepted friends the scene opens on the social-network section; an account without a
// social-network link sees the connection panel there instead.
TEST_F(MatchMakingMenuSceneTest, WithoutFriendsTheSocialNetworkSectionOpens) {
    // Linked says whether the account already has a social network attached, which decides between
    // the list of network friends and the connection panel.
    struct Case {
        std::size_t Account;
        bool Linked;
    };
    // Account 1 comes first because the set-up has emptied its friends. Account 0 is a different
    // log-in, so the game is restarted before it, and OpenScene then replaces the scene pointer of
    // the first round.
    for (const Case& c : {Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.Account);
        if (c.Account == 0) RestartGame();
        OpenScene(c.Account);
        EXPECT_EQ(scene->_facebookFriendsPanel->Selected(), c.Linked);
        EXPECT_EQ(scene->_connectToFacebookPanel->Selected(), !c.Linked);
        EXPECT_FALSE(scene->_friendsPanel->Selected());
        EXPECT_EQ(ShownAction(), Action{}) << "the details show the player himself, with no action";
        EXPECT_EQ(scene->_playerDetails->RelatedEntity()->Id(), backend->Account(c.Account).PlayerId);
    }
}

} // namespace
