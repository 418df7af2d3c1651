/*
 * Reads custom format pieces by position: the readers return lengths by which a caller can
 * advance, while literal text and digits are appended to the caller's string.
 */
#include "base/text/FormatTokens.h"

#include "base/errors/Exception.h"

namespace vx::format_detail {

int RepeatCount(std::string_view format, std::size_t pos) {
    std::size_t end = pos;
    while (end < format.size() && format[end] == format[pos]) ++end;
    return static_cast<int>(end - pos);
}

FormatLiteral ReadLiteral(std::string_view format, std::size_t pos, std::string* out, bool escapesInQuotes) {
    const char open = format[pos];
    std::size_t i = pos + 1;
    if (open == '\\') {
        if (i >= format.size()) return {1, false};
        if (out) *out += format[i];
        return {2, true};
    }
    while (i < format.size()) {
        char c = format[i++];
        if (c == open) return {i - pos, true};
        // The closing-quote test has already run, so an escaped quote becomes text; a backslash
        // ending the format is kept as text.
        if (escapesInQuotes && c == '\\' && i < format.size()) c = format[i++];
        if (out) *out += c;
    }
    return {i - pos, false};
}

std::size_t AppendCompleteLiteral(std::string_view format, std::size_t pos, std::string& out, bool escapesInQuotes) {
    const FormatLiteral literal = ReadLiteral(format, pos, &out, escapesInQuotes);
    // An incomplete literal's text is already in `out` when this throws.
    if (!literal.complete) throw FormatException("Input string was not in a correct format.");
    return literal.length;
}

int AppendFraction(std::string& out, std::uint64_t ticks, int count, bool trimZeros) {
    for (int k = count; k < 7; ++k) ticks /= 10;
    int digits = count;
    if (trimZeros) {
        // Ticks 500000 with count 3 arrive as 50 and leave as 5 with two digits, which the padding
        // writes as "05"; for zero ticks, `digits` ends the loop.
        while (digits > 0 && ticks % 10 == 0) {
            ticks /= 10;
            --digits;
        }
        if (digits == 0) return 0;
    }
    AppendPadded(out, ticks, digits);
    return digits;
}

} // namespace vx::format_detail
