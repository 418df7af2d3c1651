/*
 * Checks an event's handler list: the order handlers run in, which one a removal takes, when a
 * change made during a raise takes effect, how an exception ends a raise, and subscribing from
 * several threads. Removal goes by delegate equality, so a handler bound afresh from the same
 * object and method removes an earlier one.
 */
#include "base/types/Event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// Records name and argument in a log shared by listeners, which shows who ran and in what order.
// The log pointer must be set before On is called.
struct Listener : vx::Object {
    std::vector<std::string>* log = nullptr;
    std::string name;
    void On(int x) { log->push_back(name + std::to_string(x)); }
};

TEST(EventTest, AddRemoveAndInvokeInOrder) {
    std::vector<std::string> log;
    auto a = vx::MakeObject<Listener>();
    auto b = vx::MakeObject<Listener>();
    a->log = b->log = &log;
    a->name = "a";
    b->name = "b";

    vx::Event<int> event;
    EXPECT_TRUE(event.IsEmpty());
    event(0); // nothing subscribed: nothing happens
    event += vx::Bind(a, &Listener::On);
    event += vx::Bind(b, &Listener::On);
    // A duplicate is kept and runs again, so the log ends with a second "a1".
    event += vx::Bind(a, &Listener::On);
    event(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a1"}));

    // The last equal handler goes.
    event -= vx::Bind(a, &Listener::On);
    auto list = event.GetInvocationList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list[0] == vx::Bind(a, &Listener::On));
    EXPECT_TRUE(list[1] == vx::Bind(b, &Listener::On));

    event -= vx::Bind(b, &Listener::On);
    event -= vx::Bind(b, &Listener::On); // not subscribed any more: no effect
    event -= vx::Bind(a, &Listener::On);
    EXPECT_TRUE(event.IsEmpty());
}

TEST(EventTest, ChangesDuringARaiseApplyToTheNextOne) {
    vx::Event<> event;
    std::vector<std::string> log;
    // Declared ahead of its lambda, which captures it by reference to remove itself while it runs.
    vx::Delegate<void()> self;
    vx::Delegate<void()> late = vx::Delegate<void()>::FromCallable("late", [&] { log.push_back("late"); });
    self = vx::Delegate<void()>::FromCallable("self", [&] {
        log.push_back("self");
        event -= self;
        event += late;
    });
    event += self;
    event += [&] { log.push_back("other"); };

    // This raise keeps to the handlers it began with: other still runs after self is removed, and
    // late has to wait.
    event();
    EXPECT_EQ(log, (std::vector<std::string>{"self", "other"}));
    log.clear();
    event();
    EXPECT_EQ(log, (std::vector<std::string>{"other", "late"}));
}

TEST(EventTest, ExceptionStopsTheRaise) {
    vx::Event<> event;
    int calls = 0;
    event += [&] { ++calls; throw std::runtime_error("boom"); };
    event += [&] { ++calls; };
    EXPECT_THROW(event(), std::runtime_error);
    EXPECT_EQ(calls, 1);
}

TEST(EventTest, SubscribersOnOtherThreadsAreNotLost) {
    vx::Event<int> event;
    std::atomic<int> sum{0};
    constexpr int kThreads = 4, kEach = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kEach; ++i) {
                // Equal only to its own copies, so the removal below can't take another thread's
                // handler.
                vx::Delegate<void(int)> handler = [&](int x) { sum += x; };
                event += handler;
                // Raises while other threads change the list; passing 0 leaves sum untouched.
                event(0);
                // Odd rounds remove their handler, leaving 100 of 200 per thread, 400 in all.
                if (i % 2) event -= handler;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(event.GetInvocationList().size(), static_cast<std::size_t>(kThreads * kEach / 2));
    // Each remaining handler adds 1, so sum counts those that really run.
    event(1);
    EXPECT_EQ(sum.load(), kThreads * kEach / 2);
}

} // namespace
