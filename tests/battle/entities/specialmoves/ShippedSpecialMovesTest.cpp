// The six races' special moves as their shipped race bundles bring them: the side copies its
// race's template, and the move, with the settings and the parts the bundle gives it, acts in a
// hotseat battle without an error.

#include "battle/core/Match.h"
#include "battle/core/MatchStatus.h"
#include "battle/core/TurnDetails.h"
#include "battle/core/Opponent.h"
#include "battle/core/PhysicWorld.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/entities/fighters/Projectile.h"
#include "battle/entities/projectiles/Firestarter.h"
#include "battle/entities/specialmoves/ChameleonsSpecialMove.h"
#include "battle/entities/specialmoves/GoatsSpecialMove.h"
#include "battle/entities/specialmoves/KoalasSpecialMove.h"
#include "battle/entities/specialmoves/PandasSpecialMove.h"
#include "battle/entities/specialmoves/PigsSpecialMove.h"
#include "battle/entities/specialmoves/WolvesSpecialMove.h"
#include "tests/support/battle/SpecialMoveBattle.h"

#include "base/types/TypeName.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using namespace Vexlings::Game::Battlefield::Core;
using Vexlings::Models::DamageType;
using Vexlings::Models::ScreenSide;
using Vexlings::Testing::SpecialMoveBattle;

Vexlings::Models::SpecialMove ChargedMove(const std::string& name) {
    Vexlings::Models::SpecialMove move;
    move.Name = name;
    move.MaxPower = 300.0f;
    move.PowerRequiredToActivate = 100.0f;
    move.PowerPerAction = 100.0f;
    move.ConsumeTurn = true;
    return move;
}

int Errors(SpecialMoveBattle& b) {
    return b.battle.Log().Count(Engine::LogType::Error) + b.battle.Log().Count(Engine::LogType::Exception);
}

// Every race's move is its bundle's: the copy of the race's template (its placeholder look among its
// children) with the bundle's settings; ordered in turn 2 by the right side against a wall of stone
// on the left, it runs to the next turn without an error.
TEST(ShippedSpecialMovesTest, EachRacesMoveComesFromItsBundleAndActsWithoutAnError) {
    struct Case {
        std::string race;
        std::string move;
        // Readies the move (the pandas heal only a hurt animal).
        std::function<void(SpecialMoveBattle&)> ready;
        // What the bundle's settings give the move.
        std::function<void(const BaseSpecialMove&)> settings;
    };
    const auto hurt = [](SpecialMoveBattle& b) {
        b.InWorldStep([&b] {
            DamageableEntity& body = *b.Side(ScreenSide::RightSide)->Animals.at(Vexlings::Models::AnimalType::Fat)->Material;
            body.Damage(body.MaxDurability * 0.5f, DamageType::Impact);
        });
    };
    const auto none = [](SpecialMoveBattle&) {};
    const std::vector<Case> cases{
        {"Chameleons", "ChameleonsSpecialMove", none,
         [](const BaseSpecialMove& m) { EXPECT_TRUE(m.AmbientSound.alive()); }},
        {"Goats", "GoatsSpecialMove", none,
         [](const BaseSpecialMove& m) {
             const auto& goats = dynamic_cast<const GoatsSpecialMove&>(m);
             ASSERT_TRUE(goats.Ufo.alive());
             EXPECT_EQ(goats.Ufo->parentPtr(), goats.gameObjectPtr()) << "the copy's own saucer";
             EXPECT_FLOAT_EQ(goats.Duration, 20.0f);
             EXPECT_FLOAT_EQ(goats.MaxHeight, 12.0f);
         }},
        {"Koalas", "KoalasSpecialMove", none,
         [](const BaseSpecialMove& m) { EXPECT_TRUE(dynamic_cast<const KoalasSpecialMove&>(m).ClickSound.alive()); }},
        {"Pandas", "PandasSpecialMove", hurt, [](const BaseSpecialMove& m) { EXPECT_TRUE(m.AmbientSound.alive()); }},
        {"Pigs", "PigsSpecialMove", none,
         [](const BaseSpecialMove& m) {
             const auto& pigs = dynamic_cast<const PigsSpecialMove&>(m);
             ASSERT_TRUE(pigs.Meatball.alive());
             EXPECT_FALSE(pigs.Meatball->activeSelf()) << "a copy wakes once it is set up";
             EXPECT_TRUE(pigs.Meatball->GetComponent<Projectile>().alive());
             EXPECT_TRUE(pigs.Meatball->GetComponent<Firestarter>().alive());
             EXPECT_FLOAT_EQ(pigs.InitialSpeed, 12.0f) << "a throw made for this stage";
         }},
        {"Wolves", "WolvesSpecialMove", none,
         [](const BaseSpecialMove& m) { EXPECT_TRUE(dynamic_cast<const WolvesSpecialMove&>(m).LightningSound.alive()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.race);
        SpecialMoveBattle b(c.race, ChargedMove(c.race + " move"));
        b.StartAtLiveTurn(1);
        b.SkipTurn(ScreenSide::LeftSide);
        ASSERT_TRUE(b.RunToLiveTurn(2));
        b.BuildFortress(ScreenSide::LeftSide, -17.0f, 3, 2);
        const auto right = b.Side(ScreenSide::RightSide);
        ASSERT_TRUE(right->SpecialMove.alive());
        const BaseSpecialMove& move = *right->SpecialMove;
        EXPECT_EQ(vx::ShortTypeName(typeid(move)), c.move);
        EXPECT_TRUE(move.gameObjectPtr()->FindChild("Sprite").alive()) << "made from the template, not by name";
        c.settings(move);
        c.ready(b);
        ASSERT_TRUE(right->SpecialMove->IsReady());

        const int errors = Errors(b);
        b.OrderSpecialMove(ScreenSide::RightSide);
        // The move plays to the next turn, or to the end of the match when it kills the last of
        // the other side (the pigs' meatball may).
        ASSERT_TRUE(b.battle.RunUntil([&] {
            const auto* match = b.battle.Match();
            return match->Status()->Current() == MatchStatuses::GameEnded ||
                   (match->Status()->Current() == MatchStatuses::Turn && match->CurrentTurn() && match->CurrentTurn()->TurnNumber == 3);
        }, 40000));
        EXPECT_EQ(Errors(b), errors) << b.battle.Log().Messages({Engine::LogType::Error, Engine::LogType::Exception}).back();
    }
}

// The goats' saucer is the one of the bundle: inactive until the activation, it then flies the
// path drawn from the match's generator, from the middle of the stage high over the left fortress
// to far beyond it, placed on the path in every awake step for the flight's 20 s, and is put away
// once the flight is over.
TEST(ShippedSpecialMovesTest, TheGoatsSaucerFliesItsPathOverTheRival) {
    SpecialMoveBattle b("Goats", ChargedMove("Goats move"));
    b.StartAtLiveTurn(1);
    b.SkipTurn(ScreenSide::LeftSide);
    ASSERT_TRUE(b.RunToLiveTurn(2));
    b.BuildFortress(ScreenSide::LeftSide, -17.0f, 3, 2);
    auto& goats = dynamic_cast<GoatsSpecialMove&>(*b.Side(ScreenSide::RightSide)->SpecialMove);
    const auto ufo = goats.Ufo;
    const auto body = goats.UfoBody();
    ASSERT_TRUE(body.alive());
    EXPECT_FALSE(ufo->activeSelf());

    b.OrderSpecialMove(ScreenSide::RightSide);
    const int errors = Errors(b);
    std::vector<Engine::Vector2> flown;
    int firstStep = -1;
    int lastStep = -1;
    ASSERT_TRUE(b.battle.RunUntil([&] {
        if (ufo->activeInHierarchy()) {
            flown.push_back(body->position());
            if (firstStep < 0) firstStep = PhysicWorld::Time();
            lastStep = PhysicWorld::Time();
        }
        return goats.CurrentStep() > 1.0f && !ufo->activeSelf();
    }, 4000));
    ASSERT_FALSE(flown.empty());
    // 0.025 / 20 of the path a step: 800 awake steps of flight.
    EXPECT_NEAR(lastStep - firstStep, 800, 5);
    EXPECT_NEAR(flown.front().x, 0.0f, 1.0f);
    EXPECT_NEAR(flown.front().y, 50.0f, 1.0f);
    EXPECT_NEAR(flown.back().x, -100.0f, 1.0f) << "far beyond the rival";
    bool overTheFortress = false;
    float lowest = 50.0f;
    for (const Engine::Vector2& at : flown) {
        if (at.x <= -14.0f && at.x >= -17.0f) overTheFortress = true;
        lowest = std::min(lowest, at.y);
    }
    EXPECT_TRUE(overTheFortress);
    EXPECT_GE(lowest, 2.0f + goats.MinHeight - 1.0f) << "never lower than its waypoints over the blocks";
    ASSERT_TRUE(b.RunToLiveTurn(3));
    EXPECT_EQ(Errors(b), errors);
}

// The pigs' three meatballs (300 power, 100 a meatball) are copies of the bundle's meatball, set up
// as the right side's burning projectiles: dropped over the stage, they land on the left side's
// half, where a row of stone blocks lies, and hit it: each meatball takes its share of the impact,
// the blocks lose hit points and the match's damage total rises.
TEST(ShippedSpecialMovesTest, ThePigsMeatballsFallOnTheRivalsHalfAndHit) {
    SpecialMoveBattle b("Pigs", ChargedMove("Pigs move"));
    b.StartAtLiveTurn(1);
    b.SkipTurn(ScreenSide::LeftSide);
    ASSERT_TRUE(b.RunToLiveTurn(2));
    const auto blocks = b.BuildFortress(ScreenSide::LeftSide, -27.0f, 22, 1);
    const auto right = b.Side(ScreenSide::RightSide);
    right->SpecialMove->PowerBar().SetCurrentPower(300.0f);
    const double damageBefore = b.Match().TotalDamage();

    b.OrderSpecialMove(ScreenSide::RightSide);
    const int errors = Errors(b);
    struct Thrown {
        vx::ObjectRef<Projectile> projectile;
        float lowestRatio = 1.0f;
        float firstX = 0.0f;
        float lowestY = 1000.0f;
    };
    std::map<Projectile*, Thrown> thrown;
    ASSERT_TRUE(b.battle.RunUntil([&] {
        for (const auto& projectile : Engine::FindObjectsOfType<Projectile>()) {
            if (projectile->gameObjectPtr()->isTemplate()) continue;
            auto [it, added] = thrown.try_emplace(projectile.get(), Thrown{projectile});
            if (added) {
                it->second.firstX = projectile->transform().position().x;
                EXPECT_EQ(projectile->gameObjectPtr()->name(), "P_Meatball");
                EXPECT_EQ(projectile->Owner().get(), right.get());
                EXPECT_FLOAT_EQ(projectile->GetComponent<Firestarter>()->FireIntensity, 0.1f);
            }
        }
        for (auto& [key, t] : thrown) {
            if (!t.projectile.alive() || t.projectile->IsDestroyed() || !t.projectile->Material().alive()) continue;
            t.lowestRatio = std::min(t.lowestRatio, t.projectile->Material()->CurrentDurabilityRatio());
            t.lowestY = std::min(t.lowestY, t.projectile->transform().position().y);
        }
        return b.Match().CurrentTurnNumber() == 3;
    }, 40000));

    ASSERT_EQ(thrown.size(), 3u);
    for (const auto& [key, t] : thrown) {
        EXPECT_GE(t.firstX, -6.0f - 1e-3f) << "dropped in the right side's window";
        EXPECT_LE(t.firstX, 14.0f + 1e-3f);
        EXPECT_LT(t.lowestRatio, 1.0f) << "it hit something";
        EXPECT_LT(t.lowestY, 2.0f) << "it came down to the blocks";
    }
    float lost = 0.0f;
    for (const auto& block : blocks)
        lost += block.alive() ? block->MaxDurability - block->CurrentDurability() : block->MaxDurability;
    EXPECT_GT(lost, 0.0f);
    EXPECT_GT(b.Match().TotalDamage(), damageBefore);
    EXPECT_EQ(Errors(b), errors);
}

} // namespace
