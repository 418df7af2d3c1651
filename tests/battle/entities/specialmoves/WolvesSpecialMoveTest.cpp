#include "battle/entities/specialmoves/WolvesSpecialMove.h"

#include "battle/core/Opponent.h"
#include "battle/core/PhysicWorld.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/effects/BurningBlock.h"
#include "battle/entities/effects/ShockedBlock.h"
#include "battle/presentation/SpecialEffectManager.h"
#include "battle/presentation/effects/LightningBoltEffect.h"
#include "tests/support/battle/SpecialMoveBattle.h"
#include "runtime/NumberExtensions.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace Vexlings::Game::Battlefield::Core;
using Vexlings::Models::ScreenSide;
using Vexlings::Testing::SpecialMoveBattle;

Vexlings::Models::SpecialMove WolvesMove() {
    Vexlings::Models::SpecialMove move;
    move.Name = "Pack Strike";
    move.MaxPower = 300.0f;
    move.PowerRequiredToActivate = 100.0f;
    move.PowerPerAction = 100.0f;
    move.ConsumeTurn = true;
    return move;
}

// The right side's full bar (300, 100 a strike) gives three bolts on the left fortress, a wall of
// 3 × 2 stone blocks from x = -17: their steps are drawn at the activation (2 s plus up to 10 s),
// each bolt draws its x over the fortress's width and strikes the top block below it, which is
// shocked and set on fire; the queries' trigger setting is back to what it was.
TEST(WolvesSpecialMoveTest, LightningStrikesTheRivalFortressOncePerAction) {
    SpecialMoveBattle b("Wolves", WolvesMove());
    b.StartAtLiveTurn(1);
    b.SkipTurn(ScreenSide::LeftSide);
    ASSERT_TRUE(b.RunToLiveTurn(2));
    const auto blocks = b.BuildFortress(ScreenSide::LeftSide, -17.0f, 3, 2);
    const auto right = b.Side(ScreenSide::RightSide);
    ASSERT_NE(dynamic_cast<WolvesSpecialMove*>(right->SpecialMove.get()), nullptr);
    ASSERT_TRUE(right->SpecialMove->IsReady());
    ASSERT_TRUE(Engine::Physics2D::queriesHitTriggers());

    const std::size_t before = b.Draws().size();
    b.OrderSpecialMove(ScreenSide::RightSide);
    EXPECT_FLOAT_EQ(right->SpecialMove->PowerBar().CurrentPower(), 0.0f) << "three actions taken";
    const auto* wolves = dynamic_cast<WolvesSpecialMove*>(right->SpecialMove.get());
    EXPECT_NEAR(wolves->TargetArea.xMin(), -17.0f, 0.05f);
    EXPECT_NEAR(wolves->TargetArea.width, 3.0f, 0.1f);
    const auto steps = b.DrawsBy("ActivateSpecialAbility", before);
    ASSERT_EQ(steps.size(), 3u);
    std::vector<int> expected;
    for (const auto& draw : steps) {
        EXPECT_EQ(draw.frame, b.activatedAt);
        expected.push_back(b.activatedAt + Vexlings::Game::Utils::ExtensionMethods::SecondsToFrames(draw.value + 2.0f));
    }
    std::sort(expected.begin(), expected.end());
    ASSERT_TRUE(b.battle.RunUntil([&] { return PhysicWorld::Time() > expected.back(); }, 4000));
    const auto strikes = b.DrawsBy("StrikeLightning", before);
    ASSERT_EQ(strikes.size(), 3u);
    for (std::size_t i = 0; i < strikes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(strikes[i].frame, expected[i]);
        const float x = wolves->TargetArea.xMin() + strikes[i].value;
        // The top row is the second half of the blocks, left to right; shocks may spread from it later.
        const auto& block = blocks[3 + std::min<std::size_t>(2, static_cast<std::size_t>(std::floor(x + 17.0f)))];
        ASSERT_TRUE(block.alive());
        EXPECT_TRUE(block->GetComponent<ShockedBlock>().alive());
        EXPECT_TRUE(block->GetComponent<BurningBlock>().alive());
    }
    ASSERT_TRUE(b.RunToLiveTurn(3));
    EXPECT_TRUE(Engine::Physics2D::queriesHitTriggers());
}

// The bolts are looks only. A strike draws one bolt from (x, the strike's top) down to the point
// struck, which is gone after its life time (0.2 to 0.3 s); the match log, and with it the match
// generator's draws, is the same with effects on, with effects off and with bolts that fail.
TEST(WolvesSpecialMoveTest, TheBoltsShowTheStrikesAndChangeNothing) {
    using Vexlings::Game::Battlefield::LightningBoltEffect;
    using Vexlings::Game::Battlefield::SpecialEffectManager;
    enum class Looks { On, Off, FailingBolt };
    const auto strike = [](Looks looks, std::vector<std::string>& log) {
        SpecialMoveBattle b("Wolves", WolvesMove());
        b.StartAtLiveTurn(1);
        b.SkipTurn(ScreenSide::LeftSide);
        ASSERT_TRUE(b.RunToLiveTurn(2));
        b.BuildFortress(ScreenSide::LeftSide, -17.0f, 3, 2);
        auto* wolves = dynamic_cast<WolvesSpecialMove*>(b.Side(ScreenSide::RightSide)->SpecialMove.get());
        ASSERT_NE(wolves, nullptr);
        SpecialEffectManager::Enabled = looks != Looks::Off;
        if (looks == Looks::FailingBolt) wolves->Bolt.Generations = 0;
        const auto shownBolts = [] {
            std::vector<vx::ObjectRef<LightningBoltEffect>> shown;
            if (!SpecialEffectManager::IsCurrentlyInstanced()) return shown;
            for (const auto& bolt : SpecialEffectManager::Singleton()->Pool<LightningBoltEffect>())
                if (bolt.alive() && bolt->gameObjectPtr()->activeSelf()) shown.push_back(bolt);
            return shown;
        };
        const std::size_t before = b.Draws().size();
        b.OrderSpecialMove(ScreenSide::RightSide);
        if (looks == Looks::On) {
            ASSERT_TRUE(b.battle.RunUntil([&] { return !shownBolts().empty(); }, 4000));
            const float seenAt = Engine::Time::time();
            const auto shown = shownBolts();
            ASSERT_EQ(shown.size(), 1u);
            const auto strikes = b.DrawsBy("StrikeLightning", before);
            ASSERT_EQ(strikes.size(), 1u);
            const float x = wolves->TargetArea.xMin() + strikes[0].value;
            const auto& bolt = shown[0];
            EXPECT_FLOAT_EQ(bolt->StartPoint().x, x);
            EXPECT_FLOAT_EQ(bolt->StartPoint().y, wolves->StrikeTop());
            EXPECT_FLOAT_EQ(bolt->EndPoint().x, x);
            EXPECT_NEAR(bolt->EndPoint().y, 2.0f, 0.05f) << "the top of the fortress";
            EXPECT_EQ(bolt->TrunkPieceCount(), 64u) << "six generations";
            EXPECT_GT(bolt->PieceCount(), bolt->TrunkPieceCount()) << "forked";
            EXPECT_GT(bolt->Opacity(), 0.0f);
            ASSERT_TRUE(b.battle.RunUntil([&] { return !bolt->gameObjectPtr()->activeSelf(); }, 200));
            const float life = Engine::Time::time() - seenAt;
            EXPECT_GE(life, 0.1f);
            EXPECT_LE(life, 0.4f);
        }
        ASSERT_TRUE(b.RunToLiveTurn(3));
        ASSERT_EQ(b.DrawsBy("StrikeLightning", before).size(), 3u);
        if (looks == Looks::FailingBolt) {
            EXPECT_EQ(b.battle.Log().Count("A lightning bolt needs 1 to 7 generations"), 3);
        }
        if (looks == Looks::Off) {
            EXPECT_TRUE(shownBolts().empty());
        }
        log = b.battle.MatchLogLines();
    };
    std::vector<std::string> on, off, failing;
    strike(Looks::On, on);
    strike(Looks::Off, off);
    strike(Looks::FailingBolt, failing);
    SpecialEffectManager::Enabled = true;
    ASSERT_GT(on.size(), 50u);
    {
        const auto [x, y] = std::mismatch(off.begin(), off.end(), on.begin(), on.end());
        EXPECT_TRUE(x == off.end() && y == on.end()) << (x != off.end() ? *x : std::string("(end)")) << " instead of "
                                                            << (y != on.end() ? *y : std::string("(end)"));
    }
    {
        const auto [x, y] = std::mismatch(failing.begin(), failing.end(), on.begin(), on.end());
        EXPECT_TRUE(x == failing.end() && y == on.end()) << (x != failing.end() ? *x : std::string("(end)")) << " instead of "
                                                            << (y != on.end() ? *y : std::string("(end)"));
    }
}

} // namespace
