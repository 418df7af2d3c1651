/*
 * Builds durations from numbers or text, does overflow-checked arithmetic on their ticks and
 * writes them out again. The factories taking a double and the scaling operators go through
 * FromDouble, which holds the range test for floating-point input. ToString splits the ticks into
 * sign and components, then uses AppendClock for the standard frames or FormatCustom for a
 * pattern. Parse and TryParse share ParseC, whose status code Parse turns into an exception and
 * TryParse into a bool.
 */
#include "base/time/TimeSpan.h"

#include <charconv>
#include <cmath>

#include "base/errors/Exception.h"
#include "base/text/FormatTokens.h"
#include "base/text/InvariantText.h"

namespace vx {
namespace {

using format_detail::AppendCompleteLiteral;
using format_detail::AppendFraction;
using format_detail::AppendPadded;
using format_detail::RepeatCount;

constexpr const char* kTooLong = "TimeSpan overflowed because the duration is too long.";

[[noreturn]] void ThrowBadFormat() { throw FormatException("Input string was not in a correct format."); }

TimeSpan FromDouble(double value, double ticksPerUnit) {
    if (std::isnan(value)) throw ArgumentException("TimeSpan does not accept floating point Not-a-Number values.");
    // The cast below drops the fraction of a tick, toward zero: 1.9 ticks become 1 and -1.9 become
    // -1.
    double ticks = value * ticksPerUnit;
    // 2^63 is the first double above the range; it and everything beyond it overflow.
    if (!(ticks < 9223372036854775808.0) || ticks < -9223372036854775808.0) throw OverflowException(kTooLong);
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

// A duration taken apart, with the sign kept separately so that the components are never negative.
struct Parts {
    bool negative;
    std::uint64_t days, hours, minutes, seconds, fraction; // fraction in ticks
};

Parts Split(std::int64_t ticks) {
    Parts p{};
    p.negative = ticks < 0;
    // Negating as unsigned also works for INT64_MIN, whose magnitude 2^63 does not fit a signed
    // 64-bit value.
    std::uint64_t magnitude = p.negative ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
    p.days = magnitude / TimeSpan::TicksPerDay;
    std::uint64_t time = magnitude % TimeSpan::TicksPerDay;
    p.hours = time / TimeSpan::TicksPerHour;
    // Whole minutes of the day, less the full hours: 90 minutes give hours 1 and minutes 30.
    p.minutes = time / TimeSpan::TicksPerMinute % 60;
    p.seconds = time / TimeSpan::TicksPerSecond % 60;
    p.fraction = time % TimeSpan::TicksPerSecond;
    return p;
}

// Never writes the sign: minus one hour with "hh" gives 01. Only AppendClock adds the '-'.
void FormatCustom(std::string& out, const Parts& p, std::string_view format) {
    std::size_t i = 0;
    while (i < format.size()) {
        char ch = format[i];
        int len = 1;
        switch (ch) {
        case 'h':
        case 'm':
        case 's':
            len = RepeatCount(format, i);
            if (len > 2) ThrowBadFormat();
            AppendPadded(out, ch == 'h' ? p.hours : ch == 'm' ? p.minutes : p.seconds, len);
            break;
        case 'd':
            len = RepeatCount(format, i);
            // Eight digits are enough for the largest day count, 10675199.
            if (len > 8) ThrowBadFormat();
            AppendPadded(out, p.days, len);
            break;
        case 'f':
        case 'F': {
            len = RepeatCount(format, i);
            if (len > 7) ThrowBadFormat();
            AppendFraction(out, p.fraction, len, ch == 'F');
            break;
        }
        case '\'':
        case '"':
        case '\\':
            len = static_cast<int>(AppendCompleteLiteral(format, i, out, false));
            break;
        case '%':
            // "%h" formats a single custom specifier; a lone or doubled '%' is an error.
            if (i + 1 >= format.size() || format[i + 1] == '%') ThrowBadFormat();
            // len stays 1, so only the '%' is skipped and the next turn of the loop handles the
            // specifier.
            break;
        default:
            // Time-span formats accept no unescaped literal characters.
            ThrowBadFormat();
        }
        i += static_cast<std::size_t>(len);
    }
}

// The frame the standard forms share: [-][days<daySeparator>]h:mm:ss, the days written when not
// zero or when `alwaysDays`.
void AppendClock(std::string& out, const Parts& p, char daySeparator, int hourWidth, bool alwaysDays) {
    if (p.negative) out += '-';
    if (alwaysDays || p.days != 0) {
        AppendPadded(out, p.days, 1);
        out += daySeparator;
    }
    AppendPadded(out, p.hours, hourWidth);
    out += ':';
    AppendPadded(out, p.minutes, 2);
    out += ':';
    AppendPadded(out, p.seconds, 2);
}

// Reads a run of digits of any length, leading zeros included. It returns false both when there is
// no digit and when the number grows too large.
bool ParseNumber(std::string_view text, std::size_t& pos, std::uint64_t& value, int& digits) {
    std::size_t start = pos;
    value = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        // Tested before each multiplication, so value stays near 10^15 at most and cannot wrap
        // around.
        if (value > 100'000'000'000'000ULL) return false;
        value = value * 10 + static_cast<std::uint64_t>(text[pos] - '0');
        ++pos;
    }
    digits = static_cast<int>(pos - start);
    return digits > 0;
}

// 0 on success, 1 for bad text, 2 for a value out of range.
int ParseC(std::string_view text, TimeSpan& result) {
    text = TrimWhiteSpace(text);
    std::size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && text[pos] == '-') {
        negative = true;
        ++pos;
    }
    std::uint64_t first = 0;
    int digits = 0;
    if (!ParseNumber(text, pos, first, digits)) return 1;
    std::uint64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
    // A number on its own is a count of days: "5" is five days, not five hours.
    if (pos == text.size()) {
        days = first;
    } else {
        // Collects up to four numbers and decides afterwards what they mean. A '.' after the first
        // one marks it as days.
        std::uint64_t comps[4] = {first, 0, 0, 0};
        int count = 1;
        bool hasDays = false;
        if (text[pos] == '.') {
            hasDays = true;
            ++pos;
            if (!ParseNumber(text, pos, comps[1], digits)) return 1;
            count = 2;
        }
        while (pos < text.size() && text[pos] == ':' && count < 4) {
            ++pos;
            if (!ParseNumber(text, pos, comps[count], digits)) return 1;
            ++count;
        }
        int timeCount = hasDays ? count - 1 : count;
        // At least hours and minutes are needed once there is more than one number, so "1.02" is
        // bad text.
        if (timeCount < 2 || timeCount > (hasDays ? 3 : 4)) return 1;
        const std::uint64_t* t = comps;
        // Days come first either after a '.' or when there are four numbers. "1.02:03" and
        // "1:02:03:00" both give day 1 and move t on to the hours, 2.
        if (hasDays || timeCount == 4) {
            days = comps[0];
            t = comps + 1;
            if (timeCount == 4) timeCount = 3;
        }
        hours = t[0];
        minutes = t[1];
        if (timeCount == 3) seconds = t[2];
        // A fraction is accepted only after seconds. In "1:30.5" the '.' is left unread, and the
        // end-of-text test rejects it.
        if (pos < text.size() && text[pos] == '.' && timeCount == 3) {
            ++pos;
            std::uint64_t f = 0;
            if (!ParseNumber(text, pos, f, digits) || digits > 7) return 1;
            // Scales the digits up to ticks: ".25" becomes 2500000.
            for (int k = digits; k < 7; ++k) f *= 10;
            fraction = f;
        }
        if (pos != text.size()) return 1;
    }
    // The text was well formed, so a component that is too large counts as out of range: "24:00"
    // gives 2, not 1. The limit on days also keeps the unsigned sum below from wrapping.
    if (hours > 23 || minutes > 59 || seconds > 59 || days > 10675199) return 2;
    std::uint64_t magnitude = days * TimeSpan::TicksPerDay + hours * TimeSpan::TicksPerHour +
                              minutes * TimeSpan::TicksPerMinute + seconds * TimeSpan::TicksPerSecond + fraction;
    // The negative range reaches one tick further than the positive one.
    if (magnitude > static_cast<std::uint64_t>(INT64_MAX) + (negative ? 1 : 0)) return 2;
    // For a magnitude of 2^63 the unsigned negation and the cast give INT64_MIN exactly.
    result = TimeSpan(negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude));
    return 0;
}

} // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds, 0) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    // 128-bit arithmetic, because the largest int number of days alone exceeds 64 bits once in
    // ticks. Only the total is checked, so components may be negative or oversized: 90 minutes
    // make 1:30.
    __int128 totalMs = (static_cast<__int128>(days) * 86400 + static_cast<__int128>(hours) * 3600 +
                        static_cast<__int128>(minutes) * 60 + seconds) * 1000 + milliseconds;
    __int128 ticks = totalMs * TicksPerMillisecond;
    if (ticks > INT64_MAX || ticks < INT64_MIN) throw ArgumentOutOfRangeException({}, kTooLong);
    _ticks = static_cast<std::int64_t>(ticks);
}

TimeSpan TimeSpan::FromMilliseconds(double value) { return FromDouble(value, TicksPerMillisecond); }
TimeSpan TimeSpan::FromSeconds(double value) { return FromDouble(value, TicksPerSecond); }
TimeSpan TimeSpan::FromMinutes(double value) { return FromDouble(value, TicksPerMinute); }
TimeSpan TimeSpan::FromHours(double value) { return FromDouble(value, TicksPerHour); }
TimeSpan TimeSpan::FromDays(double value) { return FromDouble(value, TicksPerDay); }

TimeSpan TimeSpan::Duration() const {
    // INT64_MIN has no positive counterpart, so it is refused before the negation, which would
    // overflow. Negate does the same.
    if (_ticks == INT64_MIN) throw OverflowException("The duration cannot be returned for TimeSpan.MinValue because the absolute value of TimeSpan.MinValue exceeds the value of TimeSpan.MaxValue.");
    return TimeSpan(_ticks < 0 ? -_ticks : _ticks);
}

TimeSpan TimeSpan::Negate() const {
    if (_ticks == INT64_MIN) throw OverflowException("Negating the minimum value of a twos complement number is invalid.");
    return TimeSpan(-_ticks);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    std::int64_t r;
    if (__builtin_add_overflow(_ticks, other._ticks, &r)) throw OverflowException(kTooLong);
    return TimeSpan(r);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    std::int64_t r;
    if (__builtin_sub_overflow(_ticks, other._ticks, &r)) throw OverflowException(kTooLong);
    return TimeSpan(r);
}

TimeSpan TimeSpan::operator*(double factor) const {
    if (std::isnan(factor)) throw ArgumentException("TimeSpan does not accept floating point Not-a-Number values.", "factor");
    // Rounds to a whole tick, by default with halves going to the even one: 5 ticks * 0.5 = 2.5
    // gives 2. FromDouble then adds its range test. Spans above 2^53 ticks, about 28 years, can
    // lose single ticks in the conversion to double.
    return FromDouble(std::nearbyint(static_cast<double>(_ticks) * factor), 1.0);
}

TimeSpan TimeSpan::operator/(double divisor) const {
    if (std::isnan(divisor)) throw ArgumentException("TimeSpan does not accept floating point Not-a-Number values.", "divisor");
    // A zero divisor gives an infinity, which FromDouble reports as an overflow. Zero divided by
    // zero is NaN and gives ArgumentException.
    return FromDouble(std::nearbyint(static_cast<double>(_ticks) / divisor), 1.0);
}

std::string TimeSpan::ToString(std::string_view format) const {
    Parts p = Split(_ticks);
    std::string out;
    // Empty means 'c', one character is a standard format, and anything longer is marked '\0' for
    // custom. A single custom specifier therefore needs a '%', as in "%h".
    char kind = format.size() == 1 ? format[0] : format.empty() ? 'c' : '\0';
    switch (kind) {
    case 'c':
    case 't':
    case 'T':
        // For 1 day, 2:03:04 and a half second, 'c' gives 1.02:03:04.5000000, 'g' gives
        // 1:2:03:04.5 and 'G' gives 1:02:03:04.5000000.
        AppendClock(out, p, '.', 2, false);
        if (p.fraction != 0) {
            out += '.';
            AppendPadded(out, p.fraction, 7);
        }
        return out;
    case 'g':
        AppendClock(out, p, ':', 1, false);
        // The '.' is written here only for a non-zero fraction, because this FormatCustom does not
        // take back a point already written.
        if (p.fraction != 0) {
            out += '.';
            FormatCustom(out, p, "FFFFFFF");
        }
        return out;
    case 'G':
        AppendClock(out, p, ':', 2, true);
        out += '.';
        AppendPadded(out, p.fraction, 7);
        return out;
    case '\0':
        FormatCustom(out, p, format);
        return out;
    default:
        ThrowBadFormat();
    }
}

TimeSpan TimeSpan::Parse(std::string_view text) {
    TimeSpan result;
    int status = ParseC(text, result);
    if (status == 1) throw FormatException("String '" + std::string(text) + "' was not recognized as a valid TimeSpan.");
    if (status == 2) throw OverflowException("The TimeSpan string '" + std::string(text) + "' could not be parsed because at least one of the numeric components is out of range or contains too many digits.");
    return result;
}

// On failure result keeps its old value, since ParseC assigns it just before returning 0.
bool TimeSpan::TryParse(std::string_view text, TimeSpan& result) noexcept { return ParseC(text, result) == 0; }

} // namespace vx
