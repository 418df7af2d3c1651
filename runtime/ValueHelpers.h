#pragma once
// Small helpers on values, shared by the runtime and the entity model: truncation to a
// number of decimals, a clamped linear mapping, membership tests and the not-supported error.

#include "base/errors/Exception.h"
#include "base/errors/SourceLocation.h"
#include "base/text/Format.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

// `ExtensionMethods` is a namespace spread over several headers, one per family of helpers, so
// that each family stays small and call sites still read ExtensionMethods::X(...).
namespace Vexlings::Models::Extensions::ExtensionMethods {

// "void Ns::Class::Method(int) const" -> "Method".
std::string CallerName(std::string_view functionName);

// Builds, without raising it, the error "{0} is not supported in {1}" for a value that the
// calling operation cannot handle; the caller raises it.
template <class T>
inline vx::NotSupportedException ThrowNotSupportedException(
    const T& unsupportedValue, vx::SourceLocation caller = vx::SourceLocation::current()) {
    return vx::NotSupportedException(
        vx::Format("{0} is not supported in {1}", unsupportedValue, CallerName(caller.function_name())));
}

// The number truncated toward zero to `decimalDigitsToKeep` decimals (computed in double
// precision); a number that is not finite stays as it is.
float KeepSomeDecimalPlacesOnly(float number, int decimalDigitsToKeep);

// Maps `input` from [minInput, maxInput] to [minOutput, maxOutput], clamped; a zero-width
// input range maps everything to minOutput.
float FullLerp(float input, float minInput, float maxInput, float minOutput, float maxOutput);

// Whether the value is one of the allowed ones; a missing or empty list is an argument-null error.
template <class T>
bool Is(const T& variable, const T* allowedValues, std::size_t count) {
    if (allowedValues == nullptr || count == 0) throw vx::ArgumentNullException("allowedValues");
    for (std::size_t i = 0; i < count; ++i)
        if (allowedValues[i] == variable) return true;
    return false;
}
template <class T, std::size_t N>
bool Is(const T& variable, const T (&allowedValues)[N]) {
    return Is(variable, allowedValues, N);
}
template <class T>
bool Is(const T& variable, std::initializer_list<T> allowedValues) {
    return Is(variable, allowedValues.begin(), allowedValues.size());
}

} // namespace Vexlings::Models::Extensions::ExtensionMethods
