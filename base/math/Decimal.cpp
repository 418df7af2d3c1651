/*
 * Does the decimal's arithmetic, rounding, parsing and conversions on exact 256-bit integers.
 * Operands enter through DecimalAccess::Mantissa, are brought to one scale by multiplying with
 * powers of ten where the operation needs it, and are combined without loss. Results leave through
 * Make, which rounds them into 96 bits or throws OverflowException, or through Build where the
 * value is already known to fit. The operators only forward to DecimalAccess, which holds no
 * state, so calls don't affect each other.
 */
#include "base/math/Decimal.h"

#include <array>
#include <charconv>
#include <cmath>

#include "base/text/Format.h"
#include "base/text/InvariantText.h"

namespace vx {

namespace {

constexpr const char* kOverflow = "Value was either too large or too small for a Decimal.";

// A 256-bit unsigned integer: wide enough for a 96-bit mantissa times 10^56 and for a product
// of two mantissas, so every operation is exact before the final rounding.
struct U256 {
    std::array<std::uint64_t, 4> w{}; // little-endian limbs

    static U256 From(unsigned __int128 v) {
        U256 r;
        r.w[0] = static_cast<std::uint64_t>(v);
        r.w[1] = static_cast<std::uint64_t>(v >> 64);
        return r;
    }
    // Tests the magnitude only; the sign lives outside this type, so a zero can still end up in a
    // negative Decimal.
    bool IsZero() const { return (w[0] | w[1] | w[2] | w[3]) == 0; }
    bool Fits96() const { return w[3] == 0 && w[2] == 0 && (w[1] >> 32) == 0; }
    unsigned __int128 Low128() const { return (static_cast<unsigned __int128>(w[1]) << 64) | w[0]; }
    bool Odd() const { return (w[0] & 1) != 0; }

    // Returns false on overflow beyond 256 bits.
    bool MulSmall(std::uint64_t m) {
        unsigned __int128 carry = 0;
        for (auto& limb : w) {
            unsigned __int128 p = static_cast<unsigned __int128>(limb) * m + carry;
            limb = static_cast<std::uint64_t>(p);
            carry = p >> 64;
        }
        return carry == 0;
    }
    // A limb that didn't wrap ends the addition; a wrapped one passes a carry of 1 to the next. A
    // carry out of the top limb is dropped.
    void AddSmall(std::uint64_t a) {
        for (auto& limb : w) {
            std::uint64_t before = limb;
            limb += a;
            if (limb >= before) return;
            a = 1;
        }
    }
    // A carry out of the top limb is dropped. Add stays clear of that: each operand is below 2^96
    // * 10^28, less than 2^190.
    friend U256 operator+(const U256& a, const U256& b) {
        U256 r;
        unsigned __int128 carry = 0;
        for (int i = 0; i < 4; ++i) {
            unsigned __int128 s = static_cast<unsigned __int128>(a.w[i]) + b.w[i] + carry;
            r.w[i] = static_cast<std::uint64_t>(s);
            carry = s >> 64;
        }
        return r;
    }
    friend U256 operator-(const U256& a, const U256& b) { // requires a >= b
        U256 r;
        std::uint64_t borrow = 0;
        for (int i = 0; i < 4; ++i) {
            std::uint64_t d = a.w[i] - b.w[i] - borrow;
            // Equal limbs borrow only when a borrow already came in. For 2^64 - 1, limb 0 computes
            // 0 - 1 and borrows, then limb 1 computes 1 - 0 - 1 = 0 and borrows no more.
            borrow = (a.w[i] < b.w[i] || (a.w[i] == b.w[i] && borrow)) ? 1 : 0;
            r.w[i] = d;
        }
        return r;
    }
    friend int Cmp(const U256& a, const U256& b) {
        for (int i = 3; i >= 0; --i)
            if (a.w[i] != b.w[i]) return a.w[i] < b.w[i] ? -1 : 1;
        return 0;
    }
    void ShiftLeft1() {
        for (int i = 3; i > 0; --i) w[i] = (w[i] << 1) | (w[i - 1] >> 63);
        w[0] <<= 1;
    }
    // Zero has length 0, so DivMod skips its loop and leaves quotient and remainder zero. The limb
    // test also keeps __builtin_clzll away from 0, for which its result is undefined.
    int BitLength() const {
        for (int i = 3; i >= 0; --i)
            if (w[i]) return i * 64 + 64 - __builtin_clzll(w[i]);
        return 0;
    }
    bool Bit(int i) const { return (w[i / 64] >> (i % 64)) & 1; }
    void SetBit(int i) { w[i / 64] |= std::uint64_t{1} << (i % 64); }
};

// Binary long division; decimals are not used in hot loops.
void DivMod(const U256& a, const U256& b, U256& q, U256& r) {
    q = U256{};
    r = U256{};
    for (int i = a.BitLength() - 1; i >= 0; --i) {
        // Brings down the next bit of a. As r was below b before the step, one subtraction is
        // enough to get it back there. 13 / 5 takes the bits 1101: r runs 1, 3, 6 (subtract,
        // leaving 1, quotient bit 1 set), 3, which gives q = 2 and r = 3.
        r.ShiftLeft1();
        if (a.Bit(i)) r.w[0] |= 1;
        if (Cmp(r, b) >= 0) {
            r = r - b;
            q.SetBit(i);
        }
    }
}

// The result is exact for n up to 77, the largest power of ten below 2^256. Zero or a negative n
// gives 1.
U256 Pow10(int n) {
    U256 r = U256::From(1);
    while (n > 0) {
        // 10^19 is the largest power of ten in 64 bits, so bigger exponents go in chunks: 28
        // becomes 10^19 times 10^9.
        int step = n > 19 ? 19 : n;
        std::uint64_t p = 1;
        for (int i = 0; i < step; ++i) p *= 10;
        r.MulSmall(p);
        n -= step;
    }
    return r;
}

U256 MulPow10(U256 v, int n) {
    U256 p = Pow10(n);
    // v * p with v < 2^96 and p < 2^190 fits in 256 bits.
    U256 r;
    for (int i = 0; i < 4; ++i) {
        unsigned __int128 carry = 0;
        for (int j = 0; i + j < 4; ++j) {
            // Can't overflow 128 bits: (2^64 - 1)^2 plus two more values of at most 2^64 - 1 is
            // exactly 2^128 - 1 at worst.
            unsigned __int128 cur = static_cast<unsigned __int128>(v.w[i]) * p.w[j] + r.w[i + j] + carry;
            r.w[i + j] = static_cast<std::uint64_t>(cur);
            carry = cur >> 64;
        }
    }
    return r;
}

// Rounds the quotient q of a division by `divisor` with remainder r half to even.
void RoundQuotientHalfEven(U256& q, const U256& r, const U256& divisor) {
    U256 twice = r;
    twice.ShiftLeft1();
    int c = Cmp(twice, divisor);
    if (c > 0 || (c == 0 && q.Odd())) q.AddSmall(1);
}

} // namespace

// Must sit in vx itself: Decimal names vx::DecimalAccess as its friend, and a struct of that name
// in the unnamed namespace would be another type without access to the private fields.
struct DecimalAccess {
    static U256 Mantissa(const Decimal& d) {
        return U256::From((static_cast<unsigned __int128>(d._hi) << 64) | (static_cast<unsigned __int128>(d._mid) << 32) | d._lo);
    }

    // Checks nothing: bits of m above 96 are cut off and the scale is narrowed to a byte. Callers
    // must make sure that m fits and that scale is 0..28. A negative zero is stored as given.
    static Decimal Build(unsigned __int128 m, int scale, bool negative) {
        Decimal d;
        d._lo = static_cast<std::uint32_t>(m);
        d._mid = static_cast<std::uint32_t>(m >> 32);
        d._hi = static_cast<std::uint32_t>(m >> 64);
        d._scale = static_cast<std::uint8_t>(scale);
        d._negative = negative;
        return d;
    }

    // Fits an exact value into 96 bits and scale 0..28, rounding half to even;
    // OverflowException when even scale 0 does not fit.
    static Decimal Make(const U256& m, int scale, bool negative) {
        // k is the number of decimal digits to drop. It starts with those beyond scale 28 and
        // grows until the mantissa fits.
        int k = scale > 28 ? scale - 28 : 0;
        if (k == 0 && m.Fits96()) return Build(m.Low128(), scale, negative);
        // 10^78 does not fit in 256 bits, and twice any 256-bit value is below it: nothing is left.
        if (k >= 78) return Build(0, 28, negative);
        while (true) {
            // Only digits after the point may be dropped. MaxValue + 0.5 arrives as
            // 792281625142643375935439503355 with scale 1; dropping one digit is a tie on an odd
            // quotient and rounds up to 2^96, which doesn't fit, and k = 2 then exceeds the scale.
            if (k > scale) throw OverflowException(kOverflow);
            U256 p = Pow10(k), q, r;
            // Divides the original m on every pass, never an already rounded quotient. Rounding
            // twice would turn 1.46 into 1.5 and then 2, where one step gives 1.
            DivMod(m, p, q, r);
            RoundQuotientHalfEven(q, r, p);
            if (q.Fits96()) return Build(q.Low128(), scale - k, negative);
            ++k;
        }
    }

    // Scales both mantissas up to the larger scale and ignores the signs: 1.5 against 1.25
    // compares 150 with 125.
    static int CompareMagnitude(const Decimal& a, const Decimal& b) {
        int s = a._scale > b._scale ? a._scale : b._scale;
        return Cmp(MulPow10(Mantissa(a), s - a._scale), MulPow10(Mantissa(b), s - b._scale));
    }

    // Subtraction is addition with b's sign flipped. 1.5 - 2.25 becomes 150 and 225 at scale 2
    // with different signs; the smaller magnitude is taken from the larger, as operator- requires,
    // and the larger one's sign wins: -0.75.
    static Decimal Add(const Decimal& a, const Decimal& b, bool negateB) {
        bool bNegative = b._negative != negateB;
        int s = a._scale > b._scale ? a._scale : b._scale;
        U256 x = MulPow10(Mantissa(a), s - a._scale);
        U256 y = MulPow10(Mantissa(b), s - b._scale);
        if (a._negative == bNegative) return Make(x + y, s, a._negative);
        int c = Cmp(x, y);
        // Opposite values cancel to a positive zero that keeps the common scale: 1.50 - 1.5 is
        // 0.00.
        if (c == 0) return Build(0, s, false);
        return c > 0 ? Make(x - y, s, a._negative) : Make(y - x, s, bNegative);
    }

    static Decimal Multiply(const Decimal& a, const Decimal& b) {
        unsigned __int128 x = Mantissa(a).Low128(), y = Mantissa(b).Low128();
        // 96 x 96 bits, as 64-bit halves.
        std::uint64_t x0 = static_cast<std::uint64_t>(x), x1 = static_cast<std::uint64_t>(x >> 64);
        std::uint64_t y0 = static_cast<std::uint64_t>(y), y1 = static_cast<std::uint64_t>(y >> 64);
        U256 r = U256::From(static_cast<unsigned __int128>(x0) * y0);
        U256 mid1 = U256::From(static_cast<unsigned __int128>(x0) * y1);
        U256 mid2 = U256::From(static_cast<unsigned __int128>(x1) * y0);
        U256 high = U256::From(static_cast<unsigned __int128>(x1) * y1);
        auto shift64 = [](U256 v, int limbs) {
            U256 o;
            for (int i = 3; i >= limbs; --i) o.w[i] = v.w[i - limbs];
            return o;
        };
        // The cross products count 2^64 and the high product 2^128, hence shifts by one and two
        // limbs. The sum is the full product, below 2^192, so nothing is lost before Make.
        r = r + shift64(mid1, 1) + shift64(mid2, 1) + shift64(high, 2);
        // Scales add up: 1.10 * 2.0 is 110 * 20 = 2200 at scale 3, or 2.200. The sum can reach 56,
        // which Make brings back to 28.
        return Make(r, a._scale + b._scale, a._negative != b._negative);
    }

    static Decimal Divide(const Decimal& a, const Decimal& b) {
        if (b.IsZero()) throw DivideByZeroException();
        bool negative = a._negative != b._negative;
        int scale = a._scale - b._scale;
        U256 n = Mantissa(a), d = Mantissa(b);
        // The result's scale can't be negative, so the missing powers of ten go into the dividend:
        // 1 / 0.25 has scale -2 and becomes 100 / 25 = 4.
        if (scale < 0) {
            n = MulPow10(n, -scale);
            scale = 0;
        }
        U256 q, r;
        DivMod(n, d, q, r);
        // More digits while the quotient has room: exact results stop early, so 1/4 is 0.25
        // and 4.00/2 stays 2.00.
        while (!r.IsZero() && scale < 28) {
            U256 n2 = r;
            n2.MulSmall(10);
            U256 digit, rest;
            DivMod(n2, d, digit, rest);
            U256 q2 = q;
            q2.MulSmall(10);
            q2 = q2 + digit;
            // Leaves before q and r are replaced, so both still belong to the same step and the
            // rounding below sees the right remainder.
            if (!q2.Fits96()) break;
            q = q2;
            r = rest;
            ++scale;
        }
        // 2 / 3 stops at scale 28 with 28 sixes and remainder 2; twice 2 exceeds 3, so the last
        // digit becomes 7. If rounding carries q to 2^96, Make drops one more decimal, or throws
        // at scale 0.
        RoundQuotientHalfEven(q, r, d);
        return Make(q, scale, negative);
    }

    static Decimal Remainder(const Decimal& a, const Decimal& b) {
        if (b.IsZero()) throw DivideByZeroException();
        // A dividend smaller than the divisor is its own remainder and keeps its scale: 1.0 % 3.00
        // is 1.0.
        if (CompareMagnitude(a, b) < 0) return a;
        int s = a._scale > b._scale ? a._scale : b._scale;
        U256 x = MulPow10(Mantissa(a), s - a._scale);
        U256 y = MulPow10(Mantissa(b), s - b._scale);
        U256 q, r;
        DivMod(x, y, q, r);
        // Takes the sign of a, even for a zero: -5.5 % 2 is 55 mod 20 = 15 at scale 1, so -1.5.
        // The operand with the larger scale wasn't multiplied, and r is no larger than either
        // operand, so it fits 96 bits without rounding.
        return Make(r, s, a._negative);
    }

    static Decimal Round(const Decimal& v, int decimals, MidpointRounding mode) {
        // Never pads: 1.5 rounded to 3 decimals stays 1.5.
        if (v._scale <= decimals) return v;
        U256 p = Pow10(v._scale - decimals), q, r;
        DivMod(Mantissa(v), p, q, r);
        if (!r.IsZero()) {
            U256 twice = r;
            twice.ShiftLeft1();
            int c = Cmp(twice, p);
            bool up = false;
            switch (mode) {
            case MidpointRounding::ToEven: up = c > 0 || (c == 0 && q.Odd()); break;
            case MidpointRounding::AwayFromZero: up = c >= 0; break;
            case MidpointRounding::ToZero: break;
            // The quotient is a magnitude, so adding 1 moves away from zero. That is downwards
            // only for a negative value: -2.1 has q = 2 and becomes -3, while 2.1 stays at 2.
            case MidpointRounding::ToNegativeInfinity: up = v._negative; break;
            case MidpointRounding::ToPositiveInfinity: up = !v._negative; break;
            }
            if (up) q.AddSmall(1);
        }
        // At least one digit was dropped, so q is at most about a tenth of 2^96 and adding 1 can't
        // push it out of range.
        return Build(q.Low128(), decimals, v._negative);
    }

    // Up to 60 significant digits are kept; more cannot change a 29-digit result.
    static bool Parse(std::string_view text, Decimal& result, bool& overflow) {
        overflow = false;
        text = TrimWhiteSpace(text);
        std::size_t pos = 0;
        bool negative = false;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
        U256 m;
        int kept = 0, exponent = 0;
        bool anyDigit = false;
        auto digit = [&](char c, bool fractional) {
            anyDigit = true;
            // Leading zeros don't use up the digit budget, but those after the point still move
            // the exponent. "0.0012" ends with m = 12 and exponent -4.
            if (kept == 0 && c == '0') {
                if (fractional) --exponent;
                return;
            }
            if (kept < 60) {
                m.MulSmall(10);
                m.AddSmall(static_cast<std::uint64_t>(c - '0'));
                ++kept;
                if (fractional) --exponent;
            } else if (!fractional) {
                // A dropped integer digit still multiplies the value by ten, while a dropped
                // fractional digit changes neither m nor the exponent.
                ++exponent;
            }
        };
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') digit(text[pos++], false);
        if (pos < text.size() && text[pos] == '.') {
            ++pos;
            while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') digit(text[pos++], true);
        }
        // Accepts "1." and ".5" but not a lone ".".
        if (!anyDigit) return false;
        if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
            ++pos;
            bool expNegative = false;
            if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) expNegative = text[pos++] == '-';
            if (pos >= text.size() || text[pos] < '0' || text[pos] > '9') return false;
            int e = 0;
            while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
                // Stops growing at six digits so that the int can't overflow; the remaining digits
                // are still consumed and checked.
                if (e < 100000) e = e * 10 + (text[pos] - '0');
                ++pos;
            }
            exponent += expNegative ? -e : e;
        }
        if (pos != text.size()) return false;
        if (m.IsZero()) {
            // A zero keeps its decimals, up to 28, and its sign: "0.00" has scale 2.
            int scale = exponent < 0 ? (-exponent > 28 ? 28 : -exponent) : 0;
            result = Build(0, scale, negative);
            return true;
        }
        if (exponent > 0) {
            // More than 29 integer digits means at least 10^29, beyond MaxValue. Testing this
            // first also keeps the multiplication within 256 bits.
            if (kept + exponent > 29) {
                overflow = true;
                return false;
            }
            m = MulPow10(m, exponent);
            exponent = 0;
        }
        // Too small to keep any digit: zero at the deepest scale.
        if (-exponent - kept > 29) {
            result = Build(0, 28, negative);
            return true;
        }
        try {
            result = Make(m, -exponent, negative);
        } catch (const OverflowException&) {
            overflow = true;
            return false;
        }
        return true;
    }

    static Decimal FromDigits(double magnitude, int significant, bool negative) {
        // The literal lies nearest to 2^96 as a double, so the comparison refuses exactly the
        // values from 2^96 up. NaN and infinities are caught by isfinite.
        if (!std::isfinite(magnitude) || magnitude >= 79228162514264337593543950335.0) throw OverflowException(kOverflow);
        if (magnitude == 0) return Decimal();
        char buf[64];
        auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, significant - 1);
        std::uint64_t digits = 0;
        const char* p = buf;
        for (; p != r.ptr && *p != 'e'; ++p)
            if (*p != '.') digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
        int e = 0;
        ++p;
        // from_chars doesn't accept a leading plus sign, which to_chars writes for exponents of
        // zero and above.
        if (*p == '+') ++p;
        std::from_chars(p, r.ptr, e);
        int power = e - (significant - 1);
        Decimal d;
        if (power >= 0) {
            U256 m = MulPow10(U256::From(digits), power);
            if (!m.Fits96()) throw OverflowException(kOverflow);
            d = Build(m.Low128(), 0, negative);
        } else {
            d = Make(U256::From(digits), -power, negative);
        }
        // The conversion keeps no trailing zeros: 1.50 becomes 1.5.
        unsigned __int128 m = Mantissa(d).Low128();
        int scale = d._scale;
        while (scale > 0 && m % 10 == 0) {
            m /= 10;
            --scale;
        }
        // A negative value too small for scale 28 becomes a plain zero, without its sign.
        return Build(m, scale, negative && m != 0);
    }
};

Decimal::Decimal(double value) : Decimal(DecimalAccess::FromDigits(std::fabs(value), 15, std::signbit(value))) {}

// Seven digits hide the noise of widening a float: 0.1f is about 0.100000001490116 as a double,
// yet gives 0.1 here.
Decimal::Decimal(float value) : Decimal(DecimalAccess::FromDigits(std::fabs(static_cast<double>(value)), 7, std::signbit(value))) {}

// Writes mantissa and scale as an exponent, so 2.20 is read back from "220e-2". Sign, 29 digits
// and exponent take at most 34 characters of the buffer.
double Decimal::ToDouble() const noexcept {
    // Through text so that the result is the double nearest to the exact decimal value.
    char buf[64];
    char* p = buf;
    if (_negative) *p++ = '-';
    unsigned __int128 m = DecimalAccess::Mantissa(*this).Low128();
    char digits[40];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + static_cast<int>(m % 10));
        m /= 10;
    } while (m != 0);
    while (n > 0) *p++ = digits[--n];
    *p++ = 'e';
    *p++ = '-';
    p = std::to_chars(p, buf + sizeof buf, static_cast<int>(_scale)).ptr;
    double result = 0;
    std::from_chars(buf, p, result);
    return result;
}

// Catches the 64-bit overflow to throw it again with a message that names Int32.
std::int32_t Decimal::ToInt32() const {
    std::int64_t v;
    try {
        v = ToInt64();
    } catch (const OverflowException&) {
        throw OverflowException("Value was either too large or too small for an Int32.");
    }
    if (v < INT32_MIN || v > INT32_MAX) throw OverflowException("Value was either too large or too small for an Int32.");
    return static_cast<std::int32_t>(v);
}

std::int64_t Decimal::ToInt64() const {
    unsigned __int128 q = DecimalAccess::Mantissa(Truncate(*this)).Low128();
    // The negative range reaches one further, so -9223372036854775808 passes. The negation below
    // is done unsigned because that magnitude has no positive int64.
    unsigned __int128 limit = static_cast<unsigned __int128>(INT64_MAX) + (_negative ? 1 : 0);
    if (q > limit) throw OverflowException("Value was either too large or too small for an Int64.");
    std::uint64_t u = static_cast<std::uint64_t>(q);
    return _negative ? static_cast<std::int64_t>(0 - u) : static_cast<std::int64_t>(u);
}

// Flips the sign of zero too; Compare and Hash treat the result as equal to zero.
Decimal Decimal::operator-() const noexcept {
    Decimal d = *this;
    d._negative = !d._negative;
    return d;
}

Decimal operator+(const Decimal& a, const Decimal& b) { return DecimalAccess::Add(a, b, false); }
Decimal operator-(const Decimal& a, const Decimal& b) { return DecimalAccess::Add(a, b, true); }
Decimal operator*(const Decimal& a, const Decimal& b) { return DecimalAccess::Multiply(a, b); }
Decimal operator/(const Decimal& a, const Decimal& b) { return DecimalAccess::Divide(a, b); }
Decimal operator%(const Decimal& a, const Decimal& b) { return DecimalAccess::Remainder(a, b); }

// Negative zeros are settled first, so the sign test only sees values that really differ from
// zero. For two negatives the larger magnitude is the smaller value, hence the reversed result.
int Decimal::Compare(const Decimal& a, const Decimal& b) noexcept {
    bool aZero = a.IsZero(), bZero = b.IsZero();
    if (aZero && bZero) return 0;
    bool aNeg = a._negative && !aZero, bNeg = b._negative && !bZero;
    if (aNeg != bNeg) return aNeg ? -1 : 1;
    int c = DecimalAccess::CompareMagnitude(a, b);
    return aNeg ? -c : c;
}

Decimal Decimal::Round(const Decimal& value, int decimals, MidpointRounding mode) {
    if (decimals < 0 || decimals > 28)
        throw ArgumentOutOfRangeException("decimals", "Decimal can only round to between 0 and 28 digits of precision.");
    return DecimalAccess::Round(value, decimals, mode);
}

Decimal Decimal::Truncate(const Decimal& value) { return DecimalAccess::Round(value, 0, MidpointRounding::ToZero); }
Decimal Decimal::Floor(const Decimal& value) { return DecimalAccess::Round(value, 0, MidpointRounding::ToNegativeInfinity); }
Decimal Decimal::Ceiling(const Decimal& value) { return DecimalAccess::Round(value, 0, MidpointRounding::ToPositiveInfinity); }

Decimal Decimal::Abs(const Decimal& value) noexcept {
    Decimal d = value;
    d._negative = false;
    return d;
}

std::string Decimal::ToString(std::string_view format) const { return FormatValue(*this, format); }

Decimal Decimal::Parse(std::string_view text) {
    Decimal result;
    bool overflow = false;
    if (DecimalAccess::Parse(text, result, overflow)) return result;
    if (overflow) throw OverflowException(kOverflow);
    throw FormatException("The input string '" + std::string(text) + "' was not in a correct format.");
}

// Leaves result untouched when the text is malformed or out of range.
bool Decimal::TryParse(std::string_view text, Decimal& result) noexcept {
    bool overflow = false;
    Decimal parsed;
    if (!DecimalAccess::Parse(text, parsed, overflow)) return false;
    result = parsed;
    return true;
}

std::size_t Decimal::Hash() const noexcept {
    // Equal values hash alike whatever their scale: 1.0 and 1.00, 0 and -0.
    unsigned __int128 m = DecimalAccess::Mantissa(*this).Low128();
    int scale = _scale;
    // 2.20 and 2.2 both reduce to 22 at scale 1, and a zero always reduces to scale 0. The loop
    // must strip the same zeros that Compare ignores, or equal keys would land in different hash
    // buckets.
    while (scale > 0 && m % 10 == 0) {
        m /= 10;
        --scale;
    }
    std::uint64_t h = static_cast<std::uint64_t>(m) ^ (static_cast<std::uint64_t>(m >> 64) * 0x9E3779B97F4A7C15ULL);
    h ^= static_cast<std::uint64_t>(scale) << 56;
    if (m != 0 && _negative) h = ~h;
    return static_cast<std::size_t>(h * 0xFF51AFD7ED558CCDULL);
}

} // namespace vx
