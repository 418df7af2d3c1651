#pragma once
// The number and time family of the program-wide helpers: seconds and physics frames of the
// battle's fixed step, truncation and exact formatting of values the two devices of a match compare,
// range and tolerance tests.

#include "engine/core/math/Vector2.h"

#include <limits>
#include <string>

namespace Vexlings::Game::Utils::ExtensionMethods {

// Truncated toward zero like the plain conversion, but defined for values an int cannot hold:
// those saturate, and NaN gives 0.
int ToIntSaturated(float value);

// floor(seconds / 0.025) in single precision: the physics frames that `seconds` cover.
int SecondsToFrames(float seconds);
// 0.025 × frames in single precision; SecondsToFrames(FramesToSeconds(n)) is n.
float FramesToSeconds(int frames);

// The ceiling with its lowest bit cleared: an even number at or below the ceiling (3.2 → 4,
// 2.5 → 2, −3.5 → −4).
int ToMultipleOf2(float number);

// "[X: {0:G9} | Y: {1:G9}]": the form in which values compared between the devices are logged.
std::string ToFullPrecisionString(Engine::Vector2 vector);

// Each component truncated towards zero to `decimalDigitsToKeep` decimals, computed in double
// precision, so both devices keep exactly the same value.
Engine::Vector2 KeepSomeDecimalPlacesOnly(Engine::Vector2 vector, int decimalDigitsToKeep = 4);

// Both limits inclusive; a NaN number counts as between.
bool IsBetween(float number, float minLimit, float maxLimit);
bool IsBetween(int number, int minLimit, int maxLimit);

// |first − second| strictly below `tolerance`; by default only equal numbers are equal.
bool EqualsWithTolerance(float firstNumber, float secondNumber,
                         float tolerance = std::numeric_limits<float>::denorm_min());

} // namespace Vexlings::Game::Utils::ExtensionMethods
