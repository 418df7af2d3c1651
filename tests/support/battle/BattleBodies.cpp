/*
 * Boots a headless game over a small hand-made data cache, loads an empty battle scene and builds
 * single bodies in it for a test to act on. Bodies start from one builder of a gravity-free box;
 * blocks and animals add their own component, the shared left side as owner and a damageable
 * entity. The physics world then brings them to life over several steps, so a test creates a body,
 * calls Initialize on it and only then measures. Since a frame lasts one fixed step, frame counts
 * and step counts are interchangeable here.
 */
#include "tests/support/battle/BattleBodies.h"

#include "utils/geometry/Layers.h"

#include "runtime/ExecutionFlow.h"

#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/core/PhysicWorld.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/entities/blocks/BuildingBlock.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "data/Cache.h"
#include "data/FakeCachedEntityConnection.h"
#include "models/staticdata/Block.h"
#include "models/staticdata/Material.h"
#include "models/staticdata/Race.h"
#include "tests/support/battle/EmptyBattleScene.h"
#include "tests/support/data/SampleStaticData.h"

#include "base/text/Format.h"
#include "base/time/TimeSpan.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/colliders/BoxCollider2DComponent.h"
#include "engine/physics/Rigidbody2D.h"

#include <vector>

namespace Vexlings::Testing {

namespace {

using Game::Battlefield::Core::DamageableEntity;
using Game::Battlefield::Core::DamageableEntityStatus;
using Models::Caching::Cache;

// Friction is the same for each material, so the bodies of a test differ by density alone.
std::shared_ptr<Models::Material> MakeMaterial(std::int32_t id, const std::string& name, float density) {
    auto material = std::make_shared<Models::Material>();
    material->SetId(id);
    material->SetName(name);
    material->Density = density;
    material->Friction = 0.6f;
    return material;
}

// Modifiers of 1 leave the material's own figures as they are: a unit block of stone has mass 10 *
// 1 * 1 = 10.
std::shared_ptr<Models::Block> MakeBlock(std::int32_t id, std::int32_t materialId) {
    auto block = std::make_shared<Models::Block>();
    block->SetId(id);
    block->SetMaterialId(materialId);
    block->SetDensityModifier(1.0f);
    block->SetDurabilityModifier(1.0f);
    return block;
}

} // namespace

void BattleBodiesTest::SetUp() {
    // The cache is filled before the game is constructed, so whatever starts up with the game
    // already finds these records. Blocks refer to materials by id (12 to 3, 13 to 4), so a new
    // block needs its material in the same call.
    Cache::Initialize({StaticSet(std::vector{MakeBlock(12, 3), MakeBlock(13, 4)}),
                       StaticSet(std::vector{MakeMaterial(3, "Stone", 10.0f), MakeMaterial(4, "Sandstone", 2.5f),
                                             MakeMaterial(2, "Hard plastic", 1.0f), MakeMaterial(1, "Organic", 1.0f)})},
                      {}, true);
    game = std::make_unique<HeadlessGame>();
    // One frame advances exactly one fixed step, which is what lets KeepAwake pass its step count
    // to RunFrames.
    game->Driver().SetFrameDuration(Engine::Time::kDefaultFixedDeltaTime);
    LoadEmptyBattleScene(*game);
    // The singletons are read after the scene is loaded, because the scene brings them. They are
    // plain pointers that the fixture does not own.
    world = Game::Battlefield::Core::PhysicWorld::Singleton();
    match = Game::Battlefield::Core::Match::Singleton();
    world->SetEnabled(true);
    side = Engine::SceneObject::Create("LeftSide Player")->AddComponent<Game::Battlefield::Core::Opponent>();
    side->Race = std::make_shared<Models::Race>();
    side->Race->HitPointsModifier = 1.0f;
    match->RegisterOpponent(Models::ScreenSide::LeftSide, side);
}

void BattleBodiesTest::TearDown() {
    // Reverse order of SetUp: the game goes first, so objects shutting down with it can still look
    // up their records in the cache.
    game.reset();
    Cache::Clear();
}

// Without gravity the body stays at the height it is given, so a test may run many steps and find
// it where it was put.
vx::ObjectRef<Engine::SceneObject> BattleBodiesTest::Body(const std::string& name, float x, float y) {
    auto object = Engine::SceneObject::Create(name);
    object->transform().SetPosition(Engine::Vector3(x, y, 0.0f));
    object->AddComponent<Engine::Rigidbody2D>()->SetGravityScale(0.0f);
    object->AddComponent<Engine::BoxCollider2DComponent>();
    return object;
}

// The owner is set before the damageable entity is added, so the entity joins an object that
// already has its side.
vx::ObjectRef<DamageableEntity> BattleBodiesTest::Block(const std::string& name, float x, float y) {
    auto object = Body(name, x, y);
    object->AddComponent<Game::Battlefield::Core::BuildingBlock>()->OwnerSide = side;
    return object->AddComponent<DamageableEntity>();
}

// This is the shared record, not a private one: a resistance set through it holds for the bodies
// of that material until TearDown clears the cache. The id must be one of the four that SetUp
// stores.
Models::Material& BattleBodiesTest::Material(std::int32_t id) { return *Cache::Manager().Get<Models::Material>(id); }

vx::ObjectRef<DamageableEntity> BattleBodiesTest::AnimalBody(Models::AnimalType type, float x, float y) {
    auto object = Body(vx::Format("{0} Vexling", type), x, y);
    auto animal = object->AddComponent<Game::Battlefield::Core::Animal>();
    animal->Type = type;
    animal->OwnerSide = side;
    auto body = object->AddComponent<DamageableEntity>();
    animal->Material = body;
    // The side keeps one animal per type. A second call with the same type replaces the entry,
    // while the first object stays in the scene.
    side->Animals[type] = animal;
    return body;
}

vx::ObjectRef<StepProbe> BattleBodiesTest::Probe(std::function<void()> onUpdate) {
    auto probe = Engine::SceneObject::Create("Probe")->AddComponent<StepProbe>();
    // The action is in place before the world learns of the probe, so its first update already
    // runs it.
    probe->onUpdate = std::move(onUpdate);
    world->RegisterNewEntity(probe.get());
    return probe;
}

void BattleBodiesTest::Initialize(const vx::ObjectRef<DamageableEntity>& entity) {
    // Steps one at a time and stops as soon as the entity runs, at most 10 steps; an entity
    // already running costs none. A failed assertion leaves only this helper, so the calling test
    // continues unless it checks for it.
    for (int i = 0; i < 10 && entity->Status() != DamageableEntityStatus::Running; ++i) KeepAwake(1);
    ASSERT_EQ(entity->Status(), DamageableEntityStatus::Running);
}

void BattleBodiesTest::KeepAwake(int steps) {
    // Asks for two steps more than will be run, so the world does not fall asleep within the last
    // ones: KeepAwake(1) requests 3.
    game->InFixedStep([&] { Game::Battlefield::Core::PhysicWorld::EnsureAwake(steps + 2, "test"); });
    game->RunFrames(steps);
}

void BattleBodiesTest::InWorldUpdate(const std::function<void()>& action) {
    bool ran = false;
    Game::Utils::ExecutionFlow::CallDuring(Game::Utils::ExecutionCycle::PhysicWorldUpdates, [&] {
        action();
        ran = true;
    });
    // Waits for the flag, so a successful return means the action has finished; an action not
    // reached within the limit fails the test.
    ASSERT_TRUE(game->RunUntil([&] { return ran; }, 5));
}

vx::ObjectRef<DamageableEntity> BattleBodiesTest::FortressBlock(const std::string& name, float x) {
    auto block = Block(name, x);
    block->gameObjectPtr()->SetLayer(static_cast<int>(Game::Utils::Layers::Stuff));
    return block;
}

} // namespace Vexlings::Testing
