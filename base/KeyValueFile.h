#pragma once
// Reads the plain "key = value" files that settings and local configuration are kept in.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace vx {

using KeyValues = std::map<std::string, std::string, std::less<>>;

// Lines "key = value", both sides trimmed; blank lines, lines starting with '#' and lines without
// a key are ignored; a later key wins. Nothing when the file cannot be opened or read.
std::optional<KeyValues> ReadKeyValueFile(const std::filesystem::path& file);

} // namespace vx
