#include "base/text/NumberFormat.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

#include "base/errors/Exception.h"
#include "base/math/Decimal.h"
#include "base/text/Format.h"
#include "base/text/FormatTokens.h"

namespace vx::format_detail {
namespace {


[[noreturn]] void ThrowBadSpecifier() { throw FormatException("Format specifier was invalid."); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

enum class NumberKind { Integer, Decimal, Floating };

// A number as decimal digits: value = 0.d1d2d3... * 10^scale. Digits carry no leading zeros;
// an empty digit string is zero.
struct Number {
    std::string digits;
    int scale = 0;
    bool negative = false;
    NumberKind kind = NumberKind::Integer;
    // Floating-point digits for standard formats are produced already rounded to the requested
    // precision, so RoundNumber only trims them.
    bool correctlyRounded = false;

    char Digit(std::size_t i) const { return i < digits.size() ? digits[i] : '\0'; }
};

// A larger precision would only build huge texts from a short format.
constexpr int kMaxPrecision = 999;

// Standard format: a letter and an optional precision ("G9", "F", "X8"); '\0' marks a custom format.
char ParseFormatSpecifier(std::string_view format, int& precision) {
    precision = -1;
    if (format.empty()) return 'G';
    char c = format[0];
    if (IsAsciiLetter(c)) {
        std::size_t i = 1;
        int n = 0;
        while (i < format.size() && IsDigit(format[i])) {
            n = std::min(n * 10 + (format[i] - '0'), kMaxPrecision + 1);
            ++i;
        }
        if (i == format.size()) {
            if (n > kMaxPrecision) ThrowBadSpecifier();
            if (format.size() > 1) precision = n;
            return c;
        }
    }
    return '\0';
}

void RoundNumber(Number& n, int pos) {
    std::string& d = n.digits;
    int size = static_cast<int>(d.size());
    int i = 0;
    while (i < pos && i < size) ++i;
    if (i == pos && i < size && !n.correctlyRounded && d[i] >= '5') {
        while (i > 0 && d[i - 1] == '9') --i;
        if (i > 0) {
            d[i - 1]++;
        } else {
            n.scale++;
            d[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && d[i - 1] == '0') --i;
    }
    if (i == 0) {
        // Integers and decimals have no negative zero; floating-point values keep the sign.
        if (n.kind != NumberKind::Floating) n.negative = false;
        n.scale = 0;
    }
    d.resize(i);
}

void StripTrailingZeros(std::string& digits) {
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
}

// Splits scientific text ("d.ddde+x") into its digits without the point and its exponent.
void SplitScientific(const char* p, const char* end, std::string& digits, int& exponent) {
    digits.clear();
    digits += *p++;
    if (*p == '.') {
        ++p;
        const char* e = static_cast<const char*>(std::memchr(p, 'e', end - p));
        digits.append(p, e);
        p = e;
    }
    ++p; // 'e'
    if (*p == '+') ++p;
    std::from_chars(p, end, exponent);
}

// Scientific digits of a positive finite double: digits without the point, and the exponent.
void ScientificDigits(double a, int precision, std::string& digits, int& exponent) {
    char buf[820];
    std::to_chars_result r = precision < 0 ? std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific)
                                           : std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, precision);
    SplitScientific(buf, r.ptr, digits, exponent);
}

// Any double has an exact decimal expansion of at most 767 significant digits.
constexpr int kExactPrecision = 780;

// 10^k for k in [0, kMaxFastPower]: beside a 53-bit significand the product still fits 128 bits.
constexpr int kMaxFastPower = 22;
constexpr auto kPowersOfTen = [] {
    std::array<unsigned __int128, kMaxFastPower + 1> powers{};
    unsigned __int128 p = 1;
    for (auto& power : powers) {
        power = p;
        p *= 10;
    }
    return powers;
}();

// The `count` (at most 17) significant digits of a positive finite double rounded half away from
// zero on its exact value, by integer arithmetic on the significand: the value's
// significand * 2^exponent * 10^k is split into its integral part and the remainder, so the
// rounding sees the exact value. False outside the range the 128 bits cover (below about 1e-6 for
// 17 digits, 1e-14 for 9; from 10^count on): the exact text conversion decides those.
bool SignificantDigitsExactly(double a, int count, std::uint64_t& rounded, int& scale) {
    if (count < 1 || count > 17) return false;
    const auto bits = std::bit_cast<std::uint64_t>(a);
    const int biased = static_cast<int>(bits >> 52);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0) return false; // subnormal: far outside the range anyway
    const std::uint64_t m = fraction | (std::uint64_t{1} << 52);
    const int e = biased - 1075;
    // floor(log10(2^(52 + e))): the decimal exponent of the value or one below it.
    int exponent10 = ((52 + e) * 78913) >> 18;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int k = count - 1 - exponent10;
        if (k < 0 || k > kMaxFastPower) return false;
        const unsigned __int128 product = static_cast<unsigned __int128>(m) * kPowersOfTen[k];
        unsigned __int128 integral;
        bool up = false;
        if (e >= 0) {
            if (e > 40) return false;
            integral = product << e;
        } else {
            const int shift = -e;
            if (shift >= 128) return false;
            integral = product >> shift;
            const unsigned __int128 remainder = product - (integral << shift);
            up = remainder >= (static_cast<unsigned __int128>(1) << (shift - 1));
        }
        if (integral >= kPowersOfTen[count]) {
            // The estimate was one below the value's decimal exponent.
            ++exponent10;
            continue;
        }
        rounded = static_cast<std::uint64_t>(integral) + (up ? 1 : 0);
        scale = exponent10 + 1;
        if (rounded == static_cast<std::uint64_t>(kPowersOfTen[count])) {
            rounded = 1;
            ++scale;
        }
        return true;
    }
    return false;
}

// The digits of a rounded value (not zero) without its trailing zeros, at `buf` (room for 20
// characters); returns their end.
char* DigitsWithoutTrailingZeros(std::uint64_t rounded, char* buf) {
    char* end = std::to_chars(buf, buf + 20, rounded).ptr;
    while (end[-1] == '0') --end;
    return end;
}

// The digits of a finite double rounded half away from zero on its exact value: `count`
// significant digits, or with `fractional`, `count` digits after the decimal point.
Number DoubleToNumber(double value, int count, bool fractional) {
    Number n;
    n.kind = NumberKind::Floating;
    n.negative = std::signbit(value);
    double a = std::fabs(value);
    if (a == 0) return n;
    if (std::uint64_t rounded = 0; !fractional && SignificantDigitsExactly(a, count, rounded, n.scale)) {
        char buf[24];
        n.digits.assign(buf, DigitsWithoutTrailingZeros(rounded, buf));
        return n;
    }
    std::string digits;
    int exponent = 0;
    // A count of significant digits is known before the conversion: it and one guard digit are
    // enough, since a guard "5" followed by zeros is settled on the exact digits below. (Short
    // enough to stay inside the text's own buffer for the usual 9 or 12 digits.)
    int precision = fractional ? 40 : std::min(count + 1, kExactPrecision);
    ScientificDigits(a, precision, digits, exponent);
    int scale = exponent + 1;
    int needed = fractional ? scale + count : count;
    if (needed < 0) return n;
    if (fractional && needed + 21 > static_cast<int>(digits.size())) {
        precision = std::min(needed + 20, kExactPrecision);
        ScientificDigits(a, precision, digits, exponent);
        scale = exponent + 1;
        needed = fractional ? scale + count : count;
    }
    if (needed < static_cast<int>(digits.size())) {
        // The guard digits were rounded by the conversion: only "5000..." is ambiguous.
        if (digits[needed] == '5' && precision < kExactPrecision &&
            digits.find_first_not_of('0', needed + 1) == std::string::npos) {
            ScientificDigits(a, kExactPrecision, digits, exponent);
        }
        bool up = digits[needed] >= '5';
        digits.resize(needed);
        if (up) {
            int i = needed;
            while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
            if (i > 0) {
                digits[i - 1]++;
            } else {
                digits.insert(digits.begin(), '1');
                scale++;
            }
        }
    }
    StripTrailingZeros(digits);
    if (digits.empty()) return n;
    n.digits = std::move(digits);
    n.scale = scale;
    return n;
}

Number IntegerToNumber(bool negative, std::uint64_t magnitude) {
    Number n;
    n.negative = negative;
    if (magnitude != 0) {
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, magnitude);
        n.digits.assign(buf, r.ptr);
        n.scale = static_cast<int>(n.digits.size());
    }
    return n;
}

std::string U128ToString(unsigned __int128 v) {
    if (v == 0) return {};
    char buf[48];
    int i = sizeof buf;
    while (v != 0) {
        buf[--i] = static_cast<char>('0' + static_cast<int>(v % 10));
        v /= 10;
    }
    return std::string(buf + i, buf + sizeof buf);
}

Number DecimalToNumber(const Decimal& d) {
    Number n;
    n.kind = NumberKind::Decimal;
    n.negative = d.IsNegative();
    unsigned __int128 m = (static_cast<unsigned __int128>(d.Hi()) << 64) |
                          (static_cast<unsigned __int128>(d.Mid()) << 32) | d.Lo();
    n.digits = U128ToString(m);
    n.scale = static_cast<int>(n.digits.size()) - d.Scale();
    return n;
}

char* WriteExponent(char* p, int value, char expChar, int minDigits, bool positiveSign) {
    *p++ = expChar;
    if (value < 0) {
        *p++ = '-';
        value = -value;
    } else if (positiveSign) {
        *p++ = '+';
    }
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    for (auto i = r.ptr - buf; i < minDigits; ++i) *p++ = '0';
    return std::copy(buf, r.ptr, p);
}

void AppendExponent(std::string& out, int value, char expChar, int minDigits, bool positiveSign) {
    char buf[24];
    out.append(buf, WriteExponent(buf, value, expChar, minDigits, positiveSign));
}

// The general form of the digits of 0.d1d2... * 10^scale, written whole: in a buffer on the stack
// when it is short (numbers almost always are), else in place at the end of `out`.
void AppendGeneralDigits(std::string& out, std::string_view digits, int scale, int maxDigits, char expChar,
                         bool suppressScientific) {
    int digPos = scale;
    bool scientific = false;
    if (!suppressScientific && (digPos > maxDigits || digPos < -3)) {
        digPos = 1;
        scientific = true;
    }
    // The integral digits and the zeros past the last one, or a zero; the point, the zeros after it
    // and the remaining digits; the exponent (at most 6 characters).
    const std::size_t bound = digits.size() + static_cast<std::size_t>(digPos < 0 ? -digPos : digPos) + 12;
    char stack[64];
    const std::size_t start = out.size();
    char* p = stack;
    if (bound > sizeof stack) {
        out.resize(start + bound);
        p = out.data() + start;
    }
    std::size_t cur = 0;
    if (digPos > 0) {
        cur = std::min(static_cast<std::size_t>(digPos), digits.size());
        p = std::copy_n(digits.data(), cur, p);
        p = std::fill_n(p, static_cast<std::size_t>(digPos) - cur, '0');
        digPos = 0;
    } else {
        *p++ = '0';
    }
    if (cur < digits.size() || digPos < 0) {
        *p++ = '.';
        if (digPos < 0) p = std::fill_n(p, static_cast<std::size_t>(-digPos), '0');
        p = std::copy(digits.begin() + static_cast<std::ptrdiff_t>(cur), digits.end(), p);
    }
    if (scientific) p = WriteExponent(p, scale - 1, expChar, 2, true);
    if (bound > sizeof stack) out.resize(static_cast<std::size_t>(p - out.data()));
    else out.append(stack, static_cast<std::size_t>(p - stack));
}

void AppendGeneral(std::string& out, const Number& n, int maxDigits, char expChar, bool suppressScientific) {
    AppendGeneralDigits(out, n.digits, n.scale, maxDigits, expChar, suppressScientific);
}

// The shortest text that reads back as the same value (as a float when `isFloat`) in the general
// form, with at least 17 (9 for floats) digit positions before switching to an exponent: straight
// from the conversion's own digits.
void AppendShortest(std::string& out, double value, bool isFloat, char format) {
    const char expChar = (format == 'g' || format == 'r') ? 'e' : 'E';
    if (std::signbit(value)) out += '-';
    const double a = std::fabs(value);
    if (a == 0) {
        out += '0';
        return;
    }
    char text[64];
    const char* end = isFloat ? std::to_chars(text, text + sizeof text, static_cast<float>(a),
                                              std::chars_format::scientific).ptr
                              : std::to_chars(text, text + sizeof text, a, std::chars_format::scientific).ptr;
    // "d[.ddd]e+xx": the digits without the point, then the exponent.
    char digits[32];
    std::size_t count = 0;
    const char* p = text;
    digits[count++] = *p++;
    if (*p == '.')
        for (++p; *p != 'e'; ++p) digits[count++] = *p;
    ++p; // 'e'
    const bool negativeExponent = *p == '-';
    ++p; // the exponent's sign
    int exponent = 0;
    for (; p != end; ++p) exponent = exponent * 10 + (*p - '0');
    if (negativeExponent) exponent = -exponent;
    while (count > 1 && digits[count - 1] == '0') --count;
    const int maxDigits = std::max(static_cast<int>(count), isFloat ? 9 : 17);
    AppendGeneralDigits(out, std::string_view(digits, count), exponent + 1, maxDigits, expChar, false);
}

void AppendFixed(std::string& out, const Number& n, int maxDigits, bool groups) {
    int digPos = n.scale;
    std::size_t cur = 0;
    if (digPos > 0) {
        std::string integral;
        do {
            char c = n.Digit(cur);
            integral += c ? n.digits[cur++] : '0';
        } while (--digPos > 0);
        if (groups) {
            std::size_t first = integral.size() % 3;
            if (first == 0) first = 3;
            out.append(integral, 0, first);
            for (std::size_t i = first; i < integral.size(); i += 3) {
                out += ',';
                out.append(integral, i, 3);
            }
        } else {
            out += integral;
        }
    } else {
        out += '0';
    }
    if (maxDigits > 0) {
        out += '.';
        if (digPos < 0) {
            int zeros = std::min(-digPos, maxDigits);
            out.append(zeros, '0');
            maxDigits -= zeros;
        }
        while (maxDigits > 0) {
            char c = n.Digit(cur);
            out += c ? n.digits[cur++] : '0';
            maxDigits--;
        }
    }
}

void AppendScientific(std::string& out, const Number& n, int maxDigits, char expChar) {
    std::size_t cur = 0;
    out += n.Digit(0) ? n.digits[cur++] : '0';
    if (maxDigits != 1) out += '.';
    while (--maxDigits > 0) {
        char c = n.Digit(cur);
        out += c ? n.digits[cur++] : '0';
    }
    int e = n.digits.empty() ? 0 : n.scale - 1;
    AppendExponent(out, e, expChar, 3, true);
}

// Standard numeric formats over the digits. `maxDigits` is the precision (-1: none given).
void NumberToString(std::string& out, Number& n, char format, int maxDigits) {
    switch (format) {
    case 'F':
    case 'f':
    case 'N':
    case 'n':
        if (maxDigits < 0) maxDigits = 2;
        RoundNumber(n, n.scale + maxDigits);
        if (n.negative) out += '-';
        AppendFixed(out, n, maxDigits, format == 'N' || format == 'n');
        return;
    case 'E':
    case 'e':
        if (maxDigits < 0) maxDigits = 6;
        maxDigits++;
        RoundNumber(n, maxDigits);
        if (n.negative) out += '-';
        AppendScientific(out, n, maxDigits, format);
        return;
    case 'P':
    case 'p':
        // Invariant percent patterns: "n %" and "-n %".
        if (maxDigits < 0) maxDigits = 2;
        n.scale += 2;
        RoundNumber(n, n.scale + maxDigits);
        if (n.negative) out += '-';
        AppendFixed(out, n, maxDigits, true);
        out += " %";
        return;
    case 'R':
    case 'r':
    case 'G':
    case 'g': {
        char expChar = (format == 'g' || format == 'r') ? 'e' : 'E';
        if (maxDigits < 1) {
            if (n.kind == NumberKind::Decimal) {
                // A decimal's default text keeps every digit of its scale ("2.20") and never
                // switches to an exponent.
                if (n.negative && !n.digits.empty()) out += '-';
                AppendGeneral(out, n, maxDigits, expChar, true);
                return;
            }
            maxDigits = static_cast<int>(n.digits.size());
        }
        RoundNumber(n, maxDigits);
        if (n.negative) out += '-';
        AppendGeneral(out, n, maxDigits, expChar, false);
        return;
    }
    default:
        ThrowBadSpecifier();
    }
}

// Returns the start of the section for a negative (1) or zero (2) value; 0 when absent.
std::size_t FindSection(std::string_view format, int section) {
    if (section == 0) return 0;
    std::size_t src = 0;
    while (true) {
        if (src >= format.size()) return 0;
        char ch = format[src++];
        switch (ch) {
        case '\'':
        case '"':
        case '\\':
            src += ReadLiteral(format, src - 1, nullptr, false).length - 1;
            break;
        case ';':
            if (--section != 0) break;
            if (src < format.size() && format[src] != ';') return src;
            return 0;
        default:
            break;
        }
    }
}

// Custom numeric formats: 0 # . , % ‰ E0 E+0 E-0, quoted and escaped literals, up to three
// sections (positive;negative;zero). The digits are rounded half away from zero at the last
// placeholder.
void NumberToStringFormat(std::string& out, Number& n, std::string_view format) {
    const std::size_t start = out.size();
    int digitCount, decimalPos, firstDigit, lastDigit, thousandPos, thousandCount = 0, scaleAdjust;
    bool scientific, thousandSeps;
    std::size_t section = FindSection(format, n.digits.empty() ? 2 : n.negative ? 1 : 0);
    std::size_t src;
    static constexpr std::string_view kPerMille = "\xE2\x80\xB0";

    while (true) {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = 0x7FFFFFFF;
        lastDigit = 0;
        scientific = false;
        thousandPos = -1;
        thousandSeps = false;
        scaleAdjust = 0;
        src = section;
        while (src < format.size()) {
            char ch = format[src++];
            if (ch == ';') break;
            switch (ch) {
            case '#':
                digitCount++;
                break;
            case '0':
                if (firstDigit == 0x7FFFFFFF) firstDigit = digitCount;
                digitCount++;
                lastDigit = digitCount;
                break;
            case '.':
                if (decimalPos < 0) decimalPos = digitCount;
                break;
            case ',':
                if (digitCount > 0 && decimalPos < 0) {
                    if (thousandPos >= 0) {
                        if (thousandPos == digitCount) {
                            thousandCount++;
                            break;
                        }
                        thousandSeps = true;
                    }
                    thousandPos = digitCount;
                    thousandCount = 1;
                }
                break;
            case '%':
                scaleAdjust += 2;
                break;
            case '\'':
            case '"':
            case '\\':
                src += ReadLiteral(format, src - 1, nullptr, false).length - 1;
                break;
            case 'E':
            case 'e':
                if ((src < format.size() && format[src] == '0') ||
                    (src + 1 < format.size() && (format[src] == '+' || format[src] == '-') && format[src + 1] == '0')) {
                    while (++src < format.size() && format[src] == '0') {}
                    scientific = true;
                }
                break;
            default:
                if (format.substr(src - 1, kPerMille.size()) == kPerMille) {
                    scaleAdjust += 3;
                    src += kPerMille.size() - 1;
                }
                break;
            }
        }
        if (decimalPos < 0) decimalPos = digitCount;
        if (thousandPos >= 0) {
            if (thousandPos == decimalPos) scaleAdjust -= thousandCount * 3;
            else thousandSeps = true;
        }
        if (!n.digits.empty()) {
            n.scale += scaleAdjust;
            int pos = scientific ? digitCount : n.scale + digitCount - decimalPos;
            RoundNumber(n, pos);
            if (n.digits.empty()) {
                std::size_t zeroSection = FindSection(format, 2);
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        } else {
            if (n.kind != NumberKind::Floating) n.negative = false;
            n.scale = 0;
        }
        break;
    }

    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos, adjust;
    if (scientific) {
        digPos = decimalPos;
        adjust = 0;
    } else {
        digPos = n.scale > decimalPos ? n.scale : decimalPos;
        adjust = n.scale - decimalPos;
    }
    src = section;

    // Positions (counted from the decimal point) after which a group separator goes.
    int sepPositions[64];
    int sepCount = -1;
    if (thousandSeps) {
        int totalDigits = digPos + (adjust < 0 ? adjust : 0);
        int numDigits = firstDigit > totalDigits ? firstDigit : totalDigits;
        int groupTotal = 3;
        while (numDigits > groupTotal && sepCount + 1 < 64) {
            sepPositions[++sepCount] = groupTotal;
            groupTotal += 3;
        }
    }

    if (n.negative && section == 0 && n.scale != 0) out += '-';
    bool decimalWritten = false;
    std::size_t cur = 0;
    auto appendGroup = [&] {
        if (thousandSeps && digPos > 1 && sepCount >= 0 && digPos == sepPositions[sepCount] + 1) {
            out += ',';
            sepCount--;
        }
    };

    while (src < format.size()) {
        char ch = format[src++];
        if (ch == ';') break;
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            while (adjust > 0) {
                char c = n.Digit(cur);
                out += c ? n.digits[cur++] : '0';
                appendGroup();
                digPos--;
                adjust--;
            }
        }
        switch (ch) {
        case '#':
        case '0': {
            char c;
            if (adjust < 0) {
                adjust++;
                c = digPos <= firstDigit ? '0' : '\0';
            } else {
                c = n.Digit(cur) ? n.digits[cur++] : digPos > lastDigit ? '0' : '\0';
            }
            if (c != '\0') {
                out += c;
                appendGroup();
            }
            digPos--;
            break;
        }
        case '.':
            if (digPos != 0 || decimalWritten) break;
            if (lastDigit < 0 || (decimalPos < digitCount && n.Digit(cur) != '\0')) {
                out += '.';
                decimalWritten = true;
            }
            break;
        case '%':
            out += '%';
            break;
        case ',':
            break;
        case '\'':
        case '"':
        case '\\':
            src += ReadLiteral(format, src - 1, &out, false).length - 1;
            break;
        case 'E':
        case 'e': {
            bool positiveSign = false;
            int i = 0;
            if (scientific) {
                if (src < format.size() && format[src] == '0') {
                    i++;
                } else if (src + 1 < format.size() && format[src] == '+' && format[src + 1] == '0') {
                    positiveSign = true;
                } else if (src + 1 < format.size() && format[src] == '-' && format[src + 1] == '0') {
                } else {
                    out += ch;
                    break;
                }
                while (++src < format.size() && format[src] == '0') i++;
                if (i > 10) i = 10;
                int exp = n.digits.empty() ? 0 : n.scale - decimalPos;
                AppendExponent(out, exp, ch, i, positiveSign);
                scientific = false;
            } else {
                out += ch;
                if (src < format.size()) {
                    if (format[src] == '+' || format[src] == '-') out += format[src++];
                    while (src < format.size() && format[src] == '0') out += format[src++];
                }
            }
            break;
        }
        default:
            out += ch;
            break;
        }
    }
    if (n.negative && section == 0 && n.scale == 0 && out.size() > start) out.insert(start, 1, '-');
}

void AppendHex(std::string& out, std::uint64_t value, int precision, bool upper) {
    char buf[20];
    auto r = std::to_chars(buf, buf + sizeof buf, value, 16);
    int len = static_cast<int>(r.ptr - buf);
    for (int i = len; i < precision; ++i) out += '0';
    for (char* p = buf; p != r.ptr; ++p) out += upper ? Upper(*p) : *p;
}

} // namespace

void AppendInteger(std::string& out, bool negative, std::uint64_t magnitude, int size, std::string_view format) {
    int precision;
    char fmt = ParseFormatSpecifier(format, precision);
    switch (fmt) {
    case 'G':
    case 'g':
    case 'R':
    case 'r':
        // Without a precision the general form of an integer is its plain digits.
        if (precision >= 1) break;
        [[fallthrough]];
    case 'D':
    case 'd': {
        if (negative) out += '-';
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, magnitude);
        for (int i = static_cast<int>(r.ptr - buf); i < precision; ++i) out += '0';
        out.append(buf, r.ptr);
        return;
    }
    case 'X':
    case 'x': {
        // Negative values print as the two's complement of their own width.
        std::uint64_t bits = negative ? 0 - magnitude : magnitude;
        if (size < 8) bits &= (std::uint64_t{1} << (size * 8)) - 1;
        AppendHex(out, bits, precision, fmt == 'X');
        return;
    }
    default:
        break;
    }
    Number n = IntegerToNumber(negative, magnitude);
    if (fmt == '\0') NumberToStringFormat(out, n, format);
    else NumberToString(out, n, fmt, precision);
}

void AppendFloating(std::string& out, double value, bool isFloat, std::string_view format) {
    int precision;
    char fmt = ParseFormatSpecifier(format, precision);
    if (!std::isfinite(value)) {
        if (fmt != '\0' && std::strchr("GgRrFfNnEePp", fmt) == nullptr) ThrowBadSpecifier();
        if (std::isnan(value)) out += "NaN";
        else out += value < 0 ? "-Infinity" : "Infinity";
        return;
    }
    Number n;
    switch (fmt) {
    case '\0':
        // Custom formats see 15 significant digits of a double (7 of a float) and then round
        // half away from zero at the last placeholder: 2.345 with "0.00" gives "2.35", although
        // the double lies just below 2.345.
        n = DoubleToNumber(value, isFloat ? 7 : 15, false);
        NumberToStringFormat(out, n, format);
        return;
    case 'G':
    case 'g':
        if (precision > 0) {
            // Straight from the exact digits where the integer arithmetic covers the value.
            std::uint64_t rounded = 0;
            int scale = 0;
            if (value != 0 && SignificantDigitsExactly(std::fabs(value), precision, rounded, scale)) {
                char digits[24];
                const char* end = DigitsWithoutTrailingZeros(rounded, digits);
                if (std::signbit(value)) out += '-';
                AppendGeneralDigits(out, std::string_view(digits, static_cast<std::size_t>(end - digits)), scale,
                                    precision, fmt == 'g' ? 'e' : 'E', false);
                return;
            }
            n = DoubleToNumber(value, precision, false);
            n.correctlyRounded = true;
            NumberToString(out, n, fmt, precision);
            return;
        }
        [[fallthrough]];
    case 'R':
    case 'r':
        // Shortest round-trip text; at least 17 (9 for floats) digit positions before switching
        // to an exponent, so 1E+16 prints in full and 1E+17 does not.
        AppendShortest(out, value, isFloat, fmt);
        return;
    case 'E':
    case 'e':
        n = DoubleToNumber(value, (precision < 0 ? 6 : precision) + 1, false);
        break;
    case 'F':
    case 'f':
    case 'N':
    case 'n':
        n = DoubleToNumber(value, precision < 0 ? 2 : precision, true);
        break;
    case 'P':
    case 'p':
        n = DoubleToNumber(value, (precision < 0 ? 2 : precision) + 2, true);
        break;
    default:
        ThrowBadSpecifier();
    }
    n.correctlyRounded = true;
    NumberToString(out, n, fmt, precision);
}

void AppendDecimal(std::string& out, const Decimal& value, std::string_view format) {
    int precision;
    char fmt = ParseFormatSpecifier(format, precision);
    Number n = DecimalToNumber(value);
    if (fmt == '\0') {
        NumberToStringFormat(out, n, format);
        return;
    }
    if (std::strchr("GgRrFfNnEePp", fmt) == nullptr) ThrowBadSpecifier();
    NumberToString(out, n, fmt, precision);
}

bool IsEnumNumberFormat(std::string_view format) noexcept {
    return format.size() == 1 && (format[0] == 'D' || format[0] == 'd' || format[0] == 'X' || format[0] == 'x');
}

void AppendEnumNumber(std::string& out, std::int64_t value, int size, std::string_view format) {
    bool negative = value < 0;
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    if (format == "X" || format == "x") {
        std::uint64_t bits = static_cast<std::uint64_t>(value);
        if (size < 8) bits &= (std::uint64_t{1} << (size * 8)) - 1;
        AppendHex(out, bits, size * 2, format == "X");
        return;
    }
    AppendInteger(out, negative, magnitude, size, {});
}

void AppendEnumNumber(std::string& out, std::uint64_t value, int size, std::string_view format) {
    if (format == "X" || format == "x") {
        AppendHex(out, value, size * 2, format == "X");
        return;
    }
    AppendInteger(out, false, value, size, {});
}

} // namespace vx::format_detail
