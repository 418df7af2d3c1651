/*
 * Turns values into text and fills composite formats such as "{0,-8:N2}". AppendFormatArgs walks
 * the format, copies plain text and hands each item to FormatArg::AppendTo, which picks the
 * formatting by the argument's kind. Output is appended to the caller's string, so a
 * FormatException leaves there what was written before it. FormatArgs and FormatValue wrap this
 * for a new string.
 */
#include "base/text/Format.h"

#include "base/errors/Exception.h"
#include "base/text/NumberFormat.h"
#include "base/time/DateTime.h"
#include "base/time/TimeSpan.h"
#include "base/types/Guid.h"

#include <cstring>

namespace vx {
namespace {

[[noreturn]] void ThrowBadComposite() { throw FormatException("Input string was not in a correct format."); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Counts the UTF-8 bytes that aren't continuation bytes (10xxxxxx), so a two-byte "é" counts as
// one and padding follows characters, not bytes.
std::size_t CodePointCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

} // namespace

using format_detail::AppendDecimal;
using format_detail::AppendFloating;
using format_detail::AppendInteger;

// The format text has no effect on null, bool, char and string arguments. Null adds nothing, so an
// item with an alignment becomes spaces only.
void FormatArg::AppendTo(std::string& out, std::string_view format) const {
    switch (_kind) {
    case Kind::Null:
        return;
    case Kind::Bool:
        out += _bool ? "True" : "False";
        return;
    case Kind::Char:
        out += _char;
        return;
    case Kind::String:
        out += _text;
        return;
    case Kind::Signed: {
        bool negative = _signed < 0;
        // Negates in unsigned arithmetic because the smallest int64 has no positive counterpart;
        // it yields 2^63.
        std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(_signed) : static_cast<std::uint64_t>(_signed);
        AppendInteger(out, negative, magnitude, _size, format);
        return;
    }
    case Kind::Unsigned:
        AppendInteger(out, false, _unsigned, _size, format);
        return;
    case Kind::Float:
        AppendFloating(out, _float, true, format);
        return;
    case Kind::Double:
        AppendFloating(out, _double, false, format);
        return;
    case Kind::Decimal:
        // The object is read through its pointer at this point, so it must still exist when the
        // argument is formatted.
        AppendDecimal(out, *static_cast<const Decimal*>(_object), format);
        return;
    case Kind::DateTime:
        out += static_cast<const DateTime*>(_object)->ToString(format);
        return;
    case Kind::TimeSpan:
        out += static_cast<const TimeSpan*>(_object)->ToString(format);
        return;
    case Kind::Guid:
        out += static_cast<const Guid*>(_object)->ToString(format);
        return;
    case Kind::Custom:
        _custom(_object, format, out);
        return;
    }
}

void AppendFormatArgs(std::string& out, std::string_view format, const FormatArg* args, std::size_t count) {
    std::size_t pos = 0;
    const std::size_t len = format.size();
    while (pos < len) {
        // The text between items goes in as one run.
        const char* run = format.data() + pos;
        const char* runStop = format.data() + len;
        if (const void* open = std::memchr(run, '{', len - pos)) runStop = static_cast<const char*>(open);
        // Searches only up to the '{' found above, so runStop ends at whichever brace comes first,
        // or at the end of the format.
        if (const void* close = std::memchr(run, '}', static_cast<std::size_t>(runStop - run)))
            runStop = static_cast<const char*>(close);
        const std::size_t runEnd = static_cast<std::size_t>(runStop - format.data());
        if (runEnd > pos) {
            out.append(format.data() + pos, runEnd - pos);
            pos = runEnd;
            if (pos >= len) break;
        }
        char ch = format[pos++];
        if (ch == '}') {
            // A closing brace outside an item must be doubled: "{{0}}" prints {0}, while a single
            // one throws.
            if (pos < len && format[pos] == '}') {
                out += '}';
                pos++;
                continue;
            }
            ThrowBadComposite();
        }
        if (ch != '{') {
            out += ch;
            continue;
        }
        if (pos < len && format[pos] == '{') {
            out += '{';
            pos++;
            continue;
        }
        // {index[,alignment][:format]}
        if (pos >= len || !IsDigit(format[pos])) ThrowBadComposite();
        std::size_t index = 0;
        while (pos < len && IsDigit(format[pos])) {
            index = index * 10 + static_cast<std::size_t>(format[pos++] - '0');
            // Checked after each digit, so the number is refused long before it could overflow;
            // the width below has the same limit.
            if (index >= 1'000'000) ThrowBadComposite();
        }
        while (pos < len && format[pos] == ' ') pos++;
        int width = 0;
        bool leftJustify = false;
        if (pos < len && format[pos] == ',') {
            pos++;
            while (pos < len && format[pos] == ' ') pos++;
            // A minus sign puts the padding after the value: "{0,-5}" with "ab" gives "ab" and
            // three spaces, "{0,5}" three spaces and "ab".
            if (pos < len && format[pos] == '-') {
                leftJustify = true;
                pos++;
            }
            if (pos >= len || !IsDigit(format[pos])) ThrowBadComposite();
            while (pos < len && IsDigit(format[pos])) {
                width = width * 10 + (format[pos++] - '0');
                if (width >= 1'000'000) ThrowBadComposite();
            }
            while (pos < len && format[pos] == ' ') pos++;
        }
        std::string_view itemFormat;
        if (pos < len && format[pos] == ':') {
            std::size_t begin = ++pos;
            // The item format ends at the first '}' and may not contain '{', so braces can't be
            // escaped inside it.
            while (pos < len && format[pos] != '}') {
                if (format[pos] == '{') ThrowBadComposite();
                pos++;
            }
            itemFormat = format.substr(begin, pos - begin);
        }
        if (pos >= len || format[pos] != '}') ThrowBadComposite();
        pos++;
        // Tested after the whole item is parsed, so a malformed item reports its syntax before a
        // bad index.
        if (index >= count)
            throw FormatException("Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");
        if (width == 0) {
            args[index].AppendTo(out, itemFormat);
            continue;
        }
        // The value is written straight into out and measured from this offset, which avoids a
        // temporary string. Text longer than the width is kept whole.
        std::size_t start = out.size();
        args[index].AppendTo(out, itemFormat);
        std::size_t written = CodePointCount(std::string_view(out).substr(start));
        if (written < static_cast<std::size_t>(width)) {
            std::size_t pad = static_cast<std::size_t>(width) - written;
            if (leftJustify) out.append(pad, ' ');
            else out.insert(start, pad, ' ');
        }
    }
}

// args must point to at least count elements.
std::string FormatArgs(std::string_view format, const FormatArg* args, std::size_t count) {
    std::string out;
    // Mostly the one allocation: texts go in whole and other values seldom take more than the guess.
    std::size_t size = format.size();
    for (std::size_t i = 0; i < count; ++i) size += args[i].SizeHint();
    out.reserve(size);
    AppendFormatArgs(out, format, args, count);
    return out;
}

// Takes a bare format such as "N2", without braces; Decimal::ToString goes through here.
std::string FormatValue(const FormatArg& value, std::string_view format) {
    std::string out;
    value.AppendTo(out, format);
    return out;
}

} // namespace vx
