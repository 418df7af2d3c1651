/*
 * Formats and parses enum values from tables of names and 64-bit patterns, without knowing the
 * enum type itself. The constructor prepares an index sorted by value, which Format walks to split
 * a flags value into names. Parse and TryParse share the same route: text that starts like a
 * number goes to ParseNumber first, and anything that is not a number goes to ParseNames. They
 * differ in how they report failure, by exception or by false.
 */
#include "base/Enum.h"

#include "base/Exception.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace vx {

namespace {

bool IsSpace(char c) noexcept { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text) noexcept {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Folds ASCII letters only, independent of the locale; other bytes must match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

} // namespace

EnumInfo::EnumInfo(std::string_view name, const std::string_view* names, const std::uint64_t* bits, const void* values,
                   std::size_t count, bool isFlags, bool isSigned, int size)
    : _name(name), _names(names), _bits(bits), _values(values), _count(count), _isFlags(isFlags),
      _isSigned(isSigned), _size(static_cast<std::uint8_t>(size)) {
    // The index holds positions in the declared tables as 16-bit numbers, which limits an enum to
    // 65536 declared values. The tables themselves are neither copied nor reordered.
    _ascending.resize(count);
    for (std::size_t i = 0; i < count; ++i) _ascending[i] = static_cast<std::uint16_t>(i);
    // Ascending by value; among equal values the first declared comes last, so that a walk from the
    // top takes the first declared name.
    std::sort(_ascending.begin(), _ascending.end(), [bits](std::uint16_t a, std::uint16_t b) {
        if (bits[a] != bits[b]) return bits[a] < bits[b];
        return a > b;
    });
}

// Searches in declaration order, so among names with equal values the first declared is found. The
// whole 64-bit pattern is compared, so a negative value has to be sign-extended in the table and
// in the argument.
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
    // An exact match comes first, so a declared combination is written under its own name rather
    // than split into its parts.
    if (int index = IndexOf(bits); index >= 0) return std::string(_names[index]);
    if (!_isFlags) return FormatNumber(bits);
    // Zero without a declared name has no flags to list and would otherwise yield an empty text.
    if (bits == 0) return "0";

    // Take the largest declared values first; the value must be fully made of declared flags.
    std::uint64_t rest = bits;
    std::vector<std::uint16_t> taken;
    // With 1, 2, 3 and 4 declared, the value 7 takes 4, leaving 3, then takes 3 and is complete; 2
    // and 1 are not reached.
    for (std::size_t k = _count; k-- > 0;) {
        std::uint16_t i = _ascending[k];
        std::uint64_t flag = _bits[i];
        // The order is unsigned, so zero can only be followed by further zeros. It would match any
        // remainder and add a meaningless name.
        if (flag == 0) break;
        if ((rest & flag) == flag) {
            rest &= ~flag;
            taken.push_back(i);
            if (rest == 0) break;
        }
    }
    // Bits that no declared flag covers make the whole value a number: 9 with only 1 and 2
    // declared gives "9", not a partial list.
    if (rest != 0) return FormatNumber(bits);

    std::string text;
    // The flags were taken from the largest down; walking backwards writes them in ascending
    // order.
    for (std::size_t k = taken.size(); k-- > 0;) {
        if (!text.empty()) text += ", ";
        text += _names[taken[k]];
    }
    return text;
}

// Expects trimmed text. NotANumber lets the callers try the text as a name, while Overflow ends
// the parse. `bits` is written only on Ok.
EnumInfo::NumberResult EnumInfo::ParseNumber(std::string_view text, std::uint64_t& bits) const noexcept {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return NumberResult::NotANumber;
    // Checked before the conversion, so that a long run of digits followed by a letter is
    // NotANumber and not Overflow.
    for (char c : text)
        if (c < '0' || c > '9') return NumberResult::NotANumber;

    std::uint64_t magnitude = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (error == std::errc::result_out_of_range) return NumberResult::Overflow;
    if (error != std::errc() || end != text.data() + text.size()) return NumberResult::NotANumber;

    const int bitCount = _size * 8;
    if (_isSigned) {
        const std::uint64_t maxPositive = (std::uint64_t{1} << (bitCount - 1)) - 1;
        // The negative range reaches one further than the positive. For one byte maxPositive is
        // 127, so "128" overflows while "-128" passes and becomes 0xFFFFFFFFFFFFFF80,
        // sign-extended to 64 bits.
        if (magnitude > maxPositive + (negative ? 1 : 0)) return NumberResult::Overflow;
        bits = negative ? ~magnitude + 1 : magnitude;
    } else {
        // Shifting a 64-bit value by 64 is undefined, so the full width takes its maximum
        // directly.
        const std::uint64_t max = bitCount == 64 ? std::numeric_limits<std::uint64_t>::max()
                                                 : (std::uint64_t{1} << bitCount) - 1;
        // "-0" is accepted for an unsigned enum; any other negative number overflows.
        if (magnitude > max || (negative && magnitude != 0)) return NumberResult::Overflow;
        bits = magnitude;
    }
    return NumberResult::Ok;
}

// Combines comma-separated names with OR, whether or not the enum is marked as flags. One unknown
// or empty item, as in "A,,B", normally fails the whole text, and `bits` is then left untouched.
bool EnumInfo::ParseNames(std::string_view text, std::uint64_t& bits, bool ignoreCase) const noexcept {
    std::uint64_t result = 0;
    while (true) {
        std::size_t comma = text.find(',');
        std::string_view item = Trim(text.substr(0, comma));
        int found = -1;
        for (std::size_t i = 0; i < _count && found < 0; ++i)
            if (ignoreCase ? EqualsIgnoreCase(item, _names[i]) : item == _names[i]) found = static_cast<int>(i);
        if (found < 0) return false;
        result |= _bits[found];
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    bits = result;
    return true;
}

bool EnumInfo::TryParse(std::string_view text, std::uint64_t& bits, bool ignoreCase) const noexcept {
    text = Trim(text);
    if (text.empty()) return false;
    char first = text.front();
    if ((first >= '0' && first <= '9') || first == '-' || first == '+') {
        NumberResult number = ParseNumber(text, bits);
        if (number == NumberResult::Ok) return true;
        if (number == NumberResult::Overflow) return false;
    }
    return ParseNames(text, bits, ignoreCase);
}

std::uint64_t EnumInfo::Parse(std::string_view text, bool ignoreCase) const {
    std::string_view trimmed = Trim(text);
    if (trimmed.empty()) throw ArgumentException("Must specify valid information for parsing in the string.", "value");
    std::uint64_t bits = 0;
    char first = trimmed.front();
    if ((first >= '0' && first <= '9') || first == '-' || first == '+') {
        NumberResult number = ParseNumber(trimmed, bits);
        if (number == NumberResult::Ok) return bits;
        if (number == NumberResult::Overflow) throw OverflowException();
    }
    // Mixed input such as "1, A" also arrives here, where "1" is looked up as a name.
    if (!ParseNames(trimmed, bits, ignoreCase))
        throw ArgumentException("Requested value '" + std::string(text) + "' was not found.");
    return bits;
}

} // namespace vx
