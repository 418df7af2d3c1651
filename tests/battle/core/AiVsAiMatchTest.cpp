#include "battle/core/AiVsAiMatch.h"

#include "assets/ResourceManager.h"
#include "battle/core/Match.h"
#include "battle/core/MatchStatus.h"
#include "battle/core/Opponent.h"
#include "battle/core/TurnDetails.h"
#include "battle/entities/behaviours/BasePowerBar.h"
#include "battle/entities/behaviours/BaseSpecialMove.h"
#include "battle/core/operators/AiOperator.h"
#include "lobby/MatchSetup.h"
#include "runtime/ExecutionFlow.h"
#include "engine/platform/Analytics.h"
#include "tests/support/HeapInUse.h"
#include "tests/support/battle/HeadlessBattle.h"
#include "tests/support/data/SampleStaticData.h"

#include <gtest/gtest.h>

#include "data/Cache.h"
#include "models/fortress/Composition.h"
#include "models/match/Match.h"
#include "models/staticdata/Race.h"
#include "models/staticdata/Skin.h"
#include "models/staticdata/Weapon.h"

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::ApiProxy::MatchSetup;
using Vexlings::Game::Battlefield::Core::AiVsAiMatch;
using Vexlings::Game::Battlefield::Core::Match;
using Vexlings::Game::Battlefield::Core::MatchStatuses;
using Vexlings::Game::Battlefield::Core::Operators::AiOperator;
using Vexlings::Testing::HeadlessBattle;
using Vexlings::Testing::MemoryFigures;

// More turns than an easy match takes: a match still on past it is stuck.
constexpr int kTurnBound = 120;

struct PlayedMatch {
    bool ended = false;
    bool bothSidesAi = false;
    AiVsAiMatch::Summary summary;
    std::vector<std::string> log;
};

// The seed's match with the sample data and content, headless, until the match ends or the turn
// bound is passed.
PlayedMatch Play(std::int32_t seed) {
    PlayedMatch played;
    HeadlessBattle battle;
    battle.StartAiVsAiMatch(seed);
    if (!battle.RunToLiveTurn(1)) return played;
    Match& match = *battle.Match();
    played.bothSidesAi = dynamic_cast<AiOperator*>(match.LeftOpponent()->Operator.get()) != nullptr &&
                         dynamic_cast<AiOperator*>(match.RightOpponent()->Operator.get()) != nullptr;
    played.ended = battle.RunUntil(
        [&] {
            return match.Status()->Current() == MatchStatuses::GameEnded || match.PlayedTurns().size() > static_cast<std::size_t>(kTurnBound);
        },
        2'000'000) &&
                   match.Status()->Current() == MatchStatuses::GameEnded;
    played.summary = AiVsAiMatch::Summarize(match);
    played.log = battle.MatchLogLines();
    return played;
}

// The computer plays both sides from boot to the end of the match in a bounded number of turns;
// the same seed plays the same match again, line for line of the match log.
TEST(AiVsAiMatchTest, ASeedPlaysTheSameWholeMatchTwice) {
    const PlayedMatch first = Play(9);
    ASSERT_TRUE(first.bothSidesAi);
    ASSERT_TRUE(first.ended) << first.summary.ToString();
    EXPECT_FALSE(first.summary.Winner.empty());
    EXPECT_GT(first.summary.Turns, 1);
    EXPECT_LE(first.summary.Turns, kTurnBound);
    EXPECT_GT(first.summary.LeftDamageReceived + first.summary.RightDamageReceived, 0.0f);

    const PlayedMatch second = Play(9);
    EXPECT_TRUE(second.bothSidesAi);
    ASSERT_TRUE(second.ended);
    EXPECT_EQ(second.summary.ToString(), first.summary.ToString());
    ASSERT_EQ(second.log.size(), first.log.size());
    EXPECT_EQ(second.log, first.log);
}

// In a real match each side's power bar gains half the damage (heals aside) the other side
// receives in a turn, times the match's anger multiplier, up to the bar's maximum: the attacker
// charges from what it inflicts.
// The turns of the seed's first `turns` in which a side charged from damage it inflicted; every
// turn's charge is checked against the damage.
int ChargedTurns(std::int32_t seed, std::size_t turns) {
    using Vexlings::Game::Battlefield::Core::BaseSpecialMove;
    using Vexlings::Models::DamageType;
    HeadlessBattle battle;
    battle.StartAiVsAiMatch(seed);
    EXPECT_TRUE(battle.RunToLiveTurn(1));
    Match& match = *battle.Match();
    const vx::ObjectRef<Vexlings::Game::Battlefield::Core::Opponent> sides[2] = {match.LeftOpponent(), match.RightOpponent()};
    // What each bar gained and spent in each turn, told the moment it changes, and its power when
    // the turn began.
    struct Changes {
        float atStart = 0.0f;
        float atEnd = 0.0f;
        float gained = 0.0f;
        bool spent = false;
    };
    std::map<std::int16_t, Changes> changes[2];
    float power[2] = {};
    float initial[2] = {};
    for (int side = 0; side < 2; ++side) {
        if (!sides[side]->SpecialMove.alive()) {
            ADD_FAILURE() << "no special move on side " << side << " of seed " << seed;
            return 0;
        }
        auto& bar = sides[side]->SpecialMove->PowerBar();
        power[side] = initial[side] = bar.CurrentPower();
        bar.PowerChanged.Add([&match, &bar, &changes, &power, side](BaseSpecialMove*) {
            const auto number = match.PlayedTurns().back()->TurnNumber;
            Changes& turn = changes[side].try_emplace(number, Changes{power[side]}).first->second;
            const float delta = bar.CurrentPower() - power[side];
            power[side] = bar.CurrentPower();
            turn.atEnd = power[side];
            if (delta < 0.0f) turn.spent = true;
            else turn.gained += delta;
        });
    }
    const auto ended = [&] { return match.Status()->Current() == MatchStatuses::GameEnded; };
    EXPECT_TRUE(battle.RunUntil([&] { return match.PlayedTurns().size() > turns || ended(); }, 400000));
    const float multiplier = 0.5f * Match::Settings().AngerMultiplier;
    int chargedTurns = 0;
    for (const auto& turn : match.PlayedTurns()) {
        if (turn == match.PlayedTurns().back()) break;
        for (int side = 0; side < 2; ++side) {
            const auto& bar = sides[side]->SpecialMove->PowerBar();
            const auto found = changes[side].find(turn->TurnNumber);
            Changes seen = found != changes[side].end() ? found->second : Changes{};
            if (found == changes[side].end()) {
                const auto earlier = changes[side].lower_bound(turn->TurnNumber);
                seen.atStart = earlier == changes[side].begin() ? initial[side] : std::prev(earlier)->second.atEnd;
            }
            const auto received = turn->GetDamageReceived(sides[1 - side]);
            float inflicted = 0.0f;
            for (const auto type : {DamageType::Fire, DamageType::Electric, DamageType::Explosion, DamageType::Impact})
                inflicted += received.Get(type);
            // A special move spends power, and a full bar takes no more: such turns tell nothing.
            if (seen.spent || seen.atStart + inflicted * multiplier > bar.MaxPower()) continue;
            EXPECT_NEAR(seen.gained, inflicted * multiplier, 0.05f) << "seed " << seed << ", turn " << turn->TurnNumber << ", side " << side;
            if (inflicted > 0.0f && turn->AttackingPlayer.get() == sides[side].get()) ++chargedTurns;
        }
    }
    return chargedTurns;
}

TEST(AiVsAiMatchTest, ThePowerBarChargesFromTheDamageInflicted) {
    int charged = 0;
    for (std::int32_t seed = 1; seed <= 3; ++seed) charged += ChargedTurns(seed, 20);
    EXPECT_GT(charged, 3);
}

// Seeds 1 to 10 together put every race of the sample data on each side, each against another
// race, give every skin and every weapon a fighter, and keep race-bound weapons to their race.
TEST(AiVsAiMatchTest, TenSeedsFieldEveryRaceSkinAndWeaponOfTheSampleData) {
    Vexlings::Testing::FillCacheWithSampleStaticData();
    const auto& cache = Vexlings::Models::Caching::Cache::Manager();
    std::set<std::int32_t> leftRaces, rightRaces, skins, weapons;
    for (std::int32_t seed = 1; seed <= 10; ++seed) {
        const auto record = AiVsAiMatch::Record(seed);
        ASSERT_TRUE(record->LeftComposition && record->RightComposition);
        EXPECT_NE(record->LeftComposition->RaceId, record->RightComposition->RaceId) << "seed " << seed;
        for (const auto* composition : {record->LeftComposition.get(), record->RightComposition.get()}) {
            ASSERT_TRUE(composition->IsRaceConfigured() && composition->AreWeaponsConfigured()) << "seed " << seed;
            const auto race = cache.Get<Vexlings::Models::Race>(*composition->RaceId, false);
            ASSERT_TRUE(race);
            const auto& raceSkins = race->SkinsIds.value_or(std::vector<std::int32_t>());
            EXPECT_NE(std::find(raceSkins.begin(), raceSkins.end(), *composition->SkinId), raceSkins.end()) << "seed " << seed;
            skins.insert(*composition->SkinId);
            for (const auto& [type, id] : *composition->WeaponsIds) {
                const auto weapon = cache.Get<Vexlings::Models::Weapon>(id, false);
                ASSERT_TRUE(weapon) << id;
                if (weapon->RestrictedToRaceId) {
                    EXPECT_EQ(*weapon->RestrictedToRaceId, race->Id()) << id;
                }
                weapons.insert(id);
            }
            ASSERT_TRUE(composition->Fortress);
        }
        leftRaces.insert(*record->LeftComposition->RaceId);
        rightRaces.insert(*record->RightComposition->RaceId);
    }
    std::set<std::int32_t> allRaces, allSkins, allWeapons;
    for (const auto& race : cache.GetAll<Vexlings::Models::Race>()) allRaces.insert(race->Id());
    for (const auto& race : cache.GetAll<Vexlings::Models::Race>())
        for (const auto id : race->SkinsIds.value_or(std::vector<std::int32_t>())) allSkins.insert(id);
    for (const auto& weapon : cache.GetAll<Vexlings::Models::Weapon>()) allWeapons.insert(weapon->Id());
    EXPECT_EQ(leftRaces, allRaces);
    EXPECT_EQ(rightRaces, allRaces);
    EXPECT_EQ(skins, allSkins);
    EXPECT_EQ(weapons, allWeapons);
}

// A player who plays match after match in one session keeps nothing of the finished ones: twenty
// computer matches, each loaded, played to its end and left for the main menu in one process,
// bring the scene objects and components whose memory is held back to the count after the first,
// and the heap in use back to its level within a margin (a battle peaks at about 16 MB; the
// margin holds what the session keeps by design, such as the match logs waiting for upload).
TEST(AiVsAiMatchTest, TwentyMatchesInOneSessionLeaveNothingBehind) {
    constexpr int kMatches = 20;
    // A short match of fire, shocks and both special moves.
    constexpr std::int32_t kSeed = 4;
    // Log lines and requests the test itself keeps are cleared after each match.
    constexpr std::int64_t kHeapMargin = 512 * 1024;
    // The local analytics services keep every event they are given, for the tests that read them;
    // here nothing reads them and the analytics go to a service that keeps none.
    HeadlessBattle::Options options;
    options.beforeBoot = [] { Engine::Analytics::SetInstance(std::make_shared<Engine::LocalAnalytics>(std::filesystem::path(), false)); };
    HeadlessBattle battle(options);
    Vexlings::Testing::FillCacheWithSampleStaticData();
    Vexlings::Game::AssetsDatabase::ResourceManager::EnsureFullInitialization();

    std::vector<MemoryFigures> after;
    std::string firstSummary;
    for (int played = 0; played < kMatches; ++played) {
        battle.Start(AiVsAiMatch::Record(kSeed));
        AiVsAiMatch::Begin(kSeed, *MatchSetup::Current());
        ASSERT_TRUE(battle.RunToLiveTurn(1)) << "match " << played + 1;
        Match& match = *battle.Match();
        ASSERT_TRUE(battle.RunUntil([&] { return match.Status()->Current() == MatchStatuses::GameEnded; }, 2'000'000))
            << "match " << played + 1;
        const std::string summary = AiVsAiMatch::Summarize(match).ToString();
        if (played == 0) firstSummary = summary;
        EXPECT_EQ(summary, firstSummary) << "match " << played + 1;
        match.GoBackToMainMenu();
        ASSERT_TRUE(battle.RunUntil(
            [] {
                return !Match::IsCurrentlyInstanced() &&
                       Vexlings::Game::Utils::ExecutionFlow::IsActive(Vexlings::Game::Utils::Scene::MainMenu);
            },
            2000))
            << "match " << played + 1;
        // Past the frame the battle died in, destroyed objects let go of what they held.
        battle.RunFrames(5);
        battle.Log().Clear();
        battle.Backend().ClearRequests();
        after.push_back(MemoryFigures::Now());
        std::cout << "after match " << played + 1 << ": " << after.back().ToString() << std::endl;
    }
    for (int played = 1; played < kMatches; ++played) {
        EXPECT_EQ(after[played].live.sceneObjects, after[0].live.sceneObjects) << "after match " << played + 1;
        EXPECT_EQ(after[played].live.components, after[0].live.components) << "after match " << played + 1;
        EXPECT_LE(std::llabs(after[played].heapBytes - after[0].heapBytes), kHeapMargin) << "after match " << played + 1;
    }
}

} // namespace
