#pragma once
// A calendar date and time in 100-nanosecond ticks since 0001-01-01 with a kind (unspecified,
// UTC, local), as the managed DateTime. UtcNow/Now read the clock through a replaceable provider
// that the engine's clock service installs.

#include <compare>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/time/TimeSpan.h"

namespace vx {

enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };
enum class DayOfWeek : std::uint8_t { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
    // Ticks of 1970-01-01T00:00:00.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    static const DateTime MinValue;
    static const DateTime MaxValue;
    static const DateTime UnixEpoch;

    constexpr DateTime() noexcept = default;
    // Throws ArgumentOutOfRangeException for ticks outside MinValue..MaxValue.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Throws ArgumentOutOfRangeException for a component out of its range.
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    // The current time from the installed provider (the system clock until one is installed).
    static DateTime UtcNow();
    static DateTime Now();
    static DateTime Today();
    // Replaces the source of UtcNow; an empty function restores the system clock. Thread-safe.
    static void SetUtcNowProvider(std::function<DateTime()> provider);

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) noexcept;
    static DateTime FromUnixSeconds(std::int64_t seconds);
    static DateTime FromUnixMilliseconds(std::int64_t milliseconds);

    constexpr std::int64_t Ticks() const noexcept { return _ticks; }
    constexpr DateTimeKind Kind() const noexcept { return _kind; }
    int Year() const noexcept;
    int Month() const noexcept;
    int Day() const noexcept;
    int Hour() const noexcept { return static_cast<int>((_ticks / TimeSpan::TicksPerHour) % 24); }
    int Minute() const noexcept { return static_cast<int>((_ticks / TimeSpan::TicksPerMinute) % 60); }
    int Second() const noexcept { return static_cast<int>((_ticks / TimeSpan::TicksPerSecond) % 60); }
    int Millisecond() const noexcept { return static_cast<int>((_ticks / TimeSpan::TicksPerMillisecond) % 1000); }
    vx::DayOfWeek DayOfWeek() const noexcept;
    int DayOfYear() const noexcept;
    DateTime Date() const noexcept;
    TimeSpan TimeOfDay() const noexcept { return TimeSpan(_ticks % TimeSpan::TicksPerDay); }

    // Throw ArgumentOutOfRangeException when the result leaves MinValue..MaxValue. The double
    // variants keep every whole tick of the value (the fraction of a tick is dropped).
    DateTime Add(TimeSpan value) const { return AddTicks(value.Ticks()); }
    DateTime AddTicks(std::int64_t value) const;
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    DateTime operator+(TimeSpan value) const { return AddTicks(value.Ticks()); }
    DateTime operator-(TimeSpan value) const;
    TimeSpan operator-(DateTime other) const noexcept { return TimeSpan(_ticks - other._ticks); }
    DateTime& operator+=(TimeSpan value) { return *this = *this + value; }
    DateTime& operator-=(TimeSpan value) { return *this = *this - value; }

    // Comparison looks at the ticks only, whatever the kinds.
    constexpr bool operator==(const DateTime& other) const noexcept { return _ticks == other._ticks; }
    constexpr std::strong_ordering operator<=>(const DateTime& other) const noexcept { return _ticks <=> other._ticks; }

    // Conversions use the system time zone. A UTC value is returned unchanged by ToUniversalTime,
    // a local one by ToLocalTime; an unspecified value is taken as local, respectively UTC.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;
    std::int64_t ToUnixSeconds() const;
    std::int64_t ToUnixMilliseconds() const;

    // Standard formats: "d", "D", "f", "F", "g", "G" (the default), "M", "o"/"O", "r"/"R", "s",
    // "t", "T", "u", "U", "Y"; or a custom format of yyyy, yy, MM, M, MMM, MMMM, dd, d, ddd, dddd,
    // HH, H, hh, h, mm, m, ss, s, f.., F.., tt, t, K, z, zz, zzz, ':', '/', quoted and escaped literals.
    std::string ToString(std::string_view format = {}) const;
    // Parses "yyyy-MM-dd", optionally followed by 'T' or ' ' and "HH:mm[:ss[.fffffff]]" and then
    // 'Z' (UTC) or "+hh:mm"/"-hh:mm" (converted to local time), as round-trip texts and JSON carry
    // them; no suffix gives an unspecified kind. The invariant "MM/dd/yyyy[ HH:mm[:ss]]" (the
    // default text) is read too. FormatException otherwise.
    static DateTime Parse(std::string_view text);
    static bool TryParse(std::string_view text, DateTime& result) noexcept;

private:
    constexpr DateTime(std::int64_t ticks, DateTimeKind kind, int /*unchecked*/) noexcept : _ticks(ticks), _kind(kind) {}

    std::int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

inline constexpr DateTime DateTime::MinValue{0, DateTimeKind::Unspecified, 0};
inline constexpr DateTime DateTime::MaxValue{DateTime::MaxTicks, DateTimeKind::Unspecified, 0};
inline constexpr DateTime DateTime::UnixEpoch{DateTime::UnixEpochTicks, DateTimeKind::Utc, 0};

} // namespace vx
