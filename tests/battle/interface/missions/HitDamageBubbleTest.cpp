// The damage bubbles of a real match of the logged-in player against the server's bot, with a
// damage mission among the player's four: the player's shot makes bubbles over the bot's side, the
// end of the attack closes them, an addition flies from each into the damage mission's row, and the
// row applies the tracker's progress once the additions have landed.

#include "battle/interface/missions/HitDamageBubble.h"

#include "backend/AuthenticationManager.h"
#include "battle/core/Match.h"
#include "battle/core/MatchStatus.h"
#include "battle/core/Opponent.h"
#include "battle/core/TurnDetails.h"
#include "battle/interface/missions/HitDamageBubbleManager.h"
#include "battle/interface/missions/IngameMissionPanel.h"
#include "battle/interface/missions/IngameMissionRecap.h"
#include "ui/toolkit/bars/ProgressBar.h"
#include "battle/interface/MatchUiManager.h"
#include "battle/interface/missions/MissionProgressAddition.h"
#include "battle/interface/missions/MissionTrackingUI.h"
#include "battle/missions/MissionTracker.h"
#include "lobby/messages/ShootMessage.h"
#include "models/match/Match.h"
#include "models/missions/Mission.h"
#include "models/player/Player.h"
#include "models/player/PlayerFull.h"
#include "tests/support/battle/ArmedBattle.h"
#include "tests/support/battle/HeadlessBattle.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

namespace Core = Vexlings::Game::Battlefield::Core;
namespace GUI = Vexlings::Game::Battlefield::GUI;
using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Models::Mission;
using Vexlings::Models::MissionCondition;
using Vexlings::Models::ScreenSide;
using Vexlings::Testing::HeadlessBattle;

// Builds a mission with a single condition. The kind goes both into the condition list and into
// `Type`, and the two have to agree.
std::shared_ptr<Mission> MakeMission(std::int32_t id, MissionCondition kind, float unlock) {
    auto mission = std::make_shared<Mission>();
    mission->SetId(id);
    mission->Description = "Mission " + std::to_string(id);
    mission->StartTime = vx::DateTime(2026, 1, 1, 0, 0, 0, vx::DateTimeKind::Utc);
    mission->EndTime = vx::DateTime(2026, 1, 2, 0, 0, 0, vx::DateTimeKind::Utc);
    mission->UnlockAmount = unlock;
    mission->Conditions.emplace_back(kind);
    mission->Type = kind;
    return mission;
}

// Starts a fresh match for each test and hands it over once the first turn is running, so the
// tests can shoot or add damage at once.
class HitDamageBubbleTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto player = std::make_shared<Vexlings::Models::PlayerFull>();
        player->SetId(1);
        player->SetName("Lefty");
        // The order matters: the rows of the mission panel follow it, so the damage mission in
        // second place is row 1 and the win missions are rows 0, 2 and 3.
        player->ActiveMissions = {MakeMission(11, MissionCondition::Win, 3.0f), MakeMission(12, MissionCondition::DamageCollection, 100000.0f),
                                  MakeMission(13, MissionCondition::Win, 3.0f), MakeMission(14, MissionCondition::Win, 3.0f)};
        AuthenticationManager::SetLoggedInPlayer(player);
        Vexlings::Testing::FillCacheWithArmedWeapons();
        Vexlings::Testing::AddProjectileTemplates();
        auto record = HeadlessBattle::HotseatRecord();
        // The hotseat record supplies both sides; the opponent type and the right player's id and
        // name are then replaced to make it a match against the online bot. This has to happen
        // before `Start` reads the record.
        record->OpponentType = Vexlings::Models::OpponentType::RandomOnlineBot;
        record->RightPlayer->SetId(Vexlings::Models::Player::ONLINE_BOT_ID);
        record->RightPlayer->SetName("ONLINE_BOT");
        battle.Start(record);
        ASSERT_TRUE(battle.RunUntilServed(
            [&] {
                // The match does not exist in the first frames, so the null check comes first and
                // guards the calls after it.
                return battle.Match() && battle.Match()->FullyInitialized() &&
                       battle.Match()->Status()->Current() == Core::MatchStatuses::Turn;
            },
            3000));
    }
    // The logged-in player is static and would otherwise leak into the next test. The battle
    // itself is a member and goes later, with the fixture.
    void TearDown() override { AuthenticationManager::SetLoggedInPlayer(nullptr); }

    GUI::MatchUiManager& Ui() { return GUI::MatchUiManager::Of(*battle.Match()); }
    // Hidden bubbles can be among the results, so callers ask `IsShown()` themselves. The pointers
    // are plain and own nothing; look them up again instead of keeping them across frames in which
    // bubbles may close.
    std::vector<GUI::HitDamageBubble*> Bubbles(ScreenSide side) {
        std::vector<GUI::HitDamageBubble*> found;
        for (const auto& bubble : Ui().GetHitDamageManager(side)->GetComponentsInChildren<GUI::HitDamageBubble>(true))
            found.push_back(bubble.get());
        return found;
    }

    HeadlessBattle battle;
};

TEST_F(HitDamageBubbleTest, AShotsBubbleClosesIntoAFlyingAdditionAndTheMissionRowAppliesTheProgress) {
    Core::Match& match = *battle.Match();
    GUI::IngameMissionPanel* panel = Ui().MissionPanel();
    ASSERT_NE(panel, nullptr) << "the local player's missions show";
    ASSERT_EQ(panel->MissionControls().size(), 4u);
    GUI::IngameMissionRecap& damageRow = *panel->MissionControls()[1];
    GUI::MissionTrackingUI& tracking = *damageRow.TrackingUI();
    // Taken before the shot, as the ring's later fill is only compared with where it started.
    const float ringBefore = damageRow.AdditionalProgressRing()->fillAmount();
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const auto& icon = panel->MissionControls()[i]->MissionIcon();
        ASSERT_TRUE(icon.alive() && icon->sprite().alive()) << "each row shows its mission's picture";
        // Rows count from 0 and the pictures from 1: row 0 shows "MissionIcon1", row 3
        // "MissionIcon4".
        EXPECT_EQ(icon->sprite()->name, "MissionIcon" + std::to_string(i + 1)) << "photographed for its active-mission slot";
    }

    auto shot = std::make_shared<Vexlings::Models::Proxy::BinaryMessages::ShootMessage>(4242, 1);
    shot->ShootingAnimal = Vexlings::Models::AnimalType::Small;
    shot->Angle = 45;
    shot->Power = 108;
    // The shot enters as a message through the left opponent's input, so the turn then plays out
    // by the match's own course and not by calls from the test.
    match.LeftOpponent()->NotifyInput(shot);

    // While the shot resolves, the bot's side shows what it takes.
    float shownTotal = 0.0f;
    int additionsSeen = 0;
    float previewSeen = 0.0f;
    // Bubbles, flying additions and the preview are passing states that may be gone when the turn
    // is over, so each frame keeps the highest value seen. If the wait runs out, the assertions
    // below report what did not happen.
    battle.RunUntil(
        [&] {
            for (GUI::HitDamageBubble* bubble : Bubbles(ScreenSide::RightSide))
                if (bubble->IsShown()) shownTotal = std::max(shownTotal, bubble->CurrentTotalDamage());
            additionsSeen = std::max<int>(additionsSeen, static_cast<int>(damageRow.GetComponentsInChildren<GUI::MissionProgressAddition>(true).size()));
            previewSeen = std::max(previewSeen, tracking.Preview().Current);
            // A recorded turn is not enough: the row applies its progress only after the additions
            // have landed, so both are waited for.
            return match.PlayedTurns().size() >= 1 && tracking.Applied().Current > 0.0f;
        },
        3000);
    ASSERT_GE(match.PlayedTurns().size(), 1u);
    // The turn's own record of what the bot's side received is the independent proof that the shot
    // hit; without a hit the bubble and row checks would mean nothing.
    const float inflicted = match.PlayedTurns().front()->GetDamageReceived(match.RightOpponent()).TotalAmount();
    ASSERT_GT(inflicted, 10.0f) << "the shot hit the bot's side";
    EXPECT_GT(shownTotal, 0.0f) << "a bubble showed";
    EXPECT_GT(additionsSeen, 0) << "an addition flew into the damage row";
    EXPECT_GT(previewSeen, 0.0f) << "the row previewed it when it landed";
    Vexlings::Game::Battlefield::Missions::MissionTracker& tracker = *damageRow.Tracking();
    EXPECT_GT(tracker.ProgressIncrease(), 0.0f);
    // Applied progress has to match the tracker exactly, while the preview above only had to move.
    EXPECT_FLOAT_EQ(tracking.Applied().Current, tracker.ProgressIncrease()) << "the row shows the tracker's progress";
    EXPECT_GT(damageRow.AdditionalProgressRing()->fillAmount(), ringBefore);
    ASSERT_NE(damageRow.Bar(), nullptr) << "a damage mission needs the bar";
    EXPECT_GT(damageRow.Bar()->Percentage(), 0.0f);
    for (std::size_t i : {0u, 2u, 3u})
        EXPECT_TRUE(panel->MissionControls()[i]->GetComponentsInChildren<GUI::MissionProgressAddition>(true).empty()) << "row " << i;
}

// Feeds damage straight to the manager instead of shooting, so that the amounts, types and place
// are exact.
TEST_F(HitDamageBubbleTest, ABubbleShowsFromItsThresholdAndBubblesOnOnePlacePushApartByType) {
    GUI::HitDamageBubbleManager& manager = *Ui().GetHitDamageManager(ScreenSide::RightSide);
    const Engine::Vector2 at(0.0f, 0.0f);
    manager.AddDamage(at, Core::Damage(9.0f, Vexlings::Models::DamageType::Fire), Vexlings::Models::DamageTarget::Fortress);
    GUI::HitDamageBubble* fire = manager.GetBubble(Vexlings::Models::DamageType::Fire);
    ASSERT_NE(fire, nullptr);
    EXPECT_FALSE(fire->IsShown()) << "9 is below the threshold";
    // Damage of the same type at the same place adds to the existing bubble: 9 + 3 = 12, which
    // crosses the threshold and is the number shown. `fire` is still the bubble to look at.
    manager.AddDamage(at, Core::Damage(3.0f, Vexlings::Models::DamageType::Fire), Vexlings::Models::DamageTarget::Fortress);
    EXPECT_TRUE(fire->IsShown());
    EXPECT_EQ(fire->NumberText()->text(), "12");
    // Another type at the same point gets a bubble of its own, so two bubbles now overlap and have
    // to push each other apart.
    manager.AddDamage(at, Core::Damage(50.0f, Vexlings::Models::DamageType::Explosion), Vexlings::Models::DamageTarget::Fortress);
    GUI::HitDamageBubble* explosion = manager.GetBubble(Vexlings::Models::DamageType::Explosion);
    // The push moves the bubbles over several frames, so their positions are compared only after
    // it has had time to act.
    battle.RunFrames(60);
    // Fire's number (0) is below Explosion's (2): fire goes left and down.
    EXPECT_LT(fire->CanvasPosition()->anchoredPosition().x, explosion->CanvasPosition()->anchoredPosition().x);
    // With both coordinates equal, position cannot settle the direction and the type numbers do:
    // Fire's 0 is below Explosion's 2, which gives -1.
    EXPECT_EQ(GUI::HitDamageBubbleManager::GetPushDirection(1.0f, 1.0f, Vexlings::Models::DamageType::Fire,
                                                           Vexlings::Models::DamageType::Explosion),
              -1.0f);
    // The scale grows from 0.6 with the bubble's own total: 0.15 * 12 / 5000 = 0.00036, so
    // 0.60036. The 50 of the explosion does not count towards it.
    EXPECT_FLOAT_EQ(fire->CurrentDamageScale(), 0.6f + 0.15f * 12.0f / 5000.0f);
}

} // namespace
