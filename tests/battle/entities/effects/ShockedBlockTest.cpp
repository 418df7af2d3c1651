/*
 * Follows electric shocks through simulated blocks and animals, comparing the intensity a block
 * keeps and the electric damage each entity reports with values worked out from its resistance.
 * The fixture sets the resistances and sums the damage per entity; the tests start shocks inside a
 * world update and then run frames so that the delayed effects can arrive. One test traces a shock
 * weakening along a row, the other compares living animals, dead animals and immune blocks.
 */
#include "battle/entities/effects/ShockedBlock.h"

#include "battle/core/PhysicWorld.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/fighters/Animal.h"
#include "models/staticdata/Material.h"
#include "runtime/ExecutionFlow.h"
#include "battle/core/Opponent.h"
#include "tests/support/battle/BattleBodies.h"
#include "utils/geometry/Layers.h"

#include "base/errors/Exception.h"
#include "engine/core/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::Battlefield::Core::Damage;
using Vexlings::Game::Battlefield::Core::DamageableEntity;
using Vexlings::Game::Battlefield::Core::PhysicWorld;
using Vexlings::Game::Battlefield::Core::ShockedBlock;
using Vexlings::Game::Utils::ExecutionCycle;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Models::DamageType;

class ShockedBlockTest : public Vexlings::Testing::BattleBodiesTest {
protected:
    void SetUp() override {
        BattleBodiesTest::SetUp();
        // A block keeps intensity x (1 - resistance): at 0.5 a shock of 0.45 leaves 0.225, while
        // at 1.0 nothing is left and the block counts as unaffected.
        Material(4).Resistances[DamageType::Electric] = 0.5f;
        Material(3).Resistances[DamageType::Electric] = 1.0f;
    }
    // Must be called before the shock, since only damage reported after subscribing is summed. An
    // entity that was never hurt has no entry, and reading it through operator[] gives 0.
    void CountShocks(const vx::ObjectRef<DamageableEntity>& entity) {
        entity->DamageReceived.Add([this](DamageableEntity* e, Damage d) {
            if (d.Type == DamageType::Electric) electric[e] += d.Amount;
        });
    }
    std::map<const DamageableEntity*, float> electric;
};

// A row of sandstone blocks (electric resistance 0.5), a little apart so they never collide: a shock
// of 0.45 on the first gives it 0.225; 46 processed steps later it shocks its neighbour with 0.225
// (which keeps 0.1125, still above the threshold, and passes 0.05625 on), and damages itself by
// 0.045 of its durability; 0.05625 damages its block but goes no further; the shock ends with the
// next run of the after-turn effects.
TEST_F(ShockedBlockTest, PropagatesAlongARowAndEndsWithTheTurn) {
    std::vector<vx::ObjectRef<DamageableEntity>> row;
    for (int i = 0; i < 4; ++i) row.push_back(FortressBlock("BB_13", 1.05f * static_cast<float>(i)));
    for (const auto& block : row) {
        Initialize(block);
        CountShocks(block);
    }
    // The refused call must leave the block unshocked, or the intensity and timing checked below
    // would start from the wrong shock.
    EXPECT_THROW(ShockedBlock::Shock(row[0].get(), 0.45f), vx::InvalidOperationException) << "outside the world's updates";

    int shockedAt = 0;
    // The time is taken in the same update as the shock, so the step count below starts exactly
    // where the delay does.
    InWorldUpdate([&] {
        EXPECT_TRUE(ShockedBlock::Shock(row[0].get(), 0.45f));
        shockedAt = PhysicWorld::Time();
    });
    auto first = row[0]->GetComponent<ShockedBlock>();
    ASSERT_TRUE(first.alive());
    EXPECT_FLOAT_EQ(first->CurrentIntensity(), 0.225f);
    EXPECT_TRUE(first->IsPropagationPending());

    // The neighbour is reached one frame after the 46th processed step.
    ASSERT_TRUE(game->RunUntil([&] { return row[1]->GetComponent<ShockedBlock>().alive(); }, 100));
    // The lower bound proves that the delay is respected; the upper one leaves three steps of
    // slack for the frame in which the neighbour is reached.
    EXPECT_GE(PhysicWorld::Time() - shockedAt, 46);
    EXPECT_LE(PhysicWorld::Time() - shockedAt, 49);
    EXPECT_FLOAT_EQ(row[1]->GetComponent<ShockedBlock>()->CurrentIntensity(), 0.1125f);
    ASSERT_TRUE(game->RunUntil([&] { return row[2]->GetComponent<ShockedBlock>().alive(); }, 100));
    EXPECT_FLOAT_EQ(row[2]->GetComponent<ShockedBlock>()->CurrentIntensity(), 0.05625f);
    // Runs well past another 46-step delay, so a shock that wrongly travelled on from the third
    // block would have reached the fourth before the checks below.
    KeepAwake(120);

    // Each block loses a fifth of the intensity it kept: 0.225 x 0.2 = 0.045, 0.1125 x 0.2 =
    // 0.0225 and 0.05625 x 0.2 = 0.01125. The last block is never reached.
    const std::vector<float> ratios{0.045f, 0.0225f, 0.01125f, 0.0f};
    for (std::size_t i = 0; i < row.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(electric[row[i].get()], ratios[i] * row[i]->MaxDurability, 1e-3f);
    }
    EXPECT_FLOAT_EQ(first->CurrentIntensity(), 0.225f) << "the weaker shock back changed nothing";
    EXPECT_FALSE(row[3]->GetComponent<ShockedBlock>().alive());

    // The after-turn run ends every shock of the row.
    InWorldUpdate([&] {
        // The last block has no shock component, so each one is tested before the call.
        for (const auto& block : row)
            if (auto shock = block->GetComponent<ShockedBlock>(); shock.alive()) shock->OnBeforeStartingTurn();
    });
    KeepAwake(1);
    for (const auto& block : row) EXPECT_FALSE(block->GetComponent<ShockedBlock>().alive());
}

TEST_F(ShockedBlockTest, ShockingByKind) {
    struct Case {
        std::string name;
        std::string block; // empty: an animal
        bool dead;
        bool affected;
        float damageRatio;
    };
    const std::vector<Case> cases{
        {"a living animal takes the intensity of its durability", "", false, true, 0.3f},
        {"a dead animal only shows it", "", true, true, 0.0f},
        {"an immune block", "BB_12", false, false, 0.0f},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // Every case stays in the same world, so the entities stand 5 units apart to keep one
        // shock from reaching the next entity.
        const float x = 5.0f * static_cast<float>(i);
        auto entity = c.block.empty() ? AnimalBody(Vexlings::Models::AnimalType::Fat, x) : FortressBlock(c.block, x);
        Initialize(entity);
        CountShocks(entity);
        // Death gets its own world update before the shock, so the animal is already dead when the
        // shock lands.
        if (c.dead) InWorldUpdate([&] { entity->GetComponent<Vexlings::Game::Battlefield::Core::Animal>()->Die(); });
        bool affected = false;
        InWorldUpdate([&] { affected = ShockedBlock::Shock(entity.get(), 0.3f); });
        KeepAwake(2);
        EXPECT_EQ(affected, c.affected);
        // Holds for affected animals too: they take their damage without gaining the component
        // that carries a shock between blocks.
        EXPECT_FALSE(entity->GetComponent<ShockedBlock>().alive());
        // A zero ratio bypasses the multiplication, because 0 times an infinite durability would
        // be NaN and fail the comparison.
        EXPECT_NEAR(electric[entity.get()], (c.damageRatio == 0.0f ? 0.0f : c.damageRatio * entity->MaxDurability), 1e-3f);
    }
}

} // namespace
