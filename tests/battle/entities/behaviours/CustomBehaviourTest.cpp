#include "battle/entities/behaviours/CustomBehaviour.h"
#include "battle/entities/behaviours/CustomBehaviourActivation.h"

#include "battle/core/Match.h"
#include "battle/core/PhysicWorld.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "runtime/logging/MatchLogger.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/battle/EmptyBattleScene.h"
#include "utils/extensions/HierarchyExtensions.h"

#include "base/errors/Exception.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Time.h"

#include "engine/physics/colliders/BoxCollider2DComponent.h"
#include "engine/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::Battlefield::Core::CustomBehaviour;
using Vexlings::Game::Battlefield::Core::CustomBehaviourType;
using Vexlings::Game::Battlefield::Core::DamageableEntity;
using Vexlings::Game::Battlefield::Core::Match;
using Vexlings::Game::Battlefield::Core::PhysicWorld;
using Vexlings::Game::Utils::MatchLogger;
using Vexlings::Testing::HeadlessGame;
namespace Ext = Vexlings::Game::Utils::ExtensionMethods;

std::vector<std::string> g_trace;

// A behaviour that traces its set-up steps.
template <class Self, CustomBehaviourType Family, bool MatchOnly>
class Traced : public Engine::ComponentBase<Self, CustomBehaviour> {
public:
    std::string label;
    CustomBehaviourType Type() const override { return Family; }
    bool ExistsDuringMatchOnly() const override { return MatchOnly; }

protected:
    void NonSyncCriticalInitialization() override { g_trace.push_back("created"); }
    void BaseBehaviourInitialization() override { g_trace.push_back(label + " base " + std::to_string(this->EntityProcessingId())); }
    void Initialize() override { g_trace.push_back(label + " own"); }
};
class BlockRule final : public Traced<BlockRule, CustomBehaviourType::Block, true> {};
class WeaponRule final : public Traced<WeaponRule, CustomBehaviourType::Weapon, false> {};

class CustomBehaviourTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_trace.clear();
        game = std::make_unique<HeadlessGame>();
        game->Driver().SetFrameDuration(Engine::Time::kDefaultFixedDeltaTime);
        Vexlings::Testing::LoadEmptyBattleScene(*game);
        matchLog = MatchLogger::StartMatchLog(2);
    }
    void TearDown() override {
        matchLog->DisposeLogger();
        game.reset();
    }

    template <class T>
    vx::ObjectRef<T> Add(Engine::SceneObject& object, const std::string& label) {
        auto behaviour = object.AddComponent<T>();
        if (behaviour.alive()) behaviour->label = label;
        return behaviour;
    }

    std::unique_ptr<HeadlessGame> game;
    std::shared_ptr<MatchLogger> matchLog;
};

TEST_F(CustomBehaviourTest, AMatchOnlyBehaviourRemovesItselfWhereNoBattleRuns) {
    auto block = Engine::SceneObject::Create("Designer block");
    auto rule = block->AddComponent<BlockRule>();
    EXPECT_TRUE(rule->IsDestroyed());
    auto weapon = block->AddComponent<WeaponRule>();
    EXPECT_FALSE(weapon->IsDestroyed());
    EXPECT_EQ(g_trace, (std::vector<std::string>{"created"}));

    Match::Singleton();
    EXPECT_FALSE(block->AddComponent<BlockRule>()->IsDestroyed());
}

// The item's behaviours of the asked family reach the physics world at the entity's next update,
// in component order; the non-generic form takes every behaviour of the item's own object.
TEST_F(CustomBehaviourTest, ActivationRegistersTheItemsBehavioursInComponentOrder) {
    Match::Singleton();
    PhysicWorld* world = PhysicWorld::Singleton();
    // The battle controller keeps the world off until its sides are in place; none are loaded here.
    world->SetEnabled(true);
    // A building block (by its name) with a body, so the entity knows its kind and has a mass.
    auto item = Engine::SceneObject::Create("BB_Item");
    item->AddComponent<Engine::Rigidbody2D>();
    item->AddComponent<Engine::BoxCollider2DComponent>();
    auto entity = item->AddComponent<DamageableEntity>();
    entity->SetEnabled(false);
    auto first = Add<BlockRule>(*item, "first");
    auto weapon = Add<WeaponRule>(*item, "weapon");
    auto second = Add<BlockRule>(*item, "second");
    Add<BlockRule>(*Engine::SceneObject::Create("Child", item), "child");
    g_trace.clear();

    EXPECT_THROW(Ext::ActivateCustomBehaviours<BlockRule>(nullptr), vx::ArgumentNullException);
    const auto blocks = Ext::ActivateCustomBehaviours<BlockRule>(entity.get());
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].get(), first.get());
    EXPECT_EQ(blocks[1].get(), second.get());
    EXPECT_TRUE(entity->enabled());
    EXPECT_TRUE(g_trace.empty()) << "nothing is registered before the entity's update";

    // The entity runs once its mass is known, two awake steps after it joins; the battle
    // controller's status machine holds processing id 1, the item's body id 3 (bodies and
    // entities are numbered by one counter).
    world->RegisterNewEntity(entity.get());
    game->InFixedStep([] { PhysicWorld::EnsureAwake(60, "test"); });
    game->RunFrames(10);
    EXPECT_EQ(entity->EntityProcessingId(), 2);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"first base 4", "first own", "second base 5", "second own"}));
    EXPECT_EQ(weapon->EntityProcessingId(), 0);

    const auto all = Ext::ActivateCustomBehaviours(entity.get());
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].get(), weapon.get());
    game->RunFrames(3);
    EXPECT_EQ(weapon->EntityProcessingId(), 6);

    // A behaviour destroyed before its first step keeps out of the set-up; one registered already
    // keeps its registration (the second one is refused, logged).
    auto late = Add<WeaponRule>(*item, "late");
    g_trace.clear();
    Ext::ActivateCustomBehaviours<WeaponRule>(entity.get());
    Engine::Destroy(late);
    game->InFixedStep([] { PhysicWorld::EnsureAwake(60, "test"); });
    game->RunFrames(10);
    EXPECT_TRUE(g_trace.empty());
    EXPECT_EQ(weapon->EntityProcessingId(), 6);
    EXPECT_TRUE(game->Log().Contains("WeaponRule is already registered in the physics world; ignoring the new registration"));
    const auto lines = matchLog->PendingLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.ends_with("] BB_Item is being destroyed"); }));
}

} // namespace
