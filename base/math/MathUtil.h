#pragma once
// Rounding the way the game's arithmetic means it: "Round" is half to even unless a mode says
// otherwise; the mode names follow the managed MidpointRounding values.

#include <cmath>

namespace vx {

enum class MidpointRounding { ToEven = 0, AwayFromZero = 1, ToZero = 2, ToNegativeInfinity = 3, ToPositiveInfinity = 4 };

// Half to even: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2. Relies on the default floating-point rounding mode.
inline double RoundHalfEven(double value) noexcept { return std::nearbyint(value); }
inline float RoundHalfEven(float value) noexcept { return std::nearbyint(value); }

double Round(double value, MidpointRounding mode = MidpointRounding::ToEven) noexcept;
// Rounds to `digits` (0..15) decimals by scaling with a power of ten, like the managed Math.Round.
double Round(double value, int digits, MidpointRounding mode = MidpointRounding::ToEven);

} // namespace vx
