/*
 * Entities find out who they are from their object's name, and these tests feed them names that
 * fit, nearly fit or do not fit at all. One test resolves a building block's record through the
 * cache and counts the warnings when that fails. The other derives the entity type from the name
 * first and from the attached components second. The fixture offers a cache with a single block,
 * number 12, and an empty battle scene.
 */
#include "battle/entities/VexlingEntityComponent.h"

#include "battle/core/PhysicWorld.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/entities/blocks/BuildingBlock.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "data/Cache.h"
#include "data/FakeCachedEntityConnection.h"
#include "models/staticdata/Block.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/battle/EmptyBattleScene.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

namespace {

using Vexlings::Game::Battlefield::Core::Animal;
using Vexlings::Game::Battlefield::Core::BuildingBlock;
using Vexlings::Game::Battlefield::Core::DamageableEntity;
using Vexlings::Game::Battlefield::Core::EntityType;
using Vexlings::Game::Battlefield::Core::PhysicWorld;
using Vexlings::Models::Block;
using Vexlings::Models::Caching::Cache;
using Vexlings::Models::Caching::CacheRetrieval;
using Vexlings::Models::Caching::FakeCachedEntityConnection;
using Vexlings::Testing::HeadlessGame;

class VexlingEntityComponentTest : public ::testing::Test {
protected:
    // The cache is filled before the game is created, so no component can ask for a record while
    // there is none. Frames last exactly one fixed step, so each RunFrame moves the physics by one
    // step.
    void SetUp() override {
        auto block = std::make_shared<Block>();
        block->SetId(12);
        auto blocks = std::make_shared<FakeCachedEntityConnection<Block>>(std::vector{block});
        blocks->SetRetrievalPolicy(CacheRetrieval::AllWhenRequested);
        blocks->SetExpiresIn(vx::TimeSpan::FromHours(1));
        Cache::Initialize({blocks}, {}, true);
        game = std::make_unique<HeadlessGame>();
        game->Driver().SetFrameDuration(Engine::Time::kDefaultFixedDeltaTime);
        Vexlings::Testing::LoadEmptyBattleScene(*game);
        PhysicWorld::Singleton();
    }
    void TearDown() override {
        // Taken down in reverse order: the game and its objects go first, while the cache they may
        // read from still exists.
        game.reset();
        Cache::Clear();
    }
    std::unique_ptr<HeadlessGame> game;
};

// The record comes from the id in the object's name, case ignored; a name without one warns once,
// however often the record is asked for, until the record is set again.
TEST_F(VexlingEntityComponentTest, RecordFromTheObjectName) {
    for (const char* name : {"BB_12 (Clone)", "bb_12"}) {
        auto component = Engine::SceneObject::Create(name)->AddComponent<BuildingBlock>();
        ASSERT_NE(component->Info(), nullptr) << name;
        EXPECT_EQ(component->Id(), 12);
    }
    // Without the underscore the digits are not taken as an id, so both the id and the record are
    // reported as missing.
    auto unnamed = Engine::SceneObject::Create("BB12")->AddComponent<BuildingBlock>();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(unnamed->Info(), nullptr);
    EXPECT_EQ(game->Log().Count("Unable to identify ID for this Block (BB12)"), 1);
    EXPECT_EQ(game->Log().Count("Block for this BuildingBlock (BB12) is missing"), 1);
    // Setting null does not store "no record" for good. It forgets the failed lookup, so the next
    // question reads the name again and warns a second time.
    unnamed->SetInfo(nullptr);
    EXPECT_EQ(unnamed->Info(), nullptr);
    EXPECT_EQ(game->Log().Count("Unable to identify ID for this Block (BB12)"), 2) << "asked again after a reset";
    // This name does hold an id, but the cache knows only 12. The record is missing while the id
    // is not, and the warning carries the new name.
    unnamed->gameObject()->SetName("BB_404");
    EXPECT_EQ(unnamed->Info(), nullptr);
    EXPECT_EQ(game->Log().Count("Block for this BuildingBlock (BB_404) is missing"), 1);
}

// An entity's kind comes from the first name part its object's name holds, else from its components.
TEST_F(VexlingEntityComponentTest, EntityTypeFromNameThenComponents) {
    struct Case {
        const char* name;
        bool block;
        bool animal;
        EntityType expected;
    };
    // Several rows settle which sign wins. "P_3_Drop" is a drop despite its "P_", "P_BB_3" is a
    // projectile despite its "BB_", and a crate with both components counts as a block. "SMRock"
    // lacks the space that "SM Rock" has and fits nothing.
    const Case cases[] = {
        {"Fat Vexling", false, false, EntityType::Animal},      {"P_3_Drop", false, false, EntityType::Drop},
        {"P_BB_3", false, false, EntityType::Projectile},       {"SM Rock", false, false, EntityType::SpecialMoveItem},
        {"Column 4", false, false, EntityType::Terrain},        {"Upper Bound", false, false, EntityType::BoundsSensor},
        {"Crate", true, true, EntityType::Block},               {"Crate", false, true, EntityType::Animal},
        {"SMRock", false, false, EntityType::Undetermined},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each row, so the count of one below can only come from this row's entity.
        game->Log().Clear();
        auto object = Engine::SceneObject::Create(c.name);
        if (c.block) object->AddComponent<BuildingBlock>();
        if (c.animal) object->AddComponent<Animal>();
        // Added after the other components, so they are already there when the entity looks for
        // them.
        auto entity = object->AddComponent<DamageableEntity>();
        game->RunFrame();
        EXPECT_EQ(entity->Type(), c.expected);
        if (c.expected == EntityType::Undetermined) {
            EXPECT_EQ(game->Log().Count(std::string("Unable to determine EntityType for ") + c.name), 1);
        }
    }
}

} // namespace
