/*
 * Plays a whole AI match without a display from a fixed seed and checks blocks while they wear
 * down. Once turn 1 is live, the blocks of both fortresses are recorded with their undamaged mass;
 * the match then runs on under a predicate that compares every worn block with its record and also
 * decides when to stop. Which steps were met is counted in a map, and the last expectations read
 * it, so a run that wore nothing down fails.
 */
#include "battle/entities/blocks/BuildingBlock.h"

#include "assets/ResourceManager.h"
#include "battle/core/AiVsAiMatch.h"
#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "lobby/MatchSetup.h"
#include "tests/support/battle/HeadlessBattle.h"
#include "tests/support/data/SampleStaticData.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using Vexlings::Game::ApiProxy::MatchSetup;
using Vexlings::Game::Battlefield::Core::AiVsAiMatch;
using Vexlings::Game::Battlefield::Core::BuildingBlock;
using Vexlings::Game::Battlefield::Core::DamageableEntity;
using Vexlings::Testing::HeadlessBattle;

// The blocks of a seeded match (seed 3 wears blocks through both steps) come from their shipped
// templates with three damage-step sprites; as a block is worn down it shows the sprite of its step
// and its bodies keep the step's share of their mass ((3 - step + 1) / 3 of the undamaged one).
TEST(BuildingBlockTest, AWornBlockShowsItsStepsSpriteAndKeepsItsShareOfMass) {
    HeadlessBattle battle;
    battle.StartAiVsAiMatch(3);
    ASSERT_TRUE(battle.RunToLiveTurn(1));
    auto& match = *battle.Match();

    // What is remembered of a block before any wear. The references are tested for life at each
    // use, since blocks can be destroyed as the match runs; the mass is a plain copy, so it stays
    // the undamaged value.
    struct Watched {
        vx::ObjectRef<BuildingBlock> block;
        vx::ObjectRef<DamageableEntity> entity;
        vx::ObjectRef<Engine::Rigidbody2D> body;
        float mass = 0.0f;
    };
    std::vector<Watched> blocks;
    for (const auto& side : {match.LeftOpponent(), match.RightOpponent()}) {
        for (const auto& block : side->Fortress->GetComponentsInChildren<BuildingBlock>()) {
            ASSERT_EQ(block->DamageSteps().size(), 3u) << block->gameObjectPtr()->name();
            for (const auto& sprite : block->DamageSteps()) EXPECT_TRUE(sprite.alive()) << block->gameObjectPtr()->name();
            const auto renderer = block->gameObjectPtr()->GetComponentInChildren<Engine::SpriteRenderer>();
            ASSERT_TRUE(renderer);
            // Steps count from 1 and sprites from 0. Showing sprite 0 here confirms the block is
            // still at step 1, which makes the mass recorded below a valid baseline.
            EXPECT_EQ(renderer->sprite().get(), block->DamageSteps()[0].get());
            const auto body = block->gameObjectPtr()->GetComponent<Engine::Rigidbody2D>();
            ASSERT_TRUE(body);
            blocks.push_back({block, block->gameObjectPtr()->GetComponent<DamageableEntity>(), body, body->mass()});
        }
    }
    ASSERT_FALSE(blocks.empty());

    // Every worn step seen, checked as soon as it shows.
    std::map<int, int> stepsSeen;
    battle.RunUntil(
        [&] {
            for (const auto& watched : blocks) {
                if (!watched.block.alive() || !watched.entity.alive() || !watched.body.alive()) continue;
                const int step = watched.entity->CurrentDamageStep();
                // Step 1 is the undamaged look, already checked above. A block with no durability
                // left is passed over as well.
                if (step < 2 || watched.entity->CurrentDurability() <= 0.0f) continue;
                const auto renderer = watched.block->gameObjectPtr()->GetComponentInChildren<Engine::SpriteRenderer>();
                EXPECT_EQ(renderer->sprite().get(), watched.block->DamageSteps()[static_cast<std::size_t>(step - 1)].get());
                // Step 2 leaves (3 - 2 + 1) / 3 = 2/3 of the recorded mass and step 3 leaves 1/3,
                // so a body of mass 9 would go to 6, then 3.
                EXPECT_NEAR(watched.body->mass(), watched.mass * static_cast<float>(3 - step + 1) / 3.0f, 1e-4f);
                // Counts checks, not blocks: a block that stays at step 2 adds one at each call.
                ++stepsSeen[step];
            }
            // The last step ends the run early; the turn limit ends a match that never gets there,
            // and the expectations below then fail.
            return stepsSeen.contains(3) || match.PlayedTurns().size() > 40;
        },
        400000);
    EXPECT_TRUE(stepsSeen.contains(2));
    EXPECT_TRUE(stepsSeen.contains(3));
}

} // namespace
