/*
 * Plays one local battle without a screen until the left side wins in turn 1, then checks what was
 * reported about it. Two local recorders are installed before the battle starts; one receives the
 * end-of-match summary, the other the design events with the damage averages. The test forces the
 * win by destroying the right side's fighters during the left side's live turn, then sends a shot
 * so that the turn can finish. The figures checked afterwards all depend on that sequence.
 */
#include "battle/core/Match.h"

#include "battle/core/Opponent.h"
#include "battle/core/PhysicWorld.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "lobby/messages/ShootMessage.h"
#include "tests/support/battle/HeadlessBattle.h"

#include "engine/platform/Analytics.h"
#include "engine/platform/AnalyticsSdk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace {

using Vexlings::Game::Battlefield::Core::Animal;
using Vexlings::Game::Battlefield::Core::Match;
using Vexlings::Game::Battlefield::Core::Opponent;
using Vexlings::Game::Battlefield::Core::PhysicWorld;
using Vexlings::Models::AnimalType;
using Vexlings::Testing::HeadlessBattle;
namespace Messages = Vexlings::Models::Proxy::BinaryMessages;

// Whole numbers and fractions both come back as double, so an int64 1 compares equal to 1.0. Any
// other alternative marks the test as failed but lets it run on with -1.0.
double Number(const Engine::AnalyticsValue& value) {
    if (const auto* d = std::get_if<double>(&value)) return *d;
    if (const auto* i = std::get_if<std::int64_t>(&value)) return static_cast<double>(*i);
    ADD_FAILURE() << "not a number";
    return -1.0;
}

// A local game that the left side wins in its first turn: its tall fighter's shot is the turn's
// action while the right side's fighters are destroyed.
TEST(MatchAnalyticsTest, AWonMatchReportsItsSummaryAndEachWeaponsAveragePerTurn) {
    HeadlessBattle battle;
    auto analytics = std::make_shared<Engine::LocalAnalytics>();
    auto sdk = std::make_shared<Engine::LocalAnalyticsSdk>();
    Engine::Analytics::SetInstance(analytics);
    Engine::AnalyticsSdk::SetInstance(sdk);
    battle.Start(HeadlessBattle::HotseatRecord());
    ASSERT_TRUE(battle.RunToLiveTurn(1));
    Match& match = *battle.Match();
    Opponent& right = *match.RightOpponent();
    // This has to happen while turn 1 is live: the winner's damage checked below is what these
    // destructions cause.
    battle.Game().InFixedStep([&] {
        PhysicWorld::EnsureAwake(10, "test");
        for (const auto& [type, animal] : right.Animals) animal->Material->Destroy();
    });
    auto shot = std::make_shared<Messages::ShootMessage>(4242, 1);
    // The shooter decides which weapon the turn's damage is credited to, and the 3-Weapon3 check
    // below relies on it being the tall one.
    shot->ShootingAnimal = AnimalType::Tall;
    match.LeftOpponent()->NotifyInput(shot);
    ASSERT_TRUE(battle.RunUntil([&] { return match.IsGameEnded(); }, 500));

    auto summary = [&]() -> std::optional<Engine::AnalyticsRecord> {
        for (const auto& record : analytics->Events())
            if (record.Name == "GameEnded") return record;
        return std::nullopt;
    };
    // The ended flag alone does not show that the summary has been recorded, so the test waits for
    // the record itself before dereferencing it.
    ASSERT_TRUE(battle.RunUntil([&] { return summary().has_value(); }, 50));
    const Engine::AnalyticsRecord ended = *summary();
    std::vector<std::string> keys;
    for (const auto& [key, value] : ended.Data) keys.push_back(key);
    // Comparing vectors pins the order of the keys as well as their names.
    EXPECT_EQ(keys, (std::vector<std::string>{"Match Type", "Minutes Played", "Turns Played", "Turns Skipped", "Winner Damage",
                                              "Winner Fortress Damage", "Loser Damage", "Loser Fortress Damage",
                                              "Surviving animals health"}));
    auto value = [&](const std::string& key) {
        for (const auto& [name, v] : ended.Data)
            if (name == key) return v;
        return Engine::AnalyticsValue{};
    };
    EXPECT_EQ(std::get<std::string>(value("Match Type")), "LocalHuman");
    EXPECT_EQ(Number(value("Turns Played")), 1.0);
    EXPECT_EQ(Number(value("Turns Skipped")), 0.0);
    const double winnerDamage = Number(value("Winner Damage"));
    EXPECT_GT(winnerDamage, 0.0) << "the right side's fighters were destroyed in the left side's turn";
    EXPECT_EQ(Number(value("Loser Damage")), 0.0) << "the loser never played a turn";
    EXPECT_NEAR(Number(value("Surviving animals health")), 1.0, 1e-6) << "the winner's three fighters are untouched";

    // Each side's weapons and special move, sent with both collections: the tall weapon's average
    // is the turn's damage to animals over the one turn played.
    const std::vector<Engine::AnalyticsRecord> designs = sdk->Events();
    std::vector<std::pair<std::string, double>> weaponEvents;
    // rfind with position 0 is a prefix test. An event without data is kept as 0.0, so it still
    // counts towards the twelve.
    for (const auto& record : designs)
        if (record.Kind == "design" && record.Name.rfind("AttackStats:WeaponDamageToVexlings:", 0) == 0)
            weaponEvents.emplace_back(record.Name, record.Data.empty() ? 0.0 : Number(record.Data.front().second));
    ASSERT_EQ(weaponEvents.size(), 12u) << "three weapons, two sides, two collections";
    // With one turn played the average equals the turn's damage, for example 90 / 1 = 90. Any
    // further record under this name must hold zero.
    const auto tall = std::count_if(weaponEvents.begin(), weaponEvents.end(),
                                    [&](const auto& e) { return e.first == "AttackStats:WeaponDamageToVexlings:3-Weapon3" && e.second > 0.0; });
    EXPECT_EQ(tall, 1) << "the left side's tall weapon, counted once with its own turns";
    // The prefix stops before the target's name, so events for different targets are counted
    // together.
    const auto specialMoves = std::count_if(designs.begin(), designs.end(), [](const auto& r) {
        return r.Kind == "design" && r.Name.rfind("AttackStats:SpecialMoveDamageTo", 0) == 0;
    });
    EXPECT_EQ(specialMoves, 8);
    // The battle was declared first and is destroyed last, so the recorders are already detached
    // when it is torn down.
    Engine::Analytics::SetInstance(nullptr);
    Engine::AnalyticsSdk::SetInstance(nullptr);
}

} // namespace
