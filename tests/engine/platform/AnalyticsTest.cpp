/*
 * Exercises two event recorders, one answering with result codes and one with a method per kind of
 * event, and compares the JSON lines they write with exact text. An event goes from the call into
 * the list returned by Events and reaches the file at a Flush, at the end of a quiet frame or at
 * engine shutdown. The tests therefore flush or run the engine before they read the file. The
 * remaining tests take the file or its folder away and check what is lost, what is kept and which
 * call fails.
 */
#include "engine/platform/Analytics.h"
#include "engine/platform/AnalyticsEventLog.h"
#include "engine/platform/AnalyticsSdk.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/MainThreadDispatcher.h"

#include "base/errors/Exception.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Engine::AnalyticsData;
using Engine::AnalyticsRecord;
using Engine::AnalyticsResult;

// Gives each test a path of its own in the temporary folder and removes whatever is there before
// and after.
class AnalyticsServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests apart when several test processes run at
        // the same time.
        dir = std::filesystem::temp_directory_path() /
              ("vx-analytics-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The folder is removed and not created again, so the recorders have to make it
        // themselves.
        std::filesystem::remove_all(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // A file that does not exist gives an empty list, since the first getline already fails; a
    // comparison with expected lines then fails instead of the helper.
    std::vector<std::string> Lines(const std::filesystem::path& path) const {
        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    std::filesystem::path dir;
};

TEST_F(AnalyticsServicesTest, EngineServiceAnswersAndKeepsWhatItAccepted) {
    Engine::LocalAnalytics analytics(dir / "engine.jsonl");
    // Eleven entries are enough to be turned down as TooManyItems in the "Crowded" case.
    AnalyticsData eleven;
    for (int i = 0; i < 11; ++i) eleven.emplace_back("k" + std::to_string(i), std::int64_t{i});

    struct Case {
        bool Custom;
        std::string Name;
        AnalyticsData Data;
        AnalyticsResult Result;
    };
    const Case cases[] = {
        {false, "level_up", {{"level_index", std::int64_t{3}}}, AnalyticsResult::Ok},
        {true, "GameEnded", {{"Winner", std::string("Left \"side\"")}, {"Ratio", 0.5}, {"Won", true}, {"None", {}}},
         AnalyticsResult::Ok},
        {true, "Crowded", eleven, AnalyticsResult::TooManyItems},
        {false, "", {}, AnalyticsResult::InvalidData},
        {true, "NaN", {{"value", std::nan("")}}, AnalyticsResult::Ok},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Custom ? analytics.CustomEvent(c.Name, c.Data) : analytics.StandardEvent(c.Name, c.Data), c.Result);
    }
    // Switched off after the table has run, so the refused event must not show up among the events
    // counted below.
    analytics.SetEnabled(false);
    EXPECT_EQ(analytics.StandardEvent("level_up"), AnalyticsResult::AnalyticsDisabled);

    const auto events = analytics.Events();
    // Of the five cases three answer Ok: level_up, GameEnded and NaN. The crowded and the nameless
    // event are refused and leave no record.
    ASSERT_EQ(events.size(), 3u);
    // The file is read further down, so queued lines have to be written first.
    EXPECT_TRUE(analytics.Flush());
    EXPECT_EQ(events[0], (AnalyticsRecord{"standard", "level_up", {{"level_index", std::int64_t{3}}}}));
    // Quotes inside a text are escaped. JSON has no NaN, so that value becomes null, just like the
    // entry without a value, and the event itself is still accepted.
    EXPECT_EQ(Lines(dir / "engine.jsonl"),
              (std::vector<std::string>{
                  R"({"kind":"standard","name":"level_up","data":{"level_index":3}})",
                  R"({"kind":"custom","name":"GameEnded","data":{"Winner":"Left \"side\"","Ratio":0.5,"Won":true,"None":null}})",
                  R"({"kind":"custom","name":"NaN","data":{"value":null}})"}));
    // Ok adds nothing to the text when it is combined with another result.
    EXPECT_EQ(Engine::ToString(AnalyticsResult::TooManyItems | AnalyticsResult::Ok), "TooManyItems");
}

TEST_F(AnalyticsServicesTest, SdkRecordsEachKindOfEvent) {
    Engine::LocalAnalyticsSdk sdk(dir / "sdk.jsonl");
    sdk.AddDesignEvent("Chat:ChatMessageSent");
    // Whole numbers are written without a fraction: 3.0 here becomes 3 and the 12.0f below becomes
    // 12.
    sdk.AddDesignEvent("MatchStats:RematchCount", 3.0);
    sdk.AddResourceEvent(Engine::AnalyticsResourceFlow::Sink, "Gems", 12.0f, "Bazaar", "race_3");
    sdk.AddAdEvent(Engine::AnalyticsAdAction::RewardReceived, Engine::AnalyticsAdType::RewardedVideo, "ads", "video_end");
    sdk.AddProgressionEvent(Engine::AnalyticsProgressionStatus::Complete, "Fall 19", "Silver", "2", 1734);
    // The call passes no event name; the recorder supplies the "android" seen in the expected
    // line.
    sdk.AddBusinessEvent("EUR", 250, "Gems", "gems_high", "Gems Store");

    EXPECT_EQ(sdk.Events().size(), 6u);
    EXPECT_TRUE(sdk.Flush());
    EXPECT_EQ(Lines(dir / "sdk.jsonl"),
              (std::vector<std::string>{
                  R"({"kind":"design","name":"Chat:ChatMessageSent","data":{}})",
                  R"({"kind":"design","name":"MatchStats:RematchCount","data":{"value":3}})",
                  R"({"kind":"resource","name":"sink","data":{"currency":"Gems","amount":12,"itemType":"Bazaar","itemId":"race_3"}})",
                  R"({"kind":"ad","name":"reward_received","data":{"adType":"rewarded_video","adSdkName":"ads","adPlacement":"video_end"}})",
                  R"({"kind":"progression","name":"complete","data":{"progression01":"Fall 19","progression02":"Silver","progression03":"2","score":1734}})",
                  R"({"kind":"business","name":"android","data":{"currency":"EUR","amount":250,"itemType":"Gems","itemId":"gems_high","cartType":"Gems Store"}})"}));
}

TEST_F(AnalyticsServicesTest, UnwritableFileFailsTheCallAndKeepsNothing) {
    std::filesystem::create_directories(dir);  // the events "file" is a folder
    Engine::LocalAnalyticsSdk sdk(dir);
    // The failure has to surface in the call that adds the event, not later at a flush, and the
    // event must not stay in the list.
    EXPECT_THROW(sdk.AddDesignEvent("Chat:ChatMessageSent"), vx::IOException);
    EXPECT_TRUE(sdk.Events().empty());

    Engine::LocalAnalytics analytics(dir);
    EXPECT_THROW(analytics.CustomEvent("ReplayRecordingCancelled"), vx::IOException);
    EXPECT_TRUE(analytics.Events().empty());
}

TEST_F(AnalyticsServicesTest, FileRemovedBetweenRecordsIsMadeAnew) {
    // The "events" folder does not exist either, so missing parent folders are created along with
    // the file.
    Engine::LocalAnalytics analytics(dir / "events" / "engine.jsonl");
    EXPECT_EQ(analytics.CustomEvent("First"), AnalyticsResult::Ok);
    EXPECT_TRUE(analytics.Flush());
    // "First" is already written and goes with the file. It is not written again, yet Events still
    // holds it, which is why the list has three entries and the new file two lines.
    std::filesystem::remove_all(dir);
    EXPECT_EQ(analytics.CustomEvent("Second"), AnalyticsResult::Ok);
    EXPECT_EQ(analytics.CustomEvent("Third"), AnalyticsResult::Ok);
    EXPECT_TRUE(analytics.Flush());
    EXPECT_EQ(Lines(dir / "events" / "engine.jsonl"),
              (std::vector<std::string>{R"({"kind":"custom","name":"Second","data":{}})",
                                        R"({"kind":"custom","name":"Third","data":{}})"}));
    EXPECT_EQ(analytics.Events().size(), 3u);
}

// Without a Flush of its own: the engine writes what frames queued at the end of the first frame that
// adds nothing more, and what is still queued when it shuts down, into a file made anew if it was
// removed meanwhile.
TEST_F(AnalyticsServicesTest, EngineWritesQueuedEventsAtTheFramesEndAndAtShutdown) {
    // Declared outside the block so that it outlives the driver, whose destruction has to write
    // what is still queued here.
    Engine::LocalAnalyticsSdk sdk(dir / "sdk.jsonl");
    {
        Engine::HeadlessDriver driver;
        Engine::MainThreadDispatcher::Enqueue([&] { sdk.AddDesignEvent("InAFrame"); });
        // The first frame runs the queued call and so adds an event; the second adds nothing, and
        // the write happens at its end.
        driver.RunFrames(2);
        EXPECT_EQ(Lines(dir / "sdk.jsonl"), (std::vector<std::string>{R"({"kind":"design","name":"InAFrame","data":{}})"}));
        sdk.AddDesignEvent("Queued");
        // "Queued" is still in memory at this point, so removing the folder does not lose it.
        // "InAFrame" was on disk and is gone for good.
        std::filesystem::remove_all(dir);
        sdk.AddDesignEvent("AfterRemoval");
    }
    // The driver was destroyed at the end of the block above, so both lines must be there without
    // a Flush.
    EXPECT_EQ(Lines(dir / "sdk.jsonl"), (std::vector<std::string>{R"({"kind":"design","name":"Queued","data":{}})",
                                                                   R"({"kind":"design","name":"AfterRemoval","data":{}})"}));
}

} // namespace
