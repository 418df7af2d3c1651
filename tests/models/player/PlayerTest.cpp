/*
 * Checks the Player model and its status updates: the level curve, the JSON form, values computed
 * from the last status, the events and the merging of a received copy. A status reaches a player
 * through ConsiderStatusUpdate or ManuallySetStatus, which decide whether it replaces the current
 * one. An accepted change is announced in a later frame, so the event cases call RunFrame before
 * they look at what was heard. The plain cases use Player values alone, while PlayerEventsTest
 * runs a HeadlessGame and clears the static friend events after each case.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/AuthenticationManager.h"
#include "lobby/LobbyClient.h"
#include "lobby/PlayerStatusTracker.h"
#include "base/errors/Exception.h"
#include "base/time/DateTime.h"
#include "models/json/Json.h"
#include "models/player/Player.h"
#include "models/player/PlayerStatusUpdate.h"
#include "tests/support/HeadlessGame.h"

namespace {

using namespace Vexlings::Models;
using Vexlings::ClientAvailability;
using Vexlings::PlayerStatus;
using Vexlings::Models::Extensions::ParseJson;
using Vexlings::Models::Extensions::ToJson;
using Vexlings::Testing::HeadlessGame;
using UpdateRef = std::shared_ptr<PlayerStatusUpdate>;

// The cases differ only in the second, so a time reads as a position in the order of updates:
// At(9) is earlier than At(10).
vx::DateTime At(int second) {
    return vx::DateTime(2024, 6, 1, 10, 0, second, vx::DateTimeKind::Utc);
}

// The player id is fixed at 5. Some cases hand such an update to a player with another id or none,
// and it is still taken, so ConsiderStatusUpdate does not compare the ids.
UpdateRef Update(PlayerStatus status, int second, std::optional<std::int32_t> match = std::nullopt) {
    auto update = std::make_shared<PlayerStatusUpdate>();
    update->PlayerId = 5;
    update->Status = status;
    update->LastStatusUpdateUtc = At(second);
    update->MatchId = match;
    return update;
}

// The rows sit on both sides of each threshold: 282 is still level 2 and 283 is level 3. Negative
// experience counts as level 1, and LevelToXp gives 0 for level 0 as well as for level 1.
TEST(PlayerLevelTest, LevelsFollowTheCurve) {
    const struct {
        std::int32_t xp;
        std::int16_t level;
    } rows[] = {{0, 1}, {99, 1}, {100, 2}, {282, 2}, {283, 3}, {520, 4}, {-50, 1}};
    for (const auto& row : rows) EXPECT_EQ(Player::XpToLevel(row.xp), row.level) << row.xp;
    EXPECT_EQ(Player::LevelToXp(0), 0);
    EXPECT_EQ(Player::LevelToXp(1), 0);
    EXPECT_EQ(Player::LevelToXp(2), 100);
    EXPECT_EQ(Player::LevelToXp(3), 283);
    EXPECT_EQ(Player::LevelToXp(4), 520);

    Player player;
    EXPECT_EQ(player.Level(), 1);
    EXPECT_EQ(player.NextLevelXp(), 100);
    player.ExperiencePoints = 150;
    EXPECT_EQ(player.Level(), 2);
    // Level 2 starts at 100, so 150 points are 50 into it. The gap is the width of the whole
    // level, 283 - 100 = 183, and not the 133 points still to earn.
    EXPECT_EQ(player.ExtraLevelXp(), 50);
    EXPECT_EQ(player.NextLevelXp(), 283);
    EXPECT_EQ(player.NextLevelXpGap(), 183);
    EXPECT_EQ(Player::GetLevelUpMessage(7), "You reached <style=XP>level 7</style>");
}

// 255 is the largest value of an unsigned byte. Were the next level computed in one, 255 + 1 would
// become 0, its experience would be 0 and the gap negative.
TEST(PlayerLevelTest, TheNextLevelNeverWrapsAround) {
    Player player;
    player.ExperiencePoints = Player::LevelToXp(255);
    ASSERT_EQ(player.Level(), 255);
    EXPECT_EQ(player.NextLevelXp(), Player::LevelToXp(256));
    EXPECT_GT(player.NextLevelXpGap(), 0);

    // The largest experience stays at the highest level, whose next level is still ahead.
    player.ExperiencePoints = INT32_MAX;
    // At the highest level there is still a threshold ahead, so the gap stays above zero and can
    // serve as a divisor for progress.
    EXPECT_EQ(player.Level(), Player::MaxLevel);
    EXPECT_GT(player.NextLevelXp(), Player::LevelToXp(Player::MaxLevel));
    EXPECT_GT(player.NextLevelXpGap(), 0);
}

TEST(PlayerTest, JsonFormWithStatusAndVersion) {
    const auto player = ParseJson<Player>(R"({
        "id": 5, "name": "Mira", "experiencePoints": 640, "title": 2, "friendship": 4, "gender": 2,
        "facebookId": 0, "isLinkedToFacebook": true, "achievementYear": 21, "achievementDivision": 3,
        "clientVersion": {"type": 4, "updateMode": 1}, "availableClients": 160,
        "lastStatusUpdate": {"playerId": 5, "status": 3, "availability": 3, "matchId": 9,
                             "lastStatusUpdateUtc": "2024-06-01T10:00:05Z", "installedVersion": 10061000000000000,
                             "areVocalMessagesEnabled": true}
    })");
    // Enums travel as numbers: title 2 is Developer, friendship 4 is Accepted and status 3 is
    // Ingame.
    EXPECT_EQ(player.Title, PlayerTitle::Developer);
    EXPECT_EQ(player.Friendship(), FriendshipStatus::Accepted);
    EXPECT_EQ(player.FacebookId, 0); // an optional holding 0 is present
    EXPECT_FALSE(player.IsLinkedToFacebook()); // written, never read
    // Status, availability, match and time are not fields of the player: these calls read them
    // from the nested lastStatusUpdate object.
    EXPECT_EQ(player.Status(), PlayerStatus::Ingame);
    EXPECT_EQ(player.Availability(), ClientAvailability::Background);
    EXPECT_EQ(player.MatchId(), 9);
    EXPECT_EQ(player.LastStatusUpdateUtc(), At(5));
    EXPECT_TRUE(player.CanReceiveVocalMessages());
    EXPECT_EQ(player.ClientVersion->UpdateMode, AppUpdateType::SuggestToUpdate);
    EXPECT_EQ(player.HeShe(), "she");
    EXPECT_EQ(player.HimHer(), "her");
    EXPECT_EQ(player.HisHer(), "her");

    const std::string text = ToJson(player);
    // Values computed on demand, such as the level, must stay out of the text, and so must the
    // chat personality.
    EXPECT_EQ(text.find("ChatPersonality"), std::string::npos);
    EXPECT_EQ(text.find("Level"), std::string::npos);
    EXPECT_NE(text.find(R"("LastStatusUpdate":{"PlayerId":5,"Status":3,"Availability":3,"MatchId":9,)"), std::string::npos)
        << text;
    // Writing, reading and writing again gives the same text, so nothing that is written gets lost
    // or changed on the way back.
    EXPECT_EQ(ToJson(ParseJson<Player>(text)), text);
}

TEST(PlayerTest, ComputedValuesWithoutAStatus) {
    Player player;
    // With no status update at all, each getter falls back to a neutral value instead of failing:
    // offline, no issues, no match and the smallest date.
    EXPECT_EQ(player.Status(), PlayerStatus::Offline);
    EXPECT_EQ(player.Availability(), ClientAvailability::NoIssues);
    EXPECT_FALSE(player.MatchId());
    EXPECT_EQ(player.LastStatusUpdateUtc(), vx::DateTime::MinValue);
    EXPECT_FALSE(player.SameInstalledVersion());
    EXPECT_FALSE(player.CanReceiveVocalMessages());
    EXPECT_EQ(player.HeShe(), "they");
    EXPECT_EQ(player.HisHer(), "their");
    EXPECT_EQ(player.HimHer(), "them");
    // 7 is no declared gender. The pronoun lookup throws for it, while a gender that was not set
    // gives "they".
    player.Gender = static_cast<Extensions::Gender>(7);
    EXPECT_THROW(player.HeShe(), vx::NotSupportedException);

    // Computer players are recognised by reserved ids alone; the name has no part in it.
    player.SetId(Player::LOCAL_AI_ID);
    EXPECT_TRUE(player.IsLocalAi());
    player.SetId(Player::ONLINE_BOT_ID);
    EXPECT_TRUE(player.IsOnlineBot());
    // The reserved bot name stands for details that are still to come, so any other name counts as
    // loaded.
    player.SetName(std::string(Player::ONLINE_BOT_NAME));
    EXPECT_FALSE(player.AreFakeBotDetailsLoaded());
    player.SetName(std::string("Rex"));
    EXPECT_TRUE(player.AreFakeBotDetailsLoaded());
    // Without a lobby client the computer is where the logged-in player starts: the menu.
    EXPECT_EQ(player.Status(), PlayerStatus::Menu);

    auto update = Update(PlayerStatus::Menu, 1);
    // The installed version is compared with that of the running game, so the test takes the
    // number from there and keeps passing when the game version changes.
    update->InstalledVersion = Vexlings::Game::ApiProxy::AuthenticationManager::RunningGameVersion();
    Player human;
    human.ConsiderStatusUpdate(update, false);
    EXPECT_TRUE(human.SameInstalledVersion());
}

// Equivalence is about content, so the player id and the time do not count: 5 at second 1 equals 6
// at second 30. The match and the vocal message flag do count.
TEST(PlayerStatusUpdateTest, EquivalenceAndText) {
    auto a = Update(PlayerStatus::Ingame, 1, 9);
    auto b = Update(PlayerStatus::Ingame, 30, 9);
    b->PlayerId = 6;
    EXPECT_TRUE(a->IsEquivalentTo(b.get()));
    b->MatchId.reset();
    EXPECT_FALSE(a->IsEquivalentTo(b.get()));
    // Restoring the match first makes the flag the only difference left. Otherwise the next check
    // would pass because of the missing match.
    b->MatchId = 9;
    b->AreVocalMessagesEnabled = true;
    EXPECT_FALSE(a->IsEquivalentTo(b.get()));
    EXPECT_FALSE(a->IsEquivalentTo(nullptr));

    a->InstalledVersion = 10061000000000000;
    EXPECT_EQ(a->ToString(), "status: Ingame, player id: 5, match ID: 9, client v1.61.0.0, vocal messages disabled (10:00:01)");
    const PlayerStatusUpdate copy(*a);
    EXPECT_TRUE(copy.IsEquivalentTo(a.get()));
    EXPECT_EQ(copy.LastStatusUpdateUtc, a->LastStatusUpdateUtc);
}

class PlayerEventsTest : public testing::Test {
protected:
    void SetUp() override { game = std::make_unique<HeadlessGame>(); }
    // Both events are static and outlive the case, while the handlers capture its local variables
    // by reference. Left in place, they would run in a later case on variables that are gone. They
    // are removed before the game is shut down.
    void TearDown() override {
        Player::FriendshipChanged.Clear();
        Player::FriendStatusChanged.Clear();
        game.reset();
    }
    std::unique_ptr<HeadlessGame> game;
};

TEST_F(PlayerEventsTest, StatusUpdatesMoveForwardAndRaiseAtTheNextFrameUpdate) {
    auto player = std::make_shared<Player>();
    player->SetId(5);
    std::vector<std::string> heard;
    // The previous status is null for the first update, which the handler records as "none".
    player->PlayerStatusChanged.Add([&](std::shared_ptr<Player> p, std::shared_ptr<const PlayerStatusUpdate> previous) {
        heard.push_back(ToString(p->Status()) + " after " + (previous ? ToString(previous->Status) : "none"));
    });

    player->ConsiderStatusUpdate(Update(PlayerStatus::Menu, 10), true);
    EXPECT_TRUE(heard.empty()); // raised in the next frame update, not on the caller
    game->RunFrame();
    EXPECT_EQ(heard, std::vector<std::string>{"Menu after none"});

    // Same moment, same content: ignored. Same moment, another status: taken. Earlier: ignored.
    player->ConsiderStatusUpdate(Update(PlayerStatus::Menu, 10), true);
    player->ConsiderStatusUpdate(Update(PlayerStatus::MatchSetup, 10), true);
    player->ConsiderStatusUpdate(Update(PlayerStatus::Ingame, 9), true);
    // From match set-up back to automatic match making: ignored, even when newer.
    player->ConsiderStatusUpdate(Update(PlayerStatus::WaitingForAutoMatchmaking, 11), true);
    game->RunFrame();
    // Of the four updates only MatchSetup was taken, so one frame adds one entry. Its time equals
    // that of the Menu update before it: a tie is settled by content, and only an earlier time
    // counts as older.
    EXPECT_EQ(player->Status(), PlayerStatus::MatchSetup);
    EXPECT_EQ(heard, (std::vector<std::string>{"Menu after none", "MatchSetup after Menu"}));
    EXPECT_TRUE(game->Log().Contains("Ignoring PlayerStatus update since EQUIVALENT to previous"));
    EXPECT_TRUE(game->Log().Contains("Ignoring PlayerStatus update since OLDER than"));
    EXPECT_TRUE(game->Log().Contains("Ignoring PlayerStatus change from MatchSetup to WaitingForAutoMatchmaking"));

    // Without triggerEvents the status changes silently.
    player->ConsiderStatusUpdate(Update(PlayerStatus::Ingame, 20), false);
    game->RunFrame();
    EXPECT_EQ(player->Status(), PlayerStatus::Ingame);
    EXPECT_EQ(heard.size(), 2u);
}

// ManuallySetStatus stamps the update with the current time, so the test supplies a clock that it
// can move by hand.
TEST_F(PlayerEventsTest, LocalStatusesAreStampedNowAndAlwaysMadeWithoutAnAvailability) {
    vx::DateTime now = At(0);
    vx::DateTime::SetUtcNowProvider([&] { return now; });
    auto player = std::make_shared<Player>();
    int raised = 0;
    player->PlayerStatusChanged.Add([&](std::shared_ptr<Player>, std::shared_ptr<const PlayerStatusUpdate>) { ++raised; });

    player->ManuallySetStatus(PlayerStatus::Menu, std::nullopt);
    game->RunFrame();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(player->LastStatusUpdateUtc(), At(0));

    // The same status again, three seconds later: without an availability a fresh update is made
    // and announced, although nothing but the time differs.
    now = At(3);
    player->ManuallySetStatus(PlayerStatus::Menu, std::nullopt);
    game->RunFrame();
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(player->LastStatusUpdateUtc(), At(3));

    now = At(4);
    // With an availability given, an unchanged pair of status and availability is dropped. The
    // next call changes both and raises the third event.
    player->ManuallySetStatus(PlayerStatus::Menu, ClientAvailability::NoIssues); // nothing new
    player->ManuallySetStatus(PlayerStatus::MatchSetup, ClientAvailability::Background);
    now = At(5);
    // The step back from match set-up to automatic match making is refused for local changes too,
    // even with a later time, so the count stays at 3.
    player->ManuallySetStatus(PlayerStatus::WaitingForAutoMatchmaking, std::nullopt); // refused
    game->RunFrame();
    EXPECT_EQ(raised, 3);
    EXPECT_EQ(player->Status(), PlayerStatus::MatchSetup);
    EXPECT_EQ(player->Availability(), ClientAvailability::Background);
    // The provider refers to the local variable now, so it has to be removed before the case ends.
    vx::DateTime::SetUtcNowProvider({});
}

TEST_F(PlayerEventsTest, TheComputerPlayersFollowTheLobbysOwnPresence) {
    using Vexlings::Game::ApiProxy::LobbyClient;
    Player bot, localAi, human;
    bot.SetId(Player::ONLINE_BOT_ID);
    localAi.SetId(Player::LOCAL_AI_ID);
    human.SetId(5);
    // Each call reads all three afresh. The human is the control: without an update of its own it
    // stays offline, whatever the lobby does.
    const auto statuses = [&] { return std::vector{bot.Status(), localAi.Status(), human.Status()}; };

    // No lobby client: the menu, and reading does not bring one up.
    EXPECT_EQ(statuses(), (std::vector{PlayerStatus::Menu, PlayerStatus::Menu, PlayerStatus::Offline}));
    EXPECT_FALSE(LobbyClient::IsCurrentlyInstanced());
    // A lobby client not connected yet holds no presence: still the menu.
    LobbyClient* lobby = LobbyClient::Singleton();
    // The tracker is created on connecting and is null until then, so Status has to cope with a
    // lobby client that has none.
    ASSERT_EQ(lobby->PlayerStatus(), nullptr);
    EXPECT_EQ(statuses(), (std::vector{PlayerStatus::Menu, PlayerStatus::Menu, PlayerStatus::Offline}));

    lobby->HandleConnected();
    ASSERT_NE(lobby->PlayerStatus(), nullptr);
    // Menu comes last on purpose: it is also the fallback value, and after MatchSetup it shows
    // that the status is followed back as well.
    for (const PlayerStatus own : {PlayerStatus::WatchingReplay, PlayerStatus::MatchSetup, PlayerStatus::Menu}) {
        SCOPED_TRACE(static_cast<int>(own));
        lobby->PlayerStatus()->SetCurrentStatus(own, nullptr, false);
        EXPECT_EQ(statuses(), (std::vector{own, own, PlayerStatus::Offline}));
    }
}

TEST_F(PlayerEventsTest, FriendshipAndFriendStatusEvents) {
    auto player = std::make_shared<Player>();
    player->SetId(8);
    std::vector<std::string> heard;
    Player::FriendshipChanged.Add([&](std::shared_ptr<Player> p) { heard.push_back("friendship " + ToString(p->Friendship())); });
    Player::FriendStatusChanged.Add([&](std::shared_ptr<Player> p) { heard.push_back("friend " + ToString(p->Status())); });

    // A new player's friendship is Unknown already, so this sets nothing new. Setting
    // InvitationSent twice also raises only once, which leaves one entry for three calls.
    player->SetFriendship(FriendshipStatus::Unknown);
    player->SetFriendship(FriendshipStatus::InvitationSent);
    player->SetFriendship(FriendshipStatus::InvitationSent);
    game->RunFrame();
    EXPECT_EQ(heard, std::vector<std::string>{"friendship InvitationSent"});

    // A status of someone who is not (yet) a friend reaches only the player's own subscribers.
    player->ConsiderStatusUpdate(Update(PlayerStatus::Menu, 1), true);
    game->RunFrame();
    EXPECT_EQ(heard.size(), 1u);

    // The friendship has to be accepted before the status arrives; then the static friend event is
    // raised too. Both events wait for the same frame and are heard in the order of the calls.
    player->SetFriendship(FriendshipStatus::Accepted);
    player->ConsiderStatusUpdate(Update(PlayerStatus::Ingame, 2), true);
    game->RunFrame();
    EXPECT_EQ(heard, (std::vector<std::string>{"friendship InvitationSent", "friendship Accepted", "friend Ingame"}));

    // A handler that fails does not keep the others from hearing.
    Player::FriendshipChanged.Clear();
    int later = 0;
    // The failing handler is added first, so the counter shows that the one after it still runs.
    Player::FriendshipChanged.Add([](std::shared_ptr<Player>) { throw vx::InvalidOperationException("broken view"); });
    Player::FriendshipChanged.Add([&](std::shared_ptr<Player>) { ++later; });
    player->SetFriendship(FriendshipStatus::NotRequested);
    game->RunFrame();
    EXPECT_EQ(later, 1);
}

// CopyDataFrom takes over the name, experience and portrait, but leaves gender, chat personality
// and the Facebook name as they were. The status goes by time: 12 replaces 10, while 1 does not
// replace 12.
TEST_F(PlayerEventsTest, MergingAReceivedCopy) {
    auto kept = std::make_shared<Player>();
    kept->SetId(5);
    kept->Gender = Extensions::Gender::Male;
    kept->ChatPersonality = AiChatPersonalities::Shy;
    kept->SetFriendship(FriendshipStatus::Accepted);
    kept->ConsiderStatusUpdate(Update(PlayerStatus::Menu, 10), false);

    // The friendship is left unset here, so the received copy carries Unknown.
    Player received;
    received.SetId(5);
    received.SetName(std::string("Renamed"));
    received.ExperiencePoints = 900;
    received.PortraitId = 31;
    received.Gender = Extensions::Gender::Female;
    received.FacebookName = "other";
    received.ConsiderStatusUpdate(Update(PlayerStatus::Ingame, 12), false);
    // Unknown keeps the kept friendship.
    kept->CopyDataFrom(received);
    EXPECT_EQ(kept->Name(), "Renamed");
    EXPECT_EQ(kept->ExperiencePoints, 900);
    EXPECT_EQ(kept->PortraitId, 31);
    EXPECT_EQ(kept->Friendship(), FriendshipStatus::Accepted);
    EXPECT_EQ(kept->Status(), PlayerStatus::Ingame);
    EXPECT_EQ(kept->Gender, Extensions::Gender::Male);
    EXPECT_EQ(kept->ChatPersonality, AiChatPersonalities::Shy);
    EXPECT_TRUE(kept->FacebookName.empty());
    // The kept status is a copy of the received one, never the same object.
    EXPECT_NE(kept->LastStatusUpdate(), received.LastStatusUpdate());

    // An older status in the copy does not move the kept one back.
    Player stale;
    stale.SetId(5);
    stale.ConsiderStatusUpdate(Update(PlayerStatus::Offline, 1), false);
    kept->CopyDataFrom(stale);
    EXPECT_EQ(kept->Status(), PlayerStatus::Ingame);
}

} // namespace
