#pragma once
// JSON string literals for the JSON-lines files the local platform services write (the engine
// layer keeps the JSON library out; these files only ever need quoted texts).

#include "base/io/FileDescriptor.h"

#include <filesystem>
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

// `file` opened for appending, made with its folder when missing; not open when that fails.
vx::FileDescriptor OpenForAppending(const std::filesystem::path& file);

// Appends `json` and a line break to `file` with one write, making the file first as
// OpenForAppending does; false when it cannot be written.
bool AppendJsonLine(const std::filesystem::path& file, std::string_view json);

} // namespace Engine
