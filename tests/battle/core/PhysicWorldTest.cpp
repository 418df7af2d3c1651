#include "battle/core/PhysicWorld.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/logging/MatchLogger.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/battle/EmptyBattleScene.h"
#include "tests/support/servers/RemoteConfigFile.h"
#include "utils/settings/RemoteConfig.h"

#include "base/errors/Exception.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsScene2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SolverPreset.h"
#include "engine/physics/colliders/BoxCollider2DComponent.h"
#include "engine/physics/effectors/BuoyancyEffector2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Vexlings::Game::Battlefield::Core::IProcessedInPhysicWorldUpdate;
using Vexlings::Game::Battlefield::Core::PhysicWorld;
using Vexlings::Game::Utils::ExecutionCycle;
using Vexlings::Game::Utils::ExecutionFlow;
using Vexlings::Game::Utils::MatchLogger;
using Vexlings::Testing::HeadlessGame;

std::vector<std::string> g_updates;

class Entity final : public Engine::ComponentBase<Entity>, public IProcessedInPhysicWorldUpdate {
public:
    std::string label;
    bool requiresProcessing = true;
    bool whileAsleep = false;
    bool throws = false;
    // Wakes itself when switched on or destroyed, so the world may set it aside while dormant.
    bool wakesItself = false;
    // Raises its idleness after each update, until it is given work.
    bool idleWhenDone = false;
    std::function<void()> onUpdate;
    int id = 0;
    ExecutionCycle seenCycle = ExecutionCycle::Unknown;

    void InitializeInFixedUpdate(int entityProcessingId) override { id = entityProcessingId; }
    bool RequiresPhysicWorldUpdateProcessing() const override { return requiresProcessing; }
    int EntityProcessingId() const override { return id; }
    bool ProcessedWhileWorldSleeps() const override { return whileAsleep; }
    void Rest(bool dormant) { SetDormant(dormant); }
    void GiveWork() { SetIdle(false); }
    bool WakesWhenSwitchedOnOrDestroyed() const noexcept override { return wakesItself; }
    void OnEnable() override {
        if (wakesItself) Rest(false);
    }
    void OnDestroy() override {
        if (wakesItself) Rest(false);
    }
    bool UpdateEntity() override {
        seenCycle = ExecutionFlow::CurrentCycle();
        g_updates.push_back(label);
        if (onUpdate) std::exchange(onUpdate, nullptr)();
        if (idleWhenDone) SetIdle(true);
        if (throws) throw vx::InvalidOperationException(label + " failed");
        return false;
    }
};

class PhysicWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_updates.clear();
        // Match logs on: the world writes its entity lines to them.
        game = std::make_unique<HeadlessGame>([this] { remoteConfig.Install(); });
        // One physics step per frame.
        game->Driver().SetFrameDuration(Engine::Time::kDefaultFixedDeltaTime);
        ASSERT_TRUE(game->RunUntil([] { return Vexlings::Game::Utils::RemoteConfig::IsLoadingCompleted(); }, 10));
        Vexlings::Testing::LoadEmptyBattleScene(*game);
        matchLog = MatchLogger::StartMatchLog(7);
        world = PhysicWorld::Singleton();
    }
    void TearDown() override {
        matchLog->DisposeLogger();
        game.reset();
    }

    vx::ObjectRef<Entity> AddEntity(const std::string& label, bool register_ = true) {
        auto entity = Engine::SceneObject::Create(label)->AddComponent<Entity>();
        entity->label = label;
        if (register_) world->RegisterNewEntity(entity.get());
        return entity;
    }
    int LinesContaining(const std::string& text) const {
        const auto lines = matchLog->PendingLines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }

    Vexlings::Testing::RemoteConfigFile remoteConfig;
    std::unique_ptr<HeadlessGame> game;
    std::shared_ptr<MatchLogger> matchLog;
    PhysicWorld* world = nullptr;
};

TEST_F(PhysicWorldTest, ExistsInTheBattleSceneOnly) {
    Engine::SceneManager::RegisterScene("MainMenu", [](Engine::Scene) {});
    Engine::SceneManager::LoadScene("MainMenu");
    game->RunFrame();
    ASSERT_FALSE(PhysicWorld::IsCurrentlyInstanced());
    try {
        PhysicWorld::Singleton();
        FAIL() << "created outside the battle scene";
    } catch (const vx::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "PhysicWorld singleton cannot be instanced right now");
    }
}

// Ids follow registration; updates follow ids; a disabled entity waits without holding up the
// others; an entity that asks for no processing gets an id only; a failing update is logged.
TEST_F(PhysicWorldTest, EntitiesAreInitialisedInOrderAndUpdatedByAscendingId) {
    auto a = AddEntity("a");
    auto waiting = AddEntity("waiting");
    waiting->SetEnabled(false);
    auto idOnly = AddEntity("idOnly");
    idOnly->requiresProcessing = false;
    auto failing = AddEntity("failing");
    failing->throws = true;
    auto b = AddEntity("b");

    game->RunFrame(); // initialised at the end of this step
    EXPECT_TRUE(g_updates.empty());
    EXPECT_EQ(a->id, 1);
    EXPECT_EQ(waiting->id, 0);
    EXPECT_EQ(idOnly->id, 2);
    EXPECT_EQ(failing->id, 3);
    EXPECT_EQ(b->id, 4);
    EXPECT_EQ(LinesContaining("INITIALIZED Entity: "), 4);

    waiting->SetEnabled(true);
    game->RunFrame();
    EXPECT_EQ(g_updates, (std::vector<std::string>{"a", "failing", "b"}));
    EXPECT_EQ(waiting->id, 5);
    EXPECT_EQ(a->seenCycle, ExecutionCycle::PhysicWorldUpdates);
    EXPECT_TRUE(game->Log().Contains("failing failed"));

    g_updates.clear();
    Engine::Destroy(a->gameObject());
    game->RunFrame();
    EXPECT_EQ(g_updates, (std::vector<std::string>{"failing", "b", "waiting"}));
}

// A dormant entity is skipped only while its component is switched off; a switched-off entity that
// is not dormant is updated as before.
TEST_F(PhysicWorldTest, ADormantEntityIsSkippedWhileSwitchedOff) {
    auto entity = AddEntity("e");
    game->RunFrame();
    struct Case {
        bool dormant;
        bool enabled;
        bool updated;
    };
    const Case cases[] = {{true, false, false}, {true, true, true}, {false, false, true}, {false, true, true}};
    for (const Case& c : cases) {
        entity->Rest(c.dormant);
        entity->SetEnabled(c.enabled);
        g_updates.clear();
        game->RunFrame();
        EXPECT_EQ(g_updates.size(), c.updated ? 1u : 0u) << "dormant " << c.dormant << ", enabled " << c.enabled;
    }
}

// An entity that wakes itself is set aside while dormant and switched off, and comes back at its place
// in the order: in the same walk when an entity before it wakes it, at the next one when an entity
// after it does or when it is switched on from outside. Destroyed while aside, it leaves the updates.
TEST_F(PhysicWorldTest, ADormantEntitySetAsideComesBackAtItsPlace) {
    auto first = AddEntity("first");
    auto resting = AddEntity("resting");
    resting->wakesItself = true;
    auto last = AddEntity("last");
    game->RunFrame();
    auto rest = [&] {
        resting->Rest(true);
        resting->SetEnabled(false);
        game->RunFrame();
        ASSERT_TRUE(resting->IsSetAside());
        g_updates.clear();
    };
    using Updates = std::vector<std::string>;
    struct Case {
        const char* wake;
        std::function<void()> give;
        Updates updates; // over two steps
    };
    const Case cases[] = {
        {"by an entity before it", [&] { first->onUpdate = [&] { resting->Rest(false); }; },
         {"first", "resting", "last", "first", "resting", "last"}},
        {"by an entity after it", [&] { last->onUpdate = [&] { resting->Rest(false); }; },
         {"first", "last", "first", "resting", "last"}},
        {"switched on", [&] { resting->SetEnabled(true); }, {"first", "resting", "last", "first", "resting", "last"}},
    };
    for (const Case& c : cases) {
        rest();
        game->RunFrame();
        EXPECT_EQ(g_updates, (Updates{"first", "last"})) << c.wake << ": skipped while aside";
        g_updates.clear();
        c.give();
        game->RunFrames(2);
        EXPECT_EQ(g_updates, c.updates) << c.wake;
        EXPECT_FALSE(resting->IsSetAside()) << c.wake;
    }

    rest();
    Engine::Destroy(resting->gameObject());
    game->RunFrames(2);
    EXPECT_EQ(g_updates, (Updates{"first", "last", "first", "last"}));
    world->RegisterNewEntity(resting.get());
    EXPECT_EQ(game->Log().Count("Entity is already registered in the physics world; ignoring the new registration"), 0)
        << "it has left the updates";
}

// An idle entity is passed by aside and comes back at its place in the order once given work: in the
// same walk when an entity before it gives it, at the next one when an entity after it does or when it
// is given work between steps.
TEST_F(PhysicWorldTest, AnIdleEntitySetAsideComesBackAtItsPlace) {
    auto first = AddEntity("first");
    auto idle = AddEntity("idle");
    idle->idleWhenDone = true;
    auto last = AddEntity("last");
    // Initialised, then updated once: it raises its idleness.
    game->RunFrames(2);
    using Updates = std::vector<std::string>;
    struct Case {
        const char* giver;
        std::function<void()> give;
        Updates updates; // over two steps
    };
    const Case cases[] = {
        {"an entity before it", [&] { first->onUpdate = [&] { idle->GiveWork(); }; },
         {"first", "idle", "last", "first", "last"}},
        {"an entity after it", [&] { last->onUpdate = [&] { idle->GiveWork(); }; },
         {"first", "last", "first", "idle", "last"}},
        {"outside the walk", [&] { idle->GiveWork(); }, {"first", "idle", "last", "first", "last"}},
    };
    for (const Case& c : cases) {
        g_updates.clear();
        game->RunFrame();
        EXPECT_EQ(g_updates, (Updates{"first", "last"})) << c.giver << ": passed by while idle";
        EXPECT_TRUE(idle->IsSetAsideWhileIdle()) << c.giver;
        g_updates.clear();
        c.give();
        game->RunFrames(2);
        EXPECT_EQ(g_updates, c.updates) << c.giver;
    }
}

// An idle entity set aside leaves the updates at the same walk as a busy one destroyed the same way:
// at once when an update before its place destroys it or when it is destroyed between steps, at the
// next walk when an update after its place does. A registration tells whether the world still holds it.
TEST_F(PhysicWorldTest, ADestroyedIdleEntityLeavesAtTheSameWalkAsABusyOne) {
    struct Case {
        const char* how;
        std::function<void(Entity& first, Entity& victim, Entity& last)> destroy;
        bool heldAfterOneStep;
    };
    const Case cases[] = {
        {"by an update before it", [](Entity& first, Entity& victim, Entity&) {
             first.onUpdate = [&victim] { Engine::Destroy(victim.gameObject()); };
         }, false},
        {"by an update after it", [](Entity&, Entity& victim, Entity& last) {
             last.onUpdate = [&victim] { Engine::Destroy(victim.gameObject()); };
         }, true},
        {"between steps", [](Entity&, Entity& victim, Entity&) { Engine::Destroy(victim.gameObject()); }, false},
    };
    const std::string warning = "Entity is already registered in the physics world; ignoring the new registration";
    for (const Case& c : cases) {
        for (const bool idle : {false, true}) {
            SCOPED_TRACE(std::string(c.how) + (idle ? ", idle" : ", busy"));
            auto first = AddEntity("first");
            auto victim = AddEntity("victim");
            victim->idleWhenDone = idle;
            auto last = AddEntity("last");
            game->RunFrames(3);
            EXPECT_EQ(victim->IsSetAsideWhileIdle(), idle);
            c.destroy(*first, *victim, *last);
            game->RunFrame();
            const int warned = game->Log().Count(warning);
            world->RegisterNewEntity(victim.get());
            EXPECT_EQ(game->Log().Count(warning) - warned, c.heldAfterOneStep ? 1 : 0);
            game->RunFrames(2);
            g_updates.clear();
            Engine::Destroy(first->gameObject());
            Engine::Destroy(last->gameObject());
            game->RunFrames(2);
            EXPECT_TRUE(g_updates.empty()) << "all gone";
        }
    }
}

// An entity leaves the updates as soon as the walk finds it destroyed, also after quiet steps in
// which nothing was destroyed: at once when an update before it destroys it, at the next walk when
// an update after it does or when it is destroyed between steps, and once its own object is torn
// down when only its parent was destroyed.
TEST_F(PhysicWorldTest, ADestroyedEntityLeavesTheUpdatesWhereverItIsDestroyed) {
    using Updates = std::vector<std::string>;
    struct Case {
        const char* how;
        std::function<void(Entity& first, Entity& victim, Entity& last)> destroy;
        Updates updates; // over two steps
    };
    const Case cases[] = {
        {"by an update before it", [](Entity& first, Entity& victim, Entity&) {
             first.onUpdate = [&victim] { Engine::Destroy(victim.gameObject()); };
         }, {"first", "last", "first", "last"}},
        {"by an update after it", [](Entity&, Entity& victim, Entity& last) {
             last.onUpdate = [&victim] { Engine::Destroy(victim.gameObject()); };
         }, {"first", "victim", "last", "first", "last"}},
        {"its component, between steps", [](Entity&, Entity& victim, Entity&) {
             Engine::Destroy(vx::ObjectRef<Entity>(&victim));
         }, {"first", "last", "first", "last"}},
        {"its parent, between steps", [](Entity&, Entity& victim, Entity&) {
             Engine::Destroy(victim.gameObjectPtr()->parentPtr());
         }, {"first", "victim", "last", "first", "last"}},
    };
    for (const Case& c : cases) {
        auto first = AddEntity("first");
        auto victim = AddEntity("victim");
        victim->gameObjectPtr()->SetParent(Engine::SceneObject::Create("parent"));
        auto last = AddEntity("last");
        // Updated whether the world is awake or has fallen asleep meanwhile.
        for (Entity* entity : {first.get(), victim.get(), last.get()}) entity->whileAsleep = true;
        game->RunFrames(3);
        g_updates.clear();
        c.destroy(*first, *victim, *last);
        game->RunFrames(2);
        EXPECT_EQ(g_updates, c.updates) << c.how;
        Engine::Destroy(first->gameObject());
        Engine::Destroy(last->gameObject());
        Engine::Destroy(victim->gameObjectPtr()->root());
        game->RunFrame();
        g_updates.clear();
    }
}

// The world counts awake steps, falls asleep at the first rest test (every 11th awake step) once
// nothing postpones it, and then updates only the entities that run while it sleeps.
TEST_F(PhysicWorldTest, SleepsOncePostponementsHaveRunOutAndStopsCounting) {
    auto sleeper = AddEntity("sleeper");
    auto watcher = AddEntity("watcher");
    watcher->whileAsleep = true;
    int fellAsleep = 0;
    world->FellAsleep.Add([&] { ++fellAsleep; });

    game->RunUntil([&] { return !world->IsWorldAwake() && world->TimeIncludingSleep() > 1; }, 100);
    // Woken at its first step, it stays awake for 20 frames; the rest test at 22 finds nothing.
    EXPECT_EQ(PhysicWorld::Time(), 22);
    EXPECT_EQ(fellAsleep, 1);
    EXPECT_EQ(LinesContaining("PHYSICS WORLD IS NOW ASLEEP"), 1);

    g_updates.clear();
    const int before = world->TimeIncludingSleep();
    game->RunFrames(3);
    EXPECT_EQ(PhysicWorld::Time(), 22);
    EXPECT_EQ(world->TimeIncludingSleep(), before + 3);
    EXPECT_EQ(g_updates, (std::vector<std::string>{"watcher", "watcher", "watcher"}));
}

// EnsureAwake wakes the world and keeps it awake until Time + frames + 2, never shortening a longer
// postponement; it is refused outside the fixed step.
TEST_F(PhysicWorldTest, EnsureAwakeWakesAndPostponesSleep) {
    auto entity = AddEntity("keeper");
    entity->whileAsleep = true;
    game->RunUntil([&] { return !world->IsWorldAwake() && world->TimeIncludingSleep() > 1; }, 100);
    ASSERT_EQ(PhysicWorld::Time(), 22);

    EXPECT_THROW(PhysicWorld::EnsureAwake(5, "outside"), vx::InvalidOperationException);

    struct Request {
        int frames;
        const char* responsible;
    };
    // Asked at frame 22: 40 + 2 = frame 64, then 0 (frame 24) does not shorten it.
    const Request requests[] = {{40, "long"}, {0, "short"}};
    for (const auto& r : requests) {
        bool asked = false;
        ExecutionFlow::CallDuring(ExecutionCycle::PhysicWorldUpdates, [&] {
            PhysicWorld::EnsureAwake(r.frames, r.responsible);
            asked = true;
        });
        game->RunUntil([&] { return asked; }, 5);
    }
    EXPECT_EQ(LinesContaining("PhysicsWorld EnsureAwake until frame #64. Responsible: long"), 1);
    EXPECT_EQ(LinesContaining("Responsible: short"), 0);
    EXPECT_EQ(world->WorldIsWaitingFor(), "long");
    EXPECT_TRUE(world->IsWorldAwake());

    game->RunUntil([&] { return !world->IsWorldAwake(); }, 200);
    // Rest tests come every 11 awake steps after waking at 22: 33, 44, 55, 66.
    EXPECT_EQ(PhysicWorld::Time(), 66);
    EXPECT_EQ(world->WorldIsWaitingFor(), "");
}

// Rest is judged against the tolerances of the body's own scene physics, both bounds included.
TEST_F(PhysicWorldTest, IsSupposedToSleepUsesTheSceneSleepTolerances) {
    auto body = Engine::SceneObject::Create("Body")->AddComponent<Engine::Rigidbody2D>();
    body->SetVelocity(Engine::Vector2(0.25f, 0.0f));
    EXPECT_FALSE(PhysicWorld::IsSupposedToSleep(body.get())) << "default tolerances";

    Engine::SolverPreset2D preset = Engine::PhysicsScene2D::For(body->gameObjectPtr()->scene()).world().Preset();
    preset.linearSleepTolerance = 0.5f;
    preset.angularSleepTolerance = 10.0f;
    Engine::PhysicsScene2D::For(body->gameObjectPtr()->scene()).world().SetPreset(preset);
    struct Case {
        Engine::Vector2 velocity;
        float angularVelocity;
        bool resting;
    };
    const Case cases[] = {
        {{0.25f, 0.0f}, 0.0f, true},   {{0.5f, 0.0f}, 0.0f, true},   {{0.0f, -0.5f}, 0.0f, true},
        {{0.5f, 0.125f}, 0.0f, false}, {{0.0f, 0.0f}, 10.0f, true},  {{0.0f, 0.0f}, -10.0f, true},
        {{0.0f, 0.0f}, 10.5f, false},  {{0.0f, 0.0f}, -10.5f, false},
    };
    for (const Case& c : cases) {
        body->SetVelocity(c.velocity);
        body->SetAngularVelocity(c.angularVelocity);
        EXPECT_EQ(PhysicWorld::IsSupposedToSleep(body.get()), c.resting)
            << c.velocity.x << ", " << c.velocity.y << " / " << c.angularVelocity;
    }

    body->SetVelocity(Engine::Vector2(5.0f, 5.0f));
    EXPECT_TRUE(PhysicWorld::IsSupposedToSleep(nullptr));
    Engine::Destroy(body->gameObjectPtr());
    game->RunFrame();
    EXPECT_TRUE(PhysicWorld::IsSupposedToSleep(body.get())) << "a destroyed body";
}

// A body that falls onto static ground: the world comes to rest once, and on the same step each time
// the same scene is run.
TEST(PhysicWorldRestTest, ABodyDroppedOnTheGroundRestsOnceAtTheSameStep) {
    auto run = [] {
        HeadlessGame game;
        game.Driver().SetFrameDuration(Engine::Time::kDefaultFixedDeltaTime);
        Vexlings::Testing::LoadEmptyBattleScene(game);
        PhysicWorld* world = PhysicWorld::Singleton();
        auto ground = Engine::SceneObject::Create("Terrain");
        ground->transform().SetPosition(Engine::Vector3(0.0f, -0.5f, 0.0f));
        ground->AddComponent<Engine::BoxCollider2DComponent>()->SetSize(Engine::Vector2(40.0f, 1.0f));
        auto crate = Engine::SceneObject::Create("Crate");
        crate->transform().SetPosition(Engine::Vector3(0.0f, 4.0f, 0.0f));
        auto body = crate->AddComponent<Engine::Rigidbody2D>();
        crate->AddComponent<Engine::BoxCollider2DComponent>();
        int rests = 0;
        int restedAt = -1;
        world->FellAsleep.Add([&] {
            ++rests;
            restedAt = PhysicWorld::Time();
        });
        game.InFixedStep([&] { EXPECT_EQ(world->RegisterNewBody(body.get()), 1); });
        game.RunFrames(400);
        EXPECT_EQ(rests, 1);
        EXPECT_EQ(world->TrackedBodies().size(), 1u);
        EXPECT_LT(body->position().y, 0.6f) << "it lies on the ground";
        return restedAt;
    };
    const int first = run();
    EXPECT_GT(first, 40) << "the fall takes more than the first postponement";
    EXPECT_EQ(run(), first);
}

// Registering an entity that is queued or updated already changes nothing but a warning.
TEST_F(PhysicWorldTest, AnEntityRegisteredTwiceIsRegisteredOnce) {
    auto entity = AddEntity("twice");
    world->RegisterNewEntity(entity.get());
    game->RunFrame();
    EXPECT_EQ(entity->id, 1);
    world->RegisterNewEntity(entity.get());
    game->RunFrames(2);
    EXPECT_EQ(entity->id, 1);
    EXPECT_EQ(game->Log().Count("Entity is already registered in the physics world; ignoring the new registration"), 2);
    g_updates.clear();
    game->RunFrame();
    EXPECT_EQ(g_updates, (std::vector<std::string>{"twice"})) << "updated once a step";
}

// A failing FellAsleep handler does not leave the world half asleep: the reason is cleared, the
// rest test restarts and the thresholds and the water go back; the failure is logged.
TEST_F(PhysicWorldTest, FallingAsleepCompletesWhenAHandlerFails) {
    auto waterObject = Engine::SceneObject::Create("Water");
    waterObject->AddComponent<Engine::BoxCollider2DComponent>()->SetIsTrigger(true);
    auto water = waterObject->AddComponent<Engine::BuoyancyEffector2D>();
    world->SetWaterEffector(water);
    int after = 0;
    world->FellAsleep.Add([] { throw vx::InvalidOperationException("a handler failed"); });
    world->FellAsleep.Add([&] { ++after; });
    ASSERT_TRUE(game->RunUntil([&] { return !world->IsWorldAwake() && world->TimeIncludingSleep() > 1; }, 100));
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(game->Log().Contains("a handler failed"));
    EXPECT_EQ(LinesContaining("FellAsleep invoked"), 1);
    EXPECT_EQ(LinesContaining("Sleep Thresholds reset."), 1);
    EXPECT_EQ(world->WorldIsWaitingFor(), "");
    EXPECT_FALSE(water->enabled()) << "the water runs only while the world is awake";
}

// Presets reach the engine inside the fixed step only; their tolerances become the world's.
TEST_F(PhysicWorldTest, PresetsReachTheEngine) {
    EXPECT_THROW(PhysicWorld::SetCurrentPhysicsPreset(PhysicWorld::PhysicsPresets::MaxStability), vx::InvalidOperationException);
    game->InFixedStep([] { PhysicWorld::SetCurrentPhysicsPreset(PhysicWorld::PhysicsPresets::MaxStability); });
    const Engine::SolverPreset2D preset = Engine::PhysicsScene2D::For(world->gameObjectPtr()->scene()).world().Preset();
    EXPECT_EQ(preset.velocityIterations, 50);
    EXPECT_EQ(preset.positionIterations, 20);
    EXPECT_EQ(preset.restitutionThreshold, 10.0f);
    EXPECT_EQ(preset.angularSleepTolerance, 10.0f);
    EXPECT_EQ(preset.linearSleepTolerance, 0.2f);
    EXPECT_EQ(preset.timeToSleep, 0.01f);
    EXPECT_EQ(preset.maxTranslationPerStep, 100.0f);
    EXPECT_EQ(preset.maxRotationPerStep, 360.0f);
    EXPECT_EQ(PhysicWorld::CurrentPhysicsPreset(), PhysicWorld::PhysicsPresets::MaxStability);
    EXPECT_EQ(world->AngularSleepTolerance(), 10.0f);
    EXPECT_EQ(world->SqrLinearSleepTolerance(), 0.2f * 0.2f);
}

// Box2D is built with the largest speed limits of the presets, so none of them is cut short by
// Box2D's own caps, and the largest is no clamp of the layer's.
TEST(PhysicWorldPresetTest, BoxTwoDIsBuiltWithTheLargestSpeedLimitsOfThePresets) {
    float translation = 0.0f, rotation = 0.0f;
    for (const auto which : {PhysicWorld::PhysicsPresets::MaxPerformances, PhysicWorld::PhysicsPresets::Default,
                             PhysicWorld::PhysicsPresets::MaxStability, PhysicWorld::PhysicsPresets::StabilityValidation}) {
        translation = std::max(translation, PhysicWorld::GetPreset(which).MaxTranslationSpeed);
        rotation = std::max(rotation, PhysicWorld::GetPreset(which).MaxRotationSpeed);
    }
    EXPECT_FLOAT_EQ(Engine::PhysicsWorld2D::BuiltMaxTranslationPerStep(), translation);
    EXPECT_FLOAT_EQ(Engine::PhysicsWorld2D::BuiltMaxRotationPerStep(), rotation);
}

// With the more frequent check the rest test runs every 5th awake step.
TEST_F(PhysicWorldTest, MoreFrequentRestTest) {
    game->InFixedStep([&] { world->SetMoreFrequentSleepCheck(); });
    EXPECT_EQ(LinesContaining("SetMoreFrequentSleepCheck()"), 1);
    ASSERT_TRUE(game->RunUntil([&] { return !world->IsWorldAwake() && world->TimeIncludingSleep() > 1; }, 100));
    // Awake from the first step and held for 20 frames: tests at 5, 10, 15 and 20, the last one at rest.
    EXPECT_EQ(PhysicWorld::Time(), 20);
}

// A body turning either way keeps the world awake; one tagged for the camera to ignore keeps it
// awake without entering the moving area.
TEST_F(PhysicWorldTest, SpinningBodiesKeepTheWorldAwake) {
    struct Case {
        float angularVelocity;
        const char* tag;
        bool inArea;
    };
    const Case cases[] = {{-400.0f, "Untagged", true}, {400.0f, "Untagged", true}, {400.0f, PhysicWorld::IGNORE_MOVING_OBJECT_TAG, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angularVelocity);
        auto wheel = Engine::SceneObject::Create("Wheel");
        wheel->transform().SetPosition(Engine::Vector3(3.0f, 2.0f, 0.0f));
        wheel->SetTag(c.tag);
        auto body = wheel->AddComponent<Engine::Rigidbody2D>();
        body->SetGravityScale(0.0f);
        body->SetAngularDrag(0.0f);
        wheel->AddComponent<Engine::BoxCollider2DComponent>();
        game->InFixedStep([&] { world->RegisterNewBody(body.get()); });
        const int start = PhysicWorld::Time();
        for (int i = 0; i < 60; ++i) {
            body->SetAngularVelocity(c.angularVelocity);
            game->RunFrame();
        }
        EXPECT_TRUE(world->IsWorldAwake());
        EXPECT_GE(PhysicWorld::Time() - start, 60);
        const Engine::Bounds area = world->GetMovingBodiesArea();
        EXPECT_EQ(area.size.x > 0.0f, c.inArea);
        if (c.inArea) {
            EXPECT_EQ(area.size.x, 4.0f + 10.0f);
            EXPECT_EQ(area.size.y, 3.0f + 6.0f);
            EXPECT_GT(world->MovingBodiesImportance(), 0.0f);
        }
        EXPECT_TRUE(world->LastMovingBodiesAreaWasRetrieved());
        Engine::Destroy(wheel);
        game->RunFrames(30);
    }
}

// The water rises by its per-step increment to the requested level and no further, keeping the
// world awake meanwhile; past the highest level the request is refused.
TEST_F(PhysicWorldTest, WaterRisesStepByStep) {
    auto waterObject = Engine::SceneObject::Create("Water");
    waterObject->AddComponent<Engine::BoxCollider2DComponent>()->SetIsTrigger(true);
    auto water = waterObject->AddComponent<Engine::BuoyancyEffector2D>();
    water->SetSurfaceLevel(-10.0f);
    world->SetWaterEffector(water);
    game->InFixedStep([&] { world->IncreaseWaterLevel(); });
    EXPECT_EQ(LinesContaining("Responsible: Rising water"), 1);
    game->RunFrames(10);
    EXPECT_GT(water->surfaceLevel(), -10.0f);
    EXPECT_LT(water->surfaceLevel(), -9.0f);
    game->RunFrames(100);
    EXPECT_EQ(water->surfaceLevel(), -9.0f);
    game->InFixedStep([&] { world->IncreaseWaterLevel(); });
    game->RunFrames(100);
    EXPECT_EQ(water->surfaceLevel(), world->MaxWaterHeight);
    game->InFixedStep([&] { world->IncreaseWaterLevel(); });
    EXPECT_TRUE(game->Log().Contains("Maximum water level reached (-8.30), ignoring increase request"));
}

// Bodies and entities that leave wake a sleeping world.
TEST_F(PhysicWorldTest, RemovalsWakeTheWorld) {
    auto entity = AddEntity("leaving");
    auto body = Engine::SceneObject::Create("Body")->AddComponent<Engine::Rigidbody2D>();
    body->SetGravityScale(0.0f);
    game->InFixedStep([&] { world->RegisterNewBody(body.get()); });
    ASSERT_TRUE(game->RunUntil([&] { return !world->IsWorldAwake() && world->TimeIncludingSleep() > 1; }, 100));
    PhysicWorld::DeregisterBody(body.get());
    game->RunFrame();
    EXPECT_TRUE(world->IsWorldAwake());
    EXPECT_TRUE(world->TrackedBodies().empty());
    ASSERT_TRUE(game->RunUntil([&] { return !world->IsWorldAwake(); }, 100));
    PhysicWorld::DeregisterEntity(entity.get());
    game->RunFrame();
    EXPECT_TRUE(world->IsWorldAwake());
    g_updates.clear();
    game->RunFrame();
    EXPECT_TRUE(g_updates.empty());
}

} // namespace
