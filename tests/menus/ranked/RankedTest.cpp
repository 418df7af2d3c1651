// The ranked scene's own arithmetic: which mode a standing and a season give, the countdown to the
// next season, the banner's place on the path and the league, season and period texts.

#include "menus/ranked/Ranked.h"

#include "models/extensions/RankExtensions.h"
#include "models/ranking/RankedStatus.h"
#include "models/ranking/SeasonDetails.h"

#include "base/time/DateTime.h"
#include "base/time/TimeSpan.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

using Vexlings::Game::Menu::Ranked;
using Vexlings::Models::Rank;
using Vexlings::Models::RankedStatus;
using Vexlings::Models::Season;
using Vexlings::Models::SeasonDetails;
using Mode = Ranked::RankedSceneStatus;
namespace Ext = Vexlings::Models::Extensions::ExtensionMethods;

// Eight days into the winter season of 2026, which started on the 21st of December at 15:00 UTC.
const vx::DateTime kNow(2026, 12, 29, 12, 0, 0, vx::DateTimeKind::Utc);

// Calls the static functions of Ranked with made-up standings and season starts and compares the
// mode, number or text they return with expected values; no scene is opened. The fixture pins the
// UTC clock to kNow, because SceneMode is given no current time although its answer depends on how
// far a season has run. Standing builds the player's half of a case and SeasonDetails the season's
// half, while OpeningText is handed both of its times. A failed row prints its name or its inputs,
// and the loop goes on with the next.
class RankedTest : public ::testing::Test {
protected:
    void SetUp() override {
        vx::DateTime::SetUtcNowProvider([] { return kNow; });
    }
    // The provider is static, so without this reset later tests in the same process would still
    // read kNow.
    void TearDown() override { vx::DateTime::SetUtcNowProvider(nullptr); }
};

// The year has two digits, 26 for 2026: the cast to std::uint8_t would cut 2026 down to 234.
// Divisions count downwards, 5 being the lowest of a rank and 1 the highest.
RankedStatus Standing(int year, Season season, Rank rank, int division, float points) {
    RankedStatus status;
    status.SetYear(static_cast<std::uint8_t>(year));
    status.SetSeason(season);
    status.SetRank(rank);
    status.SetDivision(static_cast<std::uint8_t>(division));
    status.SetDivisionPoints(points);
    return status;
}

TEST_F(RankedTest, TheModeFollowsTheStandingAndTheSeason) {
    // Counted back from kNow, the four seasons started 8 days ago, 80 days ago, 4 days ahead and
    // 99 days ago. The period text tested below gives a season of 86 days, so the second is still
    // running and the last is over.
    const SeasonDetails current(vx::DateTime(2026, 12, 21, 15, 0, 0, vx::DateTimeKind::Utc));
    const SeasonDetails lateInItsCourse(vx::DateTime(2026, 10, 10, 15, 0, 0, vx::DateTimeKind::Utc));
    const SeasonDetails notStarted(vx::DateTime(2027, 1, 2, 15, 0, 0, vx::DateTimeKind::Utc));
    const SeasonDetails over(vx::DateTime(2026, 9, 21, 15, 0, 0, vx::DateTimeKind::Utc));
    const auto winter = Standing(26, Season::Winter, Rank::Iron, 3, 40.0f);
    const auto fall = Standing(26, Season::Fall, Rank::Gold, 1, 10.0f);
    struct Case {
        const char* name;
        std::optional<RankedStatus> status;
        const SeasonDetails* season;
        Mode expected;
    };
    const Case cases[] = {
        {"never played, season open to all", std::nullopt, &current, Mode::NotRegisteredInCurrentSeason},
        {"joined the current season", winter, &current, Mode::CompetingInCurrentSeason},
        {"a past season waits for its rewards", fall, &current, Mode::SeasonEnded},
        {"past the subscription limit", std::nullopt, &lateInItsCourse, Mode::TooLateForRegisteringInThisSeason},
        {"a season still to come", std::nullopt, &notStarted, Mode::NoActiveSeason},
        {"a season over", std::nullopt, &over, Mode::NoActiveSeason},
        {"a standing of another season than the one shown", winter, &lateInItsCourse,
         Mode::TooLateForRegisteringInThisSeason},
    };
    // An empty optional becomes a null pointer, which is how SceneMode is told that the player has
    // no standing.
    for (const auto& c : cases)
        EXPECT_EQ(Ranked::SceneMode(c.status ? &*c.status : nullptr, *c.season), c.expected) << c.name;
}

TEST_F(RankedTest, TheSeasonOpeningTextCountsDaysThenHours) {
    struct Case {
        double hoursBefore;
        const char* expected;
    };
    // Both units round to the nearest whole: 1.2 days give 1 and 1.6 give 2. The half in 2.5 days
    // goes up to 3, where rounding to even would give 2. Half an hour has its own text instead of
    // a count.
    const Case cases[] = {
        {1.6 * 24, "New season opening in 2 days"},
        {1.2 * 24, "New season opening in 1 day"},
        {2.5 * 24, "New season opening in 3 days"},
        {5.0, "New season opening in 5 hours"},
        {1.4, "New season opening in 1 hour"},
        {0.5, "New season opening in less than 1 hour"},
    };
    const vx::DateTime start(2027, 3, 21, 15, 0, 0, vx::DateTimeKind::Utc);
    for (const auto& c : cases) {
        const auto now = start - vx::TimeSpan(static_cast<std::int64_t>(c.hoursBefore * vx::TimeSpan::TicksPerHour));
        EXPECT_EQ(Ranked::OpeningText(now, start), c.expected) << c.hoursBefore << " h before";
    }
}

TEST_F(RankedTest, TheBannerClimbsThePathWithTheAbsolutePoints) {
    struct Case {
        Rank rank;
        int division;
        float points;
        float expected;
    };
    // A division is worth 100 points and a rank five divisions, so the path's 2500 points are five
    // ranks. Iron 3 stands above the 500 of Wood and two divisions of Iron, 700 in all, and the
    // extra point makes 701. Gold 1 starts at 2400, and 99.99 more nearly reaches the end.
    const Case cases[] = {
        {Rank::Wood, 5, 50.0f, 50.0f / 2500.0f},
        // No division points: one point higher than the absolute points.
        {Rank::Wood, 5, 0.0f, 1.0f / 2500.0f},
        {Rank::Iron, 3, 0.0f, 701.0f / 2500.0f},
        {Rank::Gold, 1, 99.99f, 2499.99f / 2500.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(Ranked::PathValue(Standing(26, Season::Winter, c.rank, c.division, c.points)), c.expected)
            << ToString(c.rank) << " " << c.division;
}

TEST_F(RankedTest, TheLeagueSeasonAndPeriodTexts) {
    // The division number becomes a letter, 1 being A, so 2 reads B.
    EXPECT_EQ(Ranked::DivisionLabel(Standing(26, Season::Winter, Rank::Bronze, 2, 30.0f)),
              "<size=125%><sprite name=\"Bronze_L\"></size> Bronze league, division B");
    const SeasonDetails current(vx::DateTime(2026, 12, 21, 15, 0, 0, vx::DateTimeKind::Utc));
    // The year shown is the one the season starts in, although this season runs on into March
    // 2027.
    EXPECT_EQ(Ranked::SeasonLabel(current), "<sprite name=\"Winter_L\"> Winter season 2026");
    EXPECT_EQ(Ranked::PeriodLabel(current), "December 21<sup>st</sup>  -  March 17<sup>th</sup>");
}

} // namespace
