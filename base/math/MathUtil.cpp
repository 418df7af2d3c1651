/*
 * Rounds doubles to a whole number under a chosen midpoint mode, or to a number of decimals by
 * scaling up, rounding and scaling back.
 */
#include "base/math/MathUtil.h"

#include "base/errors/Exception.h"

namespace vx {

double Round(double value, MidpointRounding mode) noexcept {
    switch (mode) {
    case MidpointRounding::ToEven:
        return std::nearbyint(value);
    case MidpointRounding::AwayFromZero:
        return std::round(value);
    case MidpointRounding::ToZero:
        return std::trunc(value);
    case MidpointRounding::ToNegativeInfinity:
        return std::floor(value);
    case MidpointRounding::ToPositiveInfinity:
        return std::ceil(value);
    }
    // Reached only with a mode outside the enum.
    return value;
}

double Round(double value, int digits, MidpointRounding mode) {
    static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // Also guards the index into kPowers, which has 16 entries.
    if (digits < 0 || digits > 15)
        throw ArgumentOutOfRangeException("digits", "Rounding digits must be between 0 and 15, inclusive.");
    // Beyond 1e16 a double has no fractional digits left to round.
    if (std::fabs(value) >= 1e16) return value;
    double power = kPowers[digits];
    // 0.125 to 2 digits becomes 12.5, then 12 with ToEven (0.12) or 13 with AwayFromZero (0.13).
    // NaN passes through as NaN.
    return Round(value * power, mode) / power;
}

} // namespace vx
