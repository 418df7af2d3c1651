#pragma once
// The managed 128-bit decimal: a 96-bit unsigned mantissa, a power-of-ten scale 0..28 and a sign.
// Arithmetic keeps the managed scale rules (1.10 + 1.0 = 2.20), so texts keep their trailing zeros.

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/errors/Exception.h"
#include "base/math/MathUtil.h"

namespace vx {


class Decimal {
public:
    static const Decimal Zero;
    static const Decimal One;
    static const Decimal MinusOne;
    static const Decimal MaxValue;
    static const Decimal MinValue;

    constexpr Decimal() noexcept = default;
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    constexpr Decimal(T value) noexcept {
        if constexpr (std::is_signed_v<T>) {
            _negative = value < 0;
            std::uint64_t magnitude = _negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
            _lo = static_cast<std::uint32_t>(magnitude);
            _mid = static_cast<std::uint32_t>(magnitude >> 32);
        } else {
            _lo = static_cast<std::uint32_t>(value);
            _mid = static_cast<std::uint32_t>(static_cast<std::uint64_t>(value) >> 32);
        }
    }
    // Keeps 15 significant digits of a double (7 of a float), as the managed conversions do.
    // OverflowException for NaN, infinities and magnitudes beyond MaxValue.
    explicit Decimal(double value);
    explicit Decimal(float value);
    // The managed (lo, mid, hi, isNegative, scale) constructor; scale above 28 is an ArgumentOutOfRangeException.
    constexpr Decimal(std::uint32_t lo, std::uint32_t mid, std::uint32_t hi, bool isNegative, int scale)
        : _lo(lo), _mid(mid), _hi(hi), _scale(static_cast<std::uint8_t>(scale)), _negative(isNegative) {
        if (scale < 0 || scale > 28) throw ArgumentOutOfRangeException("scale", "Decimal's scale value must be between 0 and 28, inclusive.");
    }

    int Scale() const noexcept { return _scale; }
    bool IsNegative() const noexcept { return _negative; }
    bool IsZero() const noexcept { return (_lo | _mid | _hi) == 0; }
    std::uint32_t Lo() const noexcept { return _lo; }
    std::uint32_t Mid() const noexcept { return _mid; }
    std::uint32_t Hi() const noexcept { return _hi; }

    double ToDouble() const noexcept;
    float ToSingle() const noexcept { return static_cast<float>(ToDouble()); }
    // Truncate toward zero; OverflowException when the integral part does not fit.
    std::int32_t ToInt32() const;
    std::int64_t ToInt64() const;
    explicit operator double() const noexcept { return ToDouble(); }
    explicit operator float() const noexcept { return ToSingle(); }
    explicit operator std::int32_t() const { return ToInt32(); }
    explicit operator std::int64_t() const { return ToInt64(); }

    // Arithmetic throws OverflowException beyond MaxValue and DivideByZeroException for x / 0, x % 0.
    Decimal operator-() const noexcept;
    Decimal operator+() const noexcept { return *this; }
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    friend Decimal operator/(const Decimal& a, const Decimal& b);
    friend Decimal operator%(const Decimal& a, const Decimal& b);
    Decimal& operator+=(const Decimal& b) { return *this = *this + b; }
    Decimal& operator-=(const Decimal& b) { return *this = *this - b; }
    Decimal& operator*=(const Decimal& b) { return *this = *this * b; }
    Decimal& operator/=(const Decimal& b) { return *this = *this / b; }
    Decimal& operator%=(const Decimal& b) { return *this = *this % b; }

    // By value: 1.0 == 1.00, and 0 == -0.
    friend bool operator==(const Decimal& a, const Decimal& b) noexcept { return Compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) noexcept {
        return Compare(a, b) <=> 0;
    }
    static int Compare(const Decimal& a, const Decimal& b) noexcept;

    static Decimal Round(const Decimal& value, int decimals = 0, MidpointRounding mode = MidpointRounding::ToEven);
    static Decimal Round(const Decimal& value, MidpointRounding mode) { return Round(value, 0, mode); }
    static Decimal Truncate(const Decimal& value);
    static Decimal Floor(const Decimal& value);
    static Decimal Ceiling(const Decimal& value);
    static Decimal Abs(const Decimal& value) noexcept;
    static Decimal Negate(const Decimal& value) noexcept { return -value; }

    // Default: every digit the scale keeps ("2.20"); otherwise any numeric format ("N2", "0.00").
    std::string ToString(std::string_view format = {}) const;
    // Invariant text: white space, a sign, digits with one optional '.', an optional exponent.
    // Up to 28 digits after the point are kept, more are rounded half to even.
    static Decimal Parse(std::string_view text);
    static bool TryParse(std::string_view text, Decimal& result) noexcept;

    std::size_t Hash() const noexcept;

private:
    friend struct DecimalAccess;
    std::uint32_t _lo = 0;
    std::uint32_t _mid = 0;
    std::uint32_t _hi = 0;
    std::uint8_t _scale = 0;
    bool _negative = false;
};

inline constexpr Decimal Decimal::Zero{};
inline constexpr Decimal Decimal::One{1};
inline constexpr Decimal Decimal::MinusOne{-1};
inline constexpr Decimal Decimal::MaxValue{0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, false, 0};
inline constexpr Decimal Decimal::MinValue{0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, true, 0};

} // namespace vx

template <>
struct std::hash<vx::Decimal> {
    std::size_t operator()(const vx::Decimal& d) const noexcept { return d.Hash(); }
};
