#include "battle/entities/specialmoves/WolvesSpecialMove.h"

#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/core/PhysicWorld.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/effects/BurningBlock.h"
#include "battle/entities/effects/ShockedBlock.h"
#include "tests/support/SpecialMoveBattle.h"
#include "utils/extensions/NumberExtensions.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Physics2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

} // namespace
