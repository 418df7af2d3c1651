/*
 * Blocks are pushed through trigger areas in a stepped physics world to check that a stage bound
 * only queues what touches it and acts on the queue one step later. The table test then varies how
 * the bound fires and whether a block may ask to be ignored. The last two tests need no motion:
 * one compares battlefield snapshots field by field, the other looks up damage factors for pairs
 * of materials. The bodies and the stepping come from the shared fixture, while the material table
 * is global and has to be cleared by the test that fills it.
 */
#include "battle/core/stage/StageBound.h"

#include "battle/core/Opponent.h"
#include "battle/core/PhysicWorld.h"
#include "battle/core/stage/BattlefieldStatus.h"
#include "battle/core/stage/MaterialsInteractions.h"
#include "battle/entities/blocks/BuildingBlock.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "tests/support/battle/BattleBodies.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/physics/colliders/BoxCollider2DComponent.h"
#include "engine/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

namespace {

using Vexlings::Game::Battlefield::Core::BattlefieldStatus;
using Vexlings::Game::Battlefield::Core::BuildingBlock;
using Vexlings::Game::Battlefield::Core::DamageableEntity;
using Vexlings::Game::Battlefield::Core::MaterialsInteractions;
using Vexlings::Game::Battlefield::Core::PhysicWorld;
using Vexlings::Game::Battlefield::Core::StageBound;
using Vexlings::Models::MaterialType;
using Aspect = BattlefieldStatus::BattlefieldAspect;

// Blocks slide along x through a battlefield whose edges are stage bounds, in a real physics world.
class StageBoundTest : public Vexlings::Testing::BattleBodiesTest {
protected:
    // A registered trigger area of that size centred at (x, y).
    vx::ObjectRef<StageBound> Bound(float x, float y, float width, float height, bool onEnter, bool checkIgnore = false) {
        auto object = Engine::SceneObject::Create(onEnter ? "Edge" : "Arena");
        object->transform().SetPosition(Engine::Vector3(x, y, 0.0f));
        // A static body keeps the area where it is placed, and the trigger flag below lets blocks
        // pass through it instead of bouncing off.
        auto body = object->AddComponent<Engine::Rigidbody2D>();
        body->SetBodyType(Engine::RigidbodyType2D::Static);
        auto area = object->AddComponent<Engine::BoxCollider2DComponent>();
        area->SetSize(Engine::Vector2(width, height));
        area->SetIsTrigger(true);
        auto bound = object->AddComponent<StageBound>();
        // Both switches are set before the bound is registered with the world, so no step sees it
        // with its default settings.
        bound->ActivateOnTriggerEnter = onEnter;
        bound->CheckForObjectSpecificIgnore = checkIgnore;
        world->RegisterNewEntity(bound.get());
        return bound;
    }
    vx::ObjectRef<DamageableEntity> Sliding(const std::string& name, float x, float speed) {
        // The height of 3 is also the centre height of the bounds in these tests, so a block
        // moving only along x cannot pass above or below them.
        auto block = Block(name, x, 3.0f);
        block->GetComponent<Engine::Rigidbody2D>()->SetVelocity(Engine::Vector2(speed, 0.0f));
        return block;
    }
};

TEST_F(StageBoundTest, ObjectsCrossingABoundAreServedAtTheNextStepOnceEach) {
    // The edge spans x from 8 to 12 and y from -7 to 13, so bodies starting at x = 6 at heights 3,
    // 6 and 9 all run into it.
    auto edge = Bound(10.0f, 3.0f, 4.0f, 20.0f, true);
    auto first = Sliding("First", 6.0f, 20.0f);
    auto second = Sliding("Second", 6.0f, 20.0f);
    // Moved up before the first step, because two blocks created on the same spot would push each
    // other apart and might not arrive together.
    second->transform().SetPosition(Engine::Vector3(6.0f, 6.0f, 0.0f));
    auto stray = Body("No handler", 6.0f, 9.0f);
    stray->GetComponent<Engine::Rigidbody2D>()->SetVelocity(Engine::Vector2(20.0f, 0.0f));
    Initialize(first);
    Initialize(second);

    int queuedAt = -1;
    // The loop has to stop at the first step that shows a queue, since the step after it empties
    // the queue again. Both blocks share start and speed, so they are expected in the same step.
    for (int step = 0; step < 40 && queuedAt < 0; ++step) {
        KeepAwake(1);
        if (edge->QueuedCount() > 0) queuedAt = PhysicWorld::Time();
    }
    ASSERT_GE(queuedAt, 0) << "the blocks never reached the edge";
    EXPECT_EQ(edge->QueuedCount(), 2u) << "both blocks, not the body without handler";
    EXPECT_FALSE(first->IsOutsideBounds()) << "nothing happens inside the physics engine's report";
    // The same object reported again before the step is queued once.
    edge->HandleCollider(first->GetComponent<Engine::Collider2DComponent>().get());
    EXPECT_EQ(edge->QueuedCount(), 2u);

    KeepAwake(1);
    EXPECT_TRUE(first->IsOutsideBounds());
    EXPECT_TRUE(second->IsOutsideBounds());
    EXPECT_EQ(edge->QueuedCount(), 0u);
    // Being marked as outside comes first and the removal follows, so a few more steps are granted
    // before it is checked.
    KeepAwake(4);
    // Either a dead reference or an object already marked as destroyed will do. The reference is
    // tested first, so a dead one is never followed.
    EXPECT_FALSE(first.alive() && !first->IsDestroyed()) << "a block out of the stage is removed";
}

TEST_F(StageBoundTest, LeavingAnArenaAndAskingToBeIgnored) {
    struct Case {
        const char* Name;
        bool OnEnter;
        bool CheckIgnore;
        bool AsksToBeIgnored;
        bool ExpectOut;
        // Rows that leave this out get an area centred on the block's start. It spans -4 to 4, and
        // at 15 units per second the block's centre passes the border after about 0.27 seconds.
        float BoundX = 0.0f;
    };
    // The second and third rows differ only in the bound's own check: the block's wish counts only
    // if the bound asks for it. In the last row the area spans -14 to -6 while the block moves
    // towards positive x, so it is never entered.
    const Case cases[] = {
        {"leaves the arena", false, false, false, true},
        {"asks, bound does not check", false, false, true, true},
        {"asks, bound checks", false, true, true, false},
        {"enter-type bound behind the block", true, false, false, false, -10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto bound = Bound(c.BoundX, 3.0f, 8.0f, 8.0f, c.OnEnter, c.CheckIgnore);
        auto block = Sliding(c.Name, 0.0f, 15.0f);
        if (c.AsksToBeIgnored) block->SetBoundsIgnoreFunction([](const StageBound&) { return true; });
        Initialize(block);
        // Stops as soon as the block is out, because a block out of the stage is removed soon
        // after and could then no longer be asked. A row that expects no exit runs all 30 steps.
        for (int step = 0; step < 30 && !block->IsOutsideBounds(); ++step) KeepAwake(1);
        EXPECT_EQ(block->IsOutsideBounds(), c.ExpectOut);
        Engine::Destroy(bound->gameObjectPtr());
        Engine::Destroy(block->gameObjectPtr());
        // One step with both objects destroyed, so the next row does not start among the remains
        // of this one.
        KeepAwake(1);
    }
}

TEST_F(StageBoundTest, BattlefieldSnapshotsCompareExactly) {
    auto block = Block("Brick", 1.0f, 3.0f);
    Initialize(block);
    std::vector<BuildingBlock*> blocks{block->GetComponent<BuildingBlock>().get()};
    BattlefieldStatus mine;
    mine.Update(blocks, {}, 3, nullptr, 12.5, 77);
    // The single block sits at index 6, behind six other elements. Its x holds the position and
    // its w the durability.
    ASSERT_EQ(mine.Elements.size(), 7u);
    EXPECT_FLOAT_EQ(mine.Elements[6].x, 1.0f);
    EXPECT_EQ(mine.Elements[6].w, block->CurrentDurability());
    EXPECT_EQ(mine.MatchId, 77);

    int raised = 0;
    mine.ErrorsFound.Add([&](Aspect) { ++raised; });
    EXPECT_EQ(mine.Compare(mine), Aspect::None);
    EXPECT_EQ(raised, 0);

    BattlefieldStatus theirs = mine;
    theirs.Elements[6].w -= 1.0f;
    theirs.Elements[0].x = 0.5f;
    // A difference of one millionth is enough to be reported, so there is no tolerance in the
    // comparison.
    theirs.TotalDamage = 12.500001;
    EXPECT_EQ(mine.Compare(theirs), Aspect::BlocksHealth | Aspect::AnimalsPositions | Aspect::TotalDamage);
    // Three aspects differ, yet the event is raised once with all of them combined.
    EXPECT_EQ(raised, 1);
    theirs.Elements.pop_back();
    // Once the counts differ, the elements are not compared one by one: the changed x at index 0
    // is still there, but AnimalsPositions is no longer reported.
    EXPECT_EQ(mine.Compare(theirs), Aspect::ElementsNumber | Aspect::TotalDamage);
}

TEST(MaterialsInteractionsTest, APairWithoutEntryHitsNormallyAndTheLastDefinitionHolds) {
    // The table is shared by the whole process, so it is emptied before the first lookup and again
    // at the end to leave nothing for other tests.
    MaterialsInteractions::Clear();
    EXPECT_EQ(MaterialsInteractions::Get(MaterialType::Brick, MaterialType::Glass), 1.0f);
    MaterialsInteractions::DefineInteraction(MaterialType::Brick, MaterialType::Glass, 2.0f);
    MaterialsInteractions::DefineInteraction(MaterialType::Brick, MaterialType::Glass, 3.0f);
    EXPECT_EQ(MaterialsInteractions::Get(MaterialType::Brick, MaterialType::Glass), 3.0f);
    EXPECT_EQ(MaterialsInteractions::Get(MaterialType::Glass, MaterialType::Brick), 1.0f) << "the pair is ordered";
    MaterialsInteractions::Clear();
}

} // namespace
