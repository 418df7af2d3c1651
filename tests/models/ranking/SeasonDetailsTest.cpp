/*
 * Checks how SeasonDetails cuts UTC time into seasons, finds the season of a given moment and
 * measures progress through it. The fixture replaces the process-wide UtcNow source with a fixed
 * instant, which Current(), Progress() and ProgressPercentage() are then checked against. Table
 * entries are compared as pointers, so the tests tell an entry of the table from a separate object
 * that describes the same season.
 */
#include <gtest/gtest.h>

#include "base/time/DateTime.h"
#include "engine/core/Loop.h"
#include "models/ranking/SeasonDetails.h"

namespace {

using Vexlings::Models::Season;
using Vexlings::Models::SeasonDetails;
using Progress = SeasonDetails::SeasonProgress;

vx::DateTime Utc(int year, int month, int day, int hour = 0) {
    return vx::DateTime(year, month, day, hour, 0, 0, vx::DateTimeKind::Utc);
}

class SeasonDetailsTest : public testing::Test {
protected:
    // Each test starts inside the summer season of 2019, so the table is first asked for under the
    // same clock whichever test runs first.
    void SetUp() override { SetNow(Utc(2019, 7, 10, 12)); }
    void TearDown() override {
        vx::DateTime::SetUtcNowProvider({});
        Engine::Loop::Shutdown();
    }
    void SetNow(vx::DateTime now) {
        _now = now;
        // The provider reads _now through this at the time of the call, so it must not outlive the
        // fixture; TearDown replaces it with an empty one.
        vx::DateTime::SetUtcNowProvider([this] { return _now; });
    }
    vx::DateTime _now;
};

TEST_F(SeasonDetailsTest, TheTableRunsFromDecemberToDecemberInUtc) {
    const auto table = SeasonDetails::Table();
    ASSERT_EQ(table->size(), 5u);
    EXPECT_EQ((*table)[0]->StartingDay(), Utc(2018, 12, 21, 15));
    EXPECT_EQ((*table)[0]->StartingDay().Kind(), vx::DateTimeKind::Utc);
    EXPECT_EQ((*table)[2]->StartingDay(), Utc(2019, 6, 21, 15));
    EXPECT_EQ((*table)[4]->StartingDay(), Utc(2019, 12, 21, 15));

    const SeasonDetails& summer = *(*table)[2];
    EXPECT_EQ(summer.Season(), Season::Summer);
    EXPECT_EQ(summer.EndingDay(), Utc(2019, 9, 15, 15));
    EXPECT_EQ(summer.SubscriptionLimitDay(), Utc(2019, 9, 5, 15));
    EXPECT_EQ((*table)[0]->Year(), 2018);
    EXPECT_EQ((*table)[0]->Season(), Season::Winter);
    EXPECT_EQ((*table)[4]->Index(), 7);
    // The index counts four seasons a year from March 2018 as 0, which makes December 2018 number
    // 3 and December 2019 number 7.
    EXPECT_EQ(SeasonDetails(Utc(2018, 3, 21, 15)).Index(), 0);

    // Kept for the run, even when the clock moves on.
    SetNow(Utc(2030, 1, 1));
    EXPECT_EQ(SeasonDetails::Table(), table);
}

TEST_F(SeasonDetailsTest, FindingTheSeasonOfATime) {
    const auto table = SeasonDetails::Table();
    EXPECT_EQ(SeasonDetails::Current(), (*table)[2]);
    EXPECT_EQ(SeasonDetails::GetSeason(Utc(2019, 6, 21, 15)), (*table)[2]);
    EXPECT_EQ(SeasonDetails::GetSeason(Utc(2019, 6, 10)), (*table)[1]);
    EXPECT_NE(SeasonDetails::GetSeason(Utc(2019, 6, 21, 14)), (*table)[1]); // after its end, before the next start
    EXPECT_EQ(SeasonDetails::GetSeason(Utc(2021, 5, 1)), (*table)[4]);      // after the last start

    // Between the end of the December season and the March start: a season of its own.
    const auto between = SeasonDetails::GetSeason(Utc(2019, 3, 18));
    EXPECT_EQ(between->StartingDay(), Utc(2018, 12, 21, 15));
    EXPECT_NE(between, (*table)[0]);
    EXPECT_EQ(between->PreviousSeason(), nullptr);
    EXPECT_EQ(between->NextSeason(), (*table)[1]); // by index, as the entry of the same season

    const auto before = SeasonDetails::GetSeason(Utc(2018, 11, 1));
    EXPECT_EQ(before->StartingDay(), Utc(2018, 9, 21, 15));
    // Its own season, September 2018, has no entry in the table, so no neighbour is found although
    // the December entry follows it.
    EXPECT_EQ(before->NextSeason(), nullptr);

    EXPECT_EQ((*table)[2]->PreviousSeason(), (*table)[1]);
    EXPECT_EQ((*table)[0]->PreviousSeason(), nullptr);
    EXPECT_EQ((*table)[4]->NextSeason(), nullptr);
}

TEST_F(SeasonDetailsTest, ProgressAgainstTheUtcClock) {
    const SeasonDetails summer(Utc(2019, 6, 21, 15));
    // The share is elapsed time over the 86 days from start to end. August 3 at 15:00 is 43 days
    // in, hence 0.5; September 10 at midnight is 80 days and 9 hours in, hence 80.375. The start
    // instant itself already counts as open.
    const struct {
        vx::DateTime now;
        Progress progress;
        float percentage;
    } rows[] = {
        {Utc(2019, 6, 21, 14), Progress::NotStartedYet, 0.0f},
        {Utc(2019, 6, 21, 15), Progress::OpenToAll, 0.0f},
        {Utc(2019, 8, 3, 15), Progress::OpenToAll, 0.5f},
        {Utc(2019, 9, 10), Progress::OpenToPreviouslySubscribedOnly, 80.375f / 86.0f},
        {Utc(2019, 9, 16), Progress::Ended, 1.0f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.now.ToString("o"));
        SetNow(row.now);
        EXPECT_EQ(summer.Progress(), row.progress);
        EXPECT_NEAR(summer.ProgressPercentage(), row.percentage, 1e-5f);
    }
    SetNow(Utc(2019, 7, 1));
    EXPECT_EQ(summer.ToString(), "Summer Season 2019: Start 06/21/2019 15:00:00 | Subscription end 09/05/2019 15:00:00 | "
                                 "End 09/15/2019 15:00:00 | Progress: OpenToAll");
}

} // namespace
