// The end of a real match on the battle screen: the display at the start and at the end, the
// banner's steps with the server's rewards, the way back to the main menu; the ranked sentence.

#include "battle/interface/endgame/EndgameBanner.h"

#include "backend/AuthenticationManager.h"
#include "battle/core/Match.h"
#include "battle/core/MatchStatus.h"
#include "battle/core/Opponent.h"
#include "battle/core/PhysicWorld.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/interface/MatchUiManager.h"
#include "menus/mainmenu/LevelUpPanel.h"
#include "models/missions/Mission.h"
#include "ui/missions/MissionControl.h"
#include "ui/toolkit/bars/ColoredBar.h"
#include "lobby/MatchSetup.h"
#include "lobby/messages/ShootMessage.h"
#include "models/player/PlayerStatusUpdate.h"
#include "models/match/Match.h"
#include "models/player/Player.h"
#include "models/player/PlayerFull.h"
#include "models/extensions/RankExtensions.h"
#include "models/ranking/RankedStatus.h"
#include "models/ranking/SeasonDetails.h"
#include "models/ranking/RankedStatusDifference.h"
#include "tests/support/battle/HeadlessBattle.h"

#include "engine/core/scene/SceneManager.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/controls/Button.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

namespace Core = Vexlings::Game::Battlefield::Core;
namespace GUI = Vexlings::Game::Battlefield::GUI;
using Step = GUI::EndgameBanner::EndgameStep;
using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Models::RankedStatus;
using Vexlings::Testing::HeadlessBattle;
using Vexlings::Testing::LoopbackHttpServer;

// Keeps a player logged in for the length of a test and logs out on every way out, including a
// failed ASSERT. The tests declare it before the battle, so it is destroyed after it and the
// battle is torn down with the player still logged in.
class LoggedIn {
public:
    LoggedIn() {
        auto player = std::make_shared<Vexlings::Models::PlayerFull>();
        // The id is the same 1 that WinAgainstTheBot gives as the sender of its shot.
        player->SetId(1);
        player->SetName("Lefty");
        AuthenticationManager::SetLoggedInPlayer(player);
    }
    ~LoggedIn() { AuthenticationManager::SetLoggedInPlayer(nullptr); }
};

// The logged-in player (1) on the left against the server's bot, which this device plays.
std::shared_ptr<Vexlings::Models::Match> BotRecord() {
    // Only the right side of the hotseat record is replaced; the left side stays as HotseatRecord
    // made it.
    auto record = HeadlessBattle::HotseatRecord();
    record->OpponentType = Vexlings::Models::OpponentType::RandomOnlineBot;
    record->RightPlayer->SetId(Vexlings::Models::Player::ONLINE_BOT_ID);
    record->RightPlayer->SetName("ONLINE_BOT");
    return record;
}

// The bot's animals fall, the player shoots once more: the match ends at the rest after the shot.
void WinAgainstTheBot(HeadlessBattle& battle) {
    // An ASSERT that fails in here leaves only this helper, not the test that called it; the
    // caller then goes on to its own wait for the end of the game.
    Core::Match& match = *battle.Match();
    // The animals are destroyed inside a fixed step, with the physics woken first, so that the
    // battle handles their deaths as part of its simulation.
    battle.Game().InFixedStep([&] {
        Core::PhysicWorld::EnsureAwake(10, "test");
        for (const auto& [type, animal] : match.RightOpponent()->Animals) animal->Material->Destroy();
    });
    // Having a winner does not end the match yet. The shot is sent only once the left side is
    // known to have won, so that it is the last action before the end.
    ASSERT_TRUE(battle.RunUntil([&] { return match.Winner().get() == match.LeftOpponent().get(); }, 300));
    // Angle and power keep the message's own defaults, since this shot only has to be played, not
    // to hit anything.
    auto shot = std::make_shared<Vexlings::Models::Proxy::BinaryMessages::ShootMessage>(4242, 1);
    shot->ShootingAnimal = Vexlings::Models::AnimalType::Tall;
    match.LeftOpponent()->NotifyInput(shot);
}

// Follows the banner through MissionRecap, VideoBoost, Rewards and RematchPrompt. The test makes
// the player's choices by calling the banner directly, and between them it runs frames until the
// banner has moved on by itself.
TEST(EndgameBannerTest, AWonMatchStepsThroughTheRewardsAndLeavesForTheMainMenu) {
    LoggedIn me;
    HeadlessBattle battle;
    // The reply is registered before the battle starts, so it is ready whenever the match reports
    // its end. Its three rewards appear further down as "+40 XP", "+25 coins" and "Gems: 3", which
    // ties the types 0, 1 and 2 to experience, coins and gems.
    battle.Backend().On("POST", "/api/match/endgame",
                        LoopbackHttpServer::Response{200, R"({"Rewards":[{"Type":0,"Cause":0,"Content":40},)"
                                                          R"({"Type":1,"Cause":0,"Content":25},{"Type":2,"Cause":0,"Content":3}],)"
                                                          R"("AskForFortressRatings":false,"NewRankedStatus":null})"});
    battle.Start(BotRecord());
    // The match pointer is tested first because the battle has no match for the first frames.
    // Waiting for the Turn status as well means that the animals can be destroyed and the shot
    // accepted right after.
    ASSERT_TRUE(battle.RunUntilServed([&] { return battle.Match() && battle.Match()->FullyInitialized() &&
                                                   battle.Match()->Status()->Current() == Core::MatchStatuses::Turn; }, 3000));
    Core::Match& match = *battle.Match();
    GUI::MatchUiManager& ui = GUI::MatchUiManager::Of(match);
    EXPECT_TRUE(ui.IsUiShown());
    EXPECT_TRUE(ui.IsUiVisible());
    EXPECT_FALSE(ui.IsLastEndgameBannerStepShown()) << "no banner during the match";

    WinAgainstTheBot(battle);
    // The end of the game and the banner are awaited together, as the checks below need both.
    ASSERT_TRUE(battle.RunUntilServed([&] { return match.IsGameEnded() && ui.GetEndgameBanner().IsShown(); }, 2000));
    GUI::EndgameBanner& banner = ui.GetEndgameBanner();
    EXPECT_FALSE(ui.IsUiVisible()) << "the display hides at the end";
    EXPECT_EQ(banner.TitleText(), "YOU WIN!");
    EXPECT_EQ(banner.CurrentStep(), Step::MissionRecap);
    EXPECT_FALSE(match.IsLastEndgameBannerStepShown);
    // The banner is already on screen before the server has answered, so the reward text is
    // awaited rather than read at once.
    ASSERT_TRUE(battle.RunUntilServed([&] { return banner.RewardsText().find("+40 XP") != std::string::npos; }, 1000));
    EXPECT_NE(banner.RewardsText().find("+25 coins"), std::string::npos);
    EXPECT_TRUE(match.RewardsPause) << "the rewards wait for the banner";

    // Three animals live: the coin boost is offered first; declined, the reward show runs.
    banner.ContinueAfterMissionsRecap();
    EXPECT_EQ(banner.CurrentStep(), Step::VideoBoost);
    banner.DeclineVideoAds();
    EXPECT_EQ(banner.CurrentStep(), Step::Rewards);
    // Declining the boost releases the pause checked above. Until then the reward show does not
    // run, so the step could not reach the rematch prompt.
    EXPECT_FALSE(match.RewardsPause);
    ASSERT_TRUE(battle.RunUntil([&] { return banner.CurrentStep() == Step::RematchPrompt; }, 400));
    EXPECT_NE(banner.RewardsText().find("Gems: 3"), std::string::npos) << "the reward show told the gems";
    EXPECT_EQ(banner.RewardsText().find("Experience"), std::string::npos) << "the recap told the experience already";
    EXPECT_TRUE(match.IsLastEndgameBannerStepShown) << "the banner itself tells the battle";
    EXPECT_TRUE(ui.IsLastEndgameBannerStepShown());

    // The bot answers within 10 s.
    ASSERT_TRUE(battle.RunUntil([&] { return banner.RematchText().find("Opponent: ?") == std::string::npos; }, 800));
    // The player refuses only after the bot's answer has replaced the question mark, so the text
    // then holds both decisions. Quitting leads to the main menu some frames later, hence the wait
    // on the active scene.
    banner.QuitMatch();
    EXPECT_NE(banner.RematchText().find("You: no"), std::string::npos);
    ASSERT_TRUE(battle.RunUntil([] { return Engine::SceneManager::GetActiveScene().name() == "MainMenu"; }, 400));
}

// Builds a mission that is running now: it began an hour ago and ends in 20 hours, so it cannot
// expire during the test. The condition is entered both in the list and as the mission's type.
std::shared_ptr<Vexlings::Models::Mission> MakeMission(std::int32_t id, Vexlings::Models::MissionCondition kind, float current,
                                                      float unlock) {
    auto mission = std::make_shared<Vexlings::Models::Mission>();
    mission->SetId(id);
    mission->Description = "Mission " + std::to_string(id);
    mission->StartTime = vx::DateTime::UtcNow().AddHours(-1);
    mission->EndTime = vx::DateTime::UtcNow().AddHours(20);
    mission->UnlockAmount = unlock;
    mission->SetCurrentAmount(current);
    mission->Difficulty = 8;
    mission->Conditions.emplace_back(kind);
    mission->Type = kind;
    return mission;
}

// The recap's cards show the missions as they were before the match, then the match's progress
// grows on its card with its share; a mission the match does not track logs and hides its card.
// Experience that crosses a level keeps the next button waiting until the celebration closes.
TEST(EndgameBannerTest, TheMissionRecapShowsTheMatchsProgressAndALevelUpHoldsTheNextButton) {
    using Vexlings::Models::MissionCondition;
    using Vexlings::Game::Menu::LevelUpPanel;
    LoggedIn me;
    const auto player = AuthenticationManager::LoggedInPlayer();
    // Level 11 is one this test alone reaches.
    const std::int32_t xpBefore = Vexlings::Models::Player::LevelToXp(11) - 10;
    // The player starts 10 points short of level 11. The 30 points in the server's reply take him
    // 20 past it, which sets off the celebration.
    player->ExperiencePoints = xpBefore;
    // Each mission covers one case: 71 goes from 0 to 1 of 2 through the win, 72 counts something
    // else and stays at 4 of 50, and 73 is already full at 5 of 5 and must not grow past it.
    player->ActiveMissions = {MakeMission(71, MissionCondition::Win, 0.0f, 2.0f), MakeMission(72, MissionCondition::Break, 4.0f, 50.0f),
                              MakeMission(73, MissionCondition::Win, 5.0f, 5.0f)};
    HeadlessBattle battle;
    battle.Backend().On("POST", "/api/match/endgame",
                        LoopbackHttpServer::Response{200, R"({"Rewards":[{"Type":0,"Cause":0,"Content":30}],)"
                                                          R"("AskForFortressRatings":false,"NewRankedStatus":null})"});
    battle.Start(BotRecord());
    ASSERT_TRUE(battle.RunUntilServed([&] { return battle.Match() && battle.Match()->FullyInitialized() &&
                                                   battle.Match()->Status()->Current() == Core::MatchStatuses::Turn; }, 3000));
    Core::Match& match = *battle.Match();
    GUI::MatchUiManager& ui = GUI::MatchUiManager::Of(match);
    WinAgainstTheBot(battle);
    ASSERT_TRUE(battle.RunUntilServed([&] { return match.IsGameEnded() && ui.GetEndgameBanner().IsShown(); }, 2000));
    GUI::EndgameBanner& banner = ui.GetEndgameBanner();
    // The ids here run from 71 to 73, so the 4 is not an id: it goes with the fourth card, index
    // 3, for which the player has no mission.
    EXPECT_EQ(battle.Log().Count("Tracking is null for mission 4"), 1);

    // "before" is the amount the card shows when the banner opens, "after" the amount its bar must
    // stand at once the progress has played. The hidden card's amounts are never read.
    const struct {
        std::size_t card;
        bool shown;
        float before, after;
    } cards[] = {{0, true, 0.0f, 1.0f}, {1, true, 4.0f, 4.0f}, {2, true, 5.0f, 5.0f}, {3, false, 0.0f, 0.0f}};
    for (const auto& row : cards) {
        auto* card = banner.MissionCard(row.card);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->gameObjectPtr()->activeSelf(), row.shown) << row.card;
        if (!row.shown) continue;
        ASSERT_TRUE(card->RelatedEntity()) << row.card;
        EXPECT_EQ(card->RelatedEntity()->CurrentAmount(), row.before) << "the card shows the mission before the match";
        // The pointers are compared, not the contents. A card sharing the player's own mission
        // object would show the new amount at once, with no earlier state to grow from.
        EXPECT_NE(card->RelatedEntity(), player->ActiveMissions[row.card]) << "a copy of the mission";
    }
    // One win on a target of 2 is 1 / 2, so the text reads "+50%".
    ASSERT_TRUE(battle.RunUntil([&] { return banner.MissionIncreaseText() == "+50%"; }, 2000)) << "the win is half the mission";
    // The bar moves gradually, so its percentage is read only after the animation has stopped;
    // earlier it would give a value in between.
    ASSERT_TRUE(battle.RunUntil([&] { return !banner.MissionCard(0)->_progress->IsAnimating(); }, 400));
    for (const auto& row : cards) {
        if (!row.shown) continue;
        // The bar holds a share of the target: 1 / 2 = 0.5 for the first card, 4 / 50 = 0.08 for
        // the second and 5 / 5 = 1 for the third.
        EXPECT_FLOAT_EQ(banner.MissionCard(row.card)->_progress->Percentage(),
                        row.after / banner.MissionCard(row.card)->RelatedEntity()->UnlockAmount) << row.card;
    }

    // Level 11 is crossed: the next button waits for the celebration, which the player closes.
    EXPECT_TRUE(banner.IsWaitingForLevelUp());
    // The button is found by the names of the objects in the banner, so renaming MissionRecap or
    // MissionsNext there breaks this lookup.
    auto next = banner.gameObjectPtr()->FindChild("MissionRecap")->FindChild("MissionsNext")->GetComponent<Engine::Button>();
    EXPECT_FALSE(next->interactable());
    ASSERT_TRUE(battle.RunUntil([] { return LevelUpPanel::IsVisible(); }, 1500)) << "the celebration shows";
    EXPECT_EQ(LevelUpPanel::Singleton()->NewLevel(), 11);
    // Hiding the panel stands in for the player closing it. The banner notices this in a later
    // frame, so the release of the button is awaited.
    LevelUpPanel::Hide();
    ASSERT_TRUE(battle.RunUntil([&] { return !banner.IsWaitingForLevelUp(); }, 600));
    EXPECT_TRUE(next->interactable());
}

// The share is the increase over the target, whatever the initial amount: 20 of 100 gives "+20%"
// and 7 of 1000 gives "+0.7%". The small shares, 5.0 and 0.7, carry one decimal and the larger
// ones none. The initial amount matters for completion: 95 + 5 reaches 100 and reads "Completed!",
// while 40 + 5 reads "+5.0%".
TEST(EndgameBannerTest, TheMissionIncreaseReadsAsAShareOfTheTarget) {
    const struct {
        float initial, increase, unlock;
        const char* expected;
    } rows[] = {{40, 20, 100, "+20%"}, {40, 5, 100, "+5.0%"}, {40, 7, 1000, "+0.7%"}, {95, 5, 100, "Completed!"}, {0, 1, 2, "+50%"}};
    for (const auto& row : rows)
        EXPECT_EQ(GUI::EndgameBanner::MissionIncreaseDescription(row.initial, row.increase, row.unlock), row.expected)
            << row.initial << "+" << row.increase << "/" << row.unlock;
}

// A person on the other side, in this match as far as the device knows: the rematch prompt. The own
// request goes to the server and brings the way out back 10 s later; the other's proposal marks
// him; his leaving the match turns that into a no half a second later, with the ways out back.
TEST(EndgameBannerTest, TheRematchPromptAgainstAPerson) {
    LoggedIn me;
    HeadlessBattle battle;
    battle.Backend().On("POST", "/api/match/rematch", LoopbackHttpServer::Response{200, "true"});
    // The other player is in this match.
    battle.Backend().On("GET", "/api/match/4242/opponentstatus",
                        LoopbackHttpServer::Response{200, R"({"PlayerId":2,"Status":3,"Availability":0,"MatchId":4242})"});
    auto record = HeadlessBattle::HotseatRecord();
    record->OpponentType = Vexlings::Models::OpponentType::RandomOnlineOpponent;
    battle.Start(record);
    const bool started = battle.RunUntilServed([&] { return battle.Match() && battle.Match()->FullyInitialized() &&
                                                   battle.Match()->Status()->Current() == Core::MatchStatuses::Turn; }, 3000);
    ASSERT_TRUE(started);
    Core::Match& match = *battle.Match();
    const auto opponent = match.RightOpponent()->PlayerInfo;
    // Hands a status of the opponent straight to his player object, with the current time and this
    // match's id, so the test decides when he is present or gone.
    const auto present = [&](Vexlings::PlayerStatus status) {
        auto update = std::make_shared<Vexlings::Models::PlayerStatusUpdate>();
        update->PlayerId = opponent->Id();
        update->Status = status;
        update->MatchId = match.MatchId();
        update->LastStatusUpdateUtc = vx::DateTime::UtcNow();
        opponent->ConsiderStatusUpdate(update, true);
    };
    // He is marked as in the match before it ends, so that the prompt later opens with his answer
    // still undecided.
    present(Vexlings::PlayerStatus::Ingame);
    // The helper works against a person too, as it only destroys whatever animals the right side
    // has.
    WinAgainstTheBot(battle);
    GUI::MatchUiManager& ui = GUI::MatchUiManager::Of(match);
    ASSERT_TRUE(battle.RunUntilServed([&] { return match.IsGameEnded() && ui.GetEndgameBanner().IsShown(); }, 2000));
    GUI::EndgameBanner& banner = ui.GetEndgameBanner();
    banner.ContinueAfterMissionsRecap();
    // The boost step is passed if it is offered; the test is about the prompt and works either
    // way.
    if (banner.CurrentStep() == Step::VideoBoost) banner.DeclineVideoAds();
    ASSERT_TRUE(battle.RunUntil([&] { return banner.CurrentStep() == Step::RematchPrompt; }, 400));
    // Looks the object up under RematchPrompt at each call, so that every check reads its present
    // state.
    const auto child = [&](const char* name) { return banner.gameObjectPtr()->FindChild("RematchPrompt")->FindChild(name); };
    EXPECT_EQ(banner.RematchText(), "You: ?   Opponent: ?");

    banner.AskForRematch(nullptr);
    ASSERT_TRUE(battle.RunUntilServed([&] { return banner.RematchText() == "You: yes   Opponent: ?"; }, 300));
    const auto asked = battle.Backend().Requests();
    // The body of the request is the bare id of the match, the same 4242 that the status reply
    // above carries.
    EXPECT_TRUE(std::any_of(asked.begin(), asked.end(), [](const auto& r) { return r.Path == "/api/match/rematch" && r.Body == "4242"; }));
    EXPECT_TRUE(Vexlings::Game::ApiProxy::MatchSetup::Current()->IsExpectingRematch());
    EXPECT_TRUE(child("WaitingForRematch")->activeSelf());
    EXPECT_FALSE(child("RematchButtons")->activeSelf());
    // Right after the request the player can neither ask again nor leave; only the waiting notice
    // shows.
    EXPECT_FALSE(child("Quit")->activeSelf());
    // The clock is read only after the request has shown in the text, a little later than the
    // request itself, so the check below allows 0.1 s. Unscaled time is used because the delay
    // counts real seconds, whatever speed the battle runs at.
    const double requested = Engine::Time::unscaledTimeAsDouble();
    ASSERT_TRUE(battle.RunUntil([&] { return child("Quit")->activeSelf(); }, 400));
    EXPECT_NEAR(Engine::Time::unscaledTimeAsDouble() - requested, GUI::EndgameBanner::QUIT_AGAIN_AFTER_REQUEST, 0.1);

    // The other's proposal is passed directly to the handler instead of arriving over a
    // connection.
    banner.HandleRematchProposal(nullptr, nullptr);
    EXPECT_EQ(banner.RematchText(), "You: yes   Opponent: yes");
    EXPECT_FALSE(child("WaitingForRematch")->activeSelf());
    // Going to the menu does not change his answer at once: the yes stays for OPPONENT_LEAVE_GRACE
    // and only then becomes a no. The tolerance of 0.07 s leaves room for the frames in which the
    // change is noticed.
    present(Vexlings::PlayerStatus::Menu);
    const double left = Engine::Time::unscaledTimeAsDouble();
    ASSERT_TRUE(battle.RunUntil([&] { return banner.RematchText() == "You: yes   Opponent: no"; }, 60));
    EXPECT_NEAR(Engine::Time::unscaledTimeAsDouble() - left, GUI::EndgameBanner::OPPONENT_LEAVE_GRACE, 0.07);
    EXPECT_TRUE(child("Quit")->activeSelf());
    EXPECT_TRUE(child("Replay")->activeSelf());
    // Both sides said yes for a moment, but his leaving took it back, so no rematch may count as
    // agreed.
    EXPECT_FALSE(banner.IsRematched());
}

// Builds a silver standing for the sentence tests. A running series is marked by its time being
// set, not by the status value: Standing(3, 0, 0, true) is in a series with no match of it played,
// while Standing(3, 0) is in none.
RankedStatus Standing(std::uint8_t division, float points, std::uint8_t edgeFight = 0, bool inSeries = false) {
    RankedStatus status;
    status.SetRank(Vexlings::Models::Rank::Silver);
    status.SetDivision(division);
    status.SetDivisionPoints(points);
    status.SetEdgeFightStatus(edgeFight);
    if (inSeries) status.SetEdgeFightElapsedTime(vx::DateTime::UtcNow());
    // A standing of the season that runs: a series is played within it.
    Vexlings::Models::Extensions::ExtensionMethods::ApplySeasonIndex(&status, Vexlings::Models::SeasonDetails::Current()->Index());
    return status;
}

// Each row gives a standing before and after one match, and the sentence that the difference
// between them must produce. The strings are compared whole, so markup, spaces and the singular
// "point" for a change of 1 all count.
TEST(EndgameBannerTest, RankedSentences) {
    // Series are played at the ends of the scale: the promotion rows stand at this maximum, the
    // retrogression rows at 0 points.
    const float top = RankedStatus::DIVISION_MAX_POINTS;
    // Two rows differ only in the division: with the same status 0x01, division 3 has one
    // retrogression match left and division 5 has two. The division therefore decides how long the
    // series is, and the sentence depends on it.
    const struct {
        const char* name;
        RankedStatus before, after;
        std::string expected;
    } cases[] = {
        {"twenty points won", Standing(3, 40), Standing(3, 60),
         "You just won a ranked match and <nobr><color=white>gained 20</color> <sprite name=\"Silver_L\"> <color=white>points</color></nobr>"},
        {"twenty points lost", Standing(3, 60), Standing(3, 40),
         "You have been defeated in a ranked match and <nobr><color=white>lost 20</color> <sprite name=\"Silver_L\"> <color=white>points</color></nobr>"},
        {"one point", Standing(3, 40), Standing(3, 41),
         "You just won a ranked match and <nobr><color=white>gained 1</color> <sprite name=\"Silver_L\"> <color=white>point</color></nobr>"},
        {"into the division promotion", Standing(3, 80), Standing(3, top, 0, true),
         "Yeah! You're now in <color=white>Division Promotion zone</color>! Win 2 out of 3 to advance to the 2<sup>nd</sup> Division"},
        {"one retrogression match left", Standing(3, 0, 0, true), Standing(3, 0, 0x01, true),
         "You just <color=white> lost a retrogression match</color>. Strive to win the next match!"},
        {"two league retrogression matches left", Standing(5, 0, 0, true), Standing(5, 0, 0x01, true),
         "You just <color=white> lost a retrogression match</color>. Strive to win at least one in the next 2!"},
        {"two more victories", Standing(1, top, 0, true), Standing(1, top, 0x11, true),
         "Yeah, you just <color=white>won a promotion match</color>! Another two and it's done!"},
    };
    for (const auto& c : cases) {
        // Adds the row's name to a failure message, since every row fails at the same line.
        SCOPED_TRACE(c.name);
        // The difference is built from pointers to both standings, so they are kept in the table,
        // which outlives it.
        const Vexlings::Models::RankedStatusDifference difference(&c.before, &c.after);
        EXPECT_EQ(GUI::EndgameBanner::GetRankedProgressDescription(difference, "white"), c.expected);
    }
    // Entering the retrogression zone from division 3 names division 4.
    const RankedStatus before = Standing(3, 20), after = Standing(3, 0, 0, true);
    const Vexlings::Models::RankedStatusDifference down(&before, &after);
    // Only the name of the division is searched for, so the rest of the sentence may change
    // without failing this check. Going down means a higher number here: from 3 the player would
    // drop to 4.
    EXPECT_NE(GUI::EndgameBanner::GetRankedProgressDescription(down, "#ff7777").find("the 4<sup>th</sup> Division"), std::string::npos);
}

} // namespace
