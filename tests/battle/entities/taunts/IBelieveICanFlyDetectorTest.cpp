/*
 * Moves one animal's body in and out of the area above the stage, before and during a shot, and
 * collects the taunts that the manager announces. The listener is added ahead of the first throw,
 * so the same list shows both the silence before the shot and the single taunt during it.
 */
#include "battle/entities/taunts/IBelieveICanFlyDetector.h"

#include "battle/core/BattlefieldScene.h"
#include "battle/core/Match.h"
#include "battle/core/MatchStatus.h"
#include "battle/core/Opponent.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/entities/taunts/TauntsManager.h"
#include "lobby/messages/ShootMessage.h"
#include "tests/support/battle/ArmedBattle.h"
#include "tests/support/battle/HeadlessBattle.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Vexlings::Game::Battlefield::Core::BattlefieldScene;
using Vexlings::Game::Battlefield::Core::EnqueuedTaunt;
using Vexlings::Game::Battlefield::Core::Match;
using Vexlings::Game::Battlefield::Core::MatchStatuses;
using Vexlings::Game::Battlefield::Core::TauntsManager;
using Vexlings::Game::Battlefield::Core::TauntType;
using Vexlings::Models::AnimalType;
using Vexlings::Testing::HeadlessBattle;

// An animal thrown into the area high over the stage during a shot earns the other side a taunt,
// once a turn however often it goes in; outside a shot or its effects nothing is credited.
TEST(IBelieveICanFlyDetectorTest, AnAnimalFlyingIntoTheAreaCreditsTheOtherSideOnceATurn) {
    HeadlessBattle battle;
    ASSERT_TRUE(Vexlings::Testing::StartArmedHotseat(battle));
    Match& match = *battle.Match();
    ASSERT_EQ(Engine::FindObjectsOfType<Vexlings::Game::Battlefield::Core::IBelieveICanFlyDetector>().size(), 1u)
        << "the battle scene carries the area";
    std::vector<std::shared_ptr<EnqueuedTaunt>> heard;
    TauntsManager::Singleton()->TauntTriggered.Add([&](std::shared_ptr<EnqueuedTaunt> taunt) { heard.push_back(std::move(taunt)); });

    // The fat animal flies while the small one shoots, so the credit does not depend on the
    // shooter being the one in the air.
    const auto flyer = match.LeftOpponent()->Animals.at(AnimalType::Fat);
    const auto body = flyer->GetComponentInChildren<Engine::Rigidbody2D>();
    ASSERT_TRUE(body.alive());
    const Engine::Vector2 home = body->position();
    // One call is a full visit: 2 units above the flying height for 3 frames, then home for 3
    // more. The return matters, because without it a second call would not be a new entry into the
    // area.
    const auto throwIn = [&] {
        battle.Game().InFixedStep([&] { body->SetPosition(Engine::Vector2(home.x, BattlefieldScene::FLYING_HEIGHT + 2.0f)); });
        battle.RunFrames(3);
        battle.Game().InFixedStep([&] { body->SetPosition(home); });
        battle.RunFrames(3);
    };

    // This visit also must not use up the turn's credit, since a later one in the same turn still
    // has to earn it.
    throwIn();
    EXPECT_TRUE(heard.empty()) << "no shot flies yet";

    auto shot = std::make_shared<Vexlings::Models::Proxy::BinaryMessages::ShootMessage>(4242, 1);
    shot->ShootingAnimal = AnimalType::Small;
    shot->Angle = 45;
    shot->Power = 108;
    match.LeftOpponent()->NotifyInput(shot);
    // The order alone is not enough; the throws wait until the match status is Shoot.
    ASSERT_TRUE(battle.RunUntil([&] { return match.Status()->Current() == MatchStatuses::Shoot; }, 300));
    throwIn();
    throwIn();
    // An assertion that stops the test, as the lines below read heard[0].
    ASSERT_EQ(heard.size(), 1u) << "each animal once a turn";
    EXPECT_EQ(heard[0]->Type, TauntType::IBelieveICanFly);
    EXPECT_EQ(heard[0]->Responsible.get(), match.RightOpponent().get()) << "a left animal credits the right side";
}

} // namespace
