/*
 * Checks three helpers for events: visiting the flag values contained in an enum value, adding a
 * listener bound to a fixed argument, and invoking an event that may be null. Listeners write what
 * they receive into local variables, which each test then compares with the expected values.
 */
#include "utils/extensions/EventExtensions.h"

#include "base/errors/Exception.h"
#include "engine/core/Debug.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace EventHelperTest {

namespace ExtensionMethods = Vexlings::Game::Utils::ExtensionMethods;

// Both equals Left | Right, so visiting Both also covers its two parts; None is 0 and counts as
// contained in any value.
VX_FLAGS_ENUM(Part, std::uint8_t, (None, 0), (Left, 1), (Right, 2), (Both, 3));

TEST(EventHelperTest, ForEveryFlagVisitsTheValuesWithinInAscendingOrder) {
    struct Case {
        Part value;
        std::initializer_list<Part> ignore;
        std::vector<Part> expected;
    };
    const Case cases[] = {
        {Part::Left, {}, {Part::None, Part::Left}},
        {Part::Both, {Part::None}, {Part::Left, Part::Right, Part::Both}},
        {Part::None, {}, {Part::None}},
        {Part::Right, {Part::None, Part::Right}, {}},
    };
    for (const Case& c : cases) {
        // A fresh list and event per case keep one row's visits out of the next.
        std::vector<Part> seen;
        vx::Event<Part> action;
        action += vx::Delegate<void(Part)>::FromCallable("record", [&seen](Part p) { seen.push_back(p); });
        ExtensionMethods::ForEveryFlag(c.value, action, c.ignore);
        EXPECT_EQ(seen, c.expected) << ToString(c.value);
    }
}

TEST(EventHelperTest, ForEveryFlagStopsAtTheFirstFailure) {
    std::vector<Part> seen;
    vx::Event<Part> action;
    action += vx::Delegate<void(Part)>::FromCallable("record", [&seen](Part p) {
        seen.push_back(p);
        if (p == Part::Left) throw vx::InvalidOperationException("left");
    });
    // EXPECT_THROW doesn't leave the test on failure, so the console is switched back on either
    // way.
    Engine::Debug::SetConsoleOutput(false);
    EXPECT_THROW(ExtensionMethods::ForEveryFlag(Part::Both, action), vx::InvalidOperationException);
    Engine::Debug::SetConsoleOutput(true);
    // Both would go on to Right and Both after Left; the exception ends the walk there.
    EXPECT_EQ(seen, (std::vector<Part>{Part::None, Part::Left}));
}

TEST(EventHelperTest, AddListenerCapturesTheParameterAtTheCall) {
    Engine::InterfaceEvent<> click;
    int received = 0;
    int parameter = 5;
    ExtensionMethods::AddListener<int>(&click, [&received](int v) { received = v; }, parameter);
    parameter = 9;
    EXPECT_TRUE(ExtensionMethods::SafeInvoke(&click));
    EXPECT_EQ(received, 5);
    // A null event is accepted when adding a listener, and invoking one reports false.
    ExtensionMethods::AddListener<int>(nullptr, [&received](int v) { received = v; }, 1);
    EXPECT_FALSE(ExtensionMethods::SafeInvoke(static_cast<const Engine::InterfaceEvent<>*>(nullptr)));
}

} // namespace EventHelperTest
