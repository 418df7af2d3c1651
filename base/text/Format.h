#pragma once
// Composite formatting with the invariant culture: vx::Format("{0:G9} {1,5:0.00}", args...) and
// vx::FormatValue(value, "0.00"), the value.ToString(format) of numbers, dates, time spans and GUIDs.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace vx {

class Decimal;
class DateTime;
class TimeSpan;
class Guid;

namespace format_detail {

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
concept HasFormatToString = requires(const T& v, std::string_view f) {
    { v.ToString(f) } -> std::convertible_to<std::string>;
};
template <class T>
concept HasMemberToString = requires(const T& v) {
    { v.ToString() } -> std::convertible_to<std::string>;
};
// A free ToString found by argument-dependent lookup (the enum reflection provides one per enum).
template <class T>
concept HasFreeToString = requires(const T& v) {
    { ToString(v) } -> std::convertible_to<std::string>;
};
template <class T>
concept PointerLike = !std::is_array_v<T> && requires(const T& p) {
    { static_cast<bool>(p) };
    { *p };
};

template <class T> void AppendText(std::string& out, const T& text) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) out += std::string_view(text);
    else out += std::string(text);
}

void AppendEnumNumber(std::string& out, std::int64_t value, int size, std::string_view format);
void AppendEnumNumber(std::string& out, std::uint64_t value, int size, std::string_view format);
bool IsEnumNumberFormat(std::string_view format) noexcept;

} // namespace format_detail

// One argument of a composite format. It refers to the value it was built from, so it must not
// outlive the full expression that made it (Format builds and consumes them in one call).
class FormatArg {
public:
    enum class Kind : std::uint8_t {
        Null, Bool, Char, Signed, Unsigned, Float, Double, String, Decimal, DateTime, TimeSpan, Guid, Custom
    };
    using CustomFn = void (*)(const void* value, std::string_view format, std::string& out);

    FormatArg() noexcept : _kind(Kind::Null) {}
    FormatArg(std::nullptr_t) noexcept : _kind(Kind::Null) {}
    FormatArg(const char* text) noexcept : _kind(text ? Kind::String : Kind::Null) {
        if (text) _text = text;
    }
    FormatArg(std::string_view text) noexcept : _kind(Kind::String) { _text = text; }
    FormatArg(const std::string& text) noexcept : _kind(Kind::String) { _text = text; }
    FormatArg(const Decimal& v) noexcept : _kind(Kind::Decimal) { _object = &v; }
    FormatArg(const DateTime& v) noexcept : _kind(Kind::DateTime) { _object = &v; }
    FormatArg(const TimeSpan& v) noexcept : _kind(Kind::TimeSpan) { _object = &v; }
    FormatArg(const Guid& v) noexcept : _kind(Kind::Guid) { _object = &v; }

    template <class T>
    FormatArg(const T& value) noexcept { Set(value); }

    Kind GetKind() const noexcept { return _kind; }
    // About how many characters the value takes: a text's own length, a guess for the others.
    std::size_t SizeHint() const noexcept { return _kind == Kind::String ? _text.size() : 24; }
    // Appends the value as formatted by `format` (empty: the default ToString). Throws
    // FormatException for a format the value's kind does not accept.
    void AppendTo(std::string& out, std::string_view format) const;

private:
    template <class T>
    void Set(const T& value) noexcept {
        using U = std::remove_cv_t<T>;
        if constexpr (std::is_same_v<U, bool>) {
            _kind = Kind::Bool;
            _bool = value;
        } else if constexpr (std::is_same_v<U, char>) {
            _kind = Kind::Char;
            _char = value;
        } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>) {
            _kind = Kind::Signed;
            _size = sizeof(U);
            _signed = value;
        } else if constexpr (std::is_integral_v<U>) {
            _kind = Kind::Unsigned;
            _size = sizeof(U);
            _unsigned = value;
        } else if constexpr (std::is_same_v<U, float>) {
            _kind = Kind::Float;
            _float = value;
        } else if constexpr (std::is_floating_point_v<U>) {
            _kind = Kind::Double;
            _double = static_cast<double>(value);
        } else if constexpr (std::is_pointer_v<U> && std::is_convertible_v<U, const char*>) {
            if (value) {
                _kind = Kind::String;
                _text = std::string_view(value);
            } else {
                _kind = Kind::Null;
            }
        } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
            _kind = Kind::String;
            _text = std::string_view(value);
        } else if constexpr (format_detail::IsOptional<U>::value) {
            if (value.has_value()) *this = FormatArg(*value);
            else _kind = Kind::Null;
        } else if constexpr (std::is_enum_v<U>) {
            SetCustom(&value, &FormatEnum<U>);
        } else if constexpr (format_detail::HasFormatToString<U> || format_detail::HasMemberToString<U> ||
                             format_detail::HasFreeToString<U>) {
            SetCustom(&value, &FormatObject<U>);
        } else if constexpr (format_detail::PointerLike<U>) {
            if (static_cast<bool>(value)) *this = FormatArg(*value);
            else _kind = Kind::Null;
        } else {
            static_assert(sizeof(U) == 0, "vx::Format: this type has no ToString");
        }
    }

    void SetCustom(const void* value, CustomFn fn) noexcept {
        _kind = Kind::Custom;
        _object = value;
        _custom = fn;
    }

    template <class E>
    static void FormatEnum(const void* p, std::string_view format, std::string& out) {
        const E& e = *static_cast<const E*>(p);
        using N = std::underlying_type_t<E>;
        if constexpr (format_detail::HasFreeToString<E>) {
            if (!format_detail::IsEnumNumberFormat(format)) {
                format_detail::AppendText(out, ToString(e));
                return;
            }
        }
        if constexpr (std::is_signed_v<N>)
            format_detail::AppendEnumNumber(out, static_cast<std::int64_t>(e), sizeof(N), format);
        else
            format_detail::AppendEnumNumber(out, static_cast<std::uint64_t>(e), sizeof(N), format);
    }

    template <class T>
    static void FormatObject(const void* p, std::string_view format, std::string& out) {
        const T& v = *static_cast<const T*>(p);
        if constexpr (format_detail::HasFormatToString<T>) format_detail::AppendText(out, v.ToString(format));
        else if constexpr (format_detail::HasMemberToString<T>) format_detail::AppendText(out, v.ToString());
        else format_detail::AppendText(out, ToString(v));
    }

    Kind _kind = Kind::Null;
    std::uint8_t _size = 0;
    union {
        bool _bool;
        char _char;
        std::int64_t _signed;
        std::uint64_t _unsigned;
        float _float;
        double _double;
        const void* _object;
    };
    std::string_view _text;
    CustomFn _custom = nullptr;
};

// Expands a composite format ("{index[,alignment][:format]}", "{{" and "}}" for braces) over
// `count` arguments. Throws FormatException for a malformed format or an index out of range.
std::string FormatArgs(std::string_view format, const FormatArg* args, std::size_t count);
void AppendFormatArgs(std::string& out, std::string_view format, const FormatArg* args, std::size_t count);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return FormatArgs(format, nullptr, 0);
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatArgs(format, list, sizeof...(Args));
    }
}

// One value formatted as its ToString(format) would: standard ("G9", "F2", "N0", "X8", "P1",
// "E3", "D2", "R") and custom ("0.00", "#,##0", "0%", "+0;-0;zero") numeric formats, date and
// time-span formats. An empty format gives the default text (shortest round-trip for floats).
std::string FormatValue(const FormatArg& value, std::string_view format = {});

} // namespace vx
