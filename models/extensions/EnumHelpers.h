#pragma once
// Flag tests and conversions that work on any enumeration declared through VX_ENUM or
// VX_FLAGS_ENUM: containment tests, the declared flags inside a value, parsing by name.

#include <algorithm>
#include <bit>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/types/Enum.h"

namespace Vexlings::Models::Extensions::ExtensionMethods {

namespace enum_helpers_detail {

template <class T>
constexpr bool Contains(T variable, T value) noexcept {
    return (vx::EnumBits(variable) & vx::EnumBits(value)) == vx::EnumBits(value);
}

// The distinct declared values of T in ascending numeric order (signed enumerations by sign).
template <vx::ReflectedEnum T>
std::vector<T> AscendingValues() {
    std::span<const T> declared = vx::GetValues<T>();
    std::vector<T> values(declared.begin(), declared.end());
    std::sort(values.begin(), values.end(), [](T a, T b) { return vx::ToUnderlying(a) < vx::ToUnderlying(b); });
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

} // namespace enum_helpers_detail

// Whether `variable` holds every bit of at least one of the values; a 0 value always matches and
// an empty list never does.
template <class T>
    requires std::is_enum_v<T>
bool HasFlag(T variable, std::span<const T> value) noexcept {
    for (T flag : value)
        if (enum_helpers_detail::Contains(variable, flag)) return true;
    return false;
}
template <class T>
    requires std::is_enum_v<T>
bool HasFlag(T variable, std::initializer_list<T> value) noexcept {
    return HasFlag(variable, std::span<const T>(value.begin(), value.size()));
}
template <class T, class... V>
    requires std::is_enum_v<T> && (std::same_as<T, V> && ...)
bool HasFlag(T variable, V... value) noexcept {
    return (enum_helpers_detail::Contains(variable, value) || ...);
}

// Whether the value, read as a 32-bit integer, has more than one bit set.
template <class T>
    requires std::is_enum_v<T>
bool HasMoreThanOneFlag(T variable) noexcept {
    return std::popcount(static_cast<std::uint32_t>(static_cast<std::int32_t>(vx::ToUnderlying(variable)))) > 1;
}

// The declared values other than 0 whose bits are all in `variable`, in ascending order; combined
// declared values (an `All` member) are listed when fully contained.
template <vx::ReflectedEnum T>
std::vector<T> GetAllFlags(T variable) {
    std::vector<T> flags;
    for (T value : enum_helpers_detail::AscendingValues<T>())
        if (vx::EnumBits(value) != 0 && enum_helpers_detail::Contains(variable, value)) flags.push_back(value);
    return flags;
}

// The highest declared value whose bits are all in `variable` and that is not ignored; the 0 value
// of T when there is none.
template <vx::ReflectedEnum T>
T GetHigherFlag(T variable, std::initializer_list<T> ignore = {}) {
    T higher = static_cast<T>(0);
    for (T value : enum_helpers_detail::AscendingValues<T>()) {
        if (!enum_helpers_detail::Contains(variable, value)) continue;
        if (std::find(ignore.begin(), ignore.end(), value) != ignore.end()) continue;
        higher = value;
    }
    return higher;
}

// The value with that name, in exact case; an unknown name is an ArgumentException.
template <vx::ReflectedEnum T>
T ParseEnum(std::string_view value) {
    return vx::ParseEnum<T>(value, false);
}

// The value of TOut named as `enumToConvert` is; an ArgumentException when TOut has no such name.
template <vx::ReflectedEnum TOut, vx::ReflectedEnum TIn>
TOut ConvertToSameName(TIn enumToConvert) {
    return vx::ParseEnum<TOut>(vx::EnumToString(enumToConvert), false);
}

} // namespace Vexlings::Models::Extensions::ExtensionMethods
