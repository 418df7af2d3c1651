#pragma once
// JSON string literals for the JSON-lines files the local platform services write (the engine
// layer keeps the JSON library out; these files only ever need quoted texts).

#include <string>
#include <string_view>

namespace Engine {

// Appends `text` as a quoted JSON string, escaping quotes, backslashes and control characters.
void AppendJsonString(std::string& out, std::string_view text);

inline std::string JsonString(std::string_view text) {
    std::string out;
    AppendJsonString(out, text);
    return out;
}

} // namespace Engine
