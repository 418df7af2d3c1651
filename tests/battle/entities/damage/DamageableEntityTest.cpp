#include "battle/entities/damage/DamageableEntity.h"

#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/core/PhysicWorld.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/entities/blocks/BuildingBlock.h"
#include "battle/entities/damage/CollisionDetector.h"
#include "battle/entities/fighters/Shooter.h"
#include "data/Cache.h"
#include "data/FakeCachedEntityConnection.h"
#include "models/staticdata/Block.h"
#include "models/staticdata/Material.h"
#include "models/staticdata/Race.h"
#include "runtime/ExecutionFlow.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/battle/EmptyBattleScene.h"
#include "tests/support/data/SampleStaticData.h"

#include "base/errors/Exception.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/colliders/BoxCollider2DComponent.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <utility>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::Battlefield::Core::Animal;
using Vexlings::Game::Battlefield::Core::BuildingBlock;
using Vexlings::Game::Battlefield::Core::Damage;
using Vexlings::Game::Battlefield::Core::DamageableEntity;
using Vexlings::Game::Battlefield::Core::DamageableEntityStatus;
using Vexlings::Game::Battlefield::Core::EntityType;
using Vexlings::Game::Battlefield::Core::Match;
using Vexlings::Game::Battlefield::Core::Opponent;
using Vexlings::Game::Battlefield::Core::PhysicWorld;
using Vexlings::Game::Battlefield::Core::Shooter;
using Vexlings::Models::AnimalType;
using Vexlings::Models::Block;
using Vexlings::Models::DamageType;
using Vexlings::Models::Material;
using Vexlings::Models::Caching::Cache;
using Vexlings::Models::Caching::CacheRetrieval;
using Vexlings::Models::Caching::FakeCachedEntityConnection;
using Vexlings::Testing::HeadlessGame;
using Vexlings::Testing::StaticSet;

std::shared_ptr<Material> MakeMaterial(std::int32_t id, const std::string& name, float density) {
    auto material = std::make_shared<Material>();
    material->SetId(id);
    material->SetName(name);
    material->Density = density;
    material->Friction = 0.6f;
    return material;
}

std::shared_ptr<Block> MakeBlock(std::int32_t id, std::int32_t materialId) {
    auto block = std::make_shared<Block>();
    block->SetId(id);
    block->SetMaterialId(materialId);
    block->SetDensityModifier(1.0f);
    block->SetDurabilityModifier(1.0f);
    return block;
}

// A battle scene with its physics world and a battle controller (for the damage modifier and the
// damage total), and the static data of two materials and two blocks.
class DamageableEntityTest : public ::testing::Test {
protected:
    void SetUp() override {
        FillCache(true);
        game = std::make_unique<HeadlessGame>();
        game->Driver().SetFrameDuration(Engine::Time::kDefaultFixedDeltaTime);
        Vexlings::Testing::LoadEmptyBattleScene(*game);
        world = PhysicWorld::Singleton();
        match = Match::Singleton();
        // The controller switches the world off until a match loads; these bodies need it running.
        world->SetEnabled(true);
        side = Engine::SceneObject::Create("LeftSide Player")->AddComponent<Opponent>();
        side->Race = std::make_shared<Vexlings::Models::Race>();
        side->Race->HitPointsModifier = 1.2f;
        match->RegisterOpponent(Vexlings::Models::ScreenSide::LeftSide, side);
    }
    void TearDown() override {
        game.reset();
        Cache::Clear();
    }
    static void FillCache(bool withOrganic) {
        std::vector<std::shared_ptr<Material>> materials{MakeMaterial(3, "Stone", 10.0f), MakeMaterial(4, "Sandstone", 2.5f),
                                                         MakeMaterial(2, "Hard plastic", 1.0f)};
        if (withOrganic) materials.push_back(MakeMaterial(1, "Organic", 1.0f));
        Cache::Initialize({StaticSet(std::vector{MakeBlock(12, 3), MakeBlock(13, 4)}), StaticSet(std::move(materials))}, {}, true);
    }

    // A body of one unit square under its own object.
    vx::ObjectRef<Engine::SceneObject> Body(const std::string& name, float y = 3.0f) {
        auto object = Engine::SceneObject::Create(name);
        object->transform().SetPosition(Engine::Vector3(0.0f, y, 0.0f));
        object->AddComponent<Engine::Rigidbody2D>()->SetGravityScale(0.0f);
        object->AddComponent<Engine::BoxCollider2DComponent>();
        return object;
    }
    vx::ObjectRef<DamageableEntity> Block(const std::string& name) {
        auto object = Body(name);
        object->AddComponent<BuildingBlock>()->OwnerSide = side;
        return object->AddComponent<DamageableEntity>();
    }
    vx::ObjectRef<DamageableEntity> AnimalBody(AnimalType type) {
        auto object = Body(vx::Format("{0} Vexling", type));
        auto animal = object->AddComponent<Animal>();
        animal->Type = type;
        animal->OwnerSide = side;
        return object->AddComponent<DamageableEntity>();
    }
    // Runs until the entity's three initialisation stages are done, keeping the world awake.
    void Initialize(const vx::ObjectRef<DamageableEntity>& entity) {
        for (int i = 0; i < 10 && entity->Status() != DamageableEntityStatus::Running; ++i) KeepAwake(1);
        ASSERT_EQ(entity->Status(), DamageableEntityStatus::Running);
    }
    // `steps` world steps with the world awake (damage is applied in awake steps only).
    void KeepAwake(int steps) {
        game->InFixedStep([&] { PhysicWorld::EnsureAwake(steps + 2, "test"); });
        game->RunFrames(steps);
    }

    std::unique_ptr<HeadlessGame> game;
    PhysicWorld* world = nullptr;
    Match* match = nullptr;
    vx::ObjectRef<Opponent> side;
};

// Hit points follow the kind: blocks from their total mass (its material's density here), animals
// from the race, weapons and the terrain never lose any.
TEST_F(DamageableEntityTest, MaximumHitPointsByKind) {
    auto stone = Block("BB_12");        // mass 10
    auto sandstone = Block("BB_13");    // mass 2.5
    auto small = AnimalBody(AnimalType::Small);
    auto fat = AnimalBody(AnimalType::Fat);
    auto weaponObject = Body("W_5");
    weaponObject->AddComponent<Shooter>();
    auto weapon = weaponObject->AddComponent<DamageableEntity>();
    auto terrain = Body("Terrain")->AddComponent<DamageableEntity>();
    for (const auto* entity : {&stone, &sandstone, &small, &fat, &weapon, &terrain}) Initialize(*entity);

    EXPECT_EQ(stone->Type(), EntityType::Block);
    EXPECT_FLOAT_EQ(stone->TotalMass(), 10.0f);
    EXPECT_FLOAT_EQ(stone->MaxDurability, 200.0f);
    EXPECT_FLOAT_EQ(sandstone->MaxDurability, 100.0f);
    EXPECT_FLOAT_EQ(small->MaxDurability, 120.0f) << "100 for a small animal, times the race's 1.2";
    EXPECT_FLOAT_EQ(fat->MaxDurability, 180.0f);
    EXPECT_FLOAT_EQ(small->CurrentDurability(), 120.0f);
    EXPECT_TRUE(std::isinf(weapon->MaxDurability));
    EXPECT_FLOAT_EQ(weapon->TotalMass(), 0.01f);
    EXPECT_TRUE(std::isinf(terrain->CurrentDurability()));
    EXPECT_FLOAT_EQ(terrain->TotalMass(), 4.0f);
    EXPECT_EQ(terrain->CurrentDamageStep(), 1);
    EXPECT_EQ(small->DurabilitySteps(), 3);
    for (const auto& [body, detector] : stone->Rigidbodies()) {
        EXPECT_TRUE(body->simulated()) << "back in the simulation once running";
        EXPECT_GT(detector->BodyId(), 0);
    }

    // Outside the world's updates.
    EXPECT_THROW(stone->ChangeMaxDurability(10.0f), vx::InvalidOperationException);
}

// Hits of one step are summed per type and applied once; healing is limited to what was lost; the
// blocks' damage follows the match's damage modifier, the animals' does not; damage reaches the
// match's total.
TEST_F(DamageableEntityTest, QueuedDamageIsAppliedOncePerTypeAndStep) {
    auto block = Block("BB_12");
    auto animal = AnimalBody(AnimalType::Small);
    Initialize(block);
    Initialize(animal);
    std::vector<float> received;
    block->DamageReceived.Add([&](DamageableEntity*, Damage d) { received.push_back(d.Amount); });
    const double total = match->TotalDamage();

    block->Damage(5.0f, DamageType::Impact);
    block->Damage(2.0f, DamageType::Impact);
    block->Damage(5.0f, DamageType::Impact);
    block->Damage(0.0f, DamageType::Fire);
    block->Damage(std::numeric_limits<float>::quiet_NaN(), DamageType::Fire);
    KeepAwake(2);
    EXPECT_EQ(received, (std::vector<float>{12.0f}));
    EXPECT_FLOAT_EQ(block->CurrentDurability(), 188.0f);
    EXPECT_EQ(match->TotalDamage(), total + 12.0);
    EXPECT_EQ(game->Log().Count("Ignoring non-finite Fire damage"), 1);

    Match::Settings().DamageModifier = 0.5f;
    block->Damage(10.0f, DamageType::Impact);
    animal->Damage(10.0f, DamageType::Impact);
    KeepAwake(2);
    EXPECT_FLOAT_EQ(block->CurrentDurability(), 183.0f);
    EXPECT_FLOAT_EQ(animal->CurrentDurability(), 110.0f);
    animal->Damage(30.0f, DamageType::Heal);
    KeepAwake(2);
    EXPECT_FLOAT_EQ(animal->CurrentDurability(), 120.0f) << "healed back to its maximum only";
    EXPECT_EQ(animal->LastFrameDamage()->Get(Vexlings::Models::DamageTarget::Animal, DamageType::Heal), -10.0f);
}

// Destroying takes the last hit point whatever the match's damage modifier; the entity goes two
// updates after its hit points ran out, raising Destroyed once.
TEST_F(DamageableEntityTest, DestroyDestroysWhateverTheDamageModifier) {
    Match::Settings().DamageModifier = 0.25f;
    auto block = Block("BB_12");
    Initialize(block);
    int destroyed = 0;
    block->Destroyed.Add([&](DamageableEntity*) { ++destroyed; });
    block->Destroy();
    KeepAwake(1);
    EXPECT_EQ(block->CurrentDurability(), 0.0f);
    EXPECT_EQ(destroyed, 0);
    KeepAwake(3);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(block->Status(), DamageableEntityStatus::Disabled);
    game->RunFrame();
    EXPECT_FALSE(block->gameObject().alive());

    auto invulnerable = Body("W_9");
    invulnerable->AddComponent<Shooter>();
    auto weapon = invulnerable->AddComponent<DamageableEntity>();
    Initialize(weapon);
    weapon->Destroy();
    EXPECT_EQ(weapon->MaxDurability, 1.0f);
    KeepAwake(4);
    EXPECT_EQ(weapon->Status(), DamageableEntityStatus::Disabled);
}

// A material the static data lacks is reported once; the body then runs with its own make-up.
TEST_F(DamageableEntityTest, AMissingMaterialIsReportedOnce) {
    FillCache(false);
    auto animal = AnimalBody(AnimalType::Tall);
    Initialize(animal);
    KeepAwake(20);
    EXPECT_EQ(game->Log().Count("0 materials named \"Organic\" in the static data, where exactly one is expected"), 1);
    EXPECT_FLOAT_EQ(animal->MaxDurability, 150.0f);
}

// An entity with nothing to do switches itself off and rests: the world skips it until it is given
// work. Each kind of work reaches it at the next update, and it rests again afterwards.
TEST_F(DamageableEntityTest, ARestingEntityWakesForEveryKindOfWork) {
    auto block = Block("BB_12");
    Initialize(block);
    KeepAwake(2);
    ASSERT_TRUE(block->IsDormant());
    ASSERT_FALSE(block->enabled());

    bool called = false;
    struct Case {
        const char* work;
        std::function<void()> give;
        std::function<bool()> done;
    };
    const Case cases[] = {
        {"damage", [&] { block->Damage(5.0f, DamageType::Impact); }, [&] { return block->CurrentDurability() == 195.0f; }},
        {"an action", [&] { block->CallOnNextUpdate([&] { called = true; }); }, [&] { return called; }},
        {"a layer", [&] { block->SetLayer(17); }, [&] { return block->gameObjectPtr()->layer() == 17; }},
        {"hit points", [&] { block->ChangeMaxDurability(200.0f, 0.0f); }, [&] { return !block->gameObject().alive() ||
                                                                                 block->Status() == DamageableEntityStatus::Disabled; }},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(block->IsDormant()) << c.work;
        // Some work must be given inside the world's updates.
        bool given = false;
        Vexlings::Game::Utils::ExecutionFlow::CallDuring(Vexlings::Game::Utils::ExecutionCycle::PhysicWorldUpdates, [&] {
            c.give();
            given = true;
        });
        ASSERT_TRUE(game->RunUntil([&] { return given; }, 5)) << c.work;
        KeepAwake(4);
        EXPECT_TRUE(c.done()) << c.work;
        // Out of hit points, it counts down to its destruction instead.
        if (block->CurrentDurability() > 0.0f) {
            EXPECT_TRUE(block->IsDormant()) << c.work << ": rests again";
        }
    }

    // Switched on from outside, it is updated and switches itself off again.
    auto other = Block("BB_13");
    Initialize(other);
    KeepAwake(2);
    ASSERT_TRUE(other->IsDormant());
    other->SetEnabled(true);
    KeepAwake(1);
    EXPECT_FALSE(other->enabled());
}

// Damage steps: an animal of 3 steps at 66 of 100 hit points shows step 2.
TEST_F(DamageableEntityTest, DamageSteps) {
    auto animal = AnimalBody(AnimalType::Small);
    Initialize(animal);
    bool changed = false;
    Vexlings::Game::Utils::ExecutionFlow::CallDuring(Vexlings::Game::Utils::ExecutionCycle::PhysicWorldUpdates, [&] {
        animal->ChangeMaxDurability(100.0f, 66.0f);
        changed = true;
    });
    ASSERT_TRUE(game->RunUntil([&] { return changed; }, 5));
    EXPECT_EQ(animal->CurrentDamageStep(), 2);
    EXPECT_NEAR(animal->CurrentDurabilityRatio(), 0.66f, 1e-6f);
}

// What an update applies, as a table: the applied amount is limited to the hit points left (or to
// what was lost, for healing), the types are applied in their fixed order, blocks take the match's
// damage modifier, invulnerable bodies report their hits but lose nothing, and a modifier may turn
// one type into another (the row of the type processed records it).
TEST_F(DamageableEntityTest, AppliedDamageAsATable) {
    struct Queued {
        float amount;
        DamageType type;
    };
    struct Case {
        const char* name;
        bool animal;
        float maximum, current, matchModifier;
        bool fireHeals;
        std::vector<Queued> queued;
        std::vector<std::pair<float, DamageType>> received;
        float after;
        double totalChange;
    };
    const std::vector<Case> cases{
        {"three hits summed", false, 200, 200, 1, false, {{5, DamageType::Impact}, {2, DamageType::Impact}, {5, DamageType::Impact}},
         {{12, DamageType::Impact}}, 188, 12},
        {"clamped to hit points", false, 200, 10, 1, false, {{25, DamageType::Explosion}}, {{10, DamageType::Explosion}}, 0, 10},
        {"healing up to the maximum", true, 100, 90, 1, false, {{30, DamageType::Heal}}, {{-10, DamageType::Heal}}, 100, -10},
        {"fixed order", false, 200, 200, 1, false, {{6, DamageType::Impact}, {4, DamageType::Fire}},
         {{4, DamageType::Fire}, {6, DamageType::Impact}}, 190, 10},
        {"block modifier", false, 200, 200, 0.5f, false, {{10, DamageType::Impact}}, {{5, DamageType::Impact}}, 195, 5},
        {"animal unmodified", true, 100, 100, 0.5f, false, {{10, DamageType::Impact}}, {{10, DamageType::Impact}}, 90, 10},
        {"healing unmodified", true, 100, 50, 0.5f, false, {{10, DamageType::Heal}}, {{-10, DamageType::Heal}}, 60, -10},
        {"fire turned to healing", true, 100, 50, 1, true, {{20, DamageType::Fire}}, {{-20, DamageType::Heal}}, 70, -20},
        {"invulnerable", false, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(), 1, false,
         {{7, DamageType::Impact}}, {{7, DamageType::Impact}}, std::numeric_limits<float>::infinity(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Match::Settings().DamageModifier = c.matchModifier;
        auto entity = c.animal ? AnimalBody(AnimalType::Fat) : Block("BB_12");
        Initialize(entity);
        bool set = false;
        Vexlings::Game::Utils::ExecutionFlow::CallDuring(Vexlings::Game::Utils::ExecutionCycle::PhysicWorldUpdates, [&] {
            entity->ChangeMaxDurability(c.maximum, c.current);
            set = true;
        });
        ASSERT_TRUE(game->RunUntil([&] { return set; }, 5));
        if (c.fireHeals)
            entity->AddDamageModifier([](DamageableEntity*, Damage d) {
                return d.Type == DamageType::Fire ? Damage(d.Amount, DamageType::Heal) : d;
            });
        std::vector<std::pair<float, DamageType>> received;
        entity->DamageReceived.Add([&](DamageableEntity*, Damage d) { received.emplace_back(d.Amount, d.Type); });
        const double total = match->TotalDamage();
        for (const Queued& q : c.queued) entity->Damage(q.amount, q.type);
        KeepAwake(1);
        EXPECT_EQ(received, c.received);
        EXPECT_EQ(entity->CurrentDurability(), c.after);
        EXPECT_EQ(match->TotalDamage(), total + c.totalChange);
        if (c.fireHeals) {
            EXPECT_EQ(entity->LastFrameDamage()->Get(entity->TargetType(), DamageType::Fire), -20.0f) << "recorded under the type processed";
        }
        Engine::Destroy(entity->gameObject());
        game->RunFrame();
    }
    Match::Settings().DamageModifier = 1.0f;
}

// An entity whose hit points run out in one update counts down in that update and the next, and is
// removed in the one after; a failing handler of its damage loses no other type of that update.
TEST_F(DamageableEntityTest, DestructionAfterTheDelayAndFailingHandlers) {
    auto block = Block("BB_12");
    Initialize(block);
    std::vector<DamageType> received;
    int emptiedAt = 0;
    block->DamageReceived.Add([](DamageableEntity*, Damage d) {
        if (d.Type == DamageType::Fire) throw std::runtime_error("damage handler fault");
    });
    block->DamageReceived.Add([&](DamageableEntity* entity, Damage d) {
        received.push_back(d.Type);
        if (entity->CurrentDurability() <= 0.0f) emptiedAt = PhysicWorld::Time();
    });
    std::vector<int> destroyedAt;
    block->Destroyed.Add([&](DamageableEntity*) { destroyedAt.push_back(PhysicWorld::Time()); });
    block->Damage(4.0f, DamageType::Fire);
    block->Damage(500.0f, DamageType::Impact);
    KeepAwake(8);
    EXPECT_EQ(received, (std::vector<DamageType>{DamageType::Fire, DamageType::Impact}));
    EXPECT_EQ(block->CurrentDurability(), 0.0f);
    EXPECT_EQ(game->Log().Count("damage handler fault"), 1);
    ASSERT_EQ(destroyedAt.size(), 1u);
    EXPECT_EQ(destroyedAt.front() - emptiedAt, DamageableEntity::DESTRUCTION_DELAY) << "two updates after the last hit point";
}

// A weapon whose shooter is gone (released by its dead animal) still reports its damage for the
// side it belonged to.
TEST_F(DamageableEntityTest, AReleasedWeaponKeepsItsSide) {
    auto holder = AnimalBody(AnimalType::Small);
    auto weaponObject = Body("W_5");
    auto shooter = weaponObject->AddComponent<Shooter>();
    shooter->Holder = holder->gameObjectPtr()->GetComponent<Animal>();
    auto weapon = weaponObject->AddComponent<DamageableEntity>();
    Initialize(holder);
    Initialize(weapon);
    EXPECT_EQ(weapon->DamageOwner().get(), side.get());
    bool changed = false;
    Vexlings::Game::Utils::ExecutionFlow::CallDuring(Vexlings::Game::Utils::ExecutionCycle::PhysicWorldUpdates, [&] {
        weapon->ChangeMaxDurability(50.0f, 50.0f);
        changed = true;
    });
    ASSERT_TRUE(game->RunUntil([&] { return changed; }, 5));
    Engine::Destroy(shooter);
    game->RunFrame();
    ASSERT_FALSE(shooter.alive());
    const double total = match->TotalDamage();
    weapon->Damage(6.0f, DamageType::Impact);
    KeepAwake(1);
    EXPECT_EQ(weapon->CurrentDurability(), 44.0f);
    EXPECT_EQ(match->TotalDamage(), total + 6.0);
    EXPECT_EQ(weapon->DamageOwner().get(), side.get());
}

// A hard hit squashes a block's picture across the blow and lets it spring back; a picture on the
// object that carries the body is never scaled, since that would change the simulation.
TEST_F(DamageableEntityTest, AHardHitSquashesTheBlocksPictureOnly) {
    auto block = Block("BB_12");
    auto picture = Engine::SceneObject::Create("Sprite", block->gameObject());
    picture->AddComponent<Engine::SpriteRenderer>();
    auto bare = Block("BB_13");
    bare->gameObjectPtr()->AddComponent<Engine::SpriteRenderer>();
    Initialize(block);
    Initialize(bare);

    struct Case {
        const char* what;
        float amount;
        Engine::Vector2 direction;
        bool squashed, wider;
    };
    const Case cases[] = {
        {"a light hit", 8.0f, {30.0f, 0.0f}, false, false},
        {"a blow along x", 25.0f, {30.0f, 0.0f}, true, false},
        {"a blow along y", 25.0f, {0.0f, -30.0f}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        block->Damage(c.amount, DamageType::Impact, Engine::Vector2(0.0f, 3.0f), c.direction);
        bare->Damage(c.amount, DamageType::Impact, Engine::Vector2(0.0f, 3.0f), c.direction);
        KeepAwake(4);
        const Engine::Vector3 scale = picture->transform().localScale();
        EXPECT_EQ(scale != Engine::Vector3::one(), c.squashed);
        if (c.squashed) {
            EXPECT_EQ(scale.x > 1.0f, c.wider);
            EXPECT_EQ(scale.y > 1.0f, !c.wider);
        }
        EXPECT_EQ(bare->transform().localScale(), Engine::Vector3::one());
        game->RunFrames(40);
        EXPECT_EQ(picture->transform().localScale(), Engine::Vector3::one()) << "springs back";
    }
}

} // namespace
