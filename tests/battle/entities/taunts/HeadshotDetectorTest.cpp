#include "battle/entities/taunts/HeadshotDetector.h"

#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/fighters/Animal.h"
#include "lobby/messages/ShootMessage.h"
#include "models/match/Attack.h"
#include "models/match/Match.h"
#include "tests/support/battle/ArmedBattle.h"
#include "tests/support/battle/HeadlessBattle.h"

#include "engine/core/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <string>

namespace {

using Vexlings::Game::Battlefield::Core::HeadshotDetector;
using Vexlings::Game::Battlefield::Core::Match;
using Vexlings::Models::AnimalType;
using Vexlings::Testing::HeadlessBattle;

struct Outcome {
    bool played = false;
    bool detectorBeforeTheSidesWereSetUp = false;
    float targetHitPoints = 0.0f;
    float targetMaxDurability = 0.0f;
    double totalDamage = 0.0;
    // The extra damage of each boost, in order.
    std::vector<float> boosts;
};

// The left small animal shoots the right one (16 units away), live or replayed from the record of
// a resumed match; the right small animal wears its template's head detector, or has it taken off
// before the sides are set up.
Outcome Play(bool withDetector, bool resumed) {
    Outcome outcome;
    HeadlessBattle battle;
    Vexlings::Testing::FillCacheWithArmedWeapons();
    Vexlings::Testing::AddProjectileTemplates();
    auto record = HeadlessBattle::HotseatRecord();
    if (resumed) {
        auto attack = HeadlessBattle::AttackOf(1, Vexlings::Models::AttackType::Shoot, 301);
        attack->ShootingAnimal = AnimalType::Small;
        attack->Angle = 45;
        attack->Power = 108;
        record->AttacksPerformed.push_back(*attack);
    }
    battle.Start(record);
    const auto target = [&]() -> Vexlings::Game::Battlefield::Core::Animal* {
        Match* match = battle.Match();
        if (!match) return nullptr;
        for (const auto& side : match->Sides()) {
            if (!side.alive() || side->Side != Vexlings::Models::ScreenSide::RightSide) continue;
            const auto found = side->Animals.find(AnimalType::Small);
            if (found != side->Animals.end()) return found->second.get();
        }
        return nullptr;
    };
    if (!battle.RunUntil([&] { return target() != nullptr; }, 2000)) return outcome;
    outcome.detectorBeforeTheSidesWereSetUp = !battle.Match()->SidesInitialized();
    const auto detector = target()->gameObjectPtr()->FindChild("Head")->GetComponent<HeadshotDetector>();
    if (!detector.alive()) return outcome;
    if (!withDetector) Engine::Destroy(detector);
    if (!resumed) {
        if (!battle.RunToLiveTurn(1)) return outcome;
        auto order = std::make_shared<Vexlings::Models::Proxy::BinaryMessages::ShootMessage>(4242, 1);
        order->ShootingAnimal = AnimalType::Small;
        order->Angle = 45;
        order->Power = 108;
        battle.Match()->LeftOpponent()->NotifyInput(order);
    }
    if (!battle.RunToLiveTurn(2, 20000)) return outcome;
    outcome.played = true;
    outcome.targetHitPoints = target()->IsDead() ? 0.0f : target()->Material->CurrentDurability();
    outcome.targetMaxDurability = target()->Material->MaxDurability;
    outcome.totalDamage = battle.Match()->TotalDamage();
    const std::string boost = "Headshot damage boost: + ";
    for (const std::string& line : battle.MatchLogLines())
        if (const auto at = line.find(boost); at != std::string::npos) outcome.boosts.push_back(std::stof(line.substr(at + boost.size())));
    return outcome;
}

// A clean hit on the head adds impact damage; a resumed match that replays the same shot from
// its record deals the same extra damage, since the detector joins before the replay.
TEST(HeadshotDetectorTest, ACleanHeadHitAddsDamageLiveAndWhenReplayed) {
    const Outcome plain = Play(false, false);
    const Outcome live = Play(true, false);
    const Outcome replayed = Play(true, true);
    for (const Outcome* outcome : {&plain, &live, &replayed}) {
        ASSERT_TRUE(outcome->played);
        EXPECT_TRUE(outcome->detectorBeforeTheSidesWereSetUp);
    }
    EXPECT_TRUE(plain.boosts.empty());
    ASSERT_FALSE(live.boosts.empty());
    // The first clean hit comes before any impact damage of the hit: the least boost, 0.4 of the
    // body's most hit points (the shipped small animal's, before it died).
    EXPECT_FLOAT_EQ(live.boosts.front(), 0.4f * 100.0f);
    EXPECT_GE(live.totalDamage, plain.totalDamage) << "the head hit cost no less";
    EXPECT_EQ(replayed.boosts, live.boosts);
    EXPECT_EQ(replayed.targetHitPoints, live.targetHitPoints) << "the replay deals what the live turn dealt";
    EXPECT_EQ(replayed.totalDamage, live.totalDamage);
}

} // namespace
