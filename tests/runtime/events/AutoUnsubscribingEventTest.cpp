/*
 * Subscribes component methods to an AutoUnsubscribingEvent, raises it inside a headless game, and
 * compares the order of calls with a list that the handlers append to. The fixture starts a fresh
 * game and empties that list before a test; MakePanel then creates the named scene objects whose
 * names show up in it. Entries leave the event in three ways: by an explicit removal, after a
 * successful one-shot call, or during a raise that finds their target gone. A raise works on the
 * subscribers as they stood when it began, and failures reach the caller after the others have
 * run.
 */
#include "runtime/events/AutoUnsubscribingEvent.h"
#include "tests/support/HeadlessGame.h"

#include "base/errors/AggregateException.h"
#include "base/errors/Exception.h"
#include "engine/core/Component.h"
#include "engine/core/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

namespace {

using Vexlings::Game::Utils::AutoUnsubscribingEvent;

// Kept at file level because the Panel methods and the free function have no access to the
// fixture. SetUp has to clear it, or calls of an earlier test would show up in the next one.
std::vector<std::string> g_calls;

class Panel final : public Engine::ComponentBase<Panel> {
public:
    void OnShown() { g_calls.push_back(gameObject()->name()); }
    void OnText(const std::string& text, int count) {
        g_calls.push_back(gameObject()->name() + " " + text + " " + std::to_string(count));
    }
    void Fail() {
        g_calls.push_back(gameObject()->name());
        throw vx::InvalidOperationException("failure of " + gameObject()->name());
    }
};

void StaticSubscriber() { g_calls.push_back("static"); }

class AutoUnsubscribingEventTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        game = std::make_unique<Vexlings::Testing::HeadlessGame>();
    }
    void TearDown() override { game.reset(); }

    vx::ObjectRef<Panel> MakePanel(const std::string& name) {
        auto object = Engine::SceneObject::Create(name);
        objects.push_back(object);
        return object->AddComponent<Panel>();
    }

    std::unique_ptr<Vexlings::Testing::HeadlessGame> game;
    std::vector<vx::ObjectRef<Engine::SceneObject>> objects;
};

TEST_F(AutoUnsubscribingEventTest, OneShotSubscriberRunsOnceUnlessMadePersistent) {
    AutoUnsubscribingEvent<> event(true);
    EXPECT_FALSE(event.HasSubscribers());
    auto once = MakePanel("Once");
    auto kept = MakePanel("Kept");
    event.Subscribe(VX_BIND(once, &Panel::OnShown), true);
    event.Subscribe(VX_BIND(kept, &Panel::OnShown), true);
    event += VX_BIND(kept, &Panel::OnShown); // subscribed again as persistent: only the flag changes

    // The first raise calls Once and Kept and then drops Once; the second finds only Kept. That
    // gives the three entries expected below.
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Once", "Kept", "Kept"}));
    event -= VX_BIND(kept, &Panel::OnShown);
    EXPECT_FALSE(event.HasSubscribers());
    event -= VX_BIND(kept, &Panel::OnShown); // not there: nothing
}

TEST_F(AutoUnsubscribingEventTest, SubscriberOfADestroyedTargetIsDroppedWithoutACall) {
    AutoUnsubscribingEvent<> event(true);
    auto gone = MakePanel("Gone");
    event += VX_BIND(gone, &Panel::OnShown);
    event += VX_BIND_FN(&StaticSubscriber);
    // The subscription is still in the event here, but its target is dead, so the next raise has
    // to notice this by itself.
    Engine::DestroyImmediate(gone->gameObject());

    event.Invoke();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"static"}));
    // With the one live subscriber taken out by hand, HasSubscribers can only be false if the
    // raise also discarded the dead entry.
    event -= VX_BIND_FN(&StaticSubscriber);
    EXPECT_FALSE(event.HasSubscribers()); // the destroyed one was removed by the raise
}

TEST_F(AutoUnsubscribingEventTest, ParameterCountIsCheckedBeforeAnySubscriberRuns) {
    AutoUnsubscribingEvent<> none(true);
    AutoUnsubscribingEvent<std::string, int> two(true);
    auto panel = MakePanel("P");
    none += VX_BIND(panel, &Panel::OnShown);
    two += VX_BIND(panel, &Panel::OnText);

    struct Case {
        std::vector<std::any> parameters;
        bool ofTwo;
        std::string message;
    };
    const Case cases[] = {
        {{std::any(1)}, false, "This AutoSubscribingEvent is expecting 0 parameters, but 1 were provided."},
        {{std::any(std::string("x"))}, true, "This AutoSubscribingEvent is expecting 2 parameters, but 1 were provided."},
    };
    for (const Case& c : cases) {
        try {
            if (c.ofTwo) two.Invoke(c.parameters);
            else none.Invoke(c.parameters);
            ADD_FAILURE() << c.message;
        } catch (const vx::ArgumentException& error) {
            EXPECT_EQ(error.Message(), c.message);
        }
    }
    // Both events had a subscriber that would have recorded its call, so an empty list proves that
    // the count is compared before the first call.
    EXPECT_TRUE(g_calls.empty());

    none.Invoke(std::vector<std::any>{});
    // The text is wrapped as a std::string on purpose: std::any keeps the exact type, and a bare
    // literal would be stored as a const char* that a cast to std::string rejects.
    two.Invoke({std::any(std::string("hello")), std::any(3)});
    // A wrong argument type fails that subscriber's call.
    EXPECT_THROW(two.Invoke({std::any(3), std::any(3)}), std::bad_any_cast);
    // The rejected raise leaves no entry, because the cast of its first argument fails before the
    // body of OnText is entered.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"P", "P hello 3"}));
}

TEST_F(AutoUnsubscribingEventTest, FailuresComeTogetherAndAFailedOneShotStays) {
    AutoUnsubscribingEvent<> event(true);
    auto a = MakePanel("A");
    auto b = MakePanel("B");
    auto c = MakePanel("C");
    event.Subscribe(VX_BIND(a, &Panel::Fail), true);
    event += VX_BIND(b, &Panel::OnShown);
    event += VX_BIND(c, &Panel::Fail);

    // A is one-shot but throws, so it is not used up: the second raise calls it again, and the
    // list holds A, B, C twice.
    for (int raise = 0; raise < 2; ++raise) {
        try {
            event.Invoke();
            ADD_FAILURE() << "expected the failures";
        } catch (const vx::AggregateException& error) {
            EXPECT_EQ(error.Message(), "Multiple errors have occurred.\n- failure of A\n- failure of C");
        }
    }
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A", "B", "C", "A", "B", "C"}));
    EXPECT_EQ(game->Log().Count("failure of"), 0); // nothing is logged per subscriber

    // A single failure reaches the caller as itself.
    event -= VX_BIND(c, &Panel::Fail);
    // Now A is the only one that fails, so the caller sees its own exception type instead of an
    // AggregateException.
    EXPECT_THROW(event.Invoke(), vx::InvalidOperationException);
}

TEST_F(AutoUnsubscribingEventTest, ChangesDuringARaiseApplyFromTheNextOne) {
    AutoUnsubscribingEvent<> event(true);
    auto a = MakePanel("A");
    auto b = MakePanel("B");
    // A one-shot subscriber that makes itself persistent while it runs, and adds B: one-shot as the
    // raise began, it is gone after its call; B joins from the next raise.
    vx::Delegate<void()> changer;
    // The delegate is declared first and assigned afterwards so that its lambda, which captures by
    // reference, can subscribe the very same delegate again.
    changer = vx::Delegate<void()>::FromCallable(
        "Changer",
        [&] {
            g_calls.push_back("changer");
            event += changer;
            event += VX_BIND(b, &Panel::OnShown);
        },
        vx::ObjectRef<vx::Object>(a));
    event.Subscribe(changer, true);

    event.Invoke();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"changer"}));
    event.Invoke();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"changer", "B"}));
}

// A method bound to no object is dropped without a call, never called through a null object.
TEST_F(AutoUnsubscribingEventTest, AMethodWithoutItsObjectIsDroppedUncalled) {
    struct Plain {
        void Called() { g_calls.push_back("called through null"); }
    };
    AutoUnsubscribingEvent<> event(true);
    auto a = MakePanel("A");
    event += VX_BIND(static_cast<Plain*>(nullptr), &Plain::Called);
    event += VX_BIND(static_cast<Panel*>(nullptr), &Panel::OnShown);
    event += VX_BIND(a, &Panel::OnShown);
    event.Invoke();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A"}));
    // A is the only entry removed by hand, so the event is empty afterwards only if the raise
    // threw out both null-bound entries, the plain struct's as well as the component's.
    event -= VX_BIND(a, &Panel::OnShown);
    EXPECT_FALSE(event.HasSubscribers());
}

} // namespace
