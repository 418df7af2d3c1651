/*
 * Implements dates and times on a single tick count plus a kind. Calendar fields are not stored:
 * constructors turn them into ticks through DateToTicks and TimeToTicks, and the getters work them
 * back out through CivilFromDays. Arithmetic tests its result against 0..MaxTicks first and then
 * builds the value with the private unchecked constructor. ToString expands a standard letter into
 * a pattern that FormatCustom walks, while ParseText serves both Parse and TryParse. The current
 * time comes from a process-wide provider guarded by a mutex, with the system clock as the
 * fallback.
 */
#include "base/time/DateTime.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>

#include "base/errors/Exception.h"
#include "base/text/FormatTokens.h"
#include "base/text/InvariantText.h"

namespace vx {
namespace {

using format_detail::AppendCompleteLiteral;
using format_detail::AppendFraction;
using format_detail::AppendPadded;
using format_detail::RepeatCount;

// Days from 0001-01-01 to 1970-01-01. It links the tick count, which starts in year 1, to the day
// functions below, which count from 1970.
constexpr std::int64_t kDaysTo1970 = 719'162;
// Indexed by the DayOfWeek value, so Sunday must stay first. The three-letter forms are the first
// three characters of these names.
constexpr const char* kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};

[[noreturn]] void ThrowBadFormat() { throw FormatException("Input string was not in a correct format."); }
[[noreturn]] void ThrowUnrepresentable() {
    throw ArgumentOutOfRangeException({}, "The added or subtracted value results in an un-representable DateTime.");
}

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February count as the end of the previous year. The year then starts in March
    // and a leap day is its last day, so it shifts no month start.
    y -= m <= 2;
    // An era is 400 years, or 146097 days, after which the calendar repeats. Taking 399 off a
    // negative year makes the division round down.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year, from 0. The 153 is the length of five months in a row from
    // March; April gives (153 * 1 + 2) / 5 = 31, the days of March before it.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the distance from 0000-03-01 to 1970-01-01. For 1970-01-01 itself the era is 4 and
    // doe is 135080, and 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    int year;
    int month;
    int day;
};

// The inverse of DaysFromCivil: it peels off the era, the year in the era, the day in the
// March-based year and then the month.
Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365. On the last day of an era, 146096 - 100 + 4
    // - 1 = 145999, which gives year 399; without the corrections it would come out as 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Month counted from March as 0. Day 31 gives (5 * 31 + 2) / 153 = 1, April, and the next line
    // makes it the 1st.
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February were counted in the previous year, so the year moves up by one for
    // them.
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

Civil CivilOf(std::int64_t ticks) { return CivilFromDays(ticks / TimeSpan::TicksPerDay - kDaysTo1970); }

// Ticks at midnight of a date. Year and month are checked before the day because DaysInMonth
// throws its own exception for a bad month.
std::int64_t DateToTicks(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12)
        throw ArgumentOutOfRangeException({}, "Year, Month, and Day parameters describe an un-representable DateTime.");
    if (day < 1 || day > DateTime::DaysInMonth(year, month))
        throw ArgumentOutOfRangeException({}, "Year, Month, and Day parameters describe an un-representable DateTime.");
    return (DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kDaysTo1970) * TimeSpan::TicksPerDay;
}

// Ticks since midnight. Second 60 is refused, so leap seconds cannot be represented.
std::int64_t TimeToTicks(int hour, int minute, int second) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        throw ArgumentOutOfRangeException({}, "Hour, Minute, and Second parameters describe an un-representable DateTime.");
    return hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond;
}

// Offset of the system time zone from UTC at a UTC instant, in ticks.
std::int64_t LocalOffsetAtUtc(std::int64_t utcTicks) {
    std::int64_t seconds = utcTicks / TimeSpan::TicksPerSecond - DateTime::UnixEpochTicks / TimeSpan::TicksPerSecond;
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    // tm_gmtoff is in seconds east of UTC and includes daylight saving time at that instant. When
    // the conversion to local time fails, the zone counts as UTC.
    return static_cast<std::int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond;
}

// Used by the zone conversions: a shift that would leave the range stops at the nearest end
// instead of throwing.
std::int64_t Clamp(std::int64_t ticks) { return ticks < 0 ? 0 : ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks; }

// The offset depends on the UTC instant, which is what is being sought. The first lookup reads the
// local ticks as if they were UTC, and the second repeats it at the corrected instant. At +2
// hours, local 12:00 is looked up at 12:00, then at 10:00, and 10:00 is the result.
std::int64_t LocalToUtcTicks(std::int64_t localTicks) {
    std::int64_t offset = LocalOffsetAtUtc(localTicks);
    offset = LocalOffsetAtUtc(localTicks - offset);
    return localTicks - offset;
}

// Local time minus UTC for this value. An unspecified kind is treated as local.
std::int64_t OffsetFor(const DateTime& value) {
    switch (value.Kind()) {
    case DateTimeKind::Utc:
        return 0;
    default:
        return value.Ticks() - LocalToUtcTicks(value.Ticks());
    }
}

// Guards Provider(); hold it for every read or write of that function object. Both are
// function-local statics, so they are built on first use and also work during the start-up of
// other static objects.
std::mutex& ProviderMutex() {
    static std::mutex mutex;
    return mutex;
}

std::function<DateTime()>& Provider() {
    static std::function<DateTime()> provider;
    return provider;
}

// Writes the sign first and then works on the magnitude, so hours and minutes are never negative.
// For an offset of minus five and a half hours, "z" gives -5, "zz" gives -05 and "zzz" gives
// -05:30.
void AppendOffset(std::string& out, std::int64_t offsetTicks, int tokenLen) {
    out += offsetTicks < 0 ? '-' : '+';
    std::int64_t minutes = (offsetTicks < 0 ? -offsetTicks : offsetTicks) / TimeSpan::TicksPerMinute;
    if (tokenLen <= 1) {
        AppendPadded(out, minutes / 60, 1);
    } else {
        AppendPadded(out, minutes / 60, 2);
        if (tokenLen >= 3) {
            out += ':';
            AppendPadded(out, minutes % 60, 2);
        }
    }
}

// Walks the format from left to right. Each case sets len to the number of format characters it
// used, and the end of the loop skips that many.
void FormatCustom(std::string& out, const DateTime& value, std::string_view format) {
    const std::int64_t ticks = value.Ticks();
    std::size_t i = 0;
    while (i < format.size()) {
        char ch = format[i];
        int len = 1;
        switch (ch) {
        case 'g':
            len = RepeatCount(format, i);
            out += "A.D.";
            break;
        case 'h': {
            len = RepeatCount(format, i);
            int h = value.Hour() % 12;
            // On the 12-hour clock hour 0 and hour 12 both show as 12, and 13 shows as 1.
            AppendPadded(out, h == 0 ? 12 : h, len >= 2 ? 2 : 1);
            break;
        }
        case 'H':
        case 'm':
        case 's':
            len = RepeatCount(format, i);
            AppendPadded(out, ch == 'H' ? value.Hour() : ch == 'm' ? value.Minute() : value.Second(), len >= 2 ? 2 : 1);
            break;
        case 'f':
        case 'F': {
            len = RepeatCount(format, i);
            // A tick is the seventh decimal of a second, so there are no further digits to print.
            if (len > 7) ThrowBadFormat();
            const auto fraction = static_cast<std::uint64_t>(ticks % TimeSpan::TicksPerSecond);
            // No fraction: a decimal point written just before goes too.
            const bool none = AppendFraction(out, fraction, len, ch == 'F') == 0;
            if (none && !out.empty() && out.back() == '.') out.pop_back();
            break;
        }
        case 't':
            len = RepeatCount(format, i);
            out += value.Hour() < 12 ? (len == 1 ? "A" : "AM") : (len == 1 ? "P" : "PM");
            break;
        case 'd':
            len = RepeatCount(format, i);
            if (len <= 2) AppendPadded(out, value.Day(), len);
            else if (len == 3) out.append(kDayNames[static_cast<int>(value.DayOfWeek())], 3);
            else out += kDayNames[static_cast<int>(value.DayOfWeek())];
            break;
        case 'M':
            len = RepeatCount(format, i);
            if (len <= 2) AppendPadded(out, value.Month(), len);
            else if (len == 3) out.append(kMonthNames[value.Month() - 1], 3);
            else out += kMonthNames[value.Month() - 1];
            break;
        case 'y':
            len = RepeatCount(format, i);
            // One or two letters print the year within its century, so 2024 gives 24 and 2005
            // gives 5 or 05. Longer runs print the whole year, padded to the run's length.
            if (len <= 2) AppendPadded(out, value.Year() % 100, len);
            else AppendPadded(out, value.Year(), len);
            break;
        case 'z':
            len = RepeatCount(format, i);
            AppendOffset(out, OffsetFor(value), len);
            break;
        case 'K':
            // UTC writes Z, local writes its offset with minutes, and an unspecified kind writes
            // nothing. ParseText reads the same three endings back.
            if (value.Kind() == DateTimeKind::Utc) out += 'Z';
            else if (value.Kind() == DateTimeKind::Local) AppendOffset(out, OffsetFor(value), 3);
            break;
        case ':':
            out += ':';
            break;
        case '/':
            out += '/';
            break;
        case '\'':
        case '"':
        case '\\':
            len = static_cast<int>(AppendCompleteLiteral(format, i, out, true));
            break;
        case '%':
            // '%' makes the next character a custom specifier on its own. ToString reads "d" as
            // the short date, but "%d" as the day of the month. The recursive call gets that one
            // character, so both are skipped here.
            if (i + 1 >= format.size() || format[i + 1] == '%') ThrowBadFormat();
            FormatCustom(out, value, format.substr(i + 1, 1));
            len = 2;
            break;
        default:
            out += ch;
            break;
        }
        i += static_cast<std::size_t>(len);
    }
}

// Reads up to maxDigits digits and succeeds if there were at least minDigits. pos and value change
// even on failure, so callers give up at once. With at most four digits asked for, value cannot
// overflow.
bool ReadDigits(std::string_view text, std::size_t& pos, int minDigits, int maxDigits, int& value) {
    std::size_t start = pos;
    value = 0;
    while (pos < text.size() && pos - start < static_cast<std::size_t>(maxDigits) && text[pos] >= '0' && text[pos] <= '9')
        value = value * 10 + (text[pos++] - '0');
    return pos - start >= static_cast<std::size_t>(minDigits);
}

// Reads the text in one pass and writes result only on success. Syntax comes first and the ranges
// are checked at the end.
bool ParseText(std::string_view text, DateTime& result) {
    text = TrimWhiteSpace(text);
    std::size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    std::int64_t fraction = 0;
    // A slash anywhere selects month/day/year with one or two digits for month and day; otherwise
    // year-month-day must have its full digits.
    if (text.find('/') != std::string_view::npos) {
        // The bounds test comes before text[pos++], which both checks the separator and steps over
        // it.
        if (!ReadDigits(text, pos, 1, 2, month) || pos >= text.size() || text[pos++] != '/') return false;
        if (!ReadDigits(text, pos, 1, 2, day) || pos >= text.size() || text[pos++] != '/') return false;
        if (!ReadDigits(text, pos, 4, 4, year)) return false;
    } else {
        if (!ReadDigits(text, pos, 4, 4, year) || pos >= text.size() || text[pos++] != '-') return false;
        if (!ReadDigits(text, pos, 2, 2, month) || pos >= text.size() || text[pos++] != '-') return false;
        if (!ReadDigits(text, pos, 2, 2, day)) return false;
    }
    DateTimeKind kind = DateTimeKind::Unspecified;
    std::int64_t offsetTicks = 0;
    bool hasOffset = false;
    if (pos < text.size() && (text[pos] == 'T' || text[pos] == ' ')) {
        ++pos;
        if (!ReadDigits(text, pos, 1, 2, hour) || pos >= text.size() || text[pos++] != ':') return false;
        if (!ReadDigits(text, pos, 2, 2, minute)) return false;
        if (pos < text.size() && text[pos] == ':') {
            ++pos;
            if (!ReadDigits(text, pos, 2, 2, second)) return false;
            if (pos < text.size() && text[pos] == '.') {
                ++pos;
                int digits = 0;
                while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
                    // Digits beyond the tick are dropped.
                    if (digits < 7) fraction = fraction * 10 + (text[pos] - '0');
                    ++digits;
                    ++pos;
                }
                if (digits == 0) return false;
                // Scales the digits up to ticks: ".5" reads 5 and six more zeros make 5000000,
                // half a second.
                for (int k = digits; k < 7; ++k) fraction *= 10;
            }
        }
        if (pos < text.size() && (text[pos] == 'Z' || text[pos] == 'z')) {
            ++pos;
            kind = DateTimeKind::Utc;
        } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
            bool negative = text[pos++] == '-';
            int oh = 0, om = 0;
            if (!ReadDigits(text, pos, 2, 2, oh)) return false;
            if (pos < text.size() && text[pos] == ':') ++pos;
            // The colon between offset hours and minutes is optional, so +0200 and +02:00 read the
            // same.
            if (!ReadDigits(text, pos, 2, 2, om) || oh > 14 || om > 59) return false;
            offsetTicks = (oh * TimeSpan::TicksPerHour + om * TimeSpan::TicksPerMinute) * (negative ? -1 : 1);
            hasOffset = true;
        }
    }
    if (pos != text.size()) return false;
    // The month is checked before DaysInMonth, which would throw on a bad one; here bad text must
    // give false.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DateTime::DaysInMonth(year, month)) return false;
    if (hour > 23 || minute > 59 || second > 59) return false;
    std::int64_t ticks = DateToTicks(year, month, day) + TimeToTicks(hour, minute, second) + fraction;
    if (hasOffset) {
        // The text holds local time at the given offset, so the offset is subtracted: 00:00 at
        // +02:00 is 22:00 UTC on the day before. The range test keeps the checked constructor from
        // throwing.
        std::int64_t utc = ticks - offsetTicks;
        if (utc < 0 || utc > DateTime::MaxTicks) return false;
        result = DateTime(utc, DateTimeKind::Utc).ToLocalTime();
        return true;
    }
    result = DateTime(ticks, kind);
    return true;
}

} // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : _ticks(ticks), _kind(kind) {
    if (ticks < 0 || ticks > MaxTicks)
        throw ArgumentOutOfRangeException("ticks", "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind) : _ticks(DateToTicks(year, month, day)), _kind(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : _ticks(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second)), _kind(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, kind) {
    if (millisecond < 0 || millisecond > 999)
        throw ArgumentOutOfRangeException("millisecond", "Valid values are between 0 and 999, inclusive.");
    // Needs no second range check: even 9999-12-31 23:59:59.999 stays below MaxTicks.
    _ticks += millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::UtcNow() {
    std::function<DateTime()> provider;
    {
        std::lock_guard lock(ProviderMutex());
        // The provider is copied under the lock and called after its release, so a provider that
        // itself calls SetUtcNowProvider does not deadlock.
        provider = Provider();
    }
    // Only the kind is set here and the ticks are not shifted, so a provider has to return UTC
    // ticks.
    if (provider) return SpecifyKind(provider(), DateTimeKind::Utc);
    // The one place the program reads the system clock; the engine's clock service replaces it.
    auto since = std::chrono::system_clock::now().time_since_epoch();
    // Converts the clock's own unit to ticks of a ten-millionth of a second.
    auto ticks = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(since).count();
    return DateTime(UnixEpochTicks + ticks, DateTimeKind::Utc);
}

// Goes through UtcNow, so an installed provider also drives Now and Today.
DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

DateTime DateTime::Today() { return Now().Date(); }

void DateTime::SetUtcNowProvider(std::function<DateTime()> provider) {
    std::lock_guard lock(ProviderMutex());
    Provider() = std::move(provider);
}

bool DateTime::IsLeapYear(int year) {
    if (year < 1 || year > 9999) throw ArgumentOutOfRangeException("year", "Year must be between 1 and 9999.");
    // 2000 is a leap year and 1900 is not: a century year must divide by 400.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) throw ArgumentOutOfRangeException("month", "Month must be between one and twelve.");
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The year is consulted, and so range-checked, only for February.
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Relabels the value without converting it. The unchecked constructor is enough because the ticks
// come from an existing DateTime.
DateTime DateTime::SpecifyKind(DateTime value, DateTimeKind kind) noexcept { return DateTime(value._ticks, kind, 0); }

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
    constexpr std::int64_t kMin = -UnixEpochTicks / TimeSpan::TicksPerSecond;
    constexpr std::int64_t kMax = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
    // The limits are tested in seconds, before the multiplication, so the product cannot overflow.
    // kMin lands exactly on tick 0, and kMax is the last whole second of 9999.
    if (seconds < kMin || seconds > kMax) throw ArgumentOutOfRangeException("seconds");
    return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t milliseconds) {
    constexpr std::int64_t kMin = -UnixEpochTicks / TimeSpan::TicksPerMillisecond;
    constexpr std::int64_t kMax = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
    if (milliseconds < kMin || milliseconds > kMax) throw ArgumentOutOfRangeException("milliseconds");
    return DateTime(UnixEpochTicks + milliseconds * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc);
}

int DateTime::Year() const noexcept { return CivilOf(_ticks).year; }
int DateTime::Month() const noexcept { return CivilOf(_ticks).month; }
int DateTime::Day() const noexcept { return CivilOf(_ticks).day; }

vx::DayOfWeek DateTime::DayOfWeek() const noexcept {
    // 0001-01-01 was a Monday.
    return static_cast<vx::DayOfWeek>((_ticks / TimeSpan::TicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const noexcept {
    std::int64_t days = _ticks / TimeSpan::TicksPerDay;
    int year = CivilOf(_ticks).year;
    // Subtracts the day number of January 1 of the same year; the 1 added makes January 1 day 1.
    return static_cast<int>(days - (DaysFromCivil(year, 1, 1) + kDaysTo1970)) + 1;
}

DateTime DateTime::Date() const noexcept { return DateTime(_ticks - _ticks % TimeSpan::TicksPerDay, _kind, 0); }

DateTime DateTime::AddTicks(std::int64_t value) const {
    std::int64_t r;
    // The overflow test must come first: after an overflow r holds a wrapped value that could fall
    // inside the range.
    if (__builtin_add_overflow(_ticks, value, &r) || r < 0 || r > MaxTicks) ThrowUnrepresentable();
    return DateTime(r, _kind, 0);
}

namespace {
// Whole units and the fraction are converted apart, because one product in double would lose
// single ticks above 2^53. For 1.5 days that is 864000000000 + 432000000000 ticks. The limit on
// value, which also stops infinities, keeps the integer product from overflowing.
DateTime AddUnits(const DateTime& d, double value, double maxUnits, std::int64_t ticksPerUnit) {
    // NaN needs its own test since it compares false with any limit.
    if (std::isnan(value) || std::fabs(value) > maxUnits) ThrowUnrepresentable();
    double integral = std::trunc(value);
    double fractional = value - integral;
    std::int64_t ticks = static_cast<std::int64_t>(integral) * ticksPerUnit;
    ticks += static_cast<std::int64_t>(fractional * static_cast<double>(ticksPerUnit));
    return d.AddTicks(ticks);
}
} // namespace

DateTime DateTime::AddMilliseconds(double value) const {
    return AddUnits(*this, value, MaxTicks / TimeSpan::TicksPerMillisecond, TimeSpan::TicksPerMillisecond);
}
DateTime DateTime::AddSeconds(double value) const {
    return AddUnits(*this, value, MaxTicks / TimeSpan::TicksPerSecond, TimeSpan::TicksPerSecond);
}
DateTime DateTime::AddMinutes(double value) const {
    return AddUnits(*this, value, MaxTicks / TimeSpan::TicksPerMinute, TimeSpan::TicksPerMinute);
}
DateTime DateTime::AddHours(double value) const {
    return AddUnits(*this, value, MaxTicks / TimeSpan::TicksPerHour, TimeSpan::TicksPerHour);
}
DateTime DateTime::AddDays(double value) const {
    return AddUnits(*this, value, MaxTicks / TimeSpan::TicksPerDay, TimeSpan::TicksPerDay);
}

DateTime DateTime::AddMonths(int months) const {
    if (months < -120000 || months > 120000) throw ArgumentOutOfRangeException("months", "Months value must be between +/-120000.");
    Civil c = CivilOf(_ticks);
    // Counts months from year 0, so carries and borrows come out of the division. January 2024
    // minus one month is 24288 - 1 = 24287, giving year 2023 and remainder 11, December.
    int total = c.year * 12 + (c.month - 1) + months;
    int year = total / 12;
    int month = total % 12 + 1;
    if (year < 1 || year > 9999) ThrowUnrepresentable();
    // A day the target month lacks becomes its last day: January 31 plus one month is February 29
    // in 2024. The time of day and the kind are kept.
    int day = std::min(c.day, DaysInMonth(year, month));
    return DateTime(DateToTicks(year, month, day) + _ticks % TimeSpan::TicksPerDay, _kind, 0);
}

DateTime DateTime::AddYears(int years) const {
    if (years < -10000 || years > 10000) throw ArgumentOutOfRangeException("years", "Years value must be between +/-10000.");
    // The limit of 10000 years matches the 120000 months that AddMonths accepts. February 29 plus
    // one year becomes February 28.
    return AddMonths(years * 12);
}

DateTime DateTime::operator-(TimeSpan value) const {
    std::int64_t r;
    // Subtracts directly instead of adding the negated span, since the smallest TimeSpan has no
    // negation.
    if (__builtin_sub_overflow(_ticks, value.Ticks(), &r) || r < 0 || r > MaxTicks) ThrowUnrepresentable();
    return DateTime(r, _kind, 0);
}

DateTime DateTime::ToUniversalTime() const {
    if (_kind == DateTimeKind::Utc) return *this;
    return DateTime(Clamp(LocalToUtcTicks(_ticks)), DateTimeKind::Utc, 0);
}

DateTime DateTime::ToLocalTime() const {
    if (_kind == DateTimeKind::Local) return *this;
    return DateTime(Clamp(_ticks + LocalOffsetAtUtc(_ticks)), DateTimeKind::Local, 0);
}

std::int64_t DateTime::ToUnixSeconds() const {
    // Both sides are divided before the subtraction. Ticks are never negative, so the result
    // rounds down before 1970 too: half a second before the epoch gives -1, not 0.
    return ToUniversalTime()._ticks / TimeSpan::TicksPerSecond - UnixEpochTicks / TimeSpan::TicksPerSecond;
}

std::int64_t DateTime::ToUnixMilliseconds() const {
    return ToUniversalTime()._ticks / TimeSpan::TicksPerMillisecond - UnixEpochTicks / TimeSpan::TicksPerMillisecond;
}

std::string DateTime::ToString(std::string_view format) const {
    std::string out;
    // Longer texts are custom formats, a single character is a standard format, and an empty one
    // means 'G'.
    if (format.size() > 1) {
        FormatCustom(out, *this, format);
        return out;
    }
    char kind = format.empty() ? 'G' : format[0];
    const DateTime* value = this;
    // Holds the converted value for the formats that switch to UTC. It lives outside the switch
    // because value may point to it until FormatCustom has run.
    DateTime universal;
    std::string_view pattern;
    switch (kind) {
    case 'd': pattern = "MM/dd/yyyy"; break;
    case 'D': pattern = "dddd, dd MMMM yyyy"; break;
    case 'f': pattern = "dddd, dd MMMM yyyy HH:mm"; break;
    case 'F': pattern = "dddd, dd MMMM yyyy HH:mm:ss"; break;
    case 'g': pattern = "MM/dd/yyyy HH:mm"; break;
    case 'G': pattern = "MM/dd/yyyy HH:mm:ss"; break;
    case 'm':
    case 'M': pattern = "MMMM dd"; break;
    case 'o':
    case 'O': pattern = "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK"; break;
    case 'r':
    case 'R':
        if (_kind == DateTimeKind::Local) value = &(universal = ToUniversalTime());
        // The quotes matter: outside them the M of GMT would print the month.
        pattern = "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
        break;
    case 's': pattern = "yyyy'-'MM'-'dd'T'HH':'mm':'ss"; break;
    case 't': pattern = "HH:mm"; break;
    case 'T': pattern = "HH:mm:ss"; break;
    case 'u': pattern = "yyyy'-'MM'-'dd HH':'mm':'ss'Z'"; break;
    case 'U':
        value = &(universal = ToUniversalTime());
        pattern = "dddd, dd MMMM yyyy HH:mm:ss";
        break;
    case 'y':
    case 'Y': pattern = "yyyy MMMM"; break;
    default: ThrowBadFormat();
    }
    FormatCustom(out, *value, pattern);
    return out;
}

DateTime DateTime::Parse(std::string_view text) {
    DateTime result;
    if (!ParseText(text, result))
        throw FormatException("String '" + std::string(text) + "' was not recognized as a valid DateTime.");
    return result;
}

bool DateTime::TryParse(std::string_view text, DateTime& result) noexcept {
    try {
        // result keeps its old value when this returns false, since ParseText assigns it last.
        return ParseText(text, result);
    } catch (...) {
        return false;
    }
}

} // namespace vx
