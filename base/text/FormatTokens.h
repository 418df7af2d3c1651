#pragma once
// The pieces every custom format of the formatter reads the same way, numbers, dates and time
// spans alike: runs of one pattern letter ("yyyy"), literals (a quoted text or one character
// escaped with a backslash) and zero-padded numbers.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vx::format_detail {

// How many times the character at `pos` stands in a row from there: 4 for "yyyy".
int RepeatCount(std::string_view format, std::size_t pos);

// A literal read from a custom format: how many characters of the format it takes (quotes or the
// backslash included) and whether it was complete (a closing quote found, a character after the
// backslash). An incomplete one takes the rest of the format.
struct FormatLiteral {
    std::size_t length = 0;
    bool complete = false;
};

// Reads the literal that starts at `pos` (a ', " or \) and appends its text to `out` when given.
// With `escapesInQuotes` a backslash inside quotes escapes the next character, as date formats do.
FormatLiteral ReadLiteral(std::string_view format, std::size_t pos, std::string* out, bool escapesInQuotes);

// ReadLiteral for date and time-span formats, which refuse an incomplete literal with a
// FormatException. Returns the literal's length.
std::size_t AppendCompleteLiteral(std::string_view format, std::size_t pos, std::string& out, bool escapesInQuotes);

// The fraction of a second given in ticks (0 to 9999999, 100 ns each) as its first `count` digits
// (1 to 7), cut rather than rounded; with `trimZeros` ("F") without trailing zeros, possibly none
// at all. Returns how many digits it wrote.
int AppendFraction(std::string& out, std::uint64_t ticks, int count, bool trimZeros);

// `value` in decimal digits, with leading zeros up to `width` characters.
template <class Integer>
void AppendPadded(std::string& out, Integer value, int width) {
    char buffer[24];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    for (int i = static_cast<int>(written.ptr - buffer); i < width; ++i) out += '0';
    out.append(buffer, written.ptr);
}

} // namespace vx::format_detail
