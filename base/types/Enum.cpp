/*
 * Turns enumeration values into text and back, using parallel tables of names and 64-bit patterns
 * that EnumInfo points to but does not copy. Format looks for an exact match first, then breaks
 * flags down with the _ascending order built by the constructor, and falls back to the number.
 * TryParse and Parse take the same path, ParseNumber for text that starts like a number and
 * ParseNames for the rest, and differ only in how they report failure.
 */
#include "base/types/Enum.h"

#include "base/errors/Exception.h"
#include "base/text/InvariantText.h"
#include "base/text/Parse.h"

#include <algorithm>
#include <limits>

namespace vx {

EnumInfo::EnumInfo(std::string_view name, const std::string_view* names, const std::uint64_t* bits, const void* values,
                   std::size_t count, bool isFlags, bool isSigned, int size)
    : _name(name), _names(names), _bits(bits), _values(values), _count(count), _isFlags(isFlags),
      _isSigned(isSigned), _size(static_cast<std::uint8_t>(size)) {
    // The 16-bit indices allow at most 65536 items; the macros stop at 256.
    _ascending.resize(count);
    for (std::size_t i = 0; i < count; ++i) _ascending[i] = static_cast<std::uint16_t>(i);
    // Ascending by value; among equal values the first declared comes last, so that a walk from the
    // top takes the first declared name.
    std::sort(_ascending.begin(), _ascending.end(), [bits](std::uint16_t a, std::uint16_t b) {
        // The patterns compare as unsigned, so a negative value such as -1 sorts last and is tried
        // first.
        if (bits[a] != bits[b]) return bits[a] < bits[b];
        return a > b;
    });
}

int EnumInfo::IndexOf(std::uint64_t bits) const noexcept {
    for (std::size_t i = 0; i < _count; ++i)
        if (_bits[i] == bits) return static_cast<int>(i);
    return -1;
}

bool EnumInfo::IsDefined(std::uint64_t bits) const noexcept { return IndexOf(bits) >= 0; }

std::string EnumInfo::FormatNumber(std::uint64_t bits) const {
    if (_isSigned) return std::to_string(static_cast<std::int64_t>(bits));
    return std::to_string(bits);
}

std::string EnumInfo::Format(std::uint64_t bits) const {
    // An exact match wins even for flags, so a declared combination prints its own name.
    if (int index = IndexOf(bits); index >= 0) return std::string(_names[index]);
    if (!_isFlags) return FormatNumber(bits);
    if (bits == 0) return "0";

    // Take the largest declared values first; the value must be fully made of declared flags.
    std::uint64_t rest = bits;
    std::vector<std::uint16_t> taken;
    for (std::size_t k = _count; k-- > 0;) {
        std::uint16_t i = _ascending[k];
        std::uint64_t flag = _bits[i];
        // Zero sorts lowest, so no non-zero flag remains; (rest & 0) == 0 would also match any
        // value.
        if (flag == 0) break;
        if ((rest & flag) == flag) {
            rest &= ~flag;
            taken.push_back(i);
            if (rest == 0) break;
        }
    }
    // Leftover bits make the whole value print as a number: with Head 1 and Body 2, 7 gives "7",
    // not the two names.
    if (rest != 0) return FormatNumber(bits);

    std::string text;
    // taken runs from largest to smallest, so it is read backwards: 3 gives "Head, Body".
    for (std::size_t k = taken.size(); k-- > 0;) {
        if (!text.empty()) text += ", ";
        text += _names[taken[k]];
    }
    return text;
}

IntegerTextStatus EnumInfo::ParseNumber(std::string_view text, std::uint64_t& bits) const noexcept {
    // Read at 64 bits, then held to the underlying type's range.
    const int bitCount = _size * 8;
    if (_isSigned) {
        std::int64_t value = 0;
        if (const IntegerTextStatus status = ReadInteger(text, value); status != IntegerTextStatus::Ok) return status;
        // For one byte max is 127 and the lowest value is -128. At 64 bits the int64_t read above
        // already is the range.
        if (bitCount < 64) {
            const std::int64_t max = (std::int64_t{1} << (bitCount - 1)) - 1;
            if (value > max || value < -max - 1) return IntegerTextStatus::Overflow;
        }
        bits = static_cast<std::uint64_t>(value);
    } else {
        std::uint64_t value = 0;
        if (const IntegerTextStatus status = ReadInteger(text, value); status != IntegerTextStatus::Ok) return status;
        // One byte allows up to 255. A shift by 64 would be undefined, hence the test on bitCount
        // first.
        if (bitCount < 64 && value > (std::uint64_t{1} << bitCount) - 1) return IntegerTextStatus::Overflow;
        bits = value;
    }
    return IntegerTextStatus::Ok;
}

bool EnumInfo::ParseNames(std::string_view text, std::uint64_t& bits, bool ignoreCase) const noexcept {
    std::uint64_t result = 0;
    while (true) {
        std::size_t comma = text.find(',');
        std::string_view item = TrimWhiteSpace(text.substr(0, comma));
        int found = -1;
        for (std::size_t i = 0; i < _count && found < 0; ++i)
            if (ignoreCase ? EqualsIgnoreCase(item, _names[i]) : item == _names[i]) found = static_cast<int>(i);
        // One unknown item fails the whole text, as does the empty item after a trailing comma;
        // bits is still untouched then.
        if (found < 0) return false;
        result |= _bits[found];
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    bits = result;
    return true;
}

bool EnumInfo::TryParse(std::string_view text, std::uint64_t& bits, bool ignoreCase) const noexcept {
    text = TrimWhiteSpace(text);
    if (text.empty()) return false;
    char first = text.front();
    if ((first >= '0' && first <= '9') || first == '-' || first == '+') {
        const IntegerTextStatus number = ParseNumber(text, bits);
        if (number == IntegerTextStatus::Ok) return true;
        // Overflow ends here; any other failure leaves bits unwritten, and the text is tried as
        // names.
        if (number == IntegerTextStatus::Overflow) return false;
    }
    return ParseNames(text, bits, ignoreCase);
}

std::uint64_t EnumInfo::Parse(std::string_view text, bool ignoreCase) const {
    std::string_view trimmed = TrimWhiteSpace(text);
    if (trimmed.empty()) throw ArgumentException("Must specify valid information for parsing in the string.", "value");
    std::uint64_t bits = 0;
    char first = trimmed.front();
    if ((first >= '0' && first <= '9') || first == '-' || first == '+') {
        const IntegerTextStatus number = ParseNumber(trimmed, bits);
        if (number == IntegerTextStatus::Ok) return bits;
        if (number == IntegerTextStatus::Overflow) throw OverflowException();
    }
    if (!ParseNames(trimmed, bits, ignoreCase))
        throw ArgumentException("Requested value '" + std::string(text) + "' was not found.");
    return bits;
}

} // namespace vx
