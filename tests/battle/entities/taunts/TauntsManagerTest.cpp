#include "battle/entities/taunts/TauntsManager.h"

#include "battle/core/Match.h"
#include "battle/core/MatchStatus.h"
#include "battle/core/Opponent.h"
#include "battle/core/PhysicWorld.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/fighters/Animal.h"
#include "lobby/messages/ShootMessage.h"
#include "tests/support/battle/ArmedBattle.h"
#include "tests/support/battle/HeadlessBattle.h"

#include "base/errors/Exception.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Vexlings::Game::Battlefield::Core::EnqueuedTaunt;
using Vexlings::Game::Battlefield::Core::Match;
using Vexlings::Game::Battlefield::Core::MatchStatuses;
using Vexlings::Game::Battlefield::Core::PhysicWorld;
using Vexlings::Game::Battlefield::Core::TauntsManager;
using Vexlings::Game::Battlefield::Core::TauntType;
using Vexlings::Models::AnimalType;
using Vexlings::Testing::HeadlessBattle;

// The shooting side loses two of its own animals while its shot flies: one own goal a turn, then
// a double kill, both credited to the shooter.
// The manager's tables name no taunt here: the taunt shows with its own name, and a subscriber that
// fails neither stops the others nor the kill's handling.
TEST(TauntsManagerTest, AnOwnGoalWithoutTableEntriesGetsDefaultsAndTheKillGoesOn) {
    HeadlessBattle battle;
    ASSERT_TRUE(Vexlings::Testing::StartArmedHotseat(battle));
    Match& match = *battle.Match();
    ASSERT_TRUE(TauntsManager::IsCurrentlyInstanced()) << "the battle scene carries the manager";
    auto* manager = TauntsManager::Singleton();
    manager->_messages.clear();
    manager->_colors.clear();
    manager->_sounds.clear();
    std::vector<std::shared_ptr<EnqueuedTaunt>> heard;
    manager->TauntTriggered.Add([](std::shared_ptr<EnqueuedTaunt>) { throw vx::InvalidOperationException("a broken overlay"); });
    manager->TauntTriggered.Add([&](std::shared_ptr<EnqueuedTaunt> taunt) { heard.push_back(std::move(taunt)); });
    int shown = 0;
    manager->TauntShown.Add([&](std::shared_ptr<EnqueuedTaunt>) { ++shown; });

    auto shot = std::make_shared<Vexlings::Models::Proxy::BinaryMessages::ShootMessage>(4242, 1);
    shot->ShootingAnimal = AnimalType::Small;
    // A short shot straight up, which lands on its own side's ground and kills nobody.
    shot->Angle = 90;
    shot->Power = 20;
    match.LeftOpponent()->NotifyInput(shot);
    ASSERT_TRUE(battle.RunUntil([&] { return match.Status()->Current() == MatchStatuses::Shoot; }, 300));
    const auto victim = match.LeftOpponent()->Animals.at(AnimalType::Tall);
    const auto other = match.LeftOpponent()->Animals.at(AnimalType::Fat);
    battle.Game().InFixedStep([&] {
        PhysicWorld::EnsureAwake(10, "test");
        victim->Material->Destroy();
        other->Material->Destroy();
    });
    ASSERT_TRUE(battle.RunToLiveTurn(2, 20000));
    EXPECT_TRUE(victim->IsDead());
    EXPECT_TRUE(other->IsDead()) << "the second kill was handled as well";
    ASSERT_EQ(heard.size(), 2u) << "one own goal a turn, then the double kill";
    EXPECT_EQ(heard[0]->Type, TauntType::FailShot);
    EXPECT_EQ(heard[1]->Type, TauntType::DoubleKill);
    EXPECT_EQ(heard[1]->Responsible.get(), match.LeftOpponent().get());
    EXPECT_EQ(heard[0]->Message, "FailShot");
    EXPECT_EQ(heard[0]->Responsible.get(), match.LeftOpponent().get());
    EXPECT_FALSE(heard[0]->Sound.alive());
    EXPECT_EQ(shown, 2) << "each taunt shows after its delay";
}

} // namespace
