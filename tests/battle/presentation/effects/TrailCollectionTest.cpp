// The trails of the last shots in a real hotseat battle: every shot of the shipped projectile leaves
// its trail on the stage when the projectile goes, and each turn's start moves the kept trails one
// slot older (alpha 0.05, then 0.5) until the third start clears them.

#include "battle/presentation/effects/TrailCollection.h"

#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "lobby/messages/ShootMessage.h"
#include "tests/support/battle/ArmedBattle.h"
#include "tests/support/battle/HeadlessBattle.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/render/TrailRenderer.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Vexlings::Game::Battlefield::TrailCollection;
using Vexlings::Testing::HeadlessBattle;

// The player in turn fires its small animal's weapon at 45 degrees, half power.
void Shoot(HeadlessBattle& battle, std::int16_t turn) {
    auto order = std::make_shared<Vexlings::Models::Proxy::BinaryMessages::ShootMessage>(4242, turn);
    order->ShootingAnimal = Vexlings::Models::AnimalType::Small;
    order->Angle = turn % 2 == 1 ? 45 : 135;
    order->Power = 128;
    auto* match = battle.Match();
    (turn % 2 == 1 ? match->LeftOpponent() : match->RightOpponent())->NotifyInput(order);
}

TEST(TrailCollectionTest, EachShotLeavesItsTrailWhichFadesOverTheNextTurnsAndGoesAtTheThird) {
    HeadlessBattle battle;
    Vexlings::Testing::ArmedShot shot;
    shot.ShippedProjectile = 1;
    ASSERT_TRUE(Vexlings::Testing::StartArmedHotseat(battle, shot));
    const auto trails = Engine::SceneObject::Find("Trails");
    ASSERT_TRUE(trails);
    const auto collection = trails->GetComponent<TrailCollection>();
    ASSERT_TRUE(collection.alive());

    Shoot(battle, 1);
    ASSERT_TRUE(battle.RunToLiveTurn(2, 20000));
    ASSERT_EQ(collection->Slot(0).size(), 0u) << "the turn's start faded the new trail";
    ASSERT_EQ(collection->Slot(1).size(), 1u);
    const auto first = collection->Slot(1)[0];
    ASSERT_TRUE(first.alive());
    EXPECT_EQ(first->gameObjectPtr()->parent().get(), trails.get()) << "kept on the stage after its projectile went";
    EXPECT_GE(first->positionCount(), 5) << "the path of the flight";
    EXPECT_FALSE(first->emitting());
    EXPECT_FLOAT_EQ(first->tintColor().a, 0.05f);

    Shoot(battle, 2);
    ASSERT_TRUE(battle.RunToLiveTurn(3, 20000));
    ASSERT_EQ(collection->Slot(1).size(), 1u);
    ASSERT_EQ(collection->Slot(2).size(), 1u);
    EXPECT_EQ(collection->Slot(2)[0].get(), first.get());
    EXPECT_FLOAT_EQ(first->tintColor().a, 0.5f);

    Shoot(battle, 3);
    ASSERT_TRUE(battle.RunToLiveTurn(4, 20000));
    battle.RunFrames(1);
    EXPECT_FALSE(first.alive()) << "destroyed at its third fade";
    EXPECT_EQ(collection->Slot(1).size(), 1u);
    EXPECT_EQ(collection->Slot(2).size(), 1u);
}

} // namespace
