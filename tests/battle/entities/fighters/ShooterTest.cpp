/*
 * Checks how a shot's launch velocity, power and sound volume are worked out, and how a weapon's
 * reload counter runs over the turns. The impulse, power and volume tests need no match: they call
 * the calculations directly and compare the results with exact expected values. The reload tests
 * start a headless match, hand a shoot order to the left side and run on to turn 2 before they
 * read the counter, because it has already dropped once when the shooting turn ends.
 */
#include "battle/entities/fighters/Shooter.h"

#include "battle/core/Match.h"
#include "battle/core/MatchStatus.h"
#include "battle/core/Opponent.h"
#include "battle/core/TurnDetails.h"
#include "battle/entities/fighters/Animal.h"
#include "data/Cache.h"
#include "lobby/messages/ShootMessage.h"
#include "models/staticdata/Shot.h"
#include "tests/support/battle/ArmedBattle.h"
#include "tests/support/battle/HeadlessBattle.h"

#include "base/errors/Exception.h"
#include "engine/core/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using Vexlings::Game::Battlefield::Core::Match;
using Vexlings::Game::Battlefield::Core::MatchStatuses;
using Vexlings::Game::Battlefield::Core::Opponent;
using Vexlings::Game::Battlefield::Core::Shooter;
using Vexlings::Models::AnimalType;
using Vexlings::Testing::HeadlessBattle;

// The cut to n decimals as both devices do it: in double precision, truncated toward zero.
float Cut(float x, int decimals) {
    // Truncation differs from rounding down for negative angles: -12.5 degrees is about -0.21817
    // radians and becomes -0.2181, where a floor would give -0.2182.
    const double p = std::pow(10.0, decimals);
    return static_cast<float>(std::trunc(p * static_cast<double>(x)) / p);
}

// Comparing bit patterns is stricter than comparing floats, which would accept 0.0 and -0.0 as
// equal.
std::uint32_t Bits(float x) { return std::bit_cast<std::uint32_t>(x); }

// The launch velocity from its own inputs, step by step in single precision: direction, power cut
// to 4 decimals, the shot's power modifier, then 30.
TEST(ShooterImpulseTest, TheFiringImpulseIsExact) {
    struct Case {
        float degrees;
        float power;
        float modifier;
    };
    for (const Case& c : std::vector<Case>{{45.0f, 1.0f, 1.0f}, {30.0f, 0.5f, 1.2f}, {135.0f, 0.42f, 0.85f},
                                           {-12.5f, 0.99f, 1.0f}, {60.0f, 0.12345f, 2.0f}, {10.0f, 1.7f, 1.0f}}) {
        Vexlings::Models::Shot shot;
        shot.PowerModifier = c.modifier;
        const float a = Cut(c.degrees * 0.017453292f, 4);
        const float q = Cut(std::clamp(c.power, 0.0f, 1.0f), 4);
        // The grouping of the factors matters: each float product is rounded, so multiplying in
        // another order can change the last bit and fail the exact comparison below.
        const float x = ((std::cos(a) * q) * c.modifier) * 30.0f;
        const float y = ((std::sin(a) * q) * c.modifier) * 30.0f;
        // The angle goes in already cut, but the power goes in raw, so the call itself has to
        // clamp 1.7 to 1 and cut 0.12345 to 0.1234.
        const Engine::Vector3 impulse = Shooter::GetShootingImpulse(a, c.power, shot);
        EXPECT_EQ(Bits(impulse.x), Bits(x)) << c.degrees << " " << c.power;
        EXPECT_EQ(Bits(impulse.y), Bits(y)) << c.degrees << " " << c.power;
        EXPECT_EQ(impulse.z, 0.0f);
    }
    Vexlings::Models::Shot shot;
    shot.PowerModifier = 1.0f;
    const Engine::Vector3 full = Shooter::GetShootingImpulse(Cut(45.0f * 0.017453292f, 4), 1.0f, shot);
    // At 45 degrees x and y still differ, because 0.785398 radians is cut to 0.7853, slightly
    // under the diagonal, which makes the cosine a little larger than the sine.
    EXPECT_NEAR(full.x, 21.2153f, 1e-4f);
    EXPECT_NEAR(full.y, 21.2111f, 1e-4f);
    EXPECT_EQ(Shooter::GetShootingImpulse(0.7853f, 0.0f, shot).x, 0.0f) << "power 0 only drops the projectile";
}

// The power byte becomes a fraction with two decimals; the order's and the projectiles' sounds are
// half loud at no power and full at full power.
TEST(ShooterImpulseTest, PowerAndVolume) {
    Vexlings::Testing::FillCacheWithArmedWeapons();
    const auto shot = Vexlings::Models::Caching::Cache::Manager().Get<Vexlings::Models::Shot>(1, true);
    struct Case {
        std::uint8_t power;
        float fraction;
    };
    // The byte is taken as a share of 255: 108 / 255 = 0.4235 gives 0.42, 128 / 255 = 0.50196
    // gives 0.5, and 1 / 255 = 0.0039 drops to 0.
    for (const Case& c : std::vector<Case>{{0, 0.0f}, {128, 0.5f}, {108, 0.42f}, {255, 1.0f}, {1, 0.0f}})
        EXPECT_EQ(Shooter::ShootingDirections(shot, 45, c.power).AppliedPower, c.fraction) << int(c.power);
    EXPECT_THROW(Shooter::ShootingDirections(nullptr, 45, 10), vx::ArgumentNullException);
    EXPECT_EQ(Shooter::ShootingVolume(0.0f), 0.5f);
    EXPECT_EQ(Shooter::ShootingVolume(0.5f), 0.75f);
    EXPECT_EQ(Shooter::ShootingVolume(1.0f), 1.0f);
    // The cache is shared by the whole process, so the armed weapons would otherwise stay in it
    // for later tests. The checks above are non-fatal, so a failed one still reaches this line.
    Vexlings::Models::Caching::Cache::Clear();
}

// Reloading: a weapon that shot needs its reload time plus one of its side's turns; shooting while
// it reloads is a blocking error; a reload time too long to count saturates instead of wrapping to 0.
TEST(ShooterReloadTest, AWeaponReloadsOverItsSidesTurns) {
    HeadlessBattle battle;
    ASSERT_TRUE(Vexlings::Testing::StartArmedHotseat(battle, {.ReloadTime = 1}));
    Match& match = *battle.Match();
    Opponent& left = *match.LeftOpponent();
    Shooter& shooter = *left.Animals.at(AnimalType::Tall)->Shooter;
    EXPECT_EQ(shooter.TurnsNeededToReload, 0);
    EXPECT_EQ(shooter.ProjectilesReleasedAtEveryShot(), 1);

    auto order = std::make_shared<Vexlings::Models::Proxy::BinaryMessages::ShootMessage>(4242, 1);
    order->ShootingAnimal = AnimalType::Tall;
    order->Angle = 90;
    order->Power = 20;
    left.NotifyInput(order);
    ASSERT_TRUE(battle.RunToLiveTurn(2, 4000));
    // The shot sets the counter to 1 + 1 = 2, and the end of turn 1 takes one off.
    EXPECT_EQ(shooter.TurnsNeededToReload, 1) << "reload time 1, plus the turn it shot in, which has ended";
    ASSERT_TRUE(battle.RunUntil([&] { return match.CurrentTurn()->TurnNumber == 2 && match.Status()->Current() == MatchStatuses::Turn; }));
    try {
        // Calling the shooter directly, without an order through the side's input, lets the test
        // catch the exception itself and compare its message.
        shooter.Shoot(45, 100);
        ADD_FAILURE() << "a reloading weapon shot";
    } catch (const vx::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "Tall Vexling of LeftSide Player cannot shoot because its weapon (Weapon 3) needs 1 more turn(s) to reload!");
    }
    // The refused call must leave no shot waiting to be fired.
    EXPECT_FALSE(shooter.HaveShootsToFire());
    battle.RunFrames(2);
    EXPECT_EQ(match.Status()->Current(), MatchStatuses::Error) << "a blocking error of the match";
}

// A reload time of 255 plus one is 256, which a byte would wrap to 0, leaving the weapon ready at
// once.
TEST(ShooterReloadTest, TheLongestReloadSaturates) {
    HeadlessBattle battle;
    ASSERT_TRUE(Vexlings::Testing::StartArmedHotseat(battle, {.ReloadTime = 255}));
    Opponent& left = *battle.Match()->LeftOpponent();
    auto order = std::make_shared<Vexlings::Models::Proxy::BinaryMessages::ShootMessage>(4242, 1);
    order->ShootingAnimal = AnimalType::Fat;
    order->Angle = 90;
    left.NotifyInput(order);
    ASSERT_TRUE(battle.RunToLiveTurn(2, 4000));
    EXPECT_EQ(left.Animals.at(AnimalType::Fat)->Shooter->TurnsNeededToReload, 254) << "255 at the shot, not 0; one less at its end";
}

} // namespace
