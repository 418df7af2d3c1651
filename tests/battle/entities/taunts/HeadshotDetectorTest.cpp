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

namespace {

using Vexlings::Game::Battlefield::Core::HeadshotDetector;
using Vexlings::Game::Battlefield::Core::Match;
using Vexlings::Models::AnimalType;
using Vexlings::Testing::HeadlessBattle;

struct Outcome {
    bool played = false;
    bool detectorBeforeTheSidesWereSetUp = false;
    float targetHitPoints = 0.0f;
    int boosts = 0;
};

// The left small animal shoots the right one (16 units away), live or replayed from the record of
// a resumed match; the right small animal's body wears a head detector from the start.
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
    if (withDetector) target()->gameObjectPtr()->FindChild("Body")->AddComponent<HeadshotDetector>();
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
    outcome.targetHitPoints = target()->Material->CurrentDurability();
    for (const std::string& line : battle.MatchLogLines()) outcome.boosts += line.find("Headshot damage boost: + ") != std::string::npos;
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
    EXPECT_EQ(plain.boosts, 0);
    EXPECT_GE(live.boosts, 1);
    EXPECT_LT(live.targetHitPoints, plain.targetHitPoints) << "the head hit cost more";
    EXPECT_EQ(replayed.boosts, live.boosts);
    EXPECT_EQ(replayed.targetHitPoints, live.targetHitPoints) << "the replay deals what the live turn dealt";
}

} // namespace
