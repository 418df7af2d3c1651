/*
 * Raises plain vx events through SafeInvoke and checks who ran, what was logged and which
 * exception came out. By default the subscribers all run, failures are logged one by one, and the
 * caller then gets the single exception itself or an aggregate of several. With the stop flag set,
 * the first failure leaves at once and nothing is logged. The result tells whether there was a
 * handler to call. Interface events go through an overload without this isolation.
 */
#include "runtime/events/SafeInvoke.h"

#include "tests/support/LogCapture.h"

#include "base/errors/AggregateException.h"
#include "base/errors/Exception.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace ExtensionMethods = Vexlings::Game::Utils::ExtensionMethods;

class SafeInvokeTest : public ::testing::Test {
protected:
    // The errors and exceptions logged so far.
    std::vector<std::string> Errors() { return log->Messages({Engine::LogType::Error, Engine::LogType::Exception}); }

    // A subscriber that records its call and, when given an error, throws it.
    vx::Delegate<void()> Subscriber(std::string name, std::exception_ptr error = nullptr) {
        // The name serves both as the delegate's label, which the log message quotes, and as the
        // entry in the call list. Rethrowing the stored pointer keeps the exception object's
        // identity, which the tests compare.
        return vx::Delegate<void()>::FromCallable(name, [this, name, error] {
            calls.push_back(name);
            if (error) std::rethrow_exception(error);
        });
    }

    Vexlings::Testing::ScopedLogCapture log;
    std::vector<std::string> calls;
};

TEST_F(SafeInvokeTest, MissingHandlerGivesFalse) {
    vx::Event<> none;
    vx::Event<int> noneWithArgument;
    EXPECT_FALSE(ExtensionMethods::SafeInvoke(none));
    EXPECT_FALSE(ExtensionMethods::SafeInvoke(noneWithArgument, 3, true));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SafeInvokeTest, SingleFailureRunsEveryoneAndRethrowsTheVeryException) {
    auto error = std::make_exception_ptr(vx::InvalidOperationException("second broke"));
    vx::Event<> handler;
    handler += Subscriber("Panel::First");
    handler += Subscriber("Panel::Second", error);
    handler += Subscriber("Panel::Third");

    std::exception_ptr caught;
    try {
        ExtensionMethods::SafeInvoke(handler);
    } catch (...) {
        caught = std::current_exception();
    }

    // Comparing exception_ptr values checks for the same exception object; a copy with an equal
    // message would not pass.
    EXPECT_EQ(caught, error);
    EXPECT_EQ(calls, (std::vector<std::string>{"Panel::First", "Panel::Second", "Panel::Third"}));
    ASSERT_EQ(Errors().size(), 1u);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test
    // and leaves open what follows the message. The handler named is the one that failed, while
    // the event carries the name of its last subscriber, Panel::Third.
    EXPECT_EQ(Errors()[0].rfind("Error invoking handler 'Panel::Second' in event Panel::Third: "
                                   "System.InvalidOperationException: second broke",
                                   0),
              0u)
        << Errors()[0];
}

TEST_F(SafeInvokeTest, SeveralFailuresBecomeOneAggregateInOrder) {
    auto first = std::make_exception_ptr(vx::TimeoutException("first"));
    auto third = std::make_exception_ptr(vx::FormatException("third"));
    vx::Event<> handler;
    handler += Subscriber("A::One", first);
    handler += Subscriber("A::Two");
    handler += Subscriber("A::Three", third);

    try {
        ExtensionMethods::SafeInvoke(handler);
        FAIL() << "expected an AggregateException";
    } catch (const vx::AggregateException& aggregate) {
        EXPECT_EQ(aggregate.InnerExceptions(), (std::vector<std::exception_ptr>{first, third}));
    }
    EXPECT_EQ(calls.size(), 3u);
    // Two of the three subscribers failed, and each of them has its own log entry besides its
    // place in the aggregate.
    EXPECT_EQ(Errors().size(), 2u);
}

TEST_F(SafeInvokeTest, StopOnFailurePropagatesAtOnceWithoutLogging) {
    auto error = std::make_exception_ptr(vx::InvalidOperationException("stop"));
    vx::Event<> handler;
    handler += Subscriber("B::One", error);
    handler += Subscriber("B::Two");

    std::exception_ptr caught;
    try {
        ExtensionMethods::SafeInvoke(handler, true);
    } catch (...) {
        caught = std::current_exception();
    }
    EXPECT_EQ(caught, error);
    EXPECT_EQ(calls, std::vector<std::string>{"B::One"});
    EXPECT_TRUE(Errors().empty());

    calls.clear();
    vx::Event<> fine;
    fine += Subscriber("B::Fine");
    EXPECT_TRUE(ExtensionMethods::SafeInvoke(fine, true));
    EXPECT_EQ(calls, std::vector<std::string>{"B::Fine"});
}

TEST_F(SafeInvokeTest, SubscribersOfTheMomentRunWhateverTheyChange) {
    vx::Event<> handler;
    auto later = Subscriber("C::Later");
    // The remover runs first and takes out a subscriber that is still waiting in the same raise.
    // That one is called all the same, and is missing only from the second raise.
    handler += vx::Delegate<void()>::FromCallable("C::Remover", [&] {
        calls.push_back("C::Remover");
        handler -= later;
    });
    handler += later;

    EXPECT_TRUE(ExtensionMethods::SafeInvoke(handler));
    EXPECT_EQ(calls, (std::vector<std::string>{"C::Remover", "C::Later"}));
    calls.clear();
    EXPECT_TRUE(ExtensionMethods::SafeInvoke(handler));
    EXPECT_EQ(calls, std::vector<std::string>{"C::Remover"});
}

TEST_F(SafeInvokeTest, ArgumentsReachEverySubscriberUnchanged) {
    std::vector<std::string> seen;
    vx::Event<int, std::string> two;
    vx::Event<short, short, float> three;
    for (int i = 0; i < 2; ++i) {
        two += [&](int n, std::string text) { seen.push_back(std::to_string(n) + text); };
        three += [&](short a, short b, float c) { seen.push_back(std::to_string(a + b) + "/" + std::to_string(c)); };
    }
    EXPECT_TRUE(ExtensionMethods::SafeInvoke(two, 7, std::string("x")));
    // The template arguments are spelled out because 1 and 2 are ints and would not match the
    // event's short parameters. The extra parentheses keep the commas between them from splitting
    // the macro's argument.
    EXPECT_TRUE((ExtensionMethods::SafeInvoke<short, short, float>(three, 1, 2, 0.5f)));
    EXPECT_EQ(seen, (std::vector<std::string>{"7x", "7x", "3/0.500000", "3/0.500000"}));
}

TEST(SafeInvokeInterfaceEventTest, InterfaceEventsAreNotIsolated) {
    Engine::InterfaceEvent<int> changed;
    std::vector<int> calls;
    changed.AddListener([&calls](int v) { calls.push_back(v); throw vx::InvalidOperationException("first"); });
    changed.AddListener([&calls](int v) { calls.push_back(v + 1); });
    EXPECT_THROW(ExtensionMethods::SafeInvoke<int>(&changed, 3), vx::InvalidOperationException);
    // The second listener would have added 3 + 1 = 4, so the lone 3 shows that the first exception
    // ended the raise.
    EXPECT_EQ(calls, std::vector<int>{3});
}

} // namespace
