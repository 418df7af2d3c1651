#include "battle/entities/reactive/ApplianceBlock.h"

#include "battle/core/Opponent.h"
#include "battle/core/PhysicWorld.h"
#include "battle/entities/blocks/Explosive.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/effects/ShockedBlock.h"
#include "battle/entities/reactive/VibratingBlock.h"
#include "models/staticdata/Material.h"
#include "runtime/ExecutionFlow.h"
#include "tests/support/LogCapture.h"
#include "tests/support/battle/BattleBodies.h"
#include "tests/support/battle/MatchDraws.h"
#include "utils/geometry/Layers.h"

#include "engine/core/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::Battlefield::Core::ApplianceBlock;
using Vexlings::Game::Battlefield::Core::Damage;
using Vexlings::Game::Battlefield::Core::DamageableEntity;
using Vexlings::Game::Battlefield::Core::Explosive;
using Vexlings::Game::Battlefield::Core::ShockedBlock;
using Vexlings::Game::Battlefield::Core::VibratingBlock;
using Vexlings::Game::Utils::ExecutionCycle;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Testing::MatchDraws;
using Effect = ApplianceBlock::DestructionEffect;

class ApplianceBlockTest : public Vexlings::Testing::BattleBodiesTest {
protected:
    void SetUp() override {
        BattleBodiesTest::SetUp();
        // The sandstone neighbour conducts, and so does the stone appliance.
        Material(4).Resistances[Vexlings::Models::DamageType::Electric] = 0.5f;
        Material(3).Resistances[Vexlings::Models::DamageType::Electric] = 0.5f;
    }
    // A running appliance block with a neighbour that touches it.
    vx::ObjectRef<ApplianceBlock> Appliance(Effect effect, const std::function<void(Engine::SceneObject&)>& extra = nullptr) {
        appliance = FortressBlock("BB_12", 0.0f);
        neighbour = FortressBlock("BB_13", 1.05f);
        Initialize(appliance);
        Initialize(neighbour);
        // Behaviours added to a running block join the world at once, in the order added.
        if (extra) extra(*appliance->gameObjectPtr());
        auto behaviour = appliance->gameObjectPtr()->AddComponent<ApplianceBlock>();
        behaviour->_destructionEffect = effect;
        KeepAwake(2);
        return behaviour;
    }
    vx::ObjectRef<DamageableEntity> appliance, neighbour;
};

// The chance of a shock falls with the shocks already given this turn; an appliance at half
// durability or better never draws. Each case sets the durability ratio and hands the appliance a
// hit of 50 (full weight) with a scripted draw.
TEST_F(ApplianceBlockTest, ShockChancesFollowTheStateTheHitAndTheShocksAlreadyGiven) {
    struct Hit {
        const char* Name;
        float HitPointsOf200;
        double Sample;
        int ExpectedDraws;
        int ExpectedShocks;
    };
    const Hit hits[] = {
        {"half durability: no chance, no draw", 100.0f, 0.0, 0, 0},
        {"a quarter: 0.5 for the first shock", 50.0f, 0.49, 1, 1},
        {"second shock of the turn: 0.25", 50.0f, 0.26, 2, 1},
        {"second shock again, drawn lower", 50.0f, 0.24, 3, 2},
    };
    auto behaviour = Appliance(Effect::None);
    ASSERT_TRUE(behaviour.alive());
    ASSERT_TRUE(behaviour->Material().alive()) << behaviour->EntityProcessingId();
    std::vector<double> samples;
    for (const Hit& hit : hits)
        if (hit.ExpectedDraws > static_cast<int>(samples.size())) samples.push_back(hit.Sample);
    MatchDraws draws(samples);
    for (const Hit& hit : hits) {
        SCOPED_TRACE(hit.Name);
        InWorldUpdate([&] {
            appliance->ChangeMaxDurability(200.0f, hit.HitPointsOf200);
            behaviour->HandleDamageReceived(appliance.get(), Damage(50.0f));
        });
        KeepAwake(2);
        EXPECT_EQ(draws.Count(), hit.ExpectedDraws);
        EXPECT_EQ(behaviour->ShocksEmittedThisTurn(), hit.ExpectedShocks);
    }
    const auto shock = neighbour->GetComponent<ShockedBlock>();
    ASSERT_TRUE(shock.alive()) << "the neighbour in touch is shocked";
    EXPECT_GT(shock->CurrentIntensity(), 0.0f);
    EXPECT_FALSE(appliance->GetComponent<ShockedBlock>().alive()) << "not the appliance itself";
    EXPECT_GT(behaviour->ParticlesIntensity(), 0.0f) << "sparks below half durability";

    behaviour->ResetShockCount();
    EXPECT_EQ(behaviour->ShocksEmittedThisTurn(), 0);
}

TEST_F(ApplianceBlockTest, ADestroyedApplianceExplodesOrShakesItselfApart) {
    // Exploding: a blast where the appliance stood.
    Appliance(Effect::Explode);
    InWorldUpdate([&] { appliance->Destroy(); });
    KeepAwake(3);
    const auto blasts = Engine::FindObjectsOfType<Explosive>(true);
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_FLOAT_EQ(blasts[0]->Power(), 0.28f);
    EXPECT_NEAR(blasts[0]->transform().position().x, 0.0f, 1e-3f);
}

TEST_F(ApplianceBlockTest, ShakingApartKeepsTheBlockUntilTheVibrationEnds) {
    auto behaviour = Appliance(Effect::Vibrate, [](Engine::SceneObject& object) {
        auto vibrating = object.AddComponent<VibratingBlock>();
        vibrating->Duration = 2.0f;
    });
    const auto vibrating = appliance->GetComponent<VibratingBlock>();
    ASSERT_TRUE(vibrating.alive());
    EXPECT_FALSE(vibrating->enabled()) << "held back until the appliance breaks";
    MatchDraws draws(std::vector<double>{0.9});
    InWorldUpdate([&] { appliance->Damage(appliance->CurrentDurability() + 1.0f, Vexlings::Models::DamageType::Impact); });
    KeepAwake(3);
    EXPECT_TRUE(vibrating->enabled());
    EXPECT_FALSE(appliance->IsDestroyed()) << "invulnerable while it shakes";
    EXPECT_GT(appliance->CurrentDurability(), 0.0f);
    // What the block takes from here on; it outlives the listener's block below, since the
    // listener stays on the block until the block goes.
    float taken = 0.0f;
    {
        // A shock while it shakes passes through it and takes nothing: it has no finite share of
        // durability to lose.
        Vexlings::Testing::ScopedLogCapture shockLog;
        appliance->DamageReceived.Add([&taken](DamageableEntity*, Damage d) { taken += d.Amount; });
        InWorldUpdate([&] { EXPECT_TRUE(ShockedBlock::Shock(appliance.get(), 0.5f)); });
        // Past the shock's delay before it acts on the body.
        KeepAwake(ShockedBlock::PROPAGATION_DELAY + 2);
        EXPECT_EQ(shockLog->Count("Ignoring non-finite"), 0);
        EXPECT_EQ(taken, 0.0f);
        EXPECT_FALSE(appliance->IsDestroyed());
    }
    bool gone = false;
    for (int i = 0; i < 200 && !gone; ++i) {
        KeepAwake(1);
        gone = !appliance.alive() || appliance->IsDestroyed();
    }
    EXPECT_TRUE(gone) << "destroyed once the vibration ended";

    // Without a vibrating block the appliance says so and goes on.
    Vexlings::Testing::ScopedLogCapture log;
    Appliance(Effect::Vibrate);
    EXPECT_EQ(log->Count("Cannot find VibratingBlock behaviour on"), 1);
}

} // namespace
