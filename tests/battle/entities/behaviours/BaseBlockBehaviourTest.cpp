/*
 * A fire and a shock are put on blocks of the right fortress in a running match, and the left side
 * then skips its turn to set off the effects that follow a turn. The damage event of the burning
 * block is the measuring point: it has to stay silent during the turn and show one burn
 * afterwards. The test depends on order, as the listener must be attached before the fire is set
 * and the effects must exist before the turn ends.
 */
#include "battle/entities/behaviours/BaseBlockBehaviour.h"

#include "assets/ResourceManager.h"
#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/core/PhysicWorld.h"
#include "battle/entities/blocks/BuildingBlock.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/effects/BurningBlock.h"
#include "battle/entities/effects/ShockedBlock.h"
#include "lobby/messages/SkipTurnMessage.h"
#include "models/fortress/Composition.h"
#include "models/fortress/FortressFull.h"
#include "models/json/Json.h"
#include "models/match/Match.h"
#include "models/staticdata/Block.h"
#include "runtime/ExecutionFlow.h"
#include "tests/support/battle/HeadlessBattle.h"
#include "tests/support/data/SampleData.h"
#include "tests/support/data/SampleStaticData.h"

#include "engine/core/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace Vexlings::Game::Battlefield::Core;
using Vexlings::Models::DamageType;
using Vexlings::Testing::HeadlessBattle;

// The first block of the fortress whose material the element does not leave untouched.
vx::ObjectRef<DamageableEntity> FirstBlockNotImmuneTo(const Opponent& side, DamageType type) {
    // Blocks without a record are passed over, and a resistance of 1 or more counts as immune. If
    // no block qualifies the reference is empty, so the caller has to check it before use.
    for (const auto& block : side.Fortress->GetComponentsInChildren<BuildingBlock>(false)) {
        const auto info = block->Info();
        if (info && info->GetResistance(type) < 1.0f) return block->GetComponent<DamageableEntity>();
    }
    return {};
}

// In a real match, a fire and a shock on the right fortress hook into its side's after-turn
// effects: when the left side skips its turn, the run after the turn burns the fire's block once
// and ends the shock.
TEST(BaseBlockBehaviourTest, FireAndShockRunInTheirSidesAfterTurnEffects) {
    HeadlessBattle battle;
    // The static data and the resources are loaded before the match starts, because building the
    // fortresses draws on them.
    Vexlings::Testing::FillCacheWithSampleStaticData();
    Vexlings::Game::AssetsDatabase::ResourceManager::EnsureFullInitialization();
    battle.Start(HeadlessBattle::SampleFortressRecord());
    ASSERT_TRUE(battle.RunToLiveTurn(1));
    Match& match = *battle.Match();
    Opponent& right = *match.RightOpponent();
    const auto burningBlock = FirstBlockNotImmuneTo(right, DamageType::Fire);
    // Both searches start from the front, so fire and shock may well land on the same block. That
    // does no harm, because only damage of the type Fire is added up.
    const auto shockedBlock = FirstBlockNotImmuneTo(right, DamageType::Electric);
    ASSERT_TRUE(burningBlock.alive());
    ASSERT_TRUE(shockedBlock.alive());
    float fire = 0.0f;
    burningBlock->DamageReceived.Add([&](DamageableEntity*, Damage d) {
        if (d.Type == DamageType::Fire) fire += d.Amount;
    });

    bool done = false;
    // The effects are started from within a physics world update rather than directly from the
    // test. The flag tells the test that the call has run, and five frames are the most it may
    // take.
    Vexlings::Game::Utils::ExecutionFlow::CallDuring(Vexlings::Game::Utils::ExecutionCycle::PhysicWorldUpdates, [&] {
        EXPECT_TRUE(BurningBlock::SetOnFire(burningBlock.get(), 0.3f));
        EXPECT_TRUE(ShockedBlock::Shock(shockedBlock.get(), 0.05f));
        done = true;
    });
    ASSERT_TRUE(battle.RunUntil([&] { return done; }, 5));
    const auto burning = burningBlock->GetComponent<BurningBlock>();
    ASSERT_TRUE(burning.alive());
    battle.RunFrames(3);
    EXPECT_EQ(fire, 0.0f) << "a fire burns at turn ends only";

    // The skip ends turn 1, and running on to live turn 2 carries the match through the effects in
    // between.
    match.LeftOpponent()->NotifyInput(std::make_shared<Vexlings::Models::Proxy::BinaryMessages::SkipTurnMessage>(4242, 1));
    ASSERT_TRUE(battle.RunToLiveTurn(2, 20000));
    EXPECT_FALSE(shockedBlock->GetComponent<ShockedBlock>().alive()) << "the shock ended with the turn";
    ASSERT_TRUE(burning.alive());
    EXPECT_EQ(burning->TurnsSinceActivation, 1);
    EXPECT_GT(fire, 0.0f);
    // Blocks take the match's damage modifier.
    EXPECT_NEAR(fire, burning->CurrentIntensity() * burningBlock->MaxDurability * Match::CurrentDamageModifier(), 1e-2f);
}

} // namespace
