#pragma once
// A value passed with an analytics event. Any type is kept as it is; what the analytics need to
// know of it (its type's name, its text, its number, a ranked standing) is captured when it is made,
// so the events can read records of other areas without knowing their types.

#include "base/text/Format.h"
#include "base/types/Enum.h"

#include <any>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Vexlings::Game::Utils {

// What the rank-change event reads of a ranked standing.
struct AnalyticsRankedStanding {
    std::string SeasonName;
    int Year = 0;
    std::string RankName;
    int Division = 0;
    float AbsoluteRankedPoints = 0.0f;
};

namespace analytics_detail {

template <class T>
concept RankedStatusLike = requires(const T& status) {
    { ToString(status.Season) } -> std::convertible_to<std::string>;
    { ToString(status.Rank) } -> std::convertible_to<std::string>;
    { status.Year } -> std::convertible_to<int>;
    { status.Division } -> std::convertible_to<int>;
} && (requires(const T& status) {
    { status.AbsoluteRankedPoints() } -> std::convertible_to<float>;
} || requires(const T& status) {
    { status.AbsoluteRankedPoints } -> std::convertible_to<float>;
});

template <class T>
std::optional<AnalyticsRankedStanding> RankedStanding(const std::any& value) {
    if constexpr (RankedStatusLike<T>) {
        const T& status = std::any_cast<const T&>(value);
        float points;
        if constexpr (requires { status.AbsoluteRankedPoints(); }) points = status.AbsoluteRankedPoints();
        else points = status.AbsoluteRankedPoints;
        return AnalyticsRankedStanding{ToString(status.Season), static_cast<int>(status.Year), ToString(status.Rank),
                                       static_cast<int>(status.Division), points};
    } else {
        return std::nullopt;
    }
}

// The managed name of a type: "Int32", "Single", "String", an enumeration's own name, else the
// last part of the C++ name.
std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeNameOf(const std::any& value) {
    if constexpr (vx::ReflectedEnum<T>) return std::string(vx::EnumTraits<T>::Info().Name());
    else return TypeName(value.type());
}

template <class T>
std::string TextOf(const std::any& value) {
    const T& v = std::any_cast<const T&>(value);
    if constexpr (std::is_same_v<T, std::string>) return v;
    else if constexpr (std::is_same_v<T, bool>) return v ? "True" : "False";
    else if constexpr (std::is_arithmetic_v<T> || vx::format_detail::HasFreeToString<T> ||
                       vx::format_detail::HasMemberToString<T>)
        return vx::Format("{0}", v);
    else return TypeName(value.type());
}

// The value as a number: arithmetic values and enumerations (their underlying value).
template <class T>
std::optional<long double> NumberOf(const std::any& value) {
    const T& v = std::any_cast<const T&>(value);
    if constexpr (std::is_arithmetic_v<T>) return static_cast<long double>(v);
    else if constexpr (std::is_enum_v<T>) return static_cast<long double>(static_cast<std::underlying_type_t<T>>(v));
    else return std::nullopt;
}

} // namespace analytics_detail

class AnalyticsParameter {
public:
    // No value (null).
    AnalyticsParameter() = default;
    AnalyticsParameter(std::nullptr_t) {}
    AnalyticsParameter(const char* text) : AnalyticsParameter(std::string(text)) {}
    template <class T>
        requires(!std::is_same_v<std::remove_cvref_t<T>, AnalyticsParameter> &&
                 !std::is_same_v<std::decay_t<T>, const char*> && !std::is_same_v<std::decay_t<T>, char*> &&
                 !std::is_same_v<std::remove_cvref_t<T>, std::nullptr_t>)
    AnalyticsParameter(T&& value)
        : _value(std::in_place_type<std::remove_cvref_t<T>>, std::forward<T>(value)),
          _typeName(&analytics_detail::TypeNameOf<std::remove_cvref_t<T>>),
          _text(&analytics_detail::TextOf<std::remove_cvref_t<T>>),
          _number(&analytics_detail::NumberOf<std::remove_cvref_t<T>>),
          _rankedStanding(&analytics_detail::RankedStanding<std::remove_cvref_t<T>>) {}

    bool HasValue() const noexcept { return _value.has_value(); }
    const std::any& Value() const noexcept { return _value; }
    template <class T>
    const T* As() const noexcept {
        return std::any_cast<T>(&_value);
    }
    // "Int32", "String", ...; "null" without value.
    std::string TypeName() const { return _typeName ? _typeName(_value) : "null"; }
    // The value as text: numbers in the invariant form, enumerations by name; empty without value.
    std::string ToString() const { return _text ? _text(_value) : std::string(); }
    // The value as a number, when it is one (or an enumeration).
    std::optional<long double> ToNumber() const { return _number ? _number(_value) : std::nullopt; }
    std::optional<AnalyticsRankedStanding> RankedStanding() const {
        return _rankedStanding ? _rankedStanding(_value) : std::nullopt;
    }

private:
    std::any _value;
    std::string (*_typeName)(const std::any&) = nullptr;
    std::string (*_text)(const std::any&) = nullptr;
    std::optional<long double> (*_number)(const std::any&) = nullptr;
    std::optional<AnalyticsRankedStanding> (*_rankedStanding)(const std::any&) = nullptr;
};

// An event's named parameters, in the order they were given.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsParameter>>;

} // namespace Vexlings::Game::Utils
