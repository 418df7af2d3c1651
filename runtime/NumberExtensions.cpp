/*
 * Converts between seconds and fixed-step frames, and truncates, formats and compares numbers,
 * with no state kept between calls. Conversions to int end in one saturating helper, so NaN and
 * huge inputs give defined results in the frame count and the even rounding alike.
 */
#include "runtime/NumberExtensions.h"

#include "base/text/Format.h"

#include <cmath>

namespace Vexlings::Game::Utils::ExtensionMethods {

namespace {

// The battle's physics frame in seconds, as the battle controller's fixed step has it.
constexpr float FIXED_DELTA_TIME = 0.025f;

} // namespace

int ToIntSaturated(float value) {
    if (std::isnan(value)) return 0;
    // The float 2147483648 is exactly 2^31, one above the largest int, so equality must saturate
    // too. The lower test is strict because -2^31 itself fits an int.
    if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (value < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

int SecondsToFrames(float seconds) {
    // The quotient is rounded to single precision before the floor, as both devices do it.
    const float frames = seconds / FIXED_DELTA_TIME;
    // Floor rounds down, not toward zero: 0.06 s is 2.4 frames and gives 2, while -0.01 s is -0.4
    // and gives -1.
    return ToIntSaturated(std::floor(frames));
}

float FramesToSeconds(int frames) { return FIXED_DELTA_TIME * static_cast<float>(frames); }

// Clearing the lowest bit moves an odd value down, also below zero: -3.5 has the ceiling -3, which
// becomes -4.
int ToMultipleOf2(float number) { return ToIntSaturated(std::ceil(number)) & ~1; }

std::string ToFullPrecisionString(Engine::Vector2 vector) {
    return vx::Format("[X: {0:G9} | Y: {1:G9}]", vector.x, vector.y);
}

Engine::Vector2 KeepSomeDecimalPlacesOnly(Engine::Vector2 vector, int decimalDigitsToKeep) {
    const double power = std::pow(10.0, decimalDigitsToKeep);
    auto keep = [power](float component) {
        // With 4 decimals 1.23456 is scaled to 12345.6, cut to 12345 and returned as 1.2345;
        // -1.23456 gives -1.2345.
        return static_cast<float>(std::trunc(power * static_cast<double>(component)) / power);
    };
    return {keep(vector.x), keep(vector.y)};
}

bool IsBetween(float number, float minLimit, float maxLimit) {
    if (number < minLimit) return false;
    // Negated rather than written as number <= maxLimit, because every comparison with NaN is
    // false and NaN has to pass here.
    return !(number > maxLimit);
}

bool IsBetween(int number, int minLimit, int maxLimit) { return minLimit <= number && number <= maxLimit; }

bool EqualsWithTolerance(float firstNumber, float secondNumber, float tolerance) {
    // The test is strict, so a tolerance of 0 accepts nothing, not even equal numbers.
    return std::fabs(firstNumber - secondNumber) < tolerance;
}

} // namespace Vexlings::Game::Utils::ExtensionMethods
