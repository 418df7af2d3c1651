#include "utils/logging/LoggingStopwatch.h"

#include "tests/support/LogCapture.h"

#include "engine/core/Clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Assets::Vexlings::Scripts::Utils::LoggingStopwatch;

using Line = Vexlings::Testing::CapturedLogEntry;

class LoggingStopwatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        wasManual = Engine::Clock::IsManual();
        Engine::Clock::SetManual(true);
    }
    void TearDown() override { Engine::Clock::SetManual(wasManual); }

    bool wasManual = false;
    Vexlings::Testing::ScopedLogCapture log;
};

TEST_F(LoggingStopwatchTest, DisabledEnvironmentHandsOutOneSharedDoNothingObject) {
    auto first = LoggingStopwatch::Start("LoadFortress");
    auto second = LoggingStopwatch::Start("SaveFortress", true, LoggingStopwatch::Environment::Release);
    EXPECT_EQ(first, second);
    EXPECT_NE(dynamic_cast<LoggingStopwatch::FakeLoggingStopwatch*>(first.get()), nullptr);

    Engine::Clock::AdvanceRealtime(5.0);
    first->Dispose();
    second->Dispose();
    EXPECT_TRUE(log->Entries().empty());
}

TEST_F(LoggingStopwatchTest, LogsOnlyOperationsOf200MsOrMore) {
    // The current environment's flags are all contained in `Disabled`, so that request logs.
    const auto logging = LoggingStopwatch::Environment::Disabled;
    struct Case {
        double seconds;
        bool elapsedOnly;
        std::vector<Line> expected;
    };
    const Case cases[] = {
        {0.199, false, {{Engine::LogType::Log, "Op STARTED"}}},
        {0.200, false, {{Engine::LogType::Log, "Op STARTED"}, {Engine::LogType::Warning, "Op STOPPED: 200ms"}}},
        {0.199, true, {}},
        {1.2345, true, {{Engine::LogType::Warning, "Op took 1234ms"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << (c.elapsedOnly ? " elapsed only" : ""));
        log->Clear();
        Engine::Clock::AdvanceRealtime(3.7);  // an arbitrary start time
        auto stopwatch = LoggingStopwatch::Start("Op", c.elapsedOnly, logging);
        Engine::Clock::AdvanceRealtime(c.seconds);
        stopwatch->Dispose();
        stopwatch->Dispose();
        stopwatch.reset();
        EXPECT_EQ(log->Entries(), c.expected);
    }
}

} // namespace
