// The tracking parts of the in-match mission rows in a real match of the logged-in player against
// the server's bot: each row builds one part per condition and takes its condition icon from the
// part of the highest priority (the first among equals); a win part marks the main icon only when
// it is the chosen one; a damage row needs the bar and reads what is still missing; a weapon the
// player's side does not carry fails the row from the start.

#include "battle/interface/missions/MissionTrackingUI.h"

#include "assets/ResourceManager.h"
#include "assets/AssetsDb.h"
#include "backend/AuthenticationManager.h"
#include "battle/core/Match.h"
#include "battle/core/MatchStatus.h"
#include "battle/core/Opponent.h"
#include "battle/missions/conditions/FortressHealthCondition.h"
#include "battle/interface/MatchUiManager.h"
#include "battle/interface/missions/IngameMissionPanel.h"
#include "battle/interface/missions/IngameMissionRecap.h"
#include "battle/interface/missions/MissionTrackingKinds.h"
#include "models/fortress/Composition.h"
#include "models/fortress/FortressHealthParameters.h"
#include "models/match/Match.h"
#include "models/missions/Mission.h"
#include "models/player/Player.h"
#include "models/player/PlayerFull.h"
#include "tests/support/battle/ArmedBattle.h"
#include "tests/support/battle/HeadlessBattle.h"
#include "tests/support/data/SampleStaticData.h"
#include "ui/toolkit/bars/ProgressBar.h"

#include "engine/core/Transform.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

namespace Core = Vexlings::Game::Battlefield::Core;
namespace GUI = Vexlings::Game::Battlefield::GUI;
using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::AssetsDatabase::ResourceManager;
using Vexlings::Models::DamageType;
using Vexlings::Models::Mission;
using Vexlings::Models::MissionCondition;
using Vexlings::Testing::HeadlessBattle;

// A daily mission of the conditions with their parameters (-1: none).
std::shared_ptr<Mission> MakeMission(std::int32_t id, std::vector<std::pair<MissionCondition, int>> conditions, float unlock) {
    auto mission = std::make_shared<Mission>();
    mission->SetId(id);
    mission->Description = "Mission " + std::to_string(id);
    mission->StartTime = vx::DateTime(2026, 1, 1, 0, 0, 0, vx::DateTimeKind::Utc);
    mission->EndTime = vx::DateTime(2026, 1, 2, 0, 0, 0, vx::DateTimeKind::Utc);
    mission->UnlockAmount = unlock;
    mission->Type = MissionCondition::None;
    for (const auto& [kind, parameter] : conditions) {
        mission->Type = mission->Type | kind;
        Vexlings::Models::MissionConditionAssignment assignment(kind);
        if (parameter >= 0) assignment.SetParameter(parameter);
        mission->Conditions.push_back(assignment);
    }
    return mission;
}

class MissionTrackingUITest : public ::testing::Test {
protected:
    // `tallWeapon`: the weapon of the player's tall animal (the others carry 1 and 2).
    // `withFortresses`: both sides in the sample fortress, with the sample data (else no fortress at all).
    void Start(std::vector<std::shared_ptr<Mission>> missions, std::int32_t tallWeapon = 3, bool withFortresses = false) {
        auto player = std::make_shared<Vexlings::Models::PlayerFull>();
        player->SetId(1);
        player->SetName("Lefty");
        player->ActiveMissions = std::move(missions);
        AuthenticationManager::SetLoggedInPlayer(player);
        if (withFortresses) {
            Vexlings::Testing::FillCacheWithSampleStaticData();
        } else {
            Vexlings::Testing::FillCacheWithArmedWeapons();
            Vexlings::Testing::AddProjectileTemplates();
        }
        auto record = withFortresses ? HeadlessBattle::SampleFortressRecord() : HeadlessBattle::HotseatRecord();
        record->OpponentType = Vexlings::Models::OpponentType::RandomOnlineBot;
        (*record->LeftComposition->WeaponsIds)[Vexlings::Models::AnimalType::Tall] = tallWeapon;
        record->RightPlayer->SetId(Vexlings::Models::Player::ONLINE_BOT_ID);
        record->RightPlayer->SetName("ONLINE_BOT");
        battle.Start(record);
        ASSERT_TRUE(battle.RunUntilServed(
            [&] {
                return battle.Match() && battle.Match()->FullyInitialized() &&
                       battle.Match()->Status()->Current() == Core::MatchStatuses::Turn;
            },
            3000));
        // Every mission got its tracker (the log handler's second start in one process is no fault of the match).
        for (const auto& m : battle.Log().Messages({Engine::LogType::Exception}))
            if (m.find("VexlingsLogHandler") == std::string::npos) ADD_FAILURE() << m;
        panel = GUI::MatchUiManager::Of(*battle.Match()).MissionPanel();
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(panel->MissionControls().size(), 4u);
    }
    void TearDown() override { AuthenticationManager::SetLoggedInPlayer(nullptr); }

    GUI::IngameMissionRecap& Row(std::size_t i) { return *panel->MissionControls()[i]; }
    static const Engine::Sprite* IconOf(GUI::IngameMissionRecap& row) {
        return row.TrackingUI() != nullptr && row.TrackingUI()->Icon.alive() ? row.TrackingUI()->Icon->sprite().get() : nullptr;
    }

    HeadlessBattle battle;
    GUI::IngameMissionPanel* panel = nullptr;
};

TEST_F(MissionTrackingUITest, EachRowTakesTheIconOfItsHighestPriorityPartAndOnlyAChosenWinPartMarksTheMainIcon) {
    Start({MakeMission(21, {{MissionCondition::Weapon, 1}, {MissionCondition::Win, -1}}, 3.0f),
           MakeMission(22, {{MissionCondition::HitTarget, 1}, {MissionCondition::Element, static_cast<int>(DamageType::Fire)}, {MissionCondition::Weapon, 2}}, 3.0f),
           MakeMission(23, {{MissionCondition::Win, -1}}, 3.0f),
           MakeMission(24, {{MissionCondition::DamageCollection, -1}}, 10000.0f)});
    if (HasFatalFailure()) return;
    const auto* resources = ResourceManager::Singleton();

    // A weapon and a win: the weapon's icon (the win part ranks lower) and no main icon yet.
    GUI::IngameMissionRecap& weaponRow = Row(0);
    ASSERT_NE(weaponRow.TrackingUI(), nullptr);
    EXPECT_EQ(weaponRow.TrackingUI()->Components().size(), 2u);
    EXPECT_EQ(IconOf(weaponRow), ResourceManager::WeaponIcons().Get(1, nullptr, true).get());
    EXPECT_FALSE(weaponRow.MainIcon()->gameObject()->activeInHierarchy()) << "the win part was not the chosen one";
    EXPECT_FLOAT_EQ(weaponRow.TrackingUI()->Icon->gameObject()->transform().localScale().x, 1.2f);
    EXPECT_FALSE(weaponRow.TrackingUI()->NeedsBar());
    EXPECT_FALSE(weaponRow.Bar()->gameObject()->activeSelf()) << "no part needs the bar";

    // An element then a weapon, of equal priority: the first one's icon stays.
    EXPECT_EQ(IconOf(Row(1)), ResourceManager::Lookup(resources->DamageTypeIcons, DamageType::Fire).get());

    // A win alone: its part is chosen, gives no icon and says the match must still be won.
    GUI::IngameMissionRecap& winRow = Row(2);
    EXPECT_TRUE(winRow.MainIcon()->gameObject()->activeInHierarchy());
    EXPECT_FALSE(winRow.MainIconIsDefinitive()) << "NeedToWin can still change";
    winRow.SetMainIcon(GUI::IngameMissionRecap::MainIconType::Success, false);
    EXPECT_TRUE(winRow.MainIconIsDefinitive());
    const auto* success = winRow.MainIcon()->sprite().get();
    winRow.SetMainIcon(GUI::IngameMissionRecap::MainIconType::Fail, false);
    EXPECT_EQ(winRow.MainIcon()->sprite().get(), success) << "after Success nothing changes the main icon";

    // Damage to collect: the generic damage icon, the bar and the missing amount on it.
    GUI::IngameMissionRecap& damageRow = Row(3);
    EXPECT_EQ(IconOf(damageRow), resources->GenericDamageIcon.get());
    EXPECT_TRUE(damageRow.TrackingUI()->NeedsBar());
    ASSERT_NE(damageRow.Bar(), nullptr);
    EXPECT_TRUE(damageRow.Bar()->gameObject()->activeSelf());
    EXPECT_TRUE(damageRow.TrackingUI()->CanHandleProgressAddition(GUI::MissionProgressAdditionIcon::Fire));
    EXPECT_FALSE(damageRow.TrackingUI()->CanHandleProgressAddition(GUI::MissionProgressAdditionIcon::Headshot));
    EXPECT_FALSE(weaponRow.TrackingUI()->CanHandleProgressAddition(GUI::MissionProgressAdditionIcon::Fire));
}

TEST_F(MissionTrackingUITest, AWeaponTheSideDoesNotCarryFailsTheRowFromTheStartWithoutBarOrTracking) {
    Start({MakeMission(31, {{MissionCondition::Weapon, 3}}, 3.0f), MakeMission(32, {{MissionCondition::Win, -1}}, 3.0f),
           MakeMission(33, {{MissionCondition::Win, -1}}, 3.0f), MakeMission(34, {{MissionCondition::Win, -1}}, 3.0f)},
          2);
    if (HasFatalFailure()) return;
    GUI::IngameMissionRecap& row = Row(0);
    EXPECT_EQ(row.TrackingUI(), nullptr);
    EXPECT_EQ(row.Bar(), nullptr);
    EXPECT_TRUE(row.MainIconIsDefinitive());
    EXPECT_TRUE(row.MainIcon()->gameObject()->activeInHierarchy());
    EXPECT_FALSE(row.AdditionalProgressRing().alive());
}

// A fortress-health goal and a hit target come with layouts of their own: the goal's bar has its
// line at the threshold and reads the share still to destroy; the target shows an animal.
TEST_F(MissionTrackingUITest, AFortressGoalAndAHitTargetComeWithTheirOwnLayouts) {
    const Vexlings::Models::FortressHealthParameters goal(40, Vexlings::Models::FortressHealthParameters::DamageObjective::MoreThan,
                                                          Vexlings::Models::FortressHealthParameters::TargetFortress::Opponent);
    Start({MakeMission(41, {{MissionCondition::FortressHealth, goal.Serialize()}}, 1.0f),
           MakeMission(42, {{MissionCondition::HitTarget, 1}, {MissionCondition::DamageCollection, -1}}, 5000.0f),
           MakeMission(43, {{MissionCondition::Win, -1}}, 3.0f), MakeMission(44, {{MissionCondition::Win, -1}}, 3.0f)},
          3, true);
    if (HasFatalFailure()) return;
    const auto* resources = ResourceManager::Singleton()->MissionsResources.get();
    ASSERT_NE(resources, nullptr);

    GUI::IngameMissionRecap& fortressRow = Row(0);
    ASSERT_NE(fortressRow.TrackingUI(), nullptr);
    ASSERT_EQ(fortressRow.TrackingUI()->Components().size(), 1u);
    auto* health = dynamic_cast<GUI::FortressHealthTrackingUI*>(fortressRow.TrackingUI()->Components()[0].get());
    ASSERT_NE(health, nullptr) << "the part came from the missions resources' template";
    EXPECT_EQ(health->Conditions().Threshold, 40);
    ASSERT_TRUE(health->TargetIcon.alive());
    EXPECT_EQ(health->TargetIcon->sprite().get(), resources->OpponentTarget.get());
    EXPECT_EQ(IconOf(fortressRow), health->DestroyIcon.get()) << "bringing a fortress below a threshold shows the destroy icon";
    ASSERT_NE(fortressRow.Bar(), nullptr);
    EXPECT_TRUE(fortressRow.Bar()->BarLines().alive()) << "the threshold's line";
    auto* condition = dynamic_cast<Vexlings::Game::Battlefield::Missions::FortressHealthCondition*>(
        fortressRow.Tracking()->GetTrackingCondition(MissionCondition::FortressHealth));
    ASSERT_NE(condition, nullptr);
    ASSERT_GT(condition->InitialHealth, 0.0f) << "the opponent's fortress has its health";
    ASSERT_GT(health->CurrentValue(), 0.0f) << "the part follows the condition's value";
    EXPECT_FLOAT_EQ(health->CalculateBarRatio(health->CurrentValue()), 0.0f) << "nothing destroyed yet";
    health->SetPreviewValue(health->CurrentValue() * 0.9f);
    EXPECT_EQ(health->BarText(), "30%") << "10 % destroyed of the 40 % to destroy";

    GUI::IngameMissionRecap& hitRow = Row(1);
    ASSERT_NE(hitRow.TrackingUI(), nullptr);
    auto hit = hitRow.GetComponentInChildren<GUI::HitTargetTrackingUI>(true);
    ASSERT_TRUE(hit.alive() && hit->Icon.alive());
    EXPECT_EQ(hit->Icon->sprite().get(), resources->AnimalTarget.get());
    EXPECT_EQ(IconOf(hitRow), ResourceManager::Singleton()->GenericDamageIcon.get()) << "the damage part gives the icon";
}

// The bar texts of the collections and of a fortress-health goal.
TEST(MissionTrackingTexts, CollectionsCountWhatIsMissingAndAFortressGoalWhatIsLeftToDestroy) {
    EXPECT_EQ(GUI::DamageCollectionTrackingUI::BarText(0.25f, 10000.0f), "7.5<alpha=#66><space=0.1em>k</color>");
    EXPECT_EQ(GUI::DamageCollectionTrackingUI::BarText(0.25f, 800.0f), "600");
    EXPECT_EQ(GUI::DamageCollectionTrackingUI::BarText(1.0f, 800.0f), "Done!");
    EXPECT_EQ(GUI::AwardCollectionTrackingUI::BarText(0.5f, 3.0f), "2");
    EXPECT_EQ(GUI::AwardCollectionTrackingUI::BarText(1.2f, 3.0f), "Done!");
}

} // namespace
