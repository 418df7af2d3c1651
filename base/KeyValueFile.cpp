/*
 * Parses line by line and skips what is not a key-value pair, without reporting it.
 */
#include "base/KeyValueFile.h"

#include "base/InvariantText.h"

#include <fstream>

namespace vx {

std::optional<KeyValues> ReadKeyValueFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    KeyValues values;
    std::string line;
    while (std::getline(in, line)) {
        std::string_view text = TrimWhiteSpace(line);
        if (text.empty() || text.front() == '#') continue;
        // Only the first '=' separates, so "a = b=c" gives "a" the value "b=c".
        auto equals = text.find('=');
        if (equals == std::string_view::npos) continue;
        std::string_view key = TrimWhiteSpace(text.substr(0, equals));
        if (key.empty()) continue;
        values[std::string(key)] = std::string(TrimWhiteSpace(text.substr(equals + 1)));
    }
    // End of file also stops the loop; only a real read error discards the values.
    if (in.bad()) return std::nullopt;
    return values;
}

} // namespace vx
