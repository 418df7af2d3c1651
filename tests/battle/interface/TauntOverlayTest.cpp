// The taunt overlay in a real match of the logged-in player against the server's bot, the player
// collecting headshots for a mission: a headshot shown by the taunts manager appears with its icon,
// message and colour, its animation sends one award into that mission's row only, and a second
// taunt of the same kind replays without changing what shows.

#include "battle/interface/TauntOverlay.h"

#include "assets/ResourceManager.h"
#include "backend/AuthenticationManager.h"
#include "battle/core/Match.h"
#include "battle/core/MatchStatus.h"
#include "battle/core/Opponent.h"
#include "battle/entities/taunts/TauntsManager.h"
#include "battle/interface/MatchUiManager.h"
#include "battle/interface/missions/IngameMissionPanel.h"
#include "battle/interface/missions/IngameMissionRecap.h"
#include "battle/interface/missions/MissionProgressAddition.h"
#include "battle/interface/missions/MissionTrackingUI.h"
#include "models/match/Match.h"
#include "models/missions/Mission.h"
#include "models/player/Player.h"
#include "models/player/PlayerFull.h"
#include "tests/support/battle/ArmedBattle.h"
#include "tests/support/battle/HeadlessBattle.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

namespace Core = Vexlings::Game::Battlefield::Core;
namespace GUI = Vexlings::Game::Battlefield::GUI;
using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::AssetsDatabase::ResourceManager;
using Vexlings::Models::Mission;
using Vexlings::Models::MissionCondition;
using Vexlings::Testing::HeadlessBattle;

// Builds a mission with a single condition and uses that condition's kind as the mission's own
// type too, so the two agree. The optional parameter narrows the condition: the collecting
// missions pass a taunt type as an integer, the winning ones pass nothing.
std::shared_ptr<Mission> MakeMission(std::int32_t id, MissionCondition kind, std::optional<int> parameter) {
    auto mission = std::make_shared<Mission>();
    mission->SetId(id);
    mission->StartTime = vx::DateTime(2026, 1, 1, 0, 0, 0, vx::DateTimeKind::Utc);
    mission->EndTime = vx::DateTime(2026, 1, 2, 0, 0, 0, vx::DateTimeKind::Utc);
    mission->UnlockAmount = 5.0f;
    Vexlings::Models::MissionConditionAssignment assignment(kind);
    // Without a parameter the assignment stays as its constructor made it, so a Win mission
    // carries no made-up value.
    if (parameter) assignment.SetParameter(parameter);
    mission->Conditions.push_back(assignment);
    mission->Type = kind;
    return mission;
}

// Counts the award objects under a mission's row at this moment. The cast to int lets std::max
// compare the result with the int tallies below, since both its arguments must have one type.
int AdditionsIn(GUI::IngameMissionRecap& row) {
    return static_cast<int>(row.GetComponentsInChildren<GUI::MissionProgressAddition>(true).size());
}

TEST(TauntOverlayTest, AShownTauntSendsItsAwardIntoTheRowThatCollectsItAndTheSameKindReplaysAsItWas) {
    auto player = std::make_shared<Vexlings::Models::PlayerFull>();
    player->SetId(1);
    player->SetName("Lefty");
    // The order matters: the checks below reach the rows by index, so mission 52 must be row 1 and
    // mission 53 row 2. The two collecting missions differ only in id and taunt type, which shows
    // whether the award is matched by type and not just by mission kind.
    player->ActiveMissions = {MakeMission(51, MissionCondition::Win, std::nullopt),
                              MakeMission(52, MissionCondition::AwardCollection, static_cast<int>(Core::TauntType::Headshot)),
                              MakeMission(53, MissionCondition::AwardCollection, static_cast<int>(Core::TauntType::BlastOut)),
                              MakeMission(54, MissionCondition::Win, std::nullopt)};
    // The logged-in player is static state that outlives the battle, so it is set before the match
    // starts and cleared on the last line of the test.
    AuthenticationManager::SetLoggedInPlayer(player);
    Vexlings::Testing::FillCacheWithArmedWeapons();
    Vexlings::Testing::AddProjectileTemplates();
    HeadlessBattle battle;
    auto record = HeadlessBattle::HotseatRecord();
    // The hotseat record becomes a match against the bot by changing the opponent type together
    // with the right player's id and name.
    record->OpponentType = Vexlings::Models::OpponentType::RandomOnlineBot;
    record->RightPlayer->SetId(Vexlings::Models::Player::ONLINE_BOT_ID);
    record->RightPlayer->SetName("ONLINE_BOT");
    battle.Start(record);
    // The match pointer is tested first because the condition already runs while there may be no
    // match yet; the later calls dereference it.
    ASSERT_TRUE(battle.RunUntilServed(
        [&] {
            return battle.Match() && battle.Match()->FullyInitialized() && battle.Match()->Status()->Current() == Core::MatchStatuses::Turn;
        },
        3000));
    Core::Match& match = *battle.Match();
    GUI::TauntOverlay* overlay = GUI::MatchUiManager::Of(match).GetTauntOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->IsPlaying());
    EXPECT_EQ(overlay->Text()->text(), "") << "empty until the first taunt";
    GUI::IngameMissionPanel* panel = GUI::MatchUiManager::Of(match).MissionPanel();
    ASSERT_NE(panel, nullptr);
    // Four missions must give four rows, or the indexes 1 and 2 used below would not be valid.
    ASSERT_EQ(panel->MissionControls().size(), 4u);

    auto taunts = match.gameObjectPtr()->GetComponent<Core::TauntsManager>();
    ASSERT_TRUE(taunts.alive());
    taunts->EnqueueTaunt(Core::TauntType::Headshot, match.LeftOpponent());
    // Enqueuing does not promise that the overlay plays at once, so frames run until it does.
    ASSERT_TRUE(battle.RunUntil([&] { return overlay->IsPlaying(); }, 600));
    ASSERT_TRUE(overlay->CurrentTaunt());
    const auto shownIcon = overlay->Icon()->sprite();
    EXPECT_EQ(shownIcon.get(), ResourceManager::Singleton()->TauntIcons.at(Core::TauntType::Headshot).get());
    // Text and colour are compared with the taunt the overlay itself holds, so the test does not
    // depend on which message was picked for the headshot.
    EXPECT_EQ(overlay->Text()->text(), overlay->CurrentTaunt()->Message);
    EXPECT_EQ(overlay->Text()->color(), overlay->CurrentTaunt()->Color);

    // The award flies into the headshot row, not into the other collection's.
    int seenHeadshot = 0;
    int seenOther = 0;
    // An award object may come and go while the overlay plays, so the rows are counted at every
    // check and the highest count is kept. A result of 1 means that no check saw two awards in the
    // row together.
    ASSERT_TRUE(battle.RunUntil(
        [&] {
            seenHeadshot = std::max(seenHeadshot, AdditionsIn(*panel->MissionControls()[1]));
            seenOther = std::max(seenOther, AdditionsIn(*panel->MissionControls()[2]));
            return !overlay->IsPlaying();
        },
        600));
    EXPECT_EQ(seenHeadshot, 1);
    EXPECT_EQ(seenOther, 0);
    GUI::MissionTrackingUI& headshots = *panel->MissionControls()[1]->TrackingUI();
    // The preview may change only after the overlay has stopped, so this waits for any progress
    // first and then checks that it is exactly one.
    ASSERT_TRUE(battle.RunUntil([&] { return headshots.Preview().Current > 0.0f; }, 600));
    EXPECT_FLOAT_EQ(headshots.Preview().Current, 1.0f) << "one award previewed when it landed";

    // The same kind again, with another message: it replays as it was.
    overlay->SetText("changed");
    // The text set just above serves as a marker: if the overlay filled itself in again for a
    // taunt of the same kind, "changed" would be overwritten.
    taunts->EnqueueTaunt(Core::TauntType::Headshot, match.LeftOpponent());
    ASSERT_TRUE(battle.RunUntil([&] { return overlay->IsPlaying(); }, 600));
    EXPECT_EQ(overlay->Text()->text(), "changed");
    EXPECT_EQ(overlay->Icon()->sprite().get(), shownIcon.get());
    AuthenticationManager::SetLoggedInPlayer(nullptr);
}

} // namespace
