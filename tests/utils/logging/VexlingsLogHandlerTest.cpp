#include "utils/logging/VexlingsLogHandler.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "runtime/logging/MatchLogger.h"
#include "utils/exceptions/ErrorLoggedException.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

namespace {

using Vexlings::ErrorLoggedException;
using Vexlings::VexlingsLogHandler;
using Vexlings::Game::Utils::MatchLogger;

struct Entry {
    Engine::LogType type;
    std::string message;
    std::exception_ptr exception;
};

class CapturingLogHandler final : public Engine::ILogHandler {
public:
    void LogFormat(Engine::LogType type, const vx::Object*, const std::string& message) override {
        std::lock_guard lock(_mutex);
        entries.push_back({type, message, nullptr});
    }
    void LogException(std::exception_ptr exception, const vx::Object*) override {
        std::lock_guard lock(_mutex);
        entries.push_back({Engine::LogType::Exception, vx::ExceptionMessage(exception), exception});
    }
    std::vector<Entry> entries;

private:
    std::mutex _mutex;
};

class VexlingsLogHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleOutput(false);
        VexlingsLogHandler::Enable();
        hook = VexlingsLogHandler::Instance();
        ASSERT_NE(hook, nullptr);
        // Another test may have put its own handler in front; the hook must be the one logging here.
        previousDebugHandler = Engine::Debug::GetHandler();
        Engine::Debug::SetHandler(hook);
        previousEngineHandler = hook->ReplaceEngineLogHandler(capture);
        matchLog = MatchLogger::StartMatchLog(42);
    }
    void TearDown() override {
        matchLog->DisposeLogger();
        hook->ReplaceEngineLogHandler(previousEngineHandler);
        Engine::Debug::SetHandler(previousDebugHandler);
        Engine::Debug::SetConsoleOutput(true);
    }

    std::shared_ptr<CapturingLogHandler> capture = std::make_shared<CapturingLogHandler>();
    std::shared_ptr<VexlingsLogHandler> hook;
    std::shared_ptr<Engine::ILogHandler> previousDebugHandler;
    std::shared_ptr<Engine::ILogHandler> previousEngineHandler;
    std::shared_ptr<MatchLogger> matchLog;
};

TEST_F(VexlingsLogHandlerTest, ErrorEntryReachesEngineLogAsErrorLoggedExceptionAndMatchLog) {
    Engine::Debug::LogError(vx::Format("Block {0} broke at {1:0.00} s", 7, 1.5));

    ASSERT_EQ(capture->entries.size(), 1u);
    const Entry& entry = capture->entries[0];
    EXPECT_EQ(entry.type, Engine::LogType::Exception);
    EXPECT_EQ(entry.message, "Block 7 broke at 1.50 s");
    EXPECT_EQ(vx::ExceptionTypeName(entry.exception), "Vexlings.ErrorLoggedException");
    EXPECT_EQ(matchLog->PendingLines(), std::vector<std::string>{"ERROR] Block 7 broke at 1.50 s"});
}

TEST_F(VexlingsLogHandlerTest, ErrorTextIsNeverUsedAsFormat) {
    Engine::Debug::LogError("value {0} and {1:0.00} stay as written");

    ASSERT_EQ(capture->entries.size(), 1u);
    EXPECT_EQ(capture->entries[0].message, "value {0} and {1:0.00} stay as written");
}

TEST_F(VexlingsLogHandlerTest, OtherEntriesPassUnchangedAndNeverReachMatchLog) {
    const Engine::LogType kinds[] = {Engine::LogType::Log, Engine::LogType::Warning, Engine::LogType::Assert};
    for (Engine::LogType kind : kinds) Engine::Debug::LogEntry(kind, "some text {0}");

    ASSERT_EQ(capture->entries.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(capture->entries[i].type, kinds[i]);
        EXPECT_EQ(capture->entries[i].message, "some text {0}");
        EXPECT_EQ(capture->entries[i].exception, nullptr);
    }
    EXPECT_TRUE(matchLog->PendingLines().empty());
}

TEST_F(VexlingsLogHandlerTest, LoggedExceptionGoesOnAsItselfThenToMatchLog) {
    auto error = std::make_exception_ptr(vx::InvalidOperationException("Turn 3 has no shooter"));
    Engine::Debug::LogException(error);

    ASSERT_EQ(capture->entries.size(), 1u);
    EXPECT_EQ(capture->entries[0].exception, error);
    EXPECT_EQ(matchLog->PendingLines(), std::vector<std::string>{"ERROR] Turn 3 has no shooter"});
}

TEST_F(VexlingsLogHandlerTest, WithoutActiveMatchLogNothingIsKept) {
    matchLog->DisposeLogger();
    Engine::Debug::LogError("lost line");

    EXPECT_EQ(capture->entries.size(), 1u);
    EXPECT_EQ(MatchLogger::Singleton(), nullptr);
    EXPECT_TRUE(matchLog->PendingLines().empty());
}

TEST_F(VexlingsLogHandlerTest, SecondEnableLogsErrorAndKeepsHook) {
    VexlingsLogHandler::Enable();

    EXPECT_EQ(VexlingsLogHandler::Instance(), hook);
    EXPECT_EQ(Engine::Debug::GetHandler(), hook);
    ASSERT_EQ(capture->entries.size(), 1u);
    EXPECT_EQ(capture->entries[0].message, "VexlingsLogHandler is already enabled");
    EXPECT_EQ(vx::ExceptionTypeName(capture->entries[0].exception), "Vexlings.ErrorLoggedException");
}

} // namespace
