/*
 * Checks the arithmetic and naming around ranked standings: rank and division names, absolute
 * points, season indexes, season status, cloning and the packed 32-bit progress value. Most tests
 * build a RankedStatus through Standing, convert it and, where there is an inverse, convert it
 * back. PlainStanding is a second implementation of the same interface, used where a standing must
 * carry no edge fight. The season status depends on the current time, so its fixture replaces the
 * UTC clock and shuts the engine loop down on every change of date.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/errors/Exception.h"
#include "base/time/DateTime.h"
#include "engine/core/Loop.h"
#include "models/extensions/RankExtensions.h"
#include "models/player/Player.h"
#include "models/ranking/RankedStatus.h"
#include "models/ranking/RankedStatusDifference.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace Vexlings::Models;
namespace Ext = Vexlings::Models::Extensions::ExtensionMethods;

// The defaults, year 20 and Summer, match the season that runs in July 2020, the date that
// SeasonClockTest starts with.
RankedStatus Standing(Rank rank, std::uint8_t division, float points, std::uint8_t year = 20,
                      Season season = Season::Summer) {
    RankedStatus status;
    status.SetRank(rank);
    status.SetDivision(division);
    status.SetDivisionPoints(points);
    status.SetYear(year);
    status.SetSeason(season);
    return status;
}

// A standing without an edge fight of its own, so that its zone follows its points.
class PlainStanding final : public IRankedStatus {
public:
    PlainStanding(std::uint8_t division, float points) : _division(division), _points(points) {}
    std::uint8_t Division() const override { return _division; }
    void SetDivision(std::uint8_t division) override { _division = division; }
    float DivisionPoints() const override { return _points; }
    void SetDivisionPoints(float points) override { _points = points; }
    // The type is written with its namespace because the member function of the same name hides it
    // inside the class.
    Vexlings::Models::Rank Rank() const override { return Vexlings::Models::Rank::Iron; }
    void SetRank(Vexlings::Models::Rank) override {}
    Vexlings::Models::Season Season() const override { return Vexlings::Models::Season::Spring; }
    void SetSeason(Vexlings::Models::Season) override {}
    // Year 30 lies after the 2020 dates of the clock tests, so this standing is not taken for one
    // of an earlier season that waits for its rewards.
    std::uint8_t Year() const override { return 30; }
    void SetYear(std::uint8_t) override {}
    float AbsoluteRankedPoints() const override { return Ext::ConvertRankDivisionToAbsolute(this); }

private:
    std::uint8_t _division;
    float _points;
};

TEST(RankExtensionsTest, NamesStepsAndLetters) {
    EXPECT_EQ(Ext::GetFullName(Rank::None), "None");
    EXPECT_EQ(Ext::GetFullName(Rank::Bronze), "Bronze Acorn");
    EXPECT_EQ(Ext::GetFullName(Rank::Gold), "Golden Banana");
    // Caught by hand rather than with EXPECT_THROW because the message is checked too; it must
    // carry the number of the unknown rank.
    try {
        Ext::GetFullName(static_cast<Rank>(6));
        ADD_FAILURE() << "no exception";
    } catch (const vx::NotSupportedException& e) {
        EXPECT_STREQ(e.what(), "6 is not supported in GetFullName");
    }
    // Stepping stops at both ends: Gold has nothing higher and Wood nothing lower. None steps up
    // to Wood, but Wood never steps down to None.
    EXPECT_EQ(Ext::GetHigherRank(Rank::None), Rank::Wood);
    EXPECT_EQ(Ext::GetHigherRank(Rank::Silver), Rank::Gold);
    EXPECT_EQ(Ext::GetHigherRank(Rank::Gold), Rank::Gold);
    EXPECT_EQ(Ext::GetLowerRank(Rank::Wood), Rank::Wood);
    EXPECT_EQ(Ext::GetLowerRank(Rank::None), Rank::None);
    EXPECT_EQ(Ext::GetLowerRank(Rank::Iron), Rank::Wood);

    Vexlings::Testing::ScopedLogCapture log;
    EXPECT_EQ(Ext::GetDivisionName(std::uint8_t{0}), "");
    EXPECT_EQ(Ext::GetDivisionName(std::uint8_t{1}), "A");
    EXPECT_EQ(Ext::GetDivisionName(std::uint8_t{5}), "E");
    // This check has to come before the call with 6. Division 0 is a normal value that gives an
    // empty name without a log entry, while 6 gives "?" and logs.
    EXPECT_TRUE(log->Entries().empty());
    EXPECT_EQ(Ext::GetDivisionName(std::uint8_t{6}), "?");
    EXPECT_TRUE(log->Contains("Division '6' is not supported in GetDivisionName()"));

    const RankedStatus status = Standing(Rank::Iron, 3, 10);
    EXPECT_EQ(Ext::GetDivisionName(&status), "C");
    // A bare nullptr would fit both pointer overloads, so the cast picks the one to test.
    EXPECT_EQ(Ext::GetDivisionName(static_cast<const IRankedStatus*>(nullptr)), "");
    Player player;
    player.AchievementDivision = 2;
    EXPECT_EQ(Ext::GetDivisionName(&player), "B");
    EXPECT_EQ(Ext::GetDivisionName(static_cast<const Player*>(nullptr)), "");
}

TEST(RankExtensionsTest, AbsolutePointsBothWays) {
    const RankedStatus iron = Standing(Rank::Iron, 3, 42);
    // Each rank spans 500 points and each division 100, with division 5 at the bottom: Iron starts
    // at 500, division 3 adds (5 - 3) * 100 = 200, and the 42 points make 742.
    EXPECT_FLOAT_EQ(Ext::ConvertRankDivisionToAbsolute(&iron), 742.0f);
    EXPECT_FLOAT_EQ(iron.AbsoluteRankedPoints(), 742.0f);
    EXPECT_FLOAT_EQ(Standing(Rank::Wood, 5, 0).AbsoluteRankedPoints(), 0.0f);
    EXPECT_NEAR(Standing(Rank::Gold, 1, 99.99f).AbsoluteRankedPoints(), 2499.99f, 0.001f);

    struct Row {
        float absolute;
        Rank rank;
        int division;
        float points;
    };
    // The row with 3000 lies above the scale and ends at the top of Gold, 99.99 points in division
    // 1; -20 lies below it and ends at the bottom of Wood. Exactly 500 already belongs to Iron 5,
    // not to Wood 1.
    const Row rows[] = {{0, Rank::Wood, 5, 0},      {499.5f, Rank::Wood, 1, 99.5f}, {500, Rank::Iron, 5, 0},
                        {3000, Rank::Gold, 1, 99.99f}, {-20, Rank::Wood, 5, 0},     {742, Rank::Iron, 3, 42}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.absolute);
        RankedStatus status;
        status.SetAbsoluteRankedPoints(row.absolute);
        EXPECT_EQ(status.Rank(), row.rank);
        EXPECT_EQ(status.Division(), row.division);
        // The tolerance allows for float rounding, since the points are what remains after a much
        // larger part is taken off the total.
        EXPECT_NEAR(status.DivisionPoints(), row.points, 0.01f);
    }
    EXPECT_THROW(Ext::ConvertRankDivisionToAbsolute(nullptr), vx::ArgumentNullException);
    EXPECT_THROW(Ext::ApplyAbsoluteToRankDivision(nullptr, 1), vx::ArgumentNullException);
}

TEST(RankExtensionsTest, SeasonIndexBothWays) {
    RankedStatus status = Standing(Rank::Wood, 5, 0, 19, Season::Fall);
    // The index counts four seasons a year from Spring of year 18, which is 0. Fall of year 19 is
    // (19 - 18) * 4 + 2 = 6, and index 3 is Winter of year 18.
    EXPECT_EQ(Ext::GetSeasonIndex(&status), 6);
    EXPECT_EQ(status.SeasonIndex(), 6);
    Ext::ApplySeasonIndex(&status, 3);
    EXPECT_EQ(status.Year(), 18);
    EXPECT_EQ(status.Season(), Season::Winter);
    Ext::ApplySeasonIndex(&status, 6);
    EXPECT_EQ(status.Year(), 19);
    EXPECT_EQ(status.Season(), Season::Fall);
}

// Runs the season logic at a chosen moment. The clock is static, so a test that left it replaced
// would shift the time for later tests.
class SeasonClockTest : public testing::Test {
protected:
    void SetUp() override { SetNow(vx::DateTime(2020, 7, 10, 12, 0, 0, vx::DateTimeKind::Utc)); }
    void TearDown() override {
        // The provider captures this fixture, so it has to be removed before the fixture is
        // destroyed.
        vx::DateTime::SetUtcNowProvider({});
        Engine::Loop::Shutdown();
    }
    // A new engine run, so the season table follows the new date.
    void SetNow(vx::DateTime now) {
        _now = now;
        // The provider reads the stored time on each call, so it must be set first.
        vx::DateTime::SetUtcNowProvider([this] { return _now; });
        Engine::Loop::Shutdown();
    }
    vx::DateTime _now;
};

TEST_F(SeasonClockTest, SeasonStatusByZone) {
    // Summer 2020 is running: the standing's own points decide.
    const PlainStanding bottom(5, 0), middleLow(3, 0), top(1, 99.99f), upper(3, 99.99f), middle(3, 50);
    EXPECT_EQ(Ext::DetermineSeasonStatus(&bottom, true), RankedSeasonStatus::LeagueRetrogressionZone);
    EXPECT_EQ(Ext::DetermineSeasonStatus(&middleLow, true), RankedSeasonStatus::DivisionRetrogressionZone);
    EXPECT_EQ(Ext::DetermineSeasonStatus(&top, true), RankedSeasonStatus::LeaguePromotionZone);
    EXPECT_EQ(Ext::DetermineSeasonStatus(&upper, true), RankedSeasonStatus::DivisionPromotionZone);
    EXPECT_EQ(Ext::DetermineSeasonStatus(&middle, true), RankedSeasonStatus::Competing);

    // A standing that carries no running edge fight competes, whatever its points.
    RankedStatus calm = Standing(Rank::Iron, 5, 0);
    EXPECT_EQ(calm.SeasonStatus(), RankedSeasonStatus::Competing);
    // Rank, division and points stay the same, so the change of zone comes from the edge-fight
    // byte alone.
    calm.SetEdgeFightStatus(0x01);
    EXPECT_EQ(calm.SeasonStatus(), RankedSeasonStatus::LeagueRetrogressionZone);

    // A standing of an earlier season waits for its rewards, unless the season is not asked to run.
    RankedStatus past = Standing(Rank::Iron, 3, 50, 20, Season::Spring);
    EXPECT_EQ(past.SeasonStatus(), RankedSeasonStatus::PendingRewards);
    EXPECT_EQ(Ext::DetermineSeasonStatus(&past, false), RankedSeasonStatus::Competing);

    // Between the end of the summer season and the start of the fall one, every standing waits.
    SetNow(vx::DateTime(2020, 9, 18, 0, 0, 0, vx::DateTimeKind::Utc));
    RankedStatus summer = Standing(Rank::Iron, 3, 50, 20, Season::Summer);
    EXPECT_EQ(summer.SeasonStatus(), RankedSeasonStatus::PendingRewards);
}

TEST(RankExtensionsTest, CloneCopiesTheStandingAndItsEdgeFight) {
    RankedStatus source = Standing(Rank::Silver, 2, 33.5f, 21, Season::Winter);
    source.SetId(9);
    source.SetEdgeFightElapsedTime(vx::DateTime(2021, 1, 2, 0, 0, 0, vx::DateTimeKind::Utc));
    source.SetEdgeFightStatus(0x13);
    const RankedStatus copy = Ext::Clone(source);
    EXPECT_EQ(copy.Rank(), Rank::Silver);
    EXPECT_EQ(copy.Division(), 2);
    EXPECT_FLOAT_EQ(copy.DivisionPoints(), 33.5f);
    EXPECT_EQ(copy.Year(), 21);
    EXPECT_EQ(copy.Season(), Season::Winter);
    EXPECT_EQ(copy.EdgeFightElapsedTime(), source.EdgeFightElapsedTime());
    EXPECT_EQ(copy.EdgeFightStatus(), 0x13);
    // The id is left out of the copy, so the clone does not pass for the record it came from.
    EXPECT_EQ(copy.Id(), 0);

    const PlainStanding plain(4, 12);
    const RankedStatus fromPlain = Ext::Clone(plain);
    EXPECT_EQ(fromPlain.Division(), 4);
    // The interface side of PlainStanding holds no edge fight, so the clone starts with a zero
    // status and no elapsed time.
    EXPECT_EQ(fromPlain.EdgeFightStatus(), 0);
    EXPECT_FALSE(fromPlain.EdgeFightElapsedTime());
}

TEST(RankExtensionsTest, PackedProgress) {
    RankedStatus top = Standing(Rank::Gold, 1, 99.99f, 20, Season::Summer);
    EXPECT_EQ(top.SeasonIndex(), 9);
    // From the low end, the points take bits 0 to 11, rank and division bits 13 to 17, the season
    // index bits 18 to 23 and the edge fight the top eight. Here that is 4095 + 25 * 8192 + 9 *
    // 262144 = 2568191, where 25 is Gold as 5 * 5 + 1 - 1.
    EXPECT_EQ(Ext::SerializeProgress(&top), 2568191);
    RankedStatus back;
    Ext::DeserializeProgress(&back, 2568191);
    EXPECT_EQ(back.Rank(), Rank::Gold);
    EXPECT_EQ(back.Division(), 1);
    EXPECT_FLOAT_EQ(back.DivisionPoints(), 99.99f);
    EXPECT_EQ(back.Year(), 20);
    EXPECT_EQ(back.Season(), Season::Summer);

    const RankedStatus half = Standing(Rank::Wood, 5, 50, 18, Season::Spring);
    // The twelve bits run from 0 to 4095, so 50 points land in the middle, at 2048.
    EXPECT_EQ(Ext::GetPackedValue(static_cast<std::uint32_t>(Ext::SerializeProgress(&half)), 0, 12), 2048u);
    // Points beyond the division's range are clamped.
    const RankedStatus over = Standing(Rank::Wood, 5, 150, 18, Season::Spring);
    EXPECT_EQ(Ext::GetPackedValue(static_cast<std::uint32_t>(Ext::SerializeProgress(&over)), 0, 12), 4095u);

    // The edge-fight byte takes the top bits; unpacking gives it back.
    RankedStatus fighting = Standing(Rank::Bronze, 4, 0, 22, Season::Fall);
    // 0xF3 sets the highest bit, so the packed signed value is negative; unpacking must not let
    // the sign disturb the fields.
    fighting.SetEdgeFightStatus(0xF3);
    const std::int32_t packed = Ext::SerializeProgress(&fighting);
    RankedStatus unpacked;
    Ext::DeserializeProgress(&unpacked, packed);
    EXPECT_EQ(unpacked.EdgeFightStatus(), 0xF3);
    EXPECT_EQ(unpacked.Rank(), Rank::Bronze);
    EXPECT_EQ(unpacked.Division(), 4);
    EXPECT_EQ(unpacked.SeasonIndex(), fighting.SeasonIndex());

    EXPECT_THROW(Ext::SerializeProgress(nullptr), vx::ArgumentNullException);
    EXPECT_THROW(Ext::DeserializeProgress(nullptr, 1), vx::ArgumentNullException);
}

// The value 0 in the rank and division field means no rank. Without a check on the division, Iron
// with division 0 would give 2 * 5 + 0 - 1 = 9, which is the value of Wood 5.
TEST(RankExtensionsTest, AStandingWithoutARankReadsBackAsNone) {
    // A player who never played ranked: no rank and division 0, or a rank without its division.
    struct Row {
        const char* name;
        Rank rank;
        std::uint8_t division;
    };
    for (const Row& row : {Row{"no rank, division 0", Rank::None, 0}, Row{"no rank, division 3", Rank::None, 3},
                           Row{"a rank without division", Rank::Iron, 0}, Row{"division 6", Rank::Gold, 6}}) {
        SCOPED_TRACE(row.name);
        const RankedStatus status = Standing(row.rank, row.division, 40, 21, Season::Winter);
        const auto packed = static_cast<std::uint32_t>(Ext::SerializeProgress(&status));
        EXPECT_EQ(Ext::GetPackedValue(packed, 13, 5), 0u);
        RankedStatus back;
        Ext::DeserializeProgress(&back, static_cast<std::int32_t>(packed));
        EXPECT_EQ(back.Rank(), Rank::None);
        EXPECT_EQ(back.Division(), 0);
        EXPECT_EQ(Ext::GetFullName(back.Rank()), "None");
        EXPECT_EQ(Ext::GetDivisionName(&back), "");
        // The season is kept even when rank and division are dropped.
        EXPECT_EQ(back.SeasonIndex(), status.SeasonIndex());
    }
    // The bottom of Wood is still a real standing.
    const RankedStatus bottom = Standing(Rank::Wood, 5, 0, 18, Season::Spring);
    RankedStatus back;
    Ext::DeserializeProgress(&back, Ext::SerializeProgress(&bottom));
    EXPECT_EQ(back.Rank(), Rank::Wood);
    EXPECT_EQ(back.Division(), 5);
}

TEST(RankExtensionsTest, PackedFieldsNeverSpillIntoEachOther) {
    // Season index 64 (year 34) is beyond the six bits of its field: it must not reach the bits of
    // the edge fight, nor a negative index those of the rank and division.
    for (const std::uint8_t year : {std::uint8_t{34}, std::uint8_t{17}, std::uint8_t{255}}) {
        // Cast to int because a std::uint8_t would be printed as a character.
        SCOPED_TRACE(static_cast<int>(year));
        RankedStatus status = Standing(Rank::Silver, 2, 25, year, Season::Spring);
        status.SetEdgeFightStatus(0x21);
        const auto packed = static_cast<std::uint32_t>(Ext::SerializeProgress(&status));
        EXPECT_EQ(Ext::GetPackedValue(packed, 24, 8), 0x21u);
        EXPECT_EQ(Ext::GetPackedValue(packed, 13, 5), 4u * 5u + 2u - 1u);
        // Bit 12 lies between the points and the rank field and stays zero.
        EXPECT_EQ(Ext::GetPackedValue(packed, 12, 1), 0u);
        RankedStatus back;
        Ext::DeserializeProgress(&back, static_cast<std::int32_t>(packed));
        EXPECT_EQ(back.Rank(), Rank::Silver);
        EXPECT_EQ(back.Division(), 2);
        EXPECT_EQ(back.EdgeFightStatus(), 0x21);
    }
}

TEST(RankExtensionsTest, PackedValueReadsAnyWidth) {
    EXPECT_EQ(Ext::GetPackedValue(0xABCD1234u, 16, 16), 0xABCDu);
    // A full width of 32 needs care in the mask, because shifting a 32-bit value by 32 is
    // undefined in C++.
    EXPECT_EQ(Ext::GetPackedValue(0xABCD1234u, 0, 32), 0xABCD1234u);
    // Position 36 counts as 4, and the four bits from there are the second hex digit from the
    // right, 3.
    EXPECT_EQ(Ext::GetPackedValue(0xABCD1234u, 36, 4), 0x3u); // the position counts modulo 32
}

TEST(RankExtensionsTest, OrdinalSuffixes) {
    // Numbers ending in 11, 12 or 13 take "th" in spite of their last digit, also beyond a
    // hundred: 111 and 1011 do, while 101 takes "st". Negative numbers are covered by -1, which
    // takes "th".
    const std::pair<int, const char*> rows[] = {{0, "th"},   {1, "st"},   {2, "nd"},   {3, "rd"},   {4, "th"},
                                                {11, "th"},  {12, "th"},  {13, "th"},  {21, "st"},  {22, "nd"},
                                                {23, "rd"},  {101, "st"}, {111, "th"}, {112, "th"}, {113, "th"},
                                                {1011, "th"}, {-1, "th"}};
    for (const auto& [number, suffix] : rows) EXPECT_EQ(Ext::GetOrdinalSuffix(number), suffix) << number;
}

} // namespace
