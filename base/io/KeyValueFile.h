#pragma once
// Reads the plain "key = value" files that settings and local configuration are kept in.

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

using KeyValues = std::map<std::string, std::string, std::less<>>;

struct KeyValueFile {
    KeyValues Values;
    // What could not be read, one text a line ("line 3 has no '='"), for the caller to warn about.
    std::vector<std::string> Problems;
};

// Lines "key = value", both sides trimmed; blank lines and lines starting with '#' are skipped; a
// later key wins. UTF-8, with or without its byte order mark; a file that starts with a UTF-16 or
// UTF-32 byte order mark is decoded from that encoding. A line without '=' or without a key, or that
// is not UTF-8 text (a NUL byte: UTF-16 without a mark), is a problem and skipped.
KeyValueFile ParseKeyValueFile(std::string_view bytes);

// The same over a file; FileNotFoundException or IOException when it cannot be opened or read.
KeyValueFile ReadKeyValueFile(const std::filesystem::path& file);

} // namespace vx
