/*
 * Computes results from the arguments alone, without shared state: truncated decimals, a clamped
 * mapping and a method name cut from a function signature.
 */
#include "runtime/ValueHelpers.h"

#include <algorithm>
#include <cmath>

namespace Vexlings::Models::Extensions::ExtensionMethods {

float KeepSomeDecimalPlacesOnly(float number, int decimalDigitsToKeep) {
    if (!std::isfinite(number)) return number;
    double factor = std::pow(10.0, decimalDigitsToKeep);
    // For 12.3456 and 2 digits, 1234.56 is cut to 1234 and gives 12.34.
    return static_cast<float>(std::trunc(factor * static_cast<double>(number)) / factor);
}

float FullLerp(float input, float minInput, float maxInput, float minOutput, float maxOutput) {
    // Equal bounds would divide by zero. A reversed range works too: 2.5 between 10 and 0 gives
    // -7.5 / -10 = 0.75.
    float t = minInput == maxInput ? 0.0f : std::clamp((input - minInput) / (maxInput - minInput), 0.0f, 1.0f);
    return minOutput + (maxOutput - minOutput) * t;
}

std::string CallerName(std::string_view functionName) {
    std::string_view name = functionName.substr(0, functionName.find('('));
    // Template arguments of the enclosing names may contain "::"; the last plain segment is the method.
    if (auto colons = name.rfind("::"); colons != std::string_view::npos) name.remove_prefix(colons + 2);
    // A name without "::" still carries its return type here: "int Run" becomes "Run".
    if (auto space = name.rfind(' '); space != std::string_view::npos) name.remove_prefix(space + 1);
    return std::string(name);
}

} // namespace Vexlings::Models::Extensions::ExtensionMethods
