/*
 * Subscribes scene components to a SyncSafeEvent, raises it in a headless game and checks the
 * running order, the handling of failures and the bookkeeping of entries. Handlers of simulation
 * entities run first, by ascending processing id, and the other handlers follow from newest to
 * oldest. That order needs a target object, so a handler without one is refused with a warning and
 * a failed assertion. An entity holds at most one entry in an event, whichever of its methods was
 * subscribed. The last test covers AfterTurnsEffectsEvent, which also counts its registered
 * handlers per effect type.
 */
#include "runtime/events/AfterTurnsEffectsEvent.h"
#include "runtime/events/SyncSafeEvent.h"
#include "tests/support/HeadlessGame.h"

#include "runtime/IInitializedInPhysicWorldUpdate.h"

#include "base/errors/AggregateException.h"
#include "base/errors/Exception.h"
#include "engine/core/Component.h"
#include "engine/core/scene/SceneObject.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::Utils::AfterTurnEffectTypes;
using Vexlings::Game::Utils::AfterTurnsEffectsEvent;
using Vexlings::Game::Utils::SyncSafeEvent;

// Shared by the component methods and the free function, which cannot reach the fixture; SetUp
// empties it for each test.
std::vector<std::string> g_calls;

// A simulation entity as the physics world sees it: a scene component with a processing id.
class Entity final : public Engine::ComponentBase<Entity>,
                     public Vexlings::Game::Battlefield::Core::IInitializedInPhysicWorldUpdate {
public:
    void InitializeInFixedUpdate(int entityProcessingId) override { _id = entityProcessingId; }
    bool RequiresPhysicWorldUpdateProcessing() const override { return false; }
    int EntityProcessingId() const override { return _id; }

    void OnEvent() { g_calls.push_back("entity " + std::to_string(_id) + " " + gameObject()->name()); }
    void OnOther() { g_calls.push_back("other of " + gameObject()->name()); }
    void OnValue(int value) { g_calls.push_back(gameObject()->name() + " got " + std::to_string(value)); }

private:
    // Stays 0 until the entity is initialised, and several entities can be in that state at once,
    // so 0 does not identify one of them.
    int _id = 0;
};

// A subscriber that is not a simulation entity.
class Listener final : public Engine::ComponentBase<Listener> {
public:
    void OnEvent() { g_calls.push_back(gameObject()->name()); }
    void Fail() {
        g_calls.push_back(gameObject()->name());
        throw vx::InvalidOperationException("failure of " + gameObject()->name());
    }
};

void FreeHandler() { g_calls.push_back("free"); }

class SyncSafeEventTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        game = std::make_unique<Vexlings::Testing::HeadlessGame>();
    }
    void TearDown() override { game.reset(); }

    template <class T>
    vx::ObjectRef<T> Make(const std::string& name) {
        auto object = Engine::SceneObject::Create(name);
        objects.push_back(object);
        return object->AddComponent<T>();
    }
    vx::ObjectRef<Entity> MakeEntity(const std::string& name, int id) {
        auto entity = Make<Entity>(name);
        // An id of 0 leaves the entity uninitialised, which the test of late ids depends on.
        if (id != 0) entity->InitializeInFixedUpdate(id);
        return entity;
    }

    std::unique_ptr<Vexlings::Testing::HeadlessGame> game;
    std::vector<vx::ObjectRef<Engine::SceneObject>> objects;
};

TEST_F(SyncSafeEventTest, EntitiesRunByProcessingIdThenOthersNewestFirst) {
    SyncSafeEvent<> event;
    EXPECT_FALSE(event.HasListeners());
    auto a = Make<Listener>("A");
    auto b = Make<Listener>("B");
    auto c = Make<Listener>("C");
    auto e7 = MakeEntity("E7", 7);
    auto e3 = MakeEntity("E3", 3);
    event += VX_BIND(a, &Listener::OnEvent);
    event += VX_BIND(e7, &Entity::OnEvent);
    event += VX_BIND(b, &Listener::OnEvent);
    event += VX_BIND(e3, &Entity::OnEvent);
    event += VX_BIND(c, &Listener::OnEvent);
    EXPECT_TRUE(event.HasListeners());

    event.SafeInvoke();
    // Subscribed as A, E7, B, E3, C. The ids put 3 before 7 regardless of when they joined, and
    // the listeners then run in reverse order of subscription.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"entity 3 E3", "entity 7 E7", "C", "B", "A"}));
}

// A handler without a target has no place in the running order: it is never registered nor called,
// and the subscriber learns it through a warning naming the event and a failed assertion.
TEST_F(SyncSafeEventTest, AHandlerWithoutTargetIsRefusedAndTheSubscriberHearsOfIt) {
    struct Case {
        const char* label;
        // The cases differ in how the delegate is built, so each brings its own subscribing code
        // instead of a ready delegate.
        std::function<void(SyncSafeEvent<>&)> subscribe;
        const char* warning;
    };
    const Case cases[] = {
        {"free function", [](SyncSafeEvent<>& e) { e += VX_BIND_FN(&FreeHandler); },
         "The handler 'FreeHandler' has no target object, so TurnStarting cannot order it: it is not registered"},
        {"plain lambda",
         [](SyncSafeEvent<>& e) { e += vx::Delegate<void()>::FromCallable("Refresh", [] { g_calls.push_back("lambda"); }); },
         "The handler 'Refresh' has no target object, so TurnStarting cannot order it: it is not registered"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        g_calls.clear();
        // The game and its log are shared by both cases; without clearing, the second would also
        // find the first one's warning and the exact comparison below would fail.
        game->Log().Clear();
        SyncSafeEvent<> event("TurnStarting");
        // The refusal raises a test failure of its own. This macro catches it and passes only if
        // exactly one non-fatal failure with that text occurs, so a silent refusal would be
        // noticed.
        EXPECT_NONFATAL_FAILURE(c.subscribe(event), "Assertion failed: The handler '");
        EXPECT_FALSE(event.HasListeners());
        event.SafeInvoke();
        EXPECT_TRUE(g_calls.empty());
        EXPECT_EQ(game->Log().Messages({Engine::LogType::Warning}), (std::vector<std::string>{c.warning}));
    }
    // An unnamed event is named by its type.
    SyncSafeEvent<int> unnamed;
    EXPECT_NONFATAL_FAILURE(unnamed += vx::Delegate<void(int)>::FromCallable("Count", [](int) {}), "SyncSafeEvent");
}

TEST_F(SyncSafeEventTest, OneHandlerPerEntityAndRemovalGoesByEntity) {
    SyncSafeEvent<> event;
    auto entity = MakeEntity("E", 4);
    event += VX_BIND(entity, &Entity::OnEvent);
    event += VX_BIND(entity, &Entity::OnOther); // same entity: dropped
    event.SafeInvoke();
    // OnOther would have written "other of E", so the single entry shows that the first handler
    // was kept and not replaced.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"entity 4 E"}));

    event -= VX_BIND(entity, &Entity::OnOther); // either handler removes the entity's one entry
    EXPECT_FALSE(event.HasListeners());
    event -= VX_BIND(entity, &Entity::OnEvent); // nothing left: nothing happens
}

TEST_F(SyncSafeEventTest, EntitiesNotYetInitialisedKeepTheirOwnHandlers) {
    SyncSafeEvent<int> event;
    // Both entities have id 0 here. If entries were told apart by id alone, the second would count
    // as a duplicate of the first and be dropped.
    auto first = MakeEntity("First", 0);
    auto second = MakeEntity("Second", 0);
    auto listener = Make<Listener>("L");
    event += VX_BIND(first, &Entity::OnValue);
    event += VX_BIND(second, &Entity::OnValue);
    event.SafeInvoke(5);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"First got 5", "Second got 5"}));

    // Ids given afterwards do not lose the entries: each entity's removal finds its own.
    first->InitializeInFixedUpdate(1);
    second->InitializeInFixedUpdate(2);
    // Second joined under id 0 and is now removed under id 2. Only its own entry may go, so the
    // next raise still reaches First.
    event -= VX_BIND(second, &Entity::OnValue);
    g_calls.clear();
    event.SafeInvoke(6);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"First got 6"}));
    event -= VX_BIND(first, &Entity::OnValue);
    EXPECT_FALSE(event.HasListeners());
}

TEST_F(SyncSafeEventTest, HandlerOfADestroyedTargetIsSkipped) {
    SyncSafeEvent<> event;
    auto gone = Make<Listener>("Gone");
    auto goneEntity = MakeEntity("GoneEntity", 2);
    auto kept = Make<Listener>("Kept");
    event += VX_BIND(kept, &Listener::OnEvent);
    event += VX_BIND(gone, &Listener::OnEvent);
    event += VX_BIND(goneEntity, &Entity::OnEvent);
    Engine::DestroyImmediate(gone->gameObject());
    Engine::DestroyImmediate(goneEntity->gameObject());
    ASSERT_FALSE(gone.alive());

    event.SafeInvoke();
    // Repeated with the stop flag, since a dead target has to be skipped in that mode too and must
    // not count as a failure. Kept is therefore recorded once per raise.
    event.SafeInvoke(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Kept", "Kept"}));
}

TEST_F(SyncSafeEventTest, EveryHandlerRunsAndFailuresComeTogether) {
    SyncSafeEvent<> event;
    auto a = Make<Listener>("A");
    auto b = Make<Listener>("B");
    auto c = Make<Listener>("C");
    event += VX_BIND(a, &Listener::Fail);
    event += VX_BIND(b, &Listener::OnEvent);
    event += VX_BIND(c, &Listener::Fail);

    try {
        event.SafeInvoke();
        FAIL() << "expected the failures";
    } catch (const vx::AggregateException& error) {
        // The messages follow the running order, so C, subscribed last, comes before A. B succeeds
        // between them and adds nothing.
        EXPECT_EQ(error.Message(), "Multiple errors have occurred.\n- failure of C\n- failure of A");
        EXPECT_EQ(error.InnerExceptions().size(), 2u);
    }
    EXPECT_EQ(g_calls, (std::vector<std::string>{"C", "B", "A"}));
    // Each failing handler is logged on its own, in addition to the one aggregate that reaches the
    // caller.
    EXPECT_EQ(game->Log().Count("Error invoking handler 'Listener::Fail' in a SyncSafeEvent: "), 2);
    EXPECT_TRUE(game->Log().Contains("in a SyncSafeEvent: System.InvalidOperationException: failure of C"));
    EXPECT_TRUE(game->Log().Contains("in a SyncSafeEvent: System.InvalidOperationException: failure of A"));
}

TEST_F(SyncSafeEventTest, SingleFailureReachesTheCallerAsThatVeryException) {
    SyncSafeEvent<> event;
    auto a = Make<Listener>("A");
    auto b = Make<Listener>("B");
    event += VX_BIND(a, &Listener::OnEvent);
    std::exception_ptr thrown;
    event += vx::Delegate<void()>::FromCallable(
        "Thrower", [&] {
            // The test creates the exception pointer itself before throwing, so that it can later
            // be compared with what the caller catches.
            thrown = std::make_exception_ptr(std::runtime_error("own"));
            std::rethrow_exception(thrown);
        },
        vx::ObjectRef<vx::Object>(b));

    try {
        event.SafeInvoke();
        FAIL() << "expected the failure";
    } catch (const std::runtime_error&) {
        EXPECT_EQ(std::current_exception(), thrown);
    }
    // The thrower is the newest listener and runs first; A's entry shows that the raise went on
    // before passing the exception to the caller.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A"}));
}

TEST_F(SyncSafeEventTest, StopAtFirstFailureLeavesTheRestAndLogsNothing) {
    SyncSafeEvent<> event;
    auto a = Make<Listener>("A");
    auto b = Make<Listener>("B");
    event += VX_BIND(a, &Listener::OnEvent);
    event += VX_BIND(b, &Listener::Fail);
    EXPECT_THROW(event.SafeInvoke(true), vx::InvalidOperationException);
    // B is newer and runs first, so its failure ends the raise before A gets its turn.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"B"}));
    EXPECT_EQ(game->Log().Count("in a SyncSafeEvent"), 0);
}

TEST_F(SyncSafeEventTest, ChangesDuringARaiseApplyFromTheNextOne) {
    SyncSafeEvent<> event;
    auto a = Make<Listener>("A");
    auto b = Make<Listener>("B");
    auto late = Make<Listener>("Late");
    event += VX_BIND(a, &Listener::OnEvent);
    // Runs first (newest): removes A and adds Late, neither of which changes this raise.
    event += vx::Delegate<void()>::FromCallable(
        "Changer",
        [&] {
            event -= VX_BIND(a, &Listener::OnEvent);
            event += VX_BIND(late, &Listener::OnEvent);
        },
        vx::ObjectRef<vx::Object>(b));
    // A is still called although it was removed a moment earlier, and Late is not called although
    // it is subscribed by now: the raise keeps to the handlers it started with.
    event.SafeInvoke();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A"}));
}

TEST_F(SyncSafeEventTest, AfterTurnsEffectsEventCountsHandlersPerType) {
    AfterTurnsEffectsEvent event;
    auto left = Make<Listener>("Left");
    auto right = Make<Listener>("Right");
    auto shock = MakeEntity("Shock", 3);
    // The counts after these three calls are two for FireSpreading and one for ShockEnds.
    event.RegisterEvent(VX_BIND(left, &Listener::OnEvent), AfterTurnEffectTypes::FireSpreading);
    event.RegisterEvent(VX_BIND(right, &Listener::OnEvent), AfterTurnEffectTypes::FireSpreading);
    event.RegisterEvent(VX_BIND(shock, &Entity::OnEvent), AfterTurnEffectTypes::ShockEnds);
    // Not added, so not counted: no target, and a second handler of the same entity.
    EXPECT_NONFATAL_FAILURE(event.RegisterEvent(VX_BIND_FN(&FreeHandler), AfterTurnEffectTypes::ShockEnds),
                            "has no target object");
    event.RegisterEvent(VX_BIND(shock, &Entity::OnOther), AfterTurnEffectTypes::FireSpreading);
    // The flags alone cannot show a wrong count. The removals below do: had the refused handlers
    // been counted, ShockEnds or FireSpreading would remain set after its last real handler was
    // gone.
    EXPECT_EQ(event.RegisteredEffectTypes(), AfterTurnEffectTypes::FireSpreading | AfterTurnEffectTypes::ShockEnds);

    event.UnregisterEvent(VX_BIND(shock, &Entity::OnEvent), AfterTurnEffectTypes::ShockEnds);
    event.UnregisterEvent(VX_BIND(left, &Listener::OnEvent), AfterTurnEffectTypes::FireSpreading);
    // ShockEnds went from one to zero and lost its flag, while FireSpreading went from two to one
    // and keeps it.
    EXPECT_EQ(event.RegisteredEffectTypes(), AfterTurnEffectTypes::FireSpreading);
    // Never registered: no count changes.
    event.UnregisterEvent(VX_BIND(left, &Listener::OnEvent), AfterTurnEffectTypes::FireSpreading);
    // Left is already gone. If this repeated removal lowered the count, it would reach zero and
    // the flag would vanish while Right is still registered.
    EXPECT_EQ(event.RegisteredEffectTypes(), AfterTurnEffectTypes::FireSpreading);
    event.UnregisterEvent(VX_BIND(right, &Listener::OnEvent), AfterTurnEffectTypes::FireSpreading);
    EXPECT_EQ(event.RegisteredEffectTypes(), AfterTurnEffectTypes::None);

    // With the entries all removed, a raise calls nobody, which shows that the handler list and
    // the counts emptied together.
    event.SafeInvoke();
    EXPECT_TRUE(g_calls.empty());
}

} // namespace
