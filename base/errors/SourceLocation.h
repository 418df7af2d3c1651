#pragma once
// Where a call was written: taken as a default argument (`vx::SourceLocation::current()`) at the
// public entry points whose log lines name their caller. It is std::source_location where the
// compiler supports the standard header, and otherwise the same interface over the compilers' older
// builtins, whose function name is the bare name without the declaring type or the parameters.

#if __has_include(<source_location>)
#include <source_location>
#endif

#include <cstdint>

namespace vx {

#if defined(__cpp_lib_source_location)

using SourceLocation = std::source_location;
// Function names carry the signature ("void Ns::Type::Method(int)").
inline constexpr bool kSourceLocationHasSignature = true;

#else

class SourceLocation {
public:
    constexpr SourceLocation() noexcept = default;

    static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                            const char* function = __builtin_FUNCTION(),
                                            std::uint_least32_t line = __builtin_LINE(),
                                            std::uint_least32_t column = __builtin_COLUMN()) noexcept {
        SourceLocation where;
        where._file = file;
        where._function = function;
        where._line = line;
        where._column = column;
        return where;
    }

    constexpr const char* file_name() const noexcept { return _file; }
    constexpr const char* function_name() const noexcept { return _function; }
    constexpr std::uint_least32_t line() const noexcept { return _line; }
    constexpr std::uint_least32_t column() const noexcept { return _column; }

private:
    const char* _file = "";
    const char* _function = "";
    std::uint_least32_t _line = 0;
    std::uint_least32_t _column = 0;
};
// Function names are the bare name ("Method").
inline constexpr bool kSourceLocationHasSignature = false;

#endif

} // namespace vx
