/*
 * Pure arithmetic on floats without shared state; the short RoundValue passes its work to the one
 * that also reports whether it rounded.
 */
#include "models/extensions/NumberHelpers.h"

#include <algorithm>
#include <cmath>

#include "base/math/MathUtil.h"

namespace Vexlings::Models::Extensions::ExtensionMethods {

float Lerp(float f, float a, float b) {
    return a + (b - a) * std::clamp(f, 0.0f, 1.0f);
}

float InverseLerp(float f, float a, float b) {
    // Equal ends would divide by zero, so the middle is returned whatever f is.
    if (a == b) return 0.5f;
    return (f - a) / (b - a);
}

float GetPitchChange(float semitones) {
    return static_cast<float>(std::pow(1.05946, static_cast<double>(semitones)));
}

float RoundToLastTwoDecimalPlaces(float number) {
    const float hundredths = number * 100.0f;
    return vx::RoundHalfEven(hundredths) / 100.0f;
}

float RoundValue(float value, bool& rounded, int magnitudeToRound) {
    if (magnitudeToRound < 1)
        throw vx::ArgumentOutOfRangeException("magnitudeToRound", "At least one integer digit must be kept");
    // The largest number with that many digits, such as 999 for 3.
    const float limit = std::pow(10.0f, static_cast<float>(magnitudeToRound)) - 1.0f;
    rounded = false;
    // An infinite value would be divided for ever.
    if (!(value > limit) || !std::isfinite(value)) return value;
    float factor = 1.0f;
    // For 123456 and 3 digits, three passes leave 123.456 and a factor of 1000, which rounds to
    // 123000.
    while (value > limit) {
        value /= 10.0f;
        factor *= 10.0f;
    }
    rounded = true;
    return vx::RoundHalfEven(value) * factor;
}

float RoundValue(float value, int magnitudeToRound) {
    bool rounded = false;
    return RoundValue(value, rounded, magnitudeToRound);
}

} // namespace Vexlings::Models::Extensions::ExtensionMethods
