#pragma once
// The calendar of ranked seasons, worked out on the device: a season starts on the 21st of March,
// June, September or December at 15:00 UTC and lasts 86 days; subscriptions close 10 days before
// its end. Every date here is UTC; screens convert to local time only to show them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/time/DateTime.h"
#include "base/types/Enum.h"
#include "models/ranking/Season.h"

namespace Vexlings::Models {

class SeasonDetails {
public:
    VX_ENUM_IN_CLASS(SeasonProgress, std::uint8_t, NotStartedYet, OpenToAll, OpenToPreviouslySubscribedOnly, Ended);

    static constexpr std::int32_t SEASON_DURATION_DAYS = 86;
    static constexpr std::int32_t SUBSCRIPTION_UNALLOWED_DAYS = 10;
    static constexpr std::int32_t STARTING_DAY = 21;
    static constexpr std::int32_t STARTING_HOUR_UTC = 15;

    explicit SeasonDetails(vx::DateTime startingDay) : _startingDay(startingDay) {}

    // The season of the current UTC time.
    static std::shared_ptr<const SeasonDetails> Current();
    // The table entry whose span holds `time`, the last entry for any time after its start, or, for
    // a time between two seasons or before the table, a new season (not an entry) that starts on
    // the latest season start at or before `time`.
    static std::shared_ptr<const SeasonDetails> GetSeason(vx::DateTime time);
    // The five seasons of the table: from December of the year before the first use to December of
    // its year. Built on first use and kept for the run.
    static std::shared_ptr<const std::vector<std::shared_ptr<const SeasonDetails>>> Table();

    const vx::DateTime& StartingDay() const noexcept { return _startingDay; }
    void SetStartingDay(vx::DateTime startingDay) { _startingDay = startingDay; }
    vx::DateTime EndingDay() const;
    vx::DateTime SubscriptionLimitDay() const;
    // The calendar year of the start.
    std::int32_t Year() const;
    // By the starting month: March Spring, June Summer, September Fall, December Winter.
    Models::Season Season() const;
    // (year - 2018) x 4 + season, the numbering of a ranked standing's season index.
    std::int32_t Index() const;
    // Against the current UTC time.
    SeasonProgress Progress() const;
    // Days since the start over the season's length, clamped to 0..1.
    float ProgressPercentage() const;
    // The table entry after the first entry of the same index; none for the last entry or a season
    // outside the table.
    std::shared_ptr<const SeasonDetails> NextSeason() const;
    // The table entry before this very object; none when this object is not an entry, or the first.
    std::shared_ptr<const SeasonDetails> PreviousSeason() const;

    // "{0} Season {1}: Start {2} | Subscription end {3} | End {4} | Progress: {5}".
    std::string ToString() const;

private:
    vx::DateTime _startingDay;
};

} // namespace Vexlings::Models
