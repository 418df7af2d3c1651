#pragma once
// Culture-free text tests the parsers share: ASCII white space and ASCII letter case, the same
// whatever locale the process runs in.

#include <algorithm>
#include <string>
#include <string_view>

namespace vx {

// Space, tab, line feed, vertical tab, form feed, carriage return.
constexpr bool IsWhiteSpace(char c) noexcept { return c == ' ' || (c >= '\t' && c <= '\r'); }

// `text` without leading and trailing white space.
constexpr std::string_view TrimWhiteSpace(std::string_view text) noexcept {
    while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Equal when A-Z and a-z are taken as the same; every other byte compares as it is.
constexpr bool EqualsIgnoreCase(std::string_view a, std::string_view b) noexcept {
    constexpr auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) { return lower(x) == lower(y); });
}

// `text` with A-Z turned into a-z; every other byte stays as it is.
inline std::string ToLowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

} // namespace vx
