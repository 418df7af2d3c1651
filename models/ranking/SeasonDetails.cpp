/*
 * Works out ranked seasons from the UTC clock and keeps a small shared table of them. Lookups go
 * through Table, which builds the entries under a lock on first use; a reset hook drops them so
 * that the next lookup builds them again. Dates, index and progress derive from the starting day
 * alone, plus the clock for progress.
 */
#include "models/ranking/SeasonDetails.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "base/text/Format.h"
#include "engine/core/Loop.h"

namespace Vexlings::Models {

namespace {

using Entries = std::vector<std::shared_ptr<const SeasonDetails>>;

constexpr int kTableSize = 5;
constexpr int kMonthsBetweenSeasons = 3;

struct CachedTable {
    std::mutex mutex;
    std::shared_ptr<const Entries> entries;
};

// The table lives for one run of the engine, so that every run (a test, a restart) builds it from
// its own clock.
CachedTable& Cached() {
    static CachedTable cached;
    // The static initializer registers the hook exactly once; the comma expression only supplies a
    // value to store. The lambda needs no capture because the cache is static.
    static const bool resetHooked = (Engine::Loop::AddResetHook([] {
        std::lock_guard lock(cached.mutex);
        cached.entries.reset();
    }), true);
    (void)resetHooked;
    return cached;
}

// A first use in 2024 gives December 2023, then March, June, September and December 2024. The
// table does not move on when the year turns during a run.
std::shared_ptr<const Entries> BuildTable() {
    const int year = vx::DateTime::UtcNow().Year();
    vx::DateTime start(year - 1, 12, SeasonDetails::STARTING_DAY, SeasonDetails::STARTING_HOUR_UTC, 0, 0,
                       vx::DateTimeKind::Utc);
    auto entries = std::make_shared<Entries>();
    for (int i = 0; i < kTableSize; ++i) {
        entries->push_back(std::make_shared<const SeasonDetails>(start));
        start = start.AddMonths(kMonthsBetweenSeasons);
    }
    return entries;
}

} // namespace

std::shared_ptr<const Entries> SeasonDetails::Table() {
    CachedTable& cached = Cached();
    std::lock_guard lock(cached.mutex);
    if (!cached.entries) cached.entries = BuildTable();
    // The caller shares ownership, so a reset cannot free a table still in use.
    return cached.entries;
}

std::shared_ptr<const SeasonDetails> SeasonDetails::Current() {
    return GetSeason(vx::DateTime::UtcNow());
}

std::shared_ptr<const SeasonDetails> SeasonDetails::GetSeason(vx::DateTime time) {
    const auto table = Table();
    std::shared_ptr<const SeasonDetails> candidate = table->back();
    for (std::size_t i = table->size(); i-- > 0;) {
        const auto& entry = (*table)[i];
        // The end is exclusive here. The last entry skips this test, so it also answers for times
        // after its own end.
        if (i + 1 < table->size() && time < entry->EndingDay()) candidate = entry;
        if (time >= candidate->StartingDay()) return candidate;
    }
    // Reached between seasons or before the table. For 18 June the candidate is the 21 June
    // season, and one step back gives 21 March, although that season ended on 15 June.
    vx::DateTime start = candidate->StartingDay();
    while (start > time) start = start.AddMonths(-kMonthsBetweenSeasons);
    return std::make_shared<const SeasonDetails>(start);
}

vx::DateTime SeasonDetails::EndingDay() const {
    return _startingDay.AddDays(SEASON_DURATION_DAYS);
}

vx::DateTime SeasonDetails::SubscriptionLimitDay() const {
    return EndingDay().AddDays(-SUBSCRIPTION_UNALLOWED_DAYS);
}

std::int32_t SeasonDetails::Year() const {
    // A December season ends in March of the next year, hence the minus one.
    return EndingDay().Year() - (_startingDay.Month() == 12 ? 1 : 0);
}

Season SeasonDetails::Season() const {
    // Months 3, 6, 9 and 12 give 0 to 3, which relies on the order of the enum.
    return static_cast<Models::Season>(_startingDay.Month() / 3 - 1);
}

std::int32_t SeasonDetails::Index() const {
    // 8072 is 2018 x 4, so Fall 2019 gives 8076 + 2 - 8072 = 6.
    return Year() * 4 + static_cast<std::int32_t>(Season()) - 8072;
}

SeasonDetails::SeasonProgress SeasonDetails::Progress() const {
    const vx::DateTime now = vx::DateTime::UtcNow();
    // Tested from the latest limit to the earliest, as each test relies on the ones before it
    // having failed.
    if (now > EndingDay()) return SeasonProgress::Ended;
    if (now > SubscriptionLimitDay()) return SeasonProgress::OpenToPreviouslySubscribedOnly;
    if (now >= _startingDay) return SeasonProgress::OpenToAll;
    return SeasonProgress::NotStartedYet;
}

float SeasonDetails::ProgressPercentage() const {
    const double days = (vx::DateTime::UtcNow() - _startingDay).TotalDays();
    return std::clamp(static_cast<float>(days / SEASON_DURATION_DAYS), 0.0f, 1.0f);
}

std::shared_ptr<const SeasonDetails> SeasonDetails::NextSeason() const {
    const auto table = Table();
    const std::int32_t index = Index();
    for (std::size_t i = 0; i < table->size(); ++i) {
        if ((*table)[i]->Index() != index) continue;
        return i + 1 < table->size() ? (*table)[i + 1] : nullptr;
    }
    return nullptr;
}

std::shared_ptr<const SeasonDetails> SeasonDetails::PreviousSeason() const {
    const auto table = Table();
    // Compares addresses, so a season that GetSeason created between two entries has no previous
    // one, while NextSeason can still match it by index.
    for (std::size_t i = 1; i < table->size(); ++i)
        if ((*table)[i].get() == this) return (*table)[i - 1];
    return nullptr;
}

std::string SeasonDetails::ToString() const {
    return vx::Format("{0} Season {1}: Start {2} | Subscription end {3} | End {4} | Progress: {5}", Season(), Year(),
                      _startingDay, SubscriptionLimitDay(), EndingDay(), Progress());
}

} // namespace Vexlings::Models
