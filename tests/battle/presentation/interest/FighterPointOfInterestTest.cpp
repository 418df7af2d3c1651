#include "battle/presentation/interest/DamageBasedPointOfInterest.h"

#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/core/PhysicWorld.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/fighters/Animal.h"
#include "tests/support/battle/HeadlessBattle.h"
#include "tests/support/data/SampleData.h"
#include "tests/support/data/SampleStaticData.h"
#include "models/fortress/Composition.h"
#include "models/fortress/FortressFull.h"
#include "models/json/Json.h"
#include "models/match/Match.h"

#include "engine/core/scene/SceneObject.h"
#include "utils/extensions/HierarchyExtensions.h"

#include <gtest/gtest.h>

namespace {

using Vexlings::Game::Battlefield::DamageBasedPointOfInterest;
using Vexlings::Game::Battlefield::Core::PhysicWorld;
using Vexlings::Models::AnimalType;
using Vexlings::Testing::HeadlessBattle;

// A fighter of a live battle is hit: its point of interest wakes up, reaches its threshold (the
// camera is asked to look) and, left alone, fades out and hides again.
TEST(DamageBasedPointOfInterestTest, AHitFighterCatchesTheCamerasEyeForAWhile) {
    HeadlessBattle battle;
    // Both sides in the sample fortress, whose design places the fighters, with the sample data.
    Vexlings::Testing::FillCacheWithSampleStaticData();
    auto record = HeadlessBattle::SampleFortressRecord();
    battle.Start(record);
    ASSERT_TRUE(battle.RunToLiveTurn(1));
    const auto animal = battle.Match()->LeftOpponent()->Animals.at(AnimalType::Small);
    ASSERT_TRUE(animal.alive());
    // Under the fighter's body, named after it, as the fortress loader places it.
    const auto poi = Vexlings::Game::Utils::ExtensionMethods::GetChild(
        animal->gameObjectPtr(), "Body/" + animal->gameObjectPtr()->name() + " (PoI)", false, false);
    ASSERT_TRUE(poi.alive()) << animal->gameObjectPtr()->name();
    auto point = poi->GetComponent<DamageBasedPointOfInterest>();
    ASSERT_TRUE(point.alive());
    EXPECT_TRUE(point->SurviveToOwner);
    EXPECT_FLOAT_EQ(point->InterestingTimePeriod, 2.5f);
    EXPECT_FLOAT_EQ(point->TimeToReachTreshold, 2.5f);
    EXPECT_FLOAT_EQ(point->DamageTresholdForAutoNotify, 0.15f);
    EXPECT_FLOAT_EQ(point->MaxImportance, 16.0f);
    EXPECT_FALSE(point->gameObjectPtr()->activeSelf()) << "asleep until the fighter is hurt";
    EXPECT_FLOAT_EQ(point->Importance(), 0.0f);

    const float maximum = animal->Material->MaxDurability;
    battle.Game().InFixedStep([&] {
        animal->Material->Damage(maximum * 0.3f, Vexlings::Models::DamageType::Impact);
        PhysicWorld::EnsureAwake(5, "test");
    });
    battle.RunFrames(3);
    EXPECT_TRUE(point->gameObjectPtr()->activeSelf());
    EXPECT_TRUE(point->Interesting()) << "0.3 of its durability passes the threshold of 0.15";
    EXPECT_GT(point->Importance(), 0.15f * 16.0f);
    EXPECT_LE(point->Importance(), 16.0f);
    EXPECT_TRUE(point->AsPointOfInterest()->IsAlive());

    ASSERT_TRUE(battle.RunUntil([&] { return point->Importance() == 0.0f; }, 400)) << "it fades within its 2.5 s";
    EXPECT_FALSE(point->Interesting());
    EXPECT_FALSE(point->gameObjectPtr()->activeSelf());
}

} // namespace
