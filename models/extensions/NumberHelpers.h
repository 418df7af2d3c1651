#pragma once
// Number helpers of the model: interpolation, rounding to a few decimals or to a number of
// integer digits, sound pitch by semitones and cycling through an array's indices.

#include <cstddef>
#include <iterator>

#include "base/errors/Exception.h"

namespace Vexlings::Models::Extensions::ExtensionMethods {

// a + (b - a) * f with f clamped to 0..1.
float Lerp(float f, float a, float b);
// (f - a) / (b - a), not clamped; 0.5 when a equals b.
float InverseLerp(float f, float a, float b);
// The playback pitch that shifts a sound by that many semitones.
float GetPitchChange(float semitones);
// To two decimals, halves to even.
float RoundToLastTwoDecimalPlaces(float number);

// Reduces a number to at most `magnitudeToRound` integer digits, keeping its size: 123456 with 3
// digits gives 123000. Numbers within the digits, negative numbers and numbers that are not finite
// come back unchanged. ArgumentOutOfRangeException for fewer than 1 digit, which could never be reached.
float RoundValue(float value, bool& rounded, int magnitudeToRound);
float RoundValue(float value, int magnitudeToRound);

// Returns `position` modulo the array's length, then moves `position` one on (without wrapping).
// DivideByZeroException for an empty array.
template <class Array>
int CicleIndexRight(const Array& array, int& position) {
    const int length = static_cast<int>(std::size(array));
    if (length == 0) throw vx::DivideByZeroException();
    return position++ % length;
}

// Moves `position` one back, to the last index when it falls below 0, and returns it.
template <class Array>
int CicleIndexLeft(const Array& array, int& position) {
    if (--position < 0) position = static_cast<int>(std::size(array)) - 1;
    return position;
}

} // namespace Vexlings::Models::Extensions::ExtensionMethods
