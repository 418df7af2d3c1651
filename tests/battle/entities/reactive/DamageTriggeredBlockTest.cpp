/*
 * Checks two reactions of a block to damage: catching fire when hit, and leaving a blast when
 * destroyed. Both tests place and initialize a block, add the reactive component to its scene
 * object and let the world run before acting. The hit or the destruction happens inside a world
 * update, and the results are read after further steps.
 */
#include "battle/entities/reactive/FlammableBlock.h"

#include "battle/core/Opponent.h"
#include "battle/entities/blocks/Explosive.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/effects/BurningBlock.h"
#include "battle/entities/reactive/ExplodeOnDestroyBlock.h"
#include "models/staticdata/Material.h"
#include "runtime/ExecutionFlow.h"
#include "tests/support/battle/BattleBodies.h"
#include "tests/support/battle/MatchDraws.h"

#include "engine/core/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Vexlings::Game::Battlefield::Core::BurningBlock;
using Vexlings::Game::Battlefield::Core::DamageableEntity;
using Vexlings::Game::Battlefield::Core::ExplodeOnDestroyBlock;
using Vexlings::Game::Battlefield::Core::Explosive;
using Vexlings::Game::Battlefield::Core::FlammableBlock;
using Vexlings::Game::Utils::ExecutionCycle;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Game::Utils::MinMaxRange;
using Vexlings::Models::DamageType;
using Vexlings::Testing::MatchDraws;

class DamageTriggeredBlockTest : public Vexlings::Testing::BattleBodiesTest {
protected:
    // GoogleTest runs this before each test, so both start with a fire resistance of zero on
    // material 3.
    void SetUp() override {
        BattleBodiesTest::SetUp();
        Material(3).Resistances[DamageType::Fire] = 0.0f;
    }
};

// Impact damage of 20 to 100 maps to a chance of 0 to 1; the default health factor, 1 - the
// durability ratio after the hit, weighs it: 50 on a block of 100 gives 0.375 x 0.5.
TEST_F(DamageTriggeredBlockTest, ListedDamageAlwaysDrawsAndSetsTheBlockOnFireWithinItsChance) {
    struct Case {
        const char* Name;
        DamageType Type;
        float Amount;
        double Sample;
        int ExpectedDraws;
        bool ExpectFire;
    };
    // The samples sit where a wrong rule would show: 0.0 is the lowest draw, so the unlisted type
    // must be stopped before drawing, and 0.18 and 0.19 lie on either side of 0.1875. An impact of
    // 10 is under the range's lower end of 20, hence chance 0.
    const Case cases[] = {
        {"unlisted type: no draw", DamageType::Electric, 50.0f, 0.0, 0, false},
        {"listed, chance 0: still a draw", DamageType::Impact, 10.0f, 0.5, 1, false},
        {"listed, chance 0.1875, drawn 0.18", DamageType::Impact, 50.0f, 0.18, 1, true},
        {"listed, chance 0.1875, drawn 0.19", DamageType::Impact, 50.0f, 0.19, 1, false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.Name);
        // Each case gets its own block, 5 units from the last, so fire or damage from one case is
        // not carried on the next case's block.
        auto block = Block("BB_12", 5.0f * static_cast<float>(i));
        Initialize(block);
        auto trigger = block->gameObjectPtr()->AddComponent<FlammableBlock>();
        trigger->_triggeringDamage[DamageType::Impact] = MinMaxRange(20.0f, 100.0f, 0.0f, 1.0f);
        KeepAwake(2);
        // Full durability of 100 makes the hit of 50 leave a ratio of 0.5.
        InWorldUpdate([&] { block->ChangeMaxDurability(100.0f, 100.0f); });
        // Created after the set-up steps, so the count concerns the hit and what follows it.
        MatchDraws draws(std::vector<double>{c.Sample});
        InWorldUpdate([&] { block->Damage(c.Amount, c.Type); });
        KeepAwake(2);
        EXPECT_EQ(draws.Count(), c.ExpectedDraws);
        EXPECT_EQ(block->GetComponent<BurningBlock>().alive(), c.ExpectFire);
    }
}

TEST_F(DamageTriggeredBlockTest, ABlockThatExplodesWhenDestroyed) {
    auto block = Block("BB_12", 2.0f);
    Initialize(block);
    auto blast = block->gameObjectPtr()->AddComponent<ExplodeOnDestroyBlock>();
    blast->_power = 0.5f;
    blast->_radiusModifier = 2.0f;
    KeepAwake(2);
    InWorldUpdate([&] { block->Destroy(); });
    KeepAwake(3);
    const auto blasts = Engine::FindObjectsOfType<Explosive>(true);
    // Stops the test here unless there is exactly one blast, since the checks below index the
    // first element.
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_FLOAT_EQ(blasts[0]->Power(), 0.5f);
    // Expected radius: 0.5 x 6 x 2 = 6, so it scales with both power and modifier.
    EXPECT_FLOAT_EQ(blasts[0]->Radius(), 0.5f * 6.0f * 2.0f);
    EXPECT_NEAR(blasts[0]->transform().position().x, 2.0f, 1e-3f);
}

} // namespace
