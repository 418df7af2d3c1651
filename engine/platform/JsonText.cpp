/*
 * Escapes texts into JSON strings and appends finished lines to files, creating folder and file on
 * the way.
 */
#include "engine/platform/JsonText.h"

#include <fcntl.h>

#include <cstdio>
#include <system_error>

namespace Engine {

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    // Runs of characters that need no escape go in whole: most texts have none to escape.
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Bytes from 0x80 up pass unchanged, so UTF-8 text is kept as it is.
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        // For a"b the quote at index 1 first flushes "a", then `plain` becomes 2 and the append
        // after the loop adds "b".
        out.append(text, plain, i - plain);
        plain = i + 1;
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        }
        }
    }
    out.append(text, plain, text.size() - plain);
    out += '"';
}

vx::FileDescriptor OpenForAppending(const std::filesystem::path& file) {
    std::error_code error;
    // The error is not looked at here: without the folder, the open below fails and the descriptor
    // is not open.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    return vx::FileDescriptor(::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644));
}

bool AppendJsonLine(const std::filesystem::path& file, std::string_view json) {
    const vx::FileDescriptor out = OpenForAppending(file);
    if (!out.IsOpen()) return false;
    std::string line;
    line.reserve(json.size() + 1);
    line.append(json).append(1, '\n');
    // A partial write counts as failure too, though part of the line may then be in the file.
    return out.WriteAll(line) == line.size();
}

} // namespace Engine
