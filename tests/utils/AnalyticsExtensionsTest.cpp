/*
 * Starts the marketing SDK through StartMarketingSdk and checks the events it records, its state
 * flags and what is logged. The fixture replaces process-wide state (SDK instance, log handler,
 * environment variables) before each test and restores or clears it afterwards. The app id is set
 * for both tests, while the API token is set only by the test that needs it. Results are read from
 * the same SDK object that the fixture installed.
 */
#include "utils/AnalyticsExtensions.h"

#include "base/Exception.h"
#include "engine/core/Debug.h"
#include "engine/platform/BuildSettings.h"
#include "engine/platform/MarketingSdk.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>
#include <mutex>
#include <sstream>
#include <vector>

namespace {

using Vexlings::Game::Utils::AnalyticsExtensions;

// Formatted messages and described exceptions share one list in arrival order, so a check on the
// number of lines covers both kinds.
class RecordingLogHandler final : public Engine::ILogHandler {
public:
    void LogFormat(Engine::LogType, const vx::Object*, const std::string& message) override {
        std::lock_guard lock(mutex);
        lines.push_back(message);
    }
    void LogException(std::exception_ptr exception, const vx::Object*) override {
        std::lock_guard lock(mutex);
        lines.push_back(vx::DescribeException(exception));
    }
    std::mutex mutex;
    std::vector<std::string> lines;
};

class MarketingSdkStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep test processes running side by side from sharing an
        // events file.
        eventsFile = std::filesystem::temp_directory_path() /
                     ("vx_marketing_" + std::to_string(::getpid()) + "_" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".jsonl");
        std::filesystem::remove(eventsFile);
        sdk = std::make_shared<Engine::LocalMarketingSdk>(eventsFile);
        Engine::MarketingSdk::SetInstance(sdk);
        // Must be read before SetHandler replaces it, because TearDown puts this handler back.
        previousHandler = Engine::Debug::GetHandler();
        Engine::Debug::SetHandler(log);
        ::setenv("VEXLINGS_MARKETING_APP_ID", "com.vexlings.test", 1);
    }
    void TearDown() override {
        Engine::Debug::SetHandler(previousHandler);
        Engine::MarketingSdk::SetInstance(nullptr);
        ::unsetenv("VEXLINGS_MARKETING_APP_ID");
        ::unsetenv("VEXLINGS_MARKETING_API_TOKEN");
        std::filesystem::remove(eventsFile);
    }
    std::string FileText() const {
        std::ifstream in(eventsFile);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path eventsFile;
    std::shared_ptr<Engine::LocalMarketingSdk> sdk;
    std::shared_ptr<RecordingLogHandler> log = std::make_shared<RecordingLogHandler>();
    std::shared_ptr<Engine::ILogHandler> previousHandler;
};

TEST_F(MarketingSdkStartTest, ConfiguresAndStartsWithoutEverWritingTheToken) {
    const std::string token = "eyJhbGciOiJSUzI1NiJ9.c2VjcmV0LXBheWxvYWQ.c2lnbmF0dXJl";
    ::setenv("VEXLINGS_MARKETING_API_TOKEN", token.c_str(), 1);

    AnalyticsExtensions::StartMarketingSdk();

    EXPECT_TRUE(sdk->IsStarted());
    EXPECT_TRUE(sdk->HasToken());
    auto events = sdk->Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], R"({"event":"configure","appId":"com.vexlings.test","hasToken":true,"logLevel":"Warn"})");
    EXPECT_EQ(events[1], R"({"event":"start","appId":"com.vexlings.test","configured":true})");
    // The file has to mirror the events in memory: one line each, in order, with a newline after
    // the last.
    EXPECT_EQ(FileText(), events[0] + "\n" + events[1] + "\n");
    // The configure event reports only hasToken, and the token text must not turn up in a logged
    // line either.
    for (const auto& line : log->lines) EXPECT_EQ(line.find(token), std::string::npos) << line;
}

TEST_F(MarketingSdkStartTest, WithoutTokenTheSdkSaysSoAndStillStarts) {
    AnalyticsExtensions::StartMarketingSdk();
    AnalyticsExtensions::StartMarketingSdk();

    EXPECT_TRUE(sdk->IsStarted());
    EXPECT_FALSE(sdk->HasToken());
    EXPECT_EQ(sdk->Events().size(), 3u);  // configure, start, configure again; a second start is ignored
    // Two start calls leave a single line, so the notice is not repeated.
    ASSERT_EQ(log->lines.size(), 1u);
    EXPECT_EQ(log->lines[0], "Marketing SDK started without an API token: its events stay on this device");
}

} // namespace
