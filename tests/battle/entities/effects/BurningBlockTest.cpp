#include "battle/entities/effects/BurningBlock.h"

#include "battle/core/PhysicWorld.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/fighters/Animal.h"
#include "models/staticdata/Material.h"
#include "runtime/ExecutionFlow.h"
#include "battle/core/Opponent.h"
#include "tests/support/battle/BattleBodies.h"
#include "utils/geometry/Layers.h"
#include "tests/support/battle/MatchDraws.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::Battlefield::Core::BurningBlock;
using Vexlings::Game::Battlefield::Core::Damage;
using Vexlings::Game::Battlefield::Core::DamageableEntity;
using Vexlings::Game::Utils::ExecutionCycle;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Models::DamageType;
using Vexlings::Testing::MatchDraws;

class BurningBlockTest : public Vexlings::Testing::BattleBodiesTest {
protected:
    void SetUp() override {
        BattleBodiesTest::SetUp();
        // Stone burns freely, sandstone at half strength.
        Material(3).Resistances[DamageType::Fire] = 0.0f;
        Material(4).Resistances[DamageType::Fire] = 0.5f;
    }
    // What the entity received as fire damage, by entity.
    void CountFire(const vx::ObjectRef<DamageableEntity>& entity) {
        entity->DamageReceived.Add([this](DamageableEntity* e, Damage d) {
            if (d.Type == DamageType::Fire) fire[e] += d.Amount;
        });
    }
    // One run of the fire's after-turn step, as the match runs it, then the frames its spreading
    // and damage take.
    void TurnEnd(const vx::ObjectRef<BurningBlock>& burning) {
        InWorldUpdate([&] { burning->OnBeforeStartingTurn(); });
        KeepAwake(3);
    }
    std::map<const DamageableEntity*, float> fire;
};

TEST_F(BurningBlockTest, SettingOnFireByKindAndResistance) {
    struct Case {
        std::string name;
        std::string block; // empty: an animal
        bool deadAnimal;
        float intensity;
        bool affected;
        float fireIntensity; // of the block
        float animalDamageRatio;
    };
    const std::vector<Case> cases{
        {"stone, resistance 0", "BB_12", false, 0.3f, true, 0.3f, 0.0f},
        {"sandstone, resistance 0.5", "BB_13", false, 0.3f, true, 0.15f, 0.0f},
        {"stone made immune (resistance 1)", "BB_12", false, 0.3f, false, 0.0f, 0.0f},
        {"a living animal: sqrt(0.25) of its durability", "", false, 0.25f, true, 0.0f, 0.5f},
        {"a dead animal catches the fire but has nothing left to burn", "", true, 0.25f, true, 0.0f, 0.0f},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const float x = 5.0f * static_cast<float>(i);
        auto entity = c.block.empty() ? AnimalBody(Vexlings::Models::AnimalType::Small, x) : FortressBlock(c.block, x);
        Initialize(entity);
        CountFire(entity);
        if (c.deadAnimal) InWorldUpdate([&] { entity->GetComponent<Vexlings::Game::Battlefield::Core::Animal>()->Die(); });
        const float maximum = entity->MaxDurability;
        bool affected = false;
        if (!c.affected && !c.block.empty()) Material(3).Resistances[DamageType::Fire] = 1.0f;
        InWorldUpdate([&] { affected = BurningBlock::SetOnFire(entity.get(), c.intensity); });
        Material(3).Resistances[DamageType::Fire] = 0.0f;
        KeepAwake(2);
        EXPECT_EQ(affected, c.affected);
        const auto burning = entity->GetComponent<BurningBlock>();
        EXPECT_EQ(burning.alive(), !c.block.empty() && c.affected);
        if (burning.alive()) {
            EXPECT_FLOAT_EQ(burning->CurrentIntensity(), c.fireIntensity);
            EXPECT_FLOAT_EQ(burning->SpreadMargin(), c.fireIntensity * 2.0f);
            EXPECT_GT(burning->EntityProcessingId(), 0) << "added to a running block, it joins the world";
        }
        if (c.block.empty()) {
            EXPECT_NEAR(fire[entity.get()], (c.animalDamageRatio == 0.0f ? 0.0f : c.animalDamageRatio * maximum), 1e-3f);
        }
    }
}

// A fire on a stone block between two stone neighbours: it burns and chars at every turn end,
// spreads only from the second one, to the neighbour first in the simulation's order (the one
// made first, whichever side it is on), and goes out once weak. Every draw is counted.
TEST_F(BurningBlockTest, BurnsCharsAndSpreadsOverARow) {
    // The neighbour made first sits on the right.
    auto right = FortressBlock("BB_12", 1.05f);
    auto burningBlock = FortressBlock("BB_12", 0.0f);
    auto left = FortressBlock("BB_12", -1.05f);
    auto farther = FortressBlock("BB_13", 2.1f);
    auto sprite = Engine::SceneObject::Create("Sprite");
    sprite->SetParent(burningBlock->gameObjectPtr(), false);
    auto renderer = sprite->AddComponent<Engine::SpriteRenderer>();
    for (const auto& block : {right, burningBlock, left, farther}) {
        Initialize(block);
        CountFire(block);
    }
    ASSERT_LT(right->EntityProcessingId(), left->EntityProcessingId());
    const float maximum = burningBlock->MaxDurability;

    // Turn end 1: r1 = 0.5 grows the fire by a quarter (0.5 - 0) x 0.5; no spreading yet.
    // Turn end 2: r1 = 0, then attempts of (r2, r3) = (0.5, 0) twice: index 0 each time.
    MatchDraws draws(std::vector<double>{0.5, 0.0, 0.5, 0.0, 0.5, 0.0});
    InWorldUpdate([&] { BurningBlock::SetOnFire(burningBlock.get(), 0.3f); });
    KeepAwake(2);
    auto burning = burningBlock->GetComponent<BurningBlock>();
    ASSERT_TRUE(burning.alive());

    TurnEnd(burning);
    EXPECT_EQ(draws.Count(), 1);
    EXPECT_FLOAT_EQ(burning->CurrentIntensity(), 0.375f);
    EXPECT_NEAR(fire[burningBlock.get()], 0.375f * maximum, 1e-3f);
    EXPECT_EQ(burning->TurnsSinceActivation, 1);
    const Engine::Color charred = renderer->color();
    EXPECT_FLOAT_EQ(charred.r, 1.0f - 1.25f * 0.3f) << "charred by the intensity before the turn end";
    EXPECT_FLOAT_EQ(charred.g, 1.0f - 2.0f * 0.3f);
    EXPECT_FALSE(right->GetComponent<BurningBlock>().alive());

    TurnEnd(burning);
    // S = 0.375: half goes to the first neighbour (0.1875), S = 0.1875; then half of that (0.09375),
    // S = 0.09375 < 0.1: no third attempt.
    EXPECT_EQ(draws.Count(), 1 + 1 + 4);
    const auto caught = right->GetComponent<BurningBlock>();
    ASSERT_TRUE(caught.alive());
    EXPECT_FLOAT_EQ(caught->CurrentIntensity(), 0.1875f + 0.09375f);
    EXPECT_FALSE(left->GetComponent<BurningBlock>().alive()) << "the later-made neighbour stays whole";
    EXPECT_FALSE(farther->GetComponent<BurningBlock>().alive()) << "out of touch";
    EXPECT_FLOAT_EQ(burning->CurrentIntensity(), 0.375f) << "spreading copies fire, it does not move it";
    EXPECT_NEAR(fire[burningBlock.get()], 2.0f * 0.375f * maximum, 1e-2f);
    EXPECT_EQ(burning->TurnsSinceActivation, 2);
}

// On sandstone (resistance 0.5) the strength never changes; a fire that falls below 0.025 still
// burns that turn end and then goes out.
TEST_F(BurningBlockTest, ResistanceDecidesHowTheFireChanges) {
    auto sandstone = FortressBlock("BB_13", 0.0f);
    Initialize(sandstone);
    MatchDraws draws(std::vector<double>{0.9});
    InWorldUpdate([&] { BurningBlock::SetOnFire(sandstone.get(), 0.3f); });
    KeepAwake(2);
    auto burning = sandstone->GetComponent<BurningBlock>();
    ASSERT_TRUE(burning.alive());
    TurnEnd(burning);
    EXPECT_FLOAT_EQ(burning->CurrentIntensity(), 0.15f);

    // A weakened fire: 0.02 burns once more, then the block is left in peace.
    CountFire(sandstone);
    burning->SetCurrentIntensity(0.02f);
    TurnEnd(burning);
    EXPECT_NEAR(fire[sandstone.get()], 0.02f * sandstone->MaxDurability, 1e-3f);
    EXPECT_FALSE(burning.alive());
    EXPECT_FALSE(sandstone->GetComponent<BurningBlock>().alive());
}

} // namespace
