/*
 * Checks that assertions follow the handler: while one is set, a failed assertion is logged and
 * passed to it, and an empty handler switches both off.
 */
#include "engine/core/Debug.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

TEST(DebugTest, AFailedAssertionIsLoggedAndHandedOverOnlyWhereAssertionsAreOn) {
    Vexlings::Testing::ScopedLogCapture log;
    std::vector<std::string> handed;
    // The message arrives as a view, so the text is copied to outlast the call.
    Engine::Debug::SetAssertionHandler([&](std::string_view message) { handed.emplace_back(message); });
    EXPECT_TRUE(Engine::Debug::AreAssertionsOn());
    Engine::Debug::Assert(true, "kept");
    Engine::Debug::Assert(false, "broken rule");
    EXPECT_EQ(handed, std::vector<std::string>{"broken rule"});
    // ASSERT stops the test here on a wrong count, before entry 0 is read.
    ASSERT_EQ(log->Entries().size(), 1u);
    EXPECT_EQ(log->Entries()[0].Type, Engine::LogType::Assert);
    EXPECT_EQ(log->Entries()[0].Message, "broken rule");

    // Off, as in a release build: nothing at all.
    Engine::Debug::SetAssertionHandler({});
    EXPECT_FALSE(Engine::Debug::AreAssertionsOn());
    Engine::Debug::Assert(false, "unnoticed");
    EXPECT_EQ(handed.size(), 1u);
    EXPECT_EQ(log->Entries().size(), 1u);
}

} // namespace
