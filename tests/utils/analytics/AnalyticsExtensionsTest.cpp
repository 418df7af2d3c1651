/*
 * Sends game events through AnalyticsExtensions and compares what two local services record: the
 * engine's Analytics and the separate AnalyticsSdk. A table of cases gives the expected records
 * per event, and further tests cover failing services, malformed or converted parameters, refused
 * events and user attributes. The fixtures install the services and a recording log handler as
 * process-wide instances and take them out again, so a test that swaps a service must install the
 * new one too. Recorded events and log lines accumulate within a test, so checks use the last
 * record, a slice or a count. A second fixture covers the start of the marketing SDK.
 */
#include "utils/analytics/AnalyticsExtensions.h"

#include "backend/AuthenticationManager.h"
#include "utils/analytics/IapDetails.h"
#include "models/player/PlayerFull.h"
#include "utils/settings/CurrencySpentDetails.h"
#include "utils/settings/ItemTransactionDetails.h"

#include "base/errors/Exception.h"
#include "base/types/Enum.h"
#include "engine/core/Debug.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/AnalyticsSdk.h"
#include "engine/platform/MarketingSdk.h"
#include "models/ranking/Rank.h"
#include "models/economy/RewardType.h"
#include "models/ranking/Season.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include <unistd.h>

namespace AnalyticsTestTypes {
// Stand-ins for records of other areas that the events read by shape.
VX_FLAGS_ENUM(MatchKind, std::uint8_t, (Invalid, 0), (Arena, 1), (Ranked, 2));
// Passed as the parameter of RankChanged. The table's value (Fall, 19, Silver, 2, 1734.6) becomes
// the progression texts "Fall 19", "Silver" and "2" with the score 1734, so the fraction of the
// points is cut off, not rounded up to 1735.
struct Standing {
    Vexlings::Models::Season Season = Vexlings::Models::Season::Spring;
    std::uint8_t Year = 0;
    Vexlings::Models::Rank Rank = Vexlings::Models::Rank::None;
    std::uint8_t Division = 0;
    float Points = 0.0f;
    float AbsoluteRankedPoints() const { return Points; }
};
} // namespace AnalyticsTestTypes

namespace {

using Engine::AnalyticsData;
using Engine::AnalyticsRecord;
using Engine::AnalyticsResult;
using Vexlings::Game::ApiProxy::IapDetails;
using Vexlings::Game::Utils::AnalyticsExtensions;
using Vexlings::Game::Utils::AnalyticsParameter;
using Vexlings::Game::Utils::AnalyticsParameters;
using Vexlings::Game::Utils::CurrencySpentDetails;
using Vexlings::Game::Utils::ItemTransactionDetails;
using Vexlings::Game::Utils::VexlingsAnalyticsEvent;
using Vexlings::Models::RewardType;
using Category = AnalyticsExtensions::AnalyticsDesignCategory;
using E = VexlingsAnalyticsEvent;

// Puts messages and exceptions into one list and drops the log type, so tests tell lines apart by
// their text alone.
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
    // Returns the number of lines that contain the text, not the number of occurrences: a line
    // holding it twice adds one. It takes the lock itself, and std::mutex is not recursive, so a
    // caller must not hold it already.
    int Count(const std::string& text) {
        std::lock_guard lock(mutex);
        int count = 0;
        for (const auto& line : lines) count += line.find(text) != std::string::npos;
        return count;
    }
    std::mutex mutex;
    std::vector<std::string> lines;
};

// Builds a path without creating anything. It may be called only while a test is running, since
// current_test_info() returns null outside one. The process id separates parallel runs and the
// test name separates tests within a process.
std::filesystem::path TestPath(const std::string& what) {
    return std::filesystem::temp_directory_path() /
           ("vx_" + what + "_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

// Both analytics services are the local ones, in memory unless a test gives them a file.
class AnalyticsExtensionsTest : public ::testing::Test {
protected:
    // The same objects are kept as members, so tests can read back what the code under test sent
    // to the global instances.
    void SetUp() override {
        Engine::Analytics::SetInstance(analytics);
        Engine::AnalyticsSdk::SetInstance(sdk);
        previousHandler = Engine::Debug::GetHandler();
        Engine::Debug::SetHandler(log);
    }
    // Logging is restored first, then both services are detached, and only then are the folders
    // removed, so no installed service still points at a deleted path.
    void TearDown() override {
        Engine::Debug::SetHandler(previousHandler);
        Engine::Analytics::SetInstance(nullptr);
        Engine::AnalyticsSdk::SetInstance(nullptr);
        for (const auto& path : paths) std::filesystem::remove_all(path);
    }
    // Creates the folder and registers it for TearDown, which deletes it with its contents. Asking
    // twice for the same name in one test gives the same folder, and the second removal finds
    // nothing, which remove_all accepts.
    std::filesystem::path Directory(const std::string& what) {
        auto path = TestPath(what);
        std::filesystem::create_directories(path);
        paths.push_back(path);
        return path;
    }

    // Held by its concrete type because the tests need Events, Flush and SetEnabled. Assigning a
    // new object here does not change the installed instance; SetInstance has to be called as
    // well.
    std::shared_ptr<Engine::LocalAnalytics> analytics = std::make_shared<Engine::LocalAnalytics>();
    std::shared_ptr<Engine::LocalAnalyticsSdk> sdk = std::make_shared<Engine::LocalAnalyticsSdk>();
    std::shared_ptr<RecordingLogHandler> log = std::make_shared<RecordingLogHandler>();
    std::shared_ptr<Engine::ILogHandler> previousHandler;
    std::vector<std::filesystem::path> paths;
};

// The builders from here on make expected records. The first field is the kind, which separates
// predefined events ("standard") from free ones ("custom") that may otherwise have equal data.
AnalyticsRecord Standard(std::string name, AnalyticsData data = {}) { return {"standard", std::move(name), std::move(data)}; }
AnalyticsRecord Custom(std::string name, AnalyticsData data = {}) { return {"custom", std::move(name), std::move(data)}; }
// Expects a design event without any data. This differs from the overload below called with 0.0,
// which expects a "value" entry holding zero.
AnalyticsRecord Design(std::string id) { return {"design", std::move(id), {}}; }
AnalyticsRecord Design(std::string id, double value) { return {"design", std::move(id), {{"value", value}}}; }
// The ad type and network name are the same in each expected ad record; only the action and the
// placement vary.
AnalyticsRecord Ad(std::string action, std::string placement) {
    return {"ad",
            std::move(action),
            {{"adType", std::string("rewarded_video")}, {"adSdkName", std::string("local_ads")}, {"adPlacement", placement}}};
}
// The boost is 64-bit because integers are recorded that way: the table passes the int 50 and
// expects std::int64_t 50.
AnalyticsData AdData(std::string placement, std::int64_t boost) {
    return {{"rewarded", true}, {"network", std::string("local_ads")}, {"placement_id", placement}, {"reward_boost", boost}};
}
// The transaction id is expected as a key holding std::monostate, so the entry must be present
// although it has no value.
AnalyticsData Soft(std::string cause, double amount, std::string id, std::string type) {
    return {{"currency_type", std::string("soft")}, {"transaction_context", cause}, {"amount", amount},
            {"item_id", id},                        {"item_type", type},            {"transaction_id", std::monostate{}}};
}
AnalyticsData Text(std::string key, std::string value) { return {{std::move(key), std::move(value)}}; }

// One row of the table: an event, its input, and the records expected from each service. An empty
// list means that the service must receive nothing for this event.
struct EventCase {
    E Event;
    std::vector<AnalyticsParameter> Positional;
    // When set, these named parameters are passed to Log and Positional is ignored. An unset
    // optional selects Positional, even if that is empty.
    std::optional<AnalyticsParameters> Named;
    std::vector<AnalyticsRecord> Engine;
    std::vector<AnalyticsRecord> Sdk;
    // Rows leave this out when the engine accepts the event. The two rows without an engine record
    // expect InvalidData, although their SDK record is still sent.
    AnalyticsResult Result = AnalyticsResult::Ok;
};

// Design events with the value 0.0, such as "Level:Level_3", rely on nobody being logged in: their
// value is the number of days since the player registered. Design rows without a value expect no
// data at all.
std::vector<EventCase> EventTable() {
    // Shared by the acquired and consumed rows. For the engine "MatchWon" is the transaction
    // context and "Coins" the item type; for the SDK "Coins" is the currency and "MatchWon" the
    // item type, with "source" or "sink" giving the direction.
    const ItemTransactionDetails won("MatchWon", 25.0f, RewardType::Coins, "coins");
    // The row for accepting an invite reuses this record's data under the name
    // "social_share_accept", so a change here alters both expectations.
    const AnalyticsRecord facebookInvite{"standard", "social_share",
                                         {{"share_type", std::string("invite")}, {"social_network", std::string("facebook")}}};
    using AnalyticsTestTypes::MatchKind;
    // Amounts can differ between the services: the purchase at 2.5 EUR is recorded by the engine
    // as the price 2.5 and by the SDK as the whole number 250. UnlockPanelShown is the row that
    // yields two engine records from one call, and their order is part of the check.
    return {
        {E::LevelUp, {std::int16_t{3}}, {}, {Standard("level_up", {{"level_index", std::int64_t{3}}})}, {Design("Level:Level_3", 0.0)}},
        {E::FirstInteraction, {}, {}, {Standard("first_interaction")}, {}},
        {E::TutorialStarted, {}, {}, {Standard("tutorial_start")}, {Design("Tutorial:TutorialStarted", 0.0)}},
        {E::TutorialStepCompleted, {4}, {}, {Standard("tutorial_step", {{"step_index", std::int64_t{4}}})},
         {Design("Tutorial:TutorialStepCompleted", 0.0)}},
        {E::TutorialCompleted, {}, {}, {Standard("tutorial_complete")}, {}},
        {E::GemsStoreShown, {}, {}, {Standard("store_opened", Text("type", "premium"))}, {Design("GemsShop:GemsStoreShown")}},
        {E::GemsPurchaseSelected, {"gems_pack_2"}, {},
         {Standard("store_item_click", {{"type", std::string("premium")}, {"item_id", std::string("gems_pack_2")}})},
         {Design("GemsShop:GemsPurchaseSelected:gems_pack_2")}},
        {E::GemsPurchased, {IapDetails("Gems Store", 2.5f, {"gems_high"}, "Gems", "T-1", "receipt", "EUR")}, {},
         {Standard("iap_transaction", {{"transaction_context", std::string("Gems Store")}, {"price", 2.5},
                                       {"item_id", std::string("gems_high")}, {"item_type", std::string("Gems")},
                                       {"transaction_id", std::string("T-1")}})},
         {{"business", "android", {{"currency", std::string("EUR")}, {"amount", std::int64_t{250}},
                                   {"itemType", std::string("Gems")}, {"itemId", std::string("gems_high")},
                                   {"cartType", std::string("Gems Store")}}}}},
        {E::UnlockPanelShown, {"race_3", "Sharks"}, {},
         {Standard("store_opened", Text("type", "soft")),
          Standard("store_item_click", {{"type", std::string("soft")}, {"item_id", std::string("race_3")},
                                        {"item_name", std::string("Sharks")}})},
         {}},
        {E::ItemAcquired, {won}, {}, {Standard("item_acquired", Soft("MatchWon", 25.0, "coins", "Coins"))},
         {{"resource", "source", {{"currency", std::string("Coins")}, {"amount", 25.0},
                                  {"itemType", std::string("MatchWon")}, {"itemId", std::string("coins")}}}}},
        {E::ItemConsumed, {won}, {}, {Standard("item_spent", Soft("MatchWon", 25.0, "coins", "Coins"))},
         {{"resource", "sink", {{"currency", std::string("Coins")}, {"amount", 25.0},
                                {"itemType", std::string("MatchWon")}, {"itemId", std::string("coins")}}}}},
        {E::AdOffer, {"video_end", 50}, {}, {Standard("ad_offer", AdData("video_end", 50))}, {Ad("request", "video_end")}},
        {E::AdStart, {"video_end", 50}, {}, {Standard("ad_start", AdData("video_end", 50))}, {Ad("loaded", "video_end")}},
        {E::AdComplete, {"video_end", 50}, {}, {Standard("ad_complete", AdData("video_end", 50))}, {Ad("show", "video_end")}},
        {E::AdSkip, {"video_end", 50}, {}, {Standard("ad_skip", AdData("video_end", 50))}, {}},
        {E::AdRewarded, {"video_end"}, {},
         {Standard("post_ad_action", {{"rewarded", true}, {"network", std::string("local_ads")},
                                      {"placement_id", std::string("video_end")}})},
         {Ad("reward_received", "video_end")}},
        {E::PushNotificationClick, {"n-7", "news"}, {},
         {Standard("push_notification_click", {{"message_id", std::string("n-7")}, {"notification_type", std::string("news")}})},
         {}},
        {E::VocalMessageSent, {}, {}, {Standard("chat_msg_sent")}, {Design("Chat:VocalMessageSent")}},
        {E::ChatMessageSent, {}, {}, {Standard("chat_msg_sent")}, {Design("Chat:ChatMessageSent")}},
        {E::DailyMissionCompleted, {}, {}, {Standard("achievement_unlocked", Text("achievement_id", "daily_mission"))},
         {Design("Missions:DailyMissionCompleted")}},
        {E::WeeklyMissionCompleted, {}, {}, {Standard("achievement_unlocked", Text("achievement_id", "weekly_mission"))},
         {Design("Missions:WeeklyMissionCompleted")}},
        {E::ConnectedWithFacebook, {}, {}, {Standard("user_signup", Text("authorization_network", "facebook"))},
         {Design("Social:ConnectedWithFacebook")}},
        {E::SendFacebookInvite, {}, {}, {facebookInvite}, {Design("Social:SendFacebookInvite")}},
        {E::AcceptFacebookInvite, {}, {}, {{"standard", "social_share_accept", facebookInvite.Data}},
         {Design("Social:AcceptFacebookInvite")}},
        {E::ReplayRecordingCancelled, {}, {}, {Custom("ReplayRecordingCancelled")}, {Design("Social:ReplayRecordingCancelled")}},
        {E::ReplayRecordingCompleted, {}, {},
         {Standard("social_share", {{"share_type", std::string("video")}, {"social_network", std::string("facebook")}})},
         {Design("Social:ReplayRecordingCompleted")}},
        // Numbers become the value of the key's event; texts are appended to the key without blanks.
        {E::GameEnded, {}, AnalyticsParameters{{"Turns", 12}, {"Winner", "Left side"}},
         {Custom("GameEnded", {{"Turns", std::int64_t{12}}, {"Winner", std::string("Left side")}})},
         {Design("MatchStats:GameEnded:Turns", 12.0), Design("MatchStats:GameEnded:Winner:Leftside")}},
        {E::VideoBoost, {"Watched", 2}, {}, {Custom("VideoBoost", {{"outcome", std::string("Watched")}, {"boost", std::int64_t{2}}})}, {}},
        {E::MatchFound, {MatchKind::Ranked, 12.5f}, {},
         {Custom("MatchFound", {{"matchtype", std::string("Ranked")}, {"waittime", 12.5}})},
         {Design("Matchmaking:MatchFound:Ranked", 12.5)}},
        {E::RematchCount, {3}, {}, {Custom("RematchCount", {{"count", std::int64_t{3}}})}, {Design("MatchStats:RematchCount", 3.0)}},
        {E::RankChanged,
         {AnalyticsTestTypes::Standing{Vexlings::Models::Season::Fall, 19, Vexlings::Models::Rank::Silver, 2, 1734.6f}},
         {},
         {},
         {{"progression", "complete", {{"progression01", std::string("Fall 19")}, {"progression02", std::string("Silver")},
                                       {"progression03", std::string("2")}, {"score", std::int64_t{1734}}}}},
         AnalyticsResult::InvalidData},
        {E::RaceSelected, {"Sharks"}, {}, {Custom("RaceSelected", Text("race", "Sharks"))}, {Design("MatchStats:RaceSelected:Sharks")}},
        {E::SkinSelected, {"skin_4"}, {}, {Custom("SkinSelected", Text("skin", "skin_4"))}, {Design("MatchStats:SkinSelected:skin_4")}},
        {E::WeaponSelected, {"bazooka"}, {}, {Custom("WeaponSelected", Text("weapon", "bazooka"))},
         {Design("MatchStats:WeaponSelected:bazooka")}},
        {E::WorkshopTimeSpent, {7.5f}, {}, {Custom("WorkshopTimeSpent", {{"minutes_spent", 7.5}})},
         {Design("Workshop:WorkshopTimeSpent", 7.5)}},
        {E::CurrencySpent, {CurrencySpentDetails(RewardType::Gems, "Race", "race_3", 120.0f)}, {}, {},
         {Design("CurrencySpent:Gems:Race:race_3", 120.0)}, AnalyticsResult::InvalidData},
    };
}

TEST_F(AnalyticsExtensionsTest, EveryEventReachesBothServicesWithItsParameters) {
    // Collects the numeric values of the events seen, so the loop at the end can tell which of
    // them the table leaves out.
    std::set<int> covered;
    for (const auto& c : EventTable()) {
        SCOPED_TRACE(ToString(c.Event));
        // The services are not emptied between rows, so the sizes before the call mark where this
        // row's records begin.
        const auto engineBefore = analytics->Events().size();
        const auto sdkBefore = sdk->Events().size();
        const AnalyticsResult result =
            c.Named ? AnalyticsExtensions::Log(c.Event, c.Named) : AnalyticsExtensions::Log(c.Event, c.Positional);

        EXPECT_EQ(result, c.Result);
        // The list is taken into a local variable so that begin and end in the slice below belong
        // to the same vector.
        const auto engineEvents = analytics->Events();
        const auto sdkEvents = sdk->Events();
        // Comparing the whole slice also catches surplus records and a wrong order, not just a
        // missing record.
        EXPECT_EQ(std::vector<AnalyticsRecord>(engineEvents.begin() + engineBefore, engineEvents.end()), c.Engine);
        EXPECT_EQ(std::vector<AnalyticsRecord>(sdkEvents.begin() + sdkBefore, sdkEvents.end()), c.Sdk);
        covered.insert(static_cast<int>(c.Event));
    }
    // Holds for the InvalidData rows too: having no engine record for an event is a plain result
    // there, not an error that gets logged.
    EXPECT_EQ(log->Count("Unable to properly send"), 0);
    // The damage events go through LogSingleValue; every other event is in the table.
    for (int value = 0; value <= 39; ++value) {
        // The damage events are taken as one unbroken range of enum values, so an event inserted
        // between these two would count as a damage event.
        const bool damage = value >= static_cast<int>(E::SpecialMoveDamageToVexlings) &&
                            value <= static_cast<int>(E::WeaponDamageToFortress);
        // The two conditions must differ: each value is either in the table or a damage event. A
        // new event within 0 to 39 without a row fails here, and so does a damage event that is
        // given one.
        EXPECT_NE(covered.count(value) == 1, damage) << value;
    }
}

TEST_F(AnalyticsExtensionsTest, EventsGoToTheirJsonLinesFilesAsWell) {
    const auto dir = Directory("analytics_files");
    // The in-memory services from the fixture are replaced by ones with a file, and both have to
    // be installed again below before Log can reach them.
    analytics = std::make_shared<Engine::LocalAnalytics>(dir / "engine.jsonl");
    sdk = std::make_shared<Engine::LocalAnalyticsSdk>(dir / "sdk.jsonl");
    Engine::Analytics::SetInstance(analytics);
    Engine::AnalyticsSdk::SetInstance(sdk);

    EXPECT_EQ(AnalyticsExtensions::Log(E::WorkshopTimeSpent, 7.5f), AnalyticsResult::Ok);
    // Flushing comes before reading, so the comparison does not depend on when the services write
    // on their own.
    EXPECT_TRUE(analytics->Flush());
    EXPECT_TRUE(sdk->Flush());

    auto read = [](const std::filesystem::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    // The newline is a separate ordinary literal because a raw string would keep the backslash and
    // the n as two characters.
    EXPECT_EQ(read(dir / "engine.jsonl"),
              R"({"kind":"custom","name":"WorkshopTimeSpent","data":{"minutes_spent":7.5}})" "\n");
    EXPECT_EQ(read(dir / "sdk.jsonl"), R"({"kind":"design","name":"Workshop:WorkshopTimeSpent","data":{"value":7.5}})" "\n");
}

TEST_F(AnalyticsExtensionsTest, FailingServiceIsSwallowedWithTheErrorLine) {
    // A folder where the events file should be: each service fails to write its event.
    const auto blocked = Directory("analytics_blocked");
    // Only the SDK is broken at first; the engine service is still the fixture's in-memory one and
    // accepts the event.
    Engine::AnalyticsSdk::SetInstance(std::make_shared<Engine::LocalAnalyticsSdk>(blocked));

    // Starts with a value other than the expected Ok, so the check below cannot pass unless Log
    // really returned its result.
    AnalyticsResult result = AnalyticsResult::InvalidData;
    EXPECT_NO_THROW(result = AnalyticsExtensions::Log(E::RematchCount, 3));
    // The engine had answered before the SDK failed: that answer is returned.
    EXPECT_EQ(result, AnalyticsResult::Ok);
    EXPECT_EQ(analytics->Events().size(), 1u);
    // Positional parameters appear in the line under generated names, so the single argument 3 is
    // shown as "Param_0: 3".
    EXPECT_EQ(log->Count("Unable to properly send Analytics log to API. Event type: RematchCount | Result: Ok | "
                         "Parameters: Param_0: 3 | Exception: System.IO.IOException: Unable to write the analytics event"),
              1);

    // Now the engine service fails as well. It is called before the SDK, so there is no answer to
    // return yet and the result is InvalidData.
    Engine::Analytics::SetInstance(std::make_shared<Engine::LocalAnalytics>(blocked));
    EXPECT_NO_THROW(result = AnalyticsExtensions::Log(E::GemsStoreShown));
    EXPECT_EQ(result, AnalyticsResult::InvalidData);
    EXPECT_EQ(log->Count("Event type: GemsStoreShown | Result: InvalidData | Parameters: No parameters provided | "
                         "Exception: System.IO.IOException"),
              1);
}

TEST_F(AnalyticsExtensionsTest, MalformedParametersEndAsTheErrorLineWithNothingSent) {
    // Error is a fragment that must appear in exactly one logged line, so it has to be specific
    // enough to identify the failure.
    struct Case {
        E Event;
        std::vector<AnalyticsParameter> Parameters;
        std::string Error;
    };
    // The rows cover too few parameters, none at all, a missing second one, text that is not a
    // number, a number out of range (70000 is above the Int16 maximum of 32767) and a value of the
    // wrong type.
    const Case cases[] = {
        {E::AdOffer, {"rewardedVideo"}, "AnalyticsDataException: parameter count 1 doesn't match new names (2)"},
        {E::LevelUp, {}, "Parameters: No parameters provided | Exception: Vexlings.Game.Utils.AnalyticsDataException: Parameters is null"},
        {E::UnlockPanelShown, {"race_3"}, "Cannot find a parameter named 'Param_1' in parameters (Param_0)"},
        {E::TutorialStepCompleted, {"four"}, "System.FormatException"},
        {E::LevelUp, {70000}, "System.OverflowException: Value was either too large or too small for an Int16."},
        {E::CurrencySpent, {"Gems"}, "Invalid cast from 'String' to 'CurrencySpentDetails'."},
        {E::GameEnded, {}, "Parameters is null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.Event) + " " + c.Error);
        // Cleared for each case because Count looks at all lines so far, and LevelUp occurs twice
        // in the table.
        log->lines.clear();
        const auto sdkBefore = sdk->Events().size();
        // GameEnded is the exception: its result is Ok even though the missing parameters are
        // logged as an error and no design event follows.
        EXPECT_EQ(AnalyticsExtensions::Log(c.Event, c.Parameters), c.Event == E::GameEnded ? AnalyticsResult::Ok
                                                                                            : AnalyticsResult::InvalidData);
        EXPECT_EQ(log->Count("Unable to properly send Analytics log to API. Event type: " + ToString(c.Event)), 1);
        EXPECT_EQ(log->Count(c.Error), 1);
        // The SDK must not receive a partly built event when reading the parameters fails.
        EXPECT_EQ(sdk->Events().size(), sdkBefore);
    }
}

TEST_F(AnalyticsExtensionsTest, ParameterOfAnotherTypeIsConvertedAfterTheWarning) {
    // The literal 7 is an int, while this event asks for an Int16. Other tests pass std::int16_t
    // to avoid the warning expected here.
    EXPECT_EQ(AnalyticsExtensions::Log(E::LevelUp, 7), AnalyticsResult::Ok);
    // The text is matched character by character, so it has to be spelled just as it is logged.
    EXPECT_EQ(log->Count("Analyitcs - GetParameter: result (7, Int32) is not of requested type (Int16). Trying to "
                         "convert it anyway..."),
              1);
    EXPECT_EQ(analytics->Events().back(), Standard("level_up", {{"level_index", std::int64_t{7}}}));
    EXPECT_EQ(sdk->Events().back(), Design("Level:Level_7", 0.0));
}

TEST_F(AnalyticsExtensionsTest, DesignEventsCarryTheDaysSinceRegistration) {
    auto player = std::make_shared<Vexlings::Models::PlayerFull>();
    player->RegistrationDate = vx::DateTime(2024, 3, 1, 0, 0, 0, vx::DateTimeKind::Utc);
    // Fixes the clock for the whole process. From 1 March 0:00 to 11 March 12:00 is ten and a half
    // days, which gives the expected value 10.5 and shows that part days count.
    vx::DateTime::SetUtcNowProvider([] { return vx::DateTime(2024, 3, 11, 12, 0, 0, vx::DateTimeKind::Utc); });
    Vexlings::Game::ApiProxy::AuthenticationManager::SetLoggedInPlayer(player);
    AnalyticsExtensions::Log(E::LevelUp, std::int16_t{4});
    EXPECT_EQ(sdk->Events().back(), Design("Level:Level_4", 10.5));
    AnalyticsExtensions::Log(E::TutorialStarted);
    EXPECT_EQ(sdk->Events().back(), Design("Tutorial:TutorialStarted", 10.5));

    // Nobody logged in: 0.
    Vexlings::Game::ApiProxy::AuthenticationManager::SetLoggedInPlayer(nullptr);
    // A new level makes the record distinct from the earlier ones, so back() cannot match an old
    // event.
    AnalyticsExtensions::Log(E::LevelUp, std::int16_t{5});
    EXPECT_EQ(sdk->Events().back(), Design("Level:Level_5", 0.0));
    // Removes the fixed clock so later tests in this process do not run at that date. The checks
    // above are EXPECT, which continue after a failure, so this line is still reached.
    vx::DateTime::SetUtcNowProvider({});
}

TEST_F(AnalyticsExtensionsTest, SingleValueKeepsBlanksInTheKeyAndDropsThemFromTheDesignId) {
    EXPECT_EQ(AnalyticsExtensions::LogSingleValue(E::WeaponDamageToFortress, 41.5f, Category::AttackStats, "12-Big gun"),
              AnalyticsResult::Ok);
    // The engine key joins the category and the detail text with "|" and keeps the blank. In the
    // design id below, the same text becomes "12-Biggun".
    EXPECT_EQ(analytics->Events().back(), Custom("WeaponDamageToFortress", {{"AttackStats|12-Big gun", 41.5}}));
    EXPECT_EQ(sdk->Events().back(), Design("AttackStats:WeaponDamageToFortress:12-Biggun", 41.5));

    // A detail made only of blanks counts as none: the key is the bare category, without "|", and
    // the design id has no third part.
    AnalyticsExtensions::LogSingleValue(E::SpecialMoveDamageToVexlings, 3.0f, Category::AttackStats, " ");
    EXPECT_EQ(analytics->Events().back(), Custom("SpecialMoveDamageToVexlings", {{"AttackStats", 3.0}}));
    EXPECT_EQ(sdk->Events().back(), Design("AttackStats:SpecialMoveDamageToVexlings", 3.0));
    EXPECT_EQ(log->Count("Unable to log event"), 0);

    // A refusal of the engine's analytics is a warning; the design event still goes.
    analytics->SetEnabled(false);
    EXPECT_EQ(AnalyticsExtensions::LogSingleValue(E::WeaponDamageToVexlings, 1.0f, Category::AttackStats),
              AnalyticsResult::AnalyticsDisabled);
    EXPECT_EQ(log->Count("Unable to log event '(WeaponDamageToVexlings)' to Analytics: AnalyticsDisabled"), 1);
    EXPECT_EQ(sdk->Events().back(), Design("AttackStats:WeaponDamageToVexlings", 1.0));
}

TEST_F(AnalyticsExtensionsTest, ResultsOfTheEngineServiceAreCombinedOrWarned) {
    analytics->SetEnabled(false);
    // This event sends two engine records and both are refused, yet one combined result comes
    // back. For such a standard event the refusal is only returned; the custom events further down
    // also log a warning.
    EXPECT_EQ(AnalyticsExtensions::Log(E::UnlockPanelShown, "race_3", "Sharks"), AnalyticsResult::AnalyticsDisabled);
    EXPECT_EQ(log->Count("Unable to"), 0);
    analytics->SetEnabled(true);

    // Unknown event numbers: a custom event named by the number, and uncategorised design events.
    const auto unknown = static_cast<E>(45);
    EXPECT_EQ(AnalyticsExtensions::Log(unknown, AnalyticsParameters{{"a", 1}, {"b", "x y"}}), AnalyticsResult::Ok);
    EXPECT_EQ(analytics->Events().back(), Custom("45", {{"a", std::int64_t{1}}, {"b", std::string("x y")}}));
    const auto sdkEvents = sdk->Events();
    // Stops the test if there are fewer than two records, since the unsigned index size() - 2
    // would otherwise wrap around.
    ASSERT_GE(sdkEvents.size(), 2u);
    // Each parameter gives its own design event, in the order passed: the number becomes the
    // value, while the text "x y" goes into the id as "xy".
    EXPECT_EQ(sdkEvents[sdkEvents.size() - 2], Design("Uncategorized:45:a", 1.0));
    EXPECT_EQ(sdkEvents.back(), Design("Uncategorized:45:b:xy"));

    // Eleven entries are more than the engine service accepts in one event, which makes it answer
    // TooManyItems.
    AnalyticsParameters eleven;
    for (int i = 0; i < 11; ++i) eleven.emplace_back("k" + std::to_string(i), i);
    EXPECT_EQ(AnalyticsExtensions::Log(unknown, eleven), AnalyticsResult::TooManyItems);
    EXPECT_EQ(log->Count("Unable to log event '(45)' to Analytics: TooManyItems"), 1);
    // Without parameters an unknown event is still valid, unlike GameEnded, and gives a single
    // design event without a value.
    EXPECT_EQ(AnalyticsExtensions::Log(unknown), AnalyticsResult::Ok);
    EXPECT_EQ(sdk->Events().back(), Design("Uncategorized:45"));
}

TEST_F(AnalyticsExtensionsTest, GenderAndBirthYearReachTheEngineService) {
    using Vexlings::Models::Extensions::Gender;
    AnalyticsExtensions::SetGender(Gender::NotAvailable);
    AnalyticsExtensions::SetGender(Gender::Female);
    // A value outside the enum must be ignored without a record; of the three gender calls only
    // the first two show up below.
    AnalyticsExtensions::SetGender(static_cast<Gender>(9));
    AnalyticsExtensions::SetUserBirthYear(1990);
    // Also leaves no record in the engine service, so five calls give three records. The
    // comparison covers the full list and its order.
    AnalyticsExtensions::SetFacebookId("12345");
    const std::vector<AnalyticsRecord> expected{{"user", "gender", Text("gender", "unknown")},
                                                {"user", "gender", Text("gender", "female")},
                                                {"user", "birth_year", {{"birth_year", std::int64_t{1990}}}}};
    EXPECT_EQ(analytics->Events(), expected);
}

// Kept apart from the fixture above because it needs the marketing SDK and its environment
// variables, not the two analytics services.
class AnalyticsMarketingSdkStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        // TestPath returns a name without an extension, so the suffix is added to its text; the
        // path is not tracked in a list, and TearDown removes this one file itself.
        eventsFile = TestPath("marketing").string() + ".jsonl";
        std::filesystem::remove(eventsFile);
        sdk = std::make_shared<Engine::LocalMarketingSdk>(eventsFile);
        Engine::MarketingSdk::SetInstance(sdk);
        previousHandler = Engine::Debug::GetHandler();
        Engine::Debug::SetHandler(log);
        ::setenv("VEXLINGS_MARKETING_APP_ID", "com.vexlings.test", 1);
    }
    // Besides restoring the handler, this clears the API token on behalf of the test that sets it,
    // so the test without a token does not depend on the order in which they run.
    void TearDown() override {
        Engine::Debug::SetHandler(previousHandler);
        Engine::MarketingSdk::SetInstance(nullptr);
        ::unsetenv("VEXLINGS_MARKETING_APP_ID");
        ::unsetenv("VEXLINGS_MARKETING_API_TOKEN");
        std::filesystem::remove(eventsFile);
    }
    // Reads the file afresh on each call; a file that does not exist gives an empty string.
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

TEST_F(AnalyticsMarketingSdkStartTest, ConfiguresAndStartsWithoutEverWritingTheToken) {
    const std::string token = "eyJhbGciOiJSUzI1NiJ9.c2VjcmV0LXBheWxvYWQ.c2lnbmF0dXJl";
    ::setenv("VEXLINGS_MARKETING_API_TOKEN", token.c_str(), 1);

    AnalyticsExtensions::StartMarketingSdk();

    EXPECT_TRUE(sdk->IsStarted());
    EXPECT_TRUE(sdk->HasToken());
    auto events = sdk->Events();
    // ASSERT is needed here because the next lines index the list, and going on with fewer than
    // two events would read past its end.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], R"({"event":"configure","appId":"com.vexlings.test","hasToken":true,"logLevel":"Warn"})");
    EXPECT_EQ(events[1], R"({"event":"start","appId":"com.vexlings.test","configured":true})");
    // Ties the two outputs together: the file holds the same JSON texts as the memory list, each
    // ended by a newline.
    EXPECT_EQ(FileText(), events[0] + "\n" + events[1] + "\n");
    for (const auto& line : log->lines) EXPECT_EQ(line.find(token), std::string::npos) << line;
}

TEST_F(AnalyticsMarketingSdkStartTest, WithoutTokenTheSdkSaysSoAndStillStarts) {
    AnalyticsExtensions::StartMarketingSdk();
    // The second call checks that starting again is harmless: it adds one configure event, and the
    // SDK stays started.
    AnalyticsExtensions::StartMarketingSdk();

    EXPECT_TRUE(sdk->IsStarted());
    EXPECT_FALSE(sdk->HasToken());
    EXPECT_EQ(sdk->Events().size(), 3u);  // configure, start, configure again; a second start is ignored
    // The notice about the missing token is logged once for both calls. ASSERT protects the access
    // to the first line below.
    ASSERT_EQ(log->lines.size(), 1u);
    EXPECT_EQ(log->lines[0], "Marketing SDK started without an API token: its events stay on this device");
}

} // namespace
