/*
 * Turns invariant-culture text into integers, floating-point values and decimals through two
 * shared templates, one for integers and one for floating point, while decimals go straight to the
 * Decimal class. The templates report a status instead of throwing and write the result only when
 * the text is accepted. The public functions differ just in what they do with that status: Parse
 * passes it through Require, which turns it into an exception, TryParse reduces it to a bool, and
 * ReadInteger hands it back unchanged. No state is kept between calls.
 */
#include "base/text/Parse.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "base/errors/Exception.h"
#include "base/math/Decimal.h"
#include "base/text/InvariantText.h"

namespace vx {
namespace {

// Shared by the integer and floating-point parsers for any text that Require sees as Bad.
constexpr const char* kBadFormat = "Input string was not in a correct format.";

using Status = IntegerTextStatus;

// Reads sign and magnitude separately, so one digit loop serves signed and unsigned types of any
// width up to 64 bits. The range of T is checked only after the whole text has proved to be
// digits.
template <class T>
Status ParseInteger(std::string_view text, T& result) {
    text = TrimWhiteSpace(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Catches empty text, white space alone and a lone sign; without it the loop would not run and
    // "-" would read as zero.
    if (text.empty()) return Status::Bad;
    // Wider than 64 bits so that the step past the limit can be seen: the value before each step
    // is at most 2^64 - 1, and ten times that plus 9 still fits. In 64 bits the product could wrap
    // to a small, plausible number.
    unsigned __int128 magnitude = 0;
    bool big = false;
    for (char c : text) {
        if (c < '0' || c > '9') return Status::Bad;
        // Once the magnitude is too large the sum stops, but the loop goes on checking characters,
        // because bad text takes precedence over overflow: twenty-five nines followed by "x" is
        // Bad, not Overflow.
        if (!big) {
            magnitude = magnitude * 10 + static_cast<unsigned>(c - '0');
            if (magnitude > static_cast<unsigned __int128>(std::numeric_limits<std::uint64_t>::max())) big = true;
        }
    }
    if (big) return Status::Overflow;
    if constexpr (std::is_signed_v<T>) {
        // Two's complement has one more negative value than positive ones. For a 32-bit T the
        // limit is 2147483647, or 2147483648 after a minus sign.
        unsigned __int128 limit = static_cast<unsigned __int128>(std::numeric_limits<T>::max()) + (negative ? 1 : 0);
        if (magnitude > limit) return Status::Overflow;
        std::uint64_t u = static_cast<std::uint64_t>(magnitude);
        // Negating in unsigned arithmetic avoids signed overflow at the minimum. For
        // "-2147483648", 0 - u is 0xFFFFFFFF80000000, whose low 32 bits are exactly the smallest
        // 32-bit value.
        result = negative ? static_cast<T>(0 - u) : static_cast<T>(u);
    } else {
        // "-0" is zero; any other negative value is out of range.
        if (negative && magnitude != 0) return Status::Overflow;
        if (magnitude > std::numeric_limits<T>::max()) return Status::Overflow;
        result = static_cast<T>(magnitude);
    }
    return Status::Ok;
}

// Floating-point text: [sign](digits[.digits]|.digits)[(e|E)[sign]digits], or NaN/Infinity.
// Magnitudes beyond the type's range read as infinities, as the managed parser does.
template <class T>
Status ParseFloating(std::string_view text, T& result) {
    text = TrimWhiteSpace(text);
    bool negative = false;
    std::string_view body = text;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    // Tested after the sign is removed, so "-nan" is accepted too; the sign has no effect on the
    // result.
    if (EqualsIgnoreCase(body, "NaN")) {
        result = std::numeric_limits<T>::quiet_NaN();
        return Status::Ok;
    }
    if (EqualsIgnoreCase(body, "Infinity") || body == "\xE2\x88\x9E") {
        result = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
        return Status::Ok;
    }
    // The scan below checks the grammar before any conversion, since std::from_chars by itself
    // would accept a valid prefix and also spellings such as "inf".
    std::size_t pos = 0, intDigits = 0, fracDigits = 0;
    while (pos < body.size() && body[pos] >= '0' && body[pos] <= '9') ++pos, ++intDigits;
    if (pos < body.size() && body[pos] == '.') {
        ++pos;
        while (pos < body.size() && body[pos] >= '0' && body[pos] <= '9') ++pos, ++fracDigits;
    }
    // One digit on either side of the point is enough: "5." and ".5" pass, while "." and "e5" do
    // not.
    if (intDigits + fracDigits == 0) return Status::Bad;
    if (pos < body.size() && (body[pos] == 'e' || body[pos] == 'E')) {
        ++pos;
        if (pos < body.size() && (body[pos] == '+' || body[pos] == '-')) ++pos;
        std::size_t expDigits = 0;
        while (pos < body.size() && body[pos] >= '0' && body[pos] <= '9') ++pos, ++expDigits;
        if (expDigits == 0) return Status::Bad;
    }
    // Anything left over makes the text bad, so "1,000" fails at the comma rather than reading as
    // 1.
    if (pos != body.size()) return Status::Bad;
    T value{};
    // Works on the body without its sign because std::from_chars rejects a leading plus.
    // Converting directly to T rounds once; going through double for a float could round twice.
    auto r = std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
    // std::from_chars gives the same error for too large and too small and leaves the value
    // unmodified, so the direction has to be worked out from the text.
    if (r.ec == std::errc::result_out_of_range) {
        // Tell overflow from underflow by the decimal exponent of the first significant digit.
        std::size_t e = body.find_first_of("eE");
        std::string_view mantissa = body.substr(0, e);
        long long exp10 = 0;
        if (e != std::string_view::npos) {
            std::string_view ex = body.substr(e + 1);
            bool expNegative = !ex.empty() && ex.front() == '-';
            if (!ex.empty() && (ex.front() == '+' || ex.front() == '-')) ex.remove_prefix(1);
            for (char c : ex) {
                // The cap keeps a very long exponent from overflowing exp10, which stays at or
                // below 999999.
                if (exp10 < 100000) exp10 = exp10 * 10 + (c - '0');
            }
            if (expNegative) exp10 = -exp10;
        }
        std::size_t first = mantissa.find_first_not_of("0.");
        std::size_t point = mantissa.find('.');
        if (point == std::string_view::npos) point = mantissa.size();
        // Power of ten of the first nonzero digit, before the written exponent is added: "123"
        // gives 2 and "0.05" gives -2.
        long long position = first == std::string_view::npos ? 0
                             : first < point ? static_cast<long long>(point - first - 1)
                                             : -static_cast<long long>(first - point);
        // For a double, "1e400" has position 0 and exponent 400, so it becomes infinity;
        // "0.05e-400" sums to -402 and becomes zero.
        value = position + exp10 > 0 ? std::numeric_limits<T>::infinity() : T(0);
    } else if (r.ec != std::errc() || r.ptr != body.data() + body.size()) {
        return Status::Bad;
    }
    // The sign is applied last, so "-0" and negative underflow give negative zero.
    result = negative ? -value : value;
    return Status::Ok;
}

// Takes the value by reference on purpose: callers pass the parse call and its output variable in
// the same argument list, whose evaluation order is not fixed. The variable is read only in here,
// after the parse has finished.
template <class T>
T Require(Status status, const T& value, const char* overflowMessage) {
    if (status == Status::Bad) throw FormatException(kBadFormat);
    if (status == Status::Overflow) throw OverflowException(overflowMessage);
    return value;
}

} // namespace

IntegerTextStatus ReadInteger(std::string_view text, std::int64_t& result) noexcept {
    return ParseInteger(text, result);
}
IntegerTextStatus ReadInteger(std::string_view text, std::uint64_t& result) noexcept {
    return ParseInteger(text, result);
}

template <> std::int32_t Parse<std::int32_t>(std::string_view text) {
    std::int32_t v = 0;
    return Require(ParseInteger(text, v), v, "Value was either too large or too small for an Int32.");
}
template <> std::int64_t Parse<std::int64_t>(std::string_view text) {
    std::int64_t v = 0;
    return Require(ParseInteger(text, v), v, "Value was either too large or too small for an Int64.");
}
template <> std::uint32_t Parse<std::uint32_t>(std::string_view text) {
    std::uint32_t v = 0;
    return Require(ParseInteger(text, v), v, "Value was either too large or too small for a UInt32.");
}
template <> std::uint64_t Parse<std::uint64_t>(std::string_view text) {
    std::uint64_t v = 0;
    return Require(ParseInteger(text, v), v, "Value was either too large or too small for a UInt64.");
}
// A separate type from std::int64_t where that is long, as on 64-bit Linux. Where the two are the
// same type, this would define one specialisation twice and not compile.
template <> long long Parse<long long>(std::string_view text) {
    long long v = 0;
    return Require(ParseInteger(text, v), v, "Value was either too large or too small for an Int64.");
}
template <> unsigned long long Parse<unsigned long long>(std::string_view text) {
    unsigned long long v = 0;
    return Require(ParseInteger(text, v), v, "Value was either too large or too small for a UInt64.");
}
// ParseFloating returns only Ok or Bad, so the overflow message goes unused here and for double.
template <> float Parse<float>(std::string_view text) {
    float v = 0;
    return Require(ParseFloating(text, v), v, "");
}
template <> double Parse<double>(std::string_view text) {
    double v = 0;
    return Require(ParseFloating(text, v), v, "");
}
template <> Decimal Parse<Decimal>(std::string_view text) { return Decimal::Parse(text); }

// On failure the caller's variable keeps its earlier value, as the parsers assign it only on the
// way to Ok.
template <> bool TryParse<std::int32_t>(std::string_view text, std::int32_t& result) noexcept {
    return ParseInteger(text, result) == Status::Ok;
}
template <> bool TryParse<std::int64_t>(std::string_view text, std::int64_t& result) noexcept {
    return ParseInteger(text, result) == Status::Ok;
}
template <> bool TryParse<std::uint32_t>(std::string_view text, std::uint32_t& result) noexcept {
    return ParseInteger(text, result) == Status::Ok;
}
template <> bool TryParse<std::uint64_t>(std::string_view text, std::uint64_t& result) noexcept {
    return ParseInteger(text, result) == Status::Ok;
}
template <> bool TryParse<long long>(std::string_view text, long long& result) noexcept {
    return ParseInteger(text, result) == Status::Ok;
}
template <> bool TryParse<unsigned long long>(std::string_view text, unsigned long long& result) noexcept {
    return ParseInteger(text, result) == Status::Ok;
}
template <> bool TryParse<float>(std::string_view text, float& result) noexcept {
    return ParseFloating(text, result) == Status::Ok;
}
template <> bool TryParse<double>(std::string_view text, double& result) noexcept {
    return ParseFloating(text, result) == Status::Ok;
}
template <> bool TryParse<Decimal>(std::string_view text, Decimal& result) noexcept {
    return Decimal::TryParse(text, result);
}

} // namespace vx
