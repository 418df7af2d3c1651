/*
 * Parses settings text line by line into a map, and notes each unusable line with its number
 * instead of stopping. The encoding is settled first, from the leading bytes, so that the loop
 * deals with UTF-8 alone and can reject what is not. ReadKeyValueFile loads the bytes and hands
 * them on.
 */
#include "base/io/KeyValueFile.h"

#include "base/io/TextFile.h"
#include "base/text/InvariantText.h"
#include "base/text/Utf.h"

#include <cstdint>
#include <span>

namespace vx {

namespace {

bool StartsWith(std::string_view bytes, std::string_view prefix) { return bytes.substr(0, prefix.size()) == prefix; }

} // namespace

KeyValueFile ParseKeyValueFile(std::string_view bytes) {
    // Owns the converted text; the views below point into it, so it has to outlive the loop.
    std::string decoded;
    std::string_view text = bytes;
    if (StartsWith(text, "\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    } else if (StartsWith(text, "\xFF\xFE") || StartsWith(text, "\xFE\xFF") || StartsWith(text, std::string_view("\0\0\xFE\xFF", 4))) {
        // FF FE also begins the UTF-32 little-endian mark; DecodeText tells the two apart.
        decoded = TextFile::DecodeText(
            std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        text = decoded;
    }
    KeyValueFile file;
    std::size_t number = 0;
    while (!text.empty()) {
        // Blank and comment lines count too, so that the numbers match the file.
        ++number;
        const std::size_t end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        // The last line may lack a newline; removing the whole rest then ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        const std::string_view line = TrimWhiteSpace(raw);
        if (line.empty() || line.front() == '#') continue;
        if (line.find('\0') != std::string_view::npos || !IsValidUtf8(line)) {
            file.Problems.push_back("line " + std::to_string(number) + " is not UTF-8 text");
            continue;
        }
        // The first '=' splits: "a=b=c" gives key "a" and value "b=c", and "a=" gives an empty
        // value.
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            file.Problems.push_back("line " + std::to_string(number) + " has no '='");
            continue;
        }
        const std::string_view key = TrimWhiteSpace(line.substr(0, equals));
        if (key.empty()) {
            file.Problems.push_back("line " + std::to_string(number) + " has no key");
            continue;
        }
        file.Values.insert_or_assign(std::string(key), std::string(TrimWhiteSpace(line.substr(equals + 1))));
    }
    return file;
}

KeyValueFile ReadKeyValueFile(const std::filesystem::path& file) {
    const std::vector<std::uint8_t> bytes = TextFile::ReadAllBytes(file);
    return ParseKeyValueFile(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

} // namespace vx
