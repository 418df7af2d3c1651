// Texts joined into one string in a single allocation, for names and ids built often but rarely
// shown (a field's name for its messages, an analytics event's id).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace vx {

inline std::string Concat(std::initializer_list<std::string_view> parts) {
    std::size_t size = 0;
    for (const std::string_view part : parts) size += part.size();
    std::string joined;
    joined.reserve(size);
    for (const std::string_view part : parts) joined.append(part);
    return joined;
}

} // namespace vx
